#include "game/framework/log/LogConsole.h"
#include "engine/core/StaticReset.h"
#include "game/framework/utils/ResetLayer.h"

#include <cstdio>
#include <mutex>

namespace game {

namespace {
std::mutex& SinkLock() {
    static std::mutex lock;
    return lock;
}
LogConsole::Sink& CurrentSink() {
    static LogConsole::Sink sink;
    return sink;
}
}  // namespace

void LogConsole::Write(LogLevel level, std::string_view text) {
    std::lock_guard<std::mutex> guard(SinkLock());
    if (const auto& sink = CurrentSink()) {
        sink(level, text);
        return;
    }
    switch (level) {
        case LogLevel::Log:
            std::fprintf(stdout, "%.*s\n", static_cast<int>(text.size()), text.data());
            std::fflush(stdout);
            break;
        case LogLevel::Warning:
            std::fprintf(stderr, "Warning: %.*s\n", static_cast<int>(text.size()), text.data());
            break;
        default:
            std::fprintf(stderr, "Error: %.*s\n", static_cast<int>(text.size()), text.data());
            break;
    }
}

void LogConsole::SetSink(Sink sink) {
    std::lock_guard<std::mutex> guard(SinkLock());
    CurrentSink() = std::move(sink);
}

namespace {
const bool registered =
    engine::StaticReset::Register(ResetLayer::Framework, "LogConsole", [] { LogConsole::SetSink(nullptr); });
}  // namespace

}  // namespace game
