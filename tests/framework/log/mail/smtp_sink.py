"""A loopback SMTP server for the log-mail test.

STARTTLS is required and AUTH is accepted only over TLS, for the one account given on the command
line ("-" for the certificate runs a server without TLS, which takes any login). Every mail received is written as JSON (subject, addresses, body, attachments, the account
used) into the output folder. Prints "READY <port>" once it listens; runs until terminated.
"""
import email
import email.policy
import json
import os
import signal
import socket
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def main():
    cert, key, out, user, password = sys.argv[1:6]
    plain = cert == "-"
    context = None
    if not plain:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(cert, key)

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == user
              and auth_data.password.decode() == password)
        if ok:
            session.account = user
        return AuthResult(success=ok)

    class Sink:
        count = 0

        async def handle_DATA(self, server, session, envelope):
            message = email.message_from_bytes(envelope.content, policy=email.policy.default)
            body, attachments = "", []
            for part in message.walk():
                if part.is_multipart():
                    continue
                name = part.get_filename()
                content = part.get_payload(decode=True).decode("utf-8", "replace")
                if name:
                    attachments.append({"name": name, "content": content})
                else:
                    body += content
            Sink.count += 1
            record = {
                "subject": str(message["subject"]),
                "from": envelope.mail_from,
                "to": envelope.rcpt_tos,
                "body": body,
                "attachments": attachments,
                "account": getattr(session, "account", None),
                "tls": session.ssl is not None,
                "headers": [k for k in message.keys()],
            }
            path = os.path.join(out, "mail-%d.json" % Sink.count)
            with open(path + ".part", "w") as f:
                json.dump(record, f)
            os.rename(path + ".part", path)
            return "250 OK"

    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    controller = Controller(Sink(), hostname="127.0.0.1", port=port, server_hostname="localhost",
                            tls_context=context, require_starttls=not plain, auth_required=not plain,
                            auth_require_tls=not plain, authenticator=authenticator)
    # The controller's own readiness probe speaks plain SMTP; it only needs a greeting.
    controller.start()
    print("READY %d" % port, flush=True)
    done = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: done.set())
    done.wait()
    controller.stop()


if __name__ == "__main__":
    main()
