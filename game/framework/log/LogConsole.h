#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "game/framework/log/LogLevel.h"

namespace game {

// The platform's console log: messages to stdout, warnings and errors to stderr. Any thread may write.
// A sink can take the lines instead (tests read them there). Every line also raises the log-message
// event on the writing thread, after it is written; a line written by a handler raises nothing more.
class LogConsole {
public:
    using Sink = std::function<void(LogLevel level, std::string_view text)>;
    using MessageHandler =
        std::function<void(std::string_view message, std::string_view stackTrace, LogLevel level)>;

    static void Write(LogLevel level, std::string_view text);
    static void Message(std::string_view text) { Write(LogLevel::Log, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // An empty sink restores the standard streams.
    static void SetSink(Sink sink);

    // The log-message event; handlers run on whatever thread wrote, so they must lock what they touch.
    // The handler stays subscribed while the returned token lives (the token keeps the event's table
    // alive, so it may be dropped by a static destroyed at exit).
    [[nodiscard]] static std::shared_ptr<void> SubscribeMessages(MessageHandler handler);
};

}  // namespace game
