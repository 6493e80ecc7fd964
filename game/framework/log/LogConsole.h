#pragma once

#include <functional>
#include <string_view>

#include "game/framework/log/LogLevel.h"

namespace game {

// The platform's console log: messages to stdout, warnings and errors to stderr. Any thread may write.
// A sink can take the lines instead (tests read them there).
class LogConsole {
public:
    using Sink = std::function<void(LogLevel level, std::string_view text)>;

    static void Write(LogLevel level, std::string_view text);
    static void Message(std::string_view text) { Write(LogLevel::Log, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // An empty sink restores the standard streams.
    static void SetSink(Sink sink);
};

}  // namespace game
