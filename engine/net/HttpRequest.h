#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine::net {

// One form POST: fields in order (sent application/x-www-form-urlencoded, values as UTF-8) and extra
// request headers; or a plain GET of the address, which sends no fields.
struct HttpRequest {
    enum class Method { Post, Get };

    std::string url;
    Method method = Method::Post;
    std::vector<std::pair<std::string, std::string>> formFields;
    std::vector<std::pair<std::string, std::string>> headers;
    double timeoutSeconds = 15.0;
};

}  // namespace engine::net
