/*
 * Splits an address with libcurl's URL parser and keeps its scheme and host in one normal form,
 * lower case and without IPv6 brackets. IsLoopback relies on that form for its comparisons.
 */
#include "engine/net/Url.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine::net {

namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct TextDeleter {
    void operator()(char* p) const { curl_free(p); }
};

std::optional<std::string> Part(CURLU* url, CURLUPart what) {
    char* raw = nullptr;
    if (curl_url_get(url, what, &raw, 0) != CURLUE_OK || raw == nullptr) {
        return std::nullopt;
    }
    // libcurl allocated the text; it is freed after the copy has been made.
    std::unique_ptr<char, TextDeleter> owned(raw);
    return std::string(raw);
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

std::optional<Url> Url::Parse(const std::string& text) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    // c_str() would end at an embedded zero, so the parser would see less than the caller passed.
    // Flags of 0 mean no scheme is guessed: "example.com" is rejected.
    if (!url || text.find('\0') != std::string::npos ||
        curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    auto scheme = Part(url.get(), CURLUPART_SCHEME);
    auto host = Part(url.get(), CURLUPART_HOST);
    if (!scheme || !host || host->empty()) {
        return std::nullopt;
    }
    Url out;
    out.scheme_ = Lower(*scheme);
    out.host_ = Lower(*host);
    // "[::1]" becomes "::1", the form inet_pton reads.
    if (out.host_.size() >= 2 && out.host_.front() == '[' && out.host_.back() == ']') {
        out.host_ = out.host_.substr(1, out.host_.size() - 2);
    }
    return out;
}

bool Url::IsLoopback() const {
    if (host_ == "localhost") {
        return true;
    }
    in_addr v4{};
    if (inet_pton(AF_INET, host_.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    return inet_pton(AF_INET6, host_.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

}  // namespace engine::net
