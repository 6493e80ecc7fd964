/*
 * Sends each line to one output, the sink if one is set and the standard streams otherwise, and
 * then passes it to the subscribed handlers. Write does both steps in that order on the calling
 * thread. The sink and the handler table have separate locks, and handlers run with neither held
 * by this code. A subscription ends when its token is released; a static reset takes the sink away
 * but leaves the subscriptions.
 */
#include "game/framework/log/LogConsole.h"
#include "engine/core/StaticReset.h"
#include "game/framework/utils/ResetLayer.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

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

struct Handlers {
    std::mutex lock;
    std::map<int, LogConsole::MessageHandler> byId;
    int next = 1;
};
const std::shared_ptr<Handlers>& MessageHandlers() {
    static const std::shared_ptr<Handlers> handlers = std::make_shared<Handlers>();
    return handlers;
}
thread_local bool raising = false;

// Outside the sink lock, over a snapshot, so a handler may subscribe, unsubscribe or write itself.
void RaiseMessage(LogLevel level, std::string_view text) {
    if (raising) {
        return;
    }
    std::vector<LogConsole::MessageHandler> snapshot;
    {
        Handlers& h = *MessageHandlers();
        std::lock_guard<std::mutex> guard(h.lock);
        for (const auto& [id, handler] : h.byId) {
            snapshot.push_back(handler);
        }
    }
    raising = true;
    // A handler unsubscribed after the snapshot was taken can still get this one line.
    for (const auto& handler : snapshot) {
        handler(text, {}, level);
    }
    raising = false;
}

void WriteLine(LogLevel level, std::string_view text) {
    // Held while the sink runs, so a sink must not call Write or SetSink itself: it would wait for
    // its own lock.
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

}  // namespace

void LogConsole::Write(LogLevel level, std::string_view text) {
    WriteLine(level, text);
    RaiseMessage(level, text);
}

std::shared_ptr<void> LogConsole::SubscribeMessages(MessageHandler handler) {
    std::shared_ptr<Handlers> registry = MessageHandlers();
    int id = 0;
    {
        std::lock_guard<std::mutex> guard(registry->lock);
        id = registry->next++;
        registry->byId.emplace(id, std::move(handler));
    }
    // The pointer is null but shared_ptr still runs the deleter, which removes the handler; the
    // captured registry keeps the table alive until then.
    return std::shared_ptr<void>(nullptr, [registry, id](void*) {
        std::lock_guard<std::mutex> guard(registry->lock);
        registry->byId.erase(id);
    });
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
