#include "game/services/events/EventCenter.h"

#include <algorithm>
#include <exception>
#include <string>

#include "game/framework/crash/CrashReports.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

bool CallBack::operator==(const CallBack& other) const {
    if (kind_ != other.kind_) {
        return false;
    }
    switch (kind_) {
        case Kind::None:
            return true;
        case Kind::Function:
            return target_ == other.target_;
        case Kind::Member:
            return target_ == other.target_ && *type_ == *other.type_ && method_ == other.method_;
        case Kind::Unique:
            return call_ == other.call_;
    }
    return false;
}

std::map<EventType, std::vector<CallBack>>& EventCenter::Table() {
    static std::map<EventType, std::vector<CallBack>> m_EventTable;
    return m_EventTable;
}

void EventCenter::AddListener(EventType eventType, CallBack callback) {
    if (!callback) {
        LogManager::Error(LogTags::EVENTS, "EventCenter > {0}: {1} (empty callback)", ToString(eventType),
                          kAddFailed);
        return;
    }
    Table()[eventType].push_back(std::move(callback));
}

bool EventCenter::RemoveListener(EventType eventType, const CallBack& callback) {
    auto& table = Table();
    auto it = table.find(eventType);
    if (it == table.end()) {
        // A view hidden twice, or never shown: nothing to undo, so it must not stop the caller.
        LogManager::Warning(LogTags::EVENTS, "EventCenter > {0}: {1}", ToString(eventType), kRemoveNoKey);
        return false;
    }
    auto& list = it->second;
    auto last = std::find(list.rbegin(), list.rend(), callback);
    if (last == list.rend()) {
        return false;
    }
    list.erase(std::next(last).base());
    if (list.empty()) {
        table.erase(it);
    }
    return true;
}

void EventCenter::BroadCast(EventType eventType) {
    auto& table = Table();
    auto it = table.find(eventType);
    if (it == table.end()) {
        return;
    }
    const std::vector<CallBack> snapshot = it->second;
    bool sawDestroyed = false;
    for (const CallBack& callback : snapshot) {
        if (!callback.TargetAlive()) {
            sawDestroyed = true;
            continue;
        }
        try {
            callback();
        } catch (...) {
            std::string reason = "unknown exception";
            try {
                throw;
            } catch (const std::exception& e) {
                reason = e.what();
            } catch (...) {
            }
            LogManager::Error(LogTags::EVENTS, "EventCenter > a listener of {0} failed: {1}",
                              ToString(eventType), reason);
            CrashReports::Record("EventCenter", reason, "");
        }
    }
    if (!sawDestroyed) {
        return;
    }
    // A view destroyed without removing itself can never be called again; drop it so the list does
    // not keep growing with dead entries. Callbacks may have changed the table meanwhile.
    it = table.find(eventType);
    if (it == table.end()) {
        return;
    }
    auto& list = it->second;
    const auto before = list.size();
    std::erase_if(list, [](const CallBack& cb) { return !cb.TargetAlive(); });
    LogManager::Warning(LogTags::EVENTS,
                        "EventCenter > dropped {0} listener(s) of {1} whose object was destroyed",
                        static_cast<int>(before - list.size()), ToString(eventType));
    if (list.empty()) {
        table.erase(it);
    }
}

std::size_t EventCenter::ListenerCount(EventType eventType) {
    auto& table = Table();
    auto it = table.find(eventType);
    return it == table.end() ? 0 : it->second.size();
}

void EventCenter::Clear() {
    Table().clear();
}

}  // namespace game
