/*
 * Keeps, for each event type, a list of callbacks in the order they were added, and calls them
 * synchronously on a broadcast. Subscriptions enter through AddListener or Listen and leave
 * through RemoveListener, an ended connection, Clear, or Prune, which discards those whose object
 * or owner is gone. Listen puts its callback in the same table and also files a copy under a
 * token, so two stores describe one subscription. No lock guards either store.
 */
#include "game/services/events/EventCenter.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/ExceptionText.h"
#include "engine/core/StaticReset.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/utils/ResetLayer.h"

namespace game {

// Owner and lifetime guards take no part in equality, so RemoveListener finds a callback that was
// added with an owner even when it is given one built without.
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
            // An object and its first base or member can share an address, so the type must match
            // as well as the pointer. The method is compared by the raw bytes that Of copied.
            return target_ == other.target_ && *type_ == *other.type_ && method_ == other.method_;
        case Kind::Unique:
            return call_ == other.call_;
    }
    return false;
}

CallBack CallBack::OwnedBy(const engine::Object* owner) const {
    CallBack owned = *this;
    owned.owner_ = engine::Ref<engine::Object>(const_cast<engine::Object*>(owner));
    // The flag is kept apart from owner_ because a reference to a destroyed object reads as null,
    // which would otherwise look the same as having no owner.
    owned.ownerBound_ = true;
    return owned;
}

// The subscriptions held by connections, by token: each is a callback of its own (a Unique copy), so
// dropping one connection removes exactly its subscription.
class EventCenter::Connections final : public engine::IConnectionSource {
public:
    engine::SubscriptionId Add(EventType eventType, CallBack callback) {
        const engine::SubscriptionId id = nextId_++;
        held_.emplace(id, std::make_pair(eventType, std::move(callback)));
        return id;
    }
    bool Unsubscribe(engine::SubscriptionId id) override {
        auto it = held_.find(id);
        if (it == held_.end()) {
            return false;
        }
        // Moved into locals first, since erasing the entry destroys the callback that Remove still
        // needs.
        const auto [eventType, callback] = std::move(it->second);
        held_.erase(it);
        return EventCenter::Remove(eventType, callback);
    }
    bool Contains(engine::SubscriptionId id) const override {
        auto it = held_.find(id);
        if (it == held_.end()) {
            return false;
        }
        // Holding the token is not enough: Prune may have dropped the callback from the table
        // while its token stayed here.
        const auto& table = EventCenter::Table();
        auto list = table.find(it->second.first);
        return list != table.end() &&
               std::find(list->second.begin(), list->second.end(), it->second.second) != list->second.end();
    }
    void Clear() { held_.clear(); }

private:
    std::map<engine::SubscriptionId, std::pair<EventType, CallBack>> held_;
    engine::SubscriptionId nextId_ = 1;  // never reused, so a connection kept across Clear stays inert
};

const std::shared_ptr<EventCenter::Connections>& EventCenter::Connected() {
    static const auto connections = std::make_shared<Connections>();
    return connections;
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

void EventCenter::AddListener(const engine::Object* owner, EventType eventType, CallBack callback) {
    if (!owner || !owner->alive()) {
        LogManager::Error(LogTags::EVENTS, "EventCenter > {0}: {1} (no live owner)", ToString(eventType),
                          kAddFailed);
        return;
    }
    AddListener(eventType, callback.OwnedBy(owner));
}

engine::ScopedConnection EventCenter::Listen(EventType eventType, CallBack callback) {
    if (!callback) {
        AddListener(eventType, std::move(callback));  // refused and logged there
        return {};
    }
    // The wrapper is a Unique callback, so RemoveListener called with the original does not match
    // it. The guards are copied by hand because a new wrapper has none, and a broadcast would then
    // call into a destroyed object.
    CallBack own([call = callback.call_] { (*call)(); });
    own.life_ = callback.life_;
    own.guarded_ = callback.guarded_;
    own.owner_ = callback.owner_;
    own.ownerBound_ = callback.ownerBound_;
    AddListener(eventType, own);
    return engine::ScopedConnection(Connected(), Connected()->Add(eventType, std::move(own)));
}

bool EventCenter::Remove(EventType eventType, const CallBack& callback) {
    auto& table = Table();
    auto it = table.find(eventType);
    if (it == table.end()) {
        return false;
    }
    auto& list = it->second;
    auto last = std::find(list.rbegin(), list.rend(), callback);
    if (last == list.rend()) {
        return false;
    }
    // A reverse iterator's base() points one past its element, so stepping once further gives the
    // element itself. With the list A, B, A and callback A, index 2 is erased and A, B remain.
    list.erase(std::next(last).base());
    if (list.empty()) {
        table.erase(it);
    }
    return true;
}

bool EventCenter::RemoveListener(EventType eventType, const CallBack& callback) {
    if (Table().count(eventType) == 0) {
        // A view hidden twice, or never shown: nothing to undo, so it must not stop the caller.
        LogManager::Warning(LogTags::EVENTS, "EventCenter > {0}: {1}", ToString(eventType), kRemoveNoKey);
        return false;
    }
    return Remove(eventType, callback);
}

void EventCenter::BroadCast(EventType eventType) {
    auto& table = Table();
    // Must run before the find below, because it may erase the whole entry and would leave the
    // iterator dangling.
    Prune(eventType);
    auto it = table.find(eventType);
    if (it == table.end()) {
        return;
    }
    // The copy keeps the loop valid when a callback adds or removes listeners, or even erases this
    // kind from the table. A listener removed during the round is therefore still called if its
    // turn has not yet come.
    const std::vector<CallBack> snapshot = it->second;
    for (const CallBack& callback : snapshot) {
        // Checked again at each turn, since an earlier callback in this round may have destroyed
        // the object.
        if (!callback.TargetAlive()) {
            continue;
        }
        try {
            callback();
        } catch (...) {
            const std::string reason = engine::CurrentExceptionText();
            LogManager::Error(LogTags::EVENTS, "EventCenter > a listener of {0} failed: {1}",
                              ToString(eventType), reason);
            CrashReports::Record("EventCenter", reason, "");
        }
    }
    Prune(eventType);
}

void EventCenter::Prune(EventType eventType) {
    auto& table = Table();
    auto it = table.find(eventType);
    if (it == table.end()) {
        return;
    }
    // An owner-bound callback goes with its owner as it should; a view destroyed without removing
    // itself is a fault of that view, worth a warning. Either can never be called again.
    int unowned = 0;
    std::erase_if(it->second, [&unowned](const CallBack& cb) {
        if (cb.TargetAlive()) {
            return false;
        }
        // A callback with a bound owner is not counted, even when it was its own target that died.
        unowned += cb.ownerBound_ ? 0 : 1;
        return true;
    });
    if (unowned > 0) {
        LogManager::Warning(LogTags::EVENTS,
                            "EventCenter > dropped {0} listener(s) of {1} whose object was destroyed",
                            unowned, ToString(eventType));
    }
    if (it->second.empty()) {
        table.erase(it);
    }
}

// Not a pure query: it prunes first, so it can shrink the table and log a warning.
std::size_t EventCenter::ListenerCount(EventType eventType) {
    Prune(eventType);
    auto& table = Table();
    auto it = table.find(eventType);
    return it == table.end() ? 0 : it->second.size();
}

// Both stores are emptied together; a token left behind would keep its copy of the callback alive.
void EventCenter::Clear() {
    Table().clear();
    Connected()->Clear();
}

namespace {
// The constant exists for its initializer, which registers the reset during static initialization.
const bool registered =
    engine::StaticReset::Register(ResetLayer::Services, "EventCenter", [] { EventCenter::Clear(); });
}  // namespace

}  // namespace game
