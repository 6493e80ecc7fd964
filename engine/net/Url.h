#pragma once

#include <optional>
#include <string>

namespace engine::net {

// An address taken apart by libcurl's own parser, so a check sees the host that a transfer would
// connect to (user information, odd number forms and brackets included).
class Url {
public:
    // Nullopt when libcurl cannot read the text as an absolute address with a host.
    static std::optional<Url> Parse(const std::string& text);

    const std::string& scheme() const { return scheme_; }  // lower case
    const std::string& host() const { return host_; }      // IPv6 without its brackets
    // This machine: the name "localhost", an IPv4 address in 127.0.0.0/8 or the IPv6 address ::1.
    bool IsLoopback() const;

private:
    std::string scheme_;
    std::string host_;
};

}  // namespace engine::net
