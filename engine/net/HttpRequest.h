#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine::net {

// One form POST: fields in order (sent application/x-www-form-urlencoded, values as UTF-8) and extra
// request headers; or a plain GET of the address, which sends no fields.
struct HttpRequest {
    enum class Method { Post, Get };
    // A file sent with the form; any file part makes the POST multipart/form-data.
    struct FilePart {
        std::string name;
        std::string fileName;
        std::string contentType;
        std::string bytes;
    };

    std::string url;
    Method method = Method::Post;
    std::vector<std::pair<std::string, std::string>> formFields;
    std::vector<FilePart> files;
    std::vector<std::pair<std::string, std::string>> headers;
    double timeoutSeconds = 15.0;
};

}  // namespace engine::net
