/*
 * Runs HTTP transfers side by side on one libcurl multi handle, without blocking the caller. Post
 * builds the body, ties an easy handle to a Transfer and files it under a new number; Poll drives
 * the sockets and gives each ended transfer to Finish, which settles its outcome; Take then hands
 * the response over and forgets the transfer. One rule ties these together: a transfer that is not
 * done is still attached to the multi handle, so code that drops it must detach it first.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>
#include <random>
#include <stdexcept>

namespace engine::net {

// libcurl keeps raw pointers into this object (body, header list, response, error buffer), so it
// lives on the heap: its address stays the same when the unique_ptr moves into transfers_.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string postBody;
    HttpResponse response;
    bool done = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list. Either may be null
    // when Post stopped early or had no headers to add.
    ~Transfer() {
        if (easy) {
            curl_easy_cleanup(easy);
        }
        if (headerList) {
            curl_slist_free_all(headerList);
        }
    }
};

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl may deliver a body in many pieces, so each is appended. Returning any count other than
// the bytes received would make libcurl abort the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    static_cast<HttpResponse*>(user)->body.append(data, size * count);
    return size * count;
}

std::string Trim(std::string s) {
    // The cast matters: isspace is undefined for the negative values a plain char can hold.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.pop_back();
    }
    std::size_t start = 0;
    while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) {
        ++start;
    }
    return s.substr(start);
}

size_t WriteHeader(char* data, size_t size, size_t count, void* user) {
    auto& response = *static_cast<HttpResponse*>(user);
    const std::string line(data, size * count);
    // A new status line starts a new response (an interim 100, a redirect): keep the last one only.
    if (line.rfind("HTTP/", 0) == 0) {
        response.headers.clear();
        return size * count;
    }
    const auto colon = line.find(':');
    if (colon != std::string::npos) {
        response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return size * count;
}

}  // namespace

HttpClient::HttpClient() {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) {
        throw std::runtime_error("curl_multi_init failed");
    }
}

HttpClient::~HttpClient() {
    // Unfinished transfers are detached before their easy handles are freed, and the multi handle
    // is cleaned up last, once nothing is attached to it.
    for (auto& [handle, transfer] : transfers_) {
        if (!transfer->done) {
            curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
        }
    }
    transfers_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::string HttpClient::EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    auto encode = [&](const std::string& text) {
        // Works on bytes, not characters, and unsigned so that the shift gives an index from 0 to
        // 15. For "a b&é" in UTF-8 the result is "a+b%26%C3%A9": byte 0xC3 gives kHex[12] and
        // kHex[3].
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out += '&';
        }
        encode(fields[i].first);
        out += '=';
        encode(fields[i].second);
    }
    return out;
}

std::string HttpClient::EncodeMultipart(const HttpRequest& request, const std::string& boundary) {
    // Names and file names are ours, never the player's; quotes and line ends are dropped anyway so a
    // part header cannot be broken out of.
    auto quoted = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c != '"' && c != '\r' && c != '\n') {
                out += c;
            }
        }
        return out;
    };
    std::string body;
    for (const auto& [name, value] : request.formFields) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + quoted(name) +
                "\"\r\n\r\n" + value + "\r\n";
    }
    for (const auto& file : request.files) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + quoted(file.name) +
                "\"; filename=\"" + quoted(file.fileName) +
                "\"\r\nContent-Type: " + quoted(file.contentType) + "\r\n\r\n" + file.bytes + "\r\n";
    }
    // The closing boundary carries two extra dashes. It is written even when there are no parts.
    body += "--" + boundary + "--\r\n";
    return body;
}

HttpClient::Handle HttpClient::Post(const HttpRequest& request) {
    auto transfer = std::make_unique<Transfer>();
    const Handle handle = nextHandle_++;
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        // A failure to start is stored as a finished transfer, so the caller still gets a handle
        // and learns of it through Take. The outcome is already Failed by default.
        transfer->done = true;
        transfer->response.error = "curl_easy_init failed";
        transfers_[handle] = std::move(transfer);
        return handle;
    }
    CURL* easy = transfer->easy;
    if (request.files.empty()) {
        transfer->postBody = EncodeForm(request.formFields);
    } else {
        // Random, so no file's bytes end a part early by chance.
        std::random_device random;
        const std::string boundary =
            "----form" + std::to_string(random()) + std::to_string(random()) + std::to_string(random());
        transfer->postBody = EncodeMultipart(request, boundary);
        transfer->headerList = curl_slist_append(
            transfer->headerList, ("Content-Type: multipart/form-data; boundary=" + boundary).c_str());
    }
    for (const auto& [name, value] : request.headers) {
        transfer->headerList = curl_slist_append(transfer->headerList, (name + ": " + value).c_str());
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // A GET leaves postBody unsent, although it was built above.
    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.c_str());
        // The explicit size lets file bytes contain zeros; without it libcurl would stop at the
        // first one. libcurl does not copy POSTFIELDS, which is why the body is kept in the
        // Transfer.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer->postBody.size()));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);
    // Seconds become whole milliseconds: the default 15.0 gives 15000. The limit covers the whole
    // transfer, connecting included.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->response);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WriteHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer->response);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    // Poll gets only the easy handle back from libcurl; this pointer leads it to the Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    // Only the web protocols: an address from a setting must not reach files or other schemes.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    const CURLMcode added = curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    // A refused handle was never attached, so marking it done also keeps Cancel and the destructor
    // from detaching it.
    if (added != CURLM_OK) {
        transfer->done = true;
        transfer->response.error = curl_multi_strerror(added);
    }
    transfers_[handle] = std::move(transfer);
    return handle;
}

// Detaches the transfer and turns libcurl's result and the HTTP status into one outcome. The easy
// handle stays alive until the Transfer is destroyed, so its status can still be read after the
// detach.
void HttpClient::Finish(Transfer& transfer, int curlCode) {
    transfer.done = true;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer.easy);
    HttpResponse& response = transfer.response;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (curlCode == CURLE_OPERATION_TIMEDOUT) {
        response.outcome = HttpOutcome::TimedOut;
        // The error buffer holds the more detailed text, but libcurl may leave it empty; then a
        // general text stands in.
        response.error = transfer.errorBuffer[0] ? transfer.errorBuffer : "timed out";
    } else if (curlCode != CURLE_OK) {
        response.outcome = HttpOutcome::Failed;
        response.error = transfer.errorBuffer[0] ? std::string(transfer.errorBuffer)
                                                 : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (response.status < 200 || response.status > 299) {
        response.outcome = HttpOutcome::Failed;
        response.error = "HTTP status " + std::to_string(response.status);
    } else {
        response.outcome = HttpOutcome::Completed;
        response.error.clear();
    }
}

void HttpClient::Poll() {
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    int queued = 0;
    // One perform can end several transfers, so the queue is read until it is empty.
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (transfer && !transfer->done) {
            // The result is copied into the argument before Finish runs; detaching the handle
            // invalidates the message.
            Finish(*transfer, message->data.result);
        }
    }
}

// Nullopt means only "not yet". The entry is erased as the response is moved out, so a second Take
// of the same handle reports "unknown transfer".
std::optional<HttpResponse> HttpClient::Take(Handle handle) {
    auto it = transfers_.find(handle);
    if (it == transfers_.end()) {
        HttpResponse unknown;
        unknown.error = "unknown transfer";
        return unknown;
    }
    if (!it->second->done) {
        return std::nullopt;
    }
    HttpResponse response = std::move(it->second->response);
    transfers_.erase(it);
    return response;
}

void HttpClient::Cancel(Handle handle) {
    auto it = transfers_.find(handle);
    if (it == transfers_.end()) {
        return;
    }
    if (!it->second->done) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    }
    transfers_.erase(it);
}

std::size_t HttpClient::ActiveCount() const {
    std::size_t n = 0;
    for (const auto& [handle, transfer] : transfers_) {
        n += transfer->done ? 0 : 1;
    }
    return n;
}

// Returns early when a socket becomes ready, and polls in either case.
void HttpClient::WaitForActivity(int milliseconds) {
    int ready = 0;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, milliseconds, &ready);
    Poll();
}

}  // namespace engine::net
