/*
 * Sends one mail through a libcurl easy handle and blocks until the server has answered or a
 * time-out ends it. Send checks the settings, sets up the encrypted connection and the envelope,
 * then builds the headers and a MIME body, and performs the transfer last. The deleters free the
 * libcurl objects on every return path.
 */
#include "engine/net/SmtpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace engine::net {

namespace {

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// An empty list gives a null pointer, which is how libcurl represents a list without items.
std::unique_ptr<curl_slist, ListDeleter> List(std::initializer_list<std::string> items) {
    curl_slist* list = nullptr;
    for (const auto& item : items) {
        list = curl_slist_append(list, item.c_str());
    }
    return std::unique_ptr<curl_slist, ListDeleter>(list);
}

// An address as the envelope wants it: "<a@b>".
std::string Envelope(const std::string& address) {
    // "a@b" becomes "<a@b>"; text that already has a '<' passes unchanged.
    return address.find('<') != std::string::npos ? address : "<" + address + ">";
}

}  // namespace

std::string SmtpClient::CleanHeader(std::string text) {
    // Removes the characters without putting a blank in their place: "Hi\r\nBcc: x" becomes
    // "HiBcc: x", still one header line.
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

bool SmtpClient::Send(const SmtpSettings& settings, const SmtpMessage& message, std::string& error) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (settings.host.empty() || message.from.empty() || message.to.empty()) {
        error = "the mail server, sender or recipient is not set";
        return false;
    }
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        error = "cannot start a mail transfer";
        return false;
    }
    CURL* c = curl.get();
    const std::string url = "smtp://" + settings.host + ":" + std::to_string(settings.port);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // With CURLUSESSL_ALL the transfer fails when the server offers no TLS, before the login is
    // sent.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) {
        curl_easy_setopt(c, CURLOPT_CAINFO, settings.caFile.c_str());
    }
    // Without a user no login is attempted, and a password on its own is ignored.
    if (!settings.user.empty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, settings.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, settings.password.c_str());
    }
    curl_easy_setopt(c, CURLOPT_TIMEOUT, settings.timeoutSeconds);
    // Connecting may use at most 15 seconds of the total: a 30 second limit gives 15 here, a 10
    // second limit gives 10.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, std::min(settings.timeoutSeconds, 15L));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const std::string from = Envelope(message.from);
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    // libcurl does not copy this list or the header list below, so both must stay alive until the
    // transfer has run.
    auto recipients = List({Envelope(message.to)});
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());

    auto headers = List({"From: " + CleanHeader(message.from), "To: " + CleanHeader(message.to),
                         "Subject: " + CleanHeader(message.subject)});
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(c));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    // The body is copied up to its first zero byte.
    curl_mime_data(text, message.body.c_str(), CURL_ZERO_TERMINATED);
    curl_mime_type(text, "text/plain; charset=utf-8");
    for (const auto& a : message.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        // An unreadable file gives up the whole mail before any connection is made.
        if (curl_mime_filedata(part, a.file.string().c_str()) != CURLE_OK) {
            error = "cannot attach " + a.file.string();
            return false;
        }
        const std::string name = a.name.empty() ? a.file.filename().string() : a.name;
        // Must follow curl_mime_filedata, which sets the part's name from the path itself.
        curl_mime_filename(part, name.c_str());
        curl_mime_type(part, "text/plain");
        // Base64 carries the file's bytes through mail servers unchanged, whatever its line
        // lengths and line ends.
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    char buffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, buffer);
    const CURLcode result = curl_easy_perform(c);
    if (result != CURLE_OK) {
        error = buffer[0] ? buffer : curl_easy_strerror(result);
        return false;
    }
    return true;
}

}  // namespace engine::net
