#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace engine::nrbf {

// What went wrong while reading or writing a stream, and where (byte offset into the input when reading).
struct Error {
    std::string message;
    std::size_t offset = 0;

    std::string ToString() const { return message + " (at byte " + std::to_string(offset) + ")"; }
};

// A value or an error; the codec reports every bad input through this, never by throwing.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }

    const Error& error() const { return error_; }

private:
    std::optional<T> value_;
    Error error_;
};

}  // namespace engine::nrbf
