#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/serial/Json.h"

namespace game {

// A strict JSON parse that can stop after any character and go on later, so a large reply is read in
// slices across frames. It keeps its own stack of open containers and builds the same tree as the
// direct parse of replies (CommandReplies::ParseDirect) for every input, and fails where that one fails.
class JsonSliceParser {
public:
    enum class Status { Running, Done, Failed };

    explicit JsonSliceParser(std::string text);

    // Parses until the text ends or sliceOver (asked every kCheckInterval characters) says the slice's
    // time is used up. With no sliceOver it parses to the end.
    Status Step(const std::function<bool()>& sliceOver = {});
    Status status() const { return status_; }
    // The root once Done.
    engine::Json& Root() { return root_; }
    const std::string& Error() const { return error_; }
    std::size_t Position() const { return pos_; }

    // The clock is read once per this many characters: reading it after each one would cost more than
    // the parse.
    static constexpr std::size_t kCheckInterval = 64;

private:
    enum class Mode {
        Value,         // a value must come
        ValueOrClose,  // just after '['
        KeyOrClose,    // just after '{'
        Key,           // after ',' in an object
        Colon,         // after a key
        CommaOrClose,  // after a value inside a container
        End,           // the root is complete; only blanks may follow
        String,        // inside a string
        Escape,        // after a backslash
        Unicode,       // inside \uXXXX
        Number,        // inside a number
        Literal,       // inside true, false or null
    };
    struct Frame {
        engine::Json value;
        std::string key;
    };

    bool Consume(char c);
    bool StartValue(char c);
    bool CompleteValue(engine::Json value);
    bool FinishString();
    bool FinishNumber();
    bool AppendCodePoint(unsigned codePoint);
    bool Fail(std::string message);
    bool Close(char c);

    std::string text_;
    std::size_t pos_ = 0;
    Status status_ = Status::Running;
    Mode mode_ = Mode::Value;
    std::vector<Frame> stack_;
    engine::Json root_;
    std::string error_;

    std::string token_;
    bool stringIsKey_ = false;
    unsigned unicodeValue_ = 0;
    int unicodeDigits_ = 0;
    unsigned pendingHighSurrogate_ = 0;
    const char* literal_ = nullptr;
    std::size_t literalIndex_ = 0;
};

}  // namespace game
