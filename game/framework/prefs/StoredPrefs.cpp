/*
 * Keeps one process-wide pair of stores, the plain preferences and the encrypted secrets, and
 * forwards each static call to the right one. A call first copies the shared pointer under the
 * lock and then works on the object without it, so Close or a second Open on another thread cannot
 * destroy a store in the middle of a call. Open must come first, since calls before it fall back
 * to defaults or do nothing. A wipe that ends the run is DeleteAll followed by Seal, after which
 * Save and SetProtected refuse until the next Open.
 */
#include "game/framework/prefs/StoredPrefs.h"

#include <atomic>

#include <memory>
#include <mutex>

#include "engine/core/StaticReset.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SecretStore.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/utils/ResetLayer.h"

namespace game {

namespace {

struct Store {
    std::mutex lock;  // guards the two pointers; the objects lock themselves
    std::shared_ptr<engine::Preferences> prefs;
    std::shared_ptr<engine::SecretStore> secrets;
    // Set by Seal: the run ends after a wipe, and nothing may reach the disk again.
    std::atomic<bool> sealed{false};
};

// Built on the first call, so code that runs during static initialization can already reach it.
Store& TheStore() {
    static Store store;
    return store;
}

std::shared_ptr<engine::Preferences> Prefs() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.prefs) {
        // The flag lives as long as the process: the notice appears once, even if the stores are
        // closed and used again later.
        static std::once_flag notice;
        std::call_once(notice, [] {
            LogManager::Warning(LogTags::IO, "StoredPrefs > used before Open; values are not kept");
        });
    }
    return s.prefs;
}

std::shared_ptr<engine::SecretStore> Secrets() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.secrets;
}

void Warn(const std::string& message) {
    LogManager::Warning(LogTags::IO, "StoredPrefs > {0}", message);
}

}  // namespace

void StoredPrefs::Open(const std::filesystem::path& dataFolder) {
    // Both stores are built before the lock is taken, so loading does not hold up other threads,
    // and an exception here leaves the previous pair in place.
    auto prefs = std::make_shared<engine::Preferences>(dataFolder / kFileName, Warn);
    auto secrets = std::make_shared<engine::SecretStore>(dataFolder, Warn);
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    s.prefs = std::move(prefs);
    s.secrets = std::move(secrets);
    s.sealed = false;
}

// Makes no Save call, so the caller must save first what is to be kept. The seal stays as it is;
// only Open lifts it.
void StoredPrefs::Close() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    s.prefs.reset();
    s.secrets.reset();
}

bool StoredPrefs::IsOpen() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.prefs != nullptr;
}

int StoredPrefs::GetInt(std::string_view key, int defaultValue) {
    auto p = Prefs();
    return p ? p->GetInt(key, defaultValue) : defaultValue;
}

float StoredPrefs::GetFloat(std::string_view key, float defaultValue) {
    auto p = Prefs();
    return p ? p->GetFloat(key, defaultValue) : defaultValue;
}

std::string StoredPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto p = Prefs();
    return p ? p->GetString(key, defaultValue) : std::string(defaultValue);
}

void StoredPrefs::SetInt(std::string_view key, int value) {
    if (auto p = Prefs()) {
        p->SetInt(key, value);
    }
}

void StoredPrefs::SetFloat(std::string_view key, float value) {
    if (auto p = Prefs()) {
        p->SetFloat(key, value);
    }
}

void StoredPrefs::SetString(std::string_view key, std::string_view value) {
    if (auto p = Prefs()) {
        p->SetString(key, value);
    }
}

// Before Open every key counts as absent.
bool StoredPrefs::HasKey(std::string_view key) {
    auto p = Prefs();
    return p && p->HasKey(key);
}

void StoredPrefs::DeleteKey(std::string_view key) {
    if (auto p = Prefs()) {
        p->DeleteKey(key);
    }
}

// The two stores are wiped independently: with no preferences open, the secrets are still deleted,
// and a failure there is logged but not returned to the caller.
void StoredPrefs::DeleteAll() {
    if (auto p = Prefs()) {
        p->DeleteAll();
    }
    // Secrets belong to the preferences too: a wipe must not leave a login token behind.
    if (auto s = Secrets()) {
        const auto result = s->DeleteAll();
        if (!result) {
            LogManager::Error(LogTags::IO, "StoredPrefs > cannot delete the protected values: {0}",
                              result.error);
        }
    }
}

// Needs no lock because the flag is atomic. The ordinary setters do not look at it and still
// change the values in memory; what is refused is Save, which would write them out.
void StoredPrefs::Seal() {
    TheStore().sealed = true;
}

bool StoredPrefs::IsSealed() {
    return TheStore().sealed.load();
}

bool StoredPrefs::Save() {
    if (IsSealed()) {
        LogManager::Warning(LogTags::IO, "StoredPrefs > the preferences were wiped; nothing is saved");
        return false;
    }
    auto p = Prefs();
    if (!p) {
        return false;
    }
    const auto result = p->Save();
    if (!result) {
        LogManager::Error(LogTags::IO, "StoredPrefs > cannot save: {0}", result.error);
        return false;
    }
    return true;
}

std::optional<std::string> StoredPrefs::GetProtected(std::string_view key) {
    auto s = Secrets();
    if (!s) {
        return std::nullopt;
    }
    auto secret = s->GetSecret(key);
    // Two kinds of nothing are told apart here: no value and no error text means the key is simply
    // not stored and stays silent, while an error text is logged. The caller gets nullopt for
    // both.
    if (!secret.value && !secret.error.empty()) {
        LogManager::Warning(LogTags::IO, "StoredPrefs > protected value unreadable: {0}", secret.error);
    }
    return secret.value;
}

void StoredPrefs::SetProtected(std::string_view key, std::string_view value) {
    if (IsSealed()) {
        LogManager::Warning(LogTags::IO,
                            "StoredPrefs > the preferences were wiped; a protected value is dropped");
        return;
    }
    if (auto s = Secrets()) {
        const auto result = s->SetSecret(key, value);
        if (!result) {
            LogManager::Error(LogTags::IO, "StoredPrefs > cannot store a protected value: {0}", result.error);
        }
    }
}

// Not held back by the seal, since a deletion cannot bring a wiped value back.
void StoredPrefs::DeleteProtected(std::string_view key) {
    if (auto s = Secrets()) {
        s->DeleteSecret(key);
    }
}

// Hands out a bare pointer with no share in the ownership, so it must not be kept across Close or
// another Open.
engine::Preferences* StoredPrefs::Preferences() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.prefs.get();
}

engine::SecretStore* StoredPrefs::SecretStorage() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.secrets.get();
}

namespace {
// The constant exists only so that its initializer registers Close with the static reset when the
// program loads.
const bool registered =
    engine::StaticReset::Register(ResetLayer::Framework, "StoredPrefs", [] { StoredPrefs::Close(); });
}  // namespace

}  // namespace game
