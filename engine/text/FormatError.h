#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Thrown for a malformed composite format, numeric pattern or date-time pattern.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
