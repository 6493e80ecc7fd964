#pragma once

#include <cstdint>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace engine::io {

using Bytes = std::vector<std::uint8_t>;

// The outcome of a file operation: ok, or an error message (with the system's code when there is one).
struct IoResult {
    bool ok = true;
    std::string error;
    std::error_code code;

    static IoResult Ok() { return {}; }
    static IoResult Fail(std::string message, std::error_code code = {}) {
        return IoResult{false, std::move(message), code};
    }
    explicit operator bool() const { return ok; }
    bool NotFound() const { return code == std::errc::no_such_file_or_directory; }
};

template <typename T>
struct IoValue : IoResult {
    T value{};

    IoValue() = default;
    IoValue(IoResult result) : IoResult(std::move(result)) {}
    IoValue(T v) : value(std::move(v)) {}
};

}  // namespace engine::io
