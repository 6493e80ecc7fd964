#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::net {

// One mail: plain-text body and files attached under their own names.
struct SmtpMessage {
    std::string from;
    std::string to;
    std::string subject;  // CR and LF are dropped, so it cannot add header lines
    std::string body;
    struct Attachment {
        std::filesystem::path file;
        std::string name;  // as the recipient sees it; the file's name when empty
    };
    std::vector<Attachment> attachments;
};

struct SmtpSettings {
    std::string host;
    int port = 25;
    std::string user;
    std::string password;
    // Certificate authorities to trust besides the system's (a development server's own certificate).
    std::string caFile;
    long timeoutSeconds = 30;
};

// Sends mail over SMTP with STARTTLS required and the certificate checked, so the account's password
// never travels in clear; a server without STARTTLS is refused. Blocking: run it on a worker.
class SmtpClient {
public:
    // True once the server accepted the mail; otherwise false with the reason in error.
    static bool Send(const SmtpSettings& settings, const SmtpMessage& message, std::string& error);
    // The subject without its line breaks.
    static std::string CleanHeader(std::string text);
};

}  // namespace engine::net
