#pragma once

#include <exception>
#include <string>

namespace engine {

// The one text of a caught exception for logs and reports: its message, "unknown exception" when it
// is no std::exception, "no error" for a null pointer.
inline std::string ExceptionText(const std::exception_ptr& error) {
    if (!error) {
        return "no error";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

// The same for the exception being handled, inside a catch block.
inline std::string CurrentExceptionText() {
    return ExceptionText(std::current_exception());
}

}  // namespace engine
