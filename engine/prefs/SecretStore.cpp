/*
 * Keeps named values encrypted in one JSON file, with the key in a separate file. The first call
 * that needs them loads both through EnsureLoaded; from then on sealed_ holds the sealed texts in
 * memory, and GetSecret opens a value on each call. The public methods work under mutex_, and the
 * private ones rely on it being held, since the mutex is not recursive. A missing or damaged key
 * does not stop loading: reads of stored secrets fail with keyProblem_ until SetSecret creates a
 * new key.
 */
#include "engine/prefs/SecretStore.h"

#include <sys/stat.h>

#include "engine/serial/Json.h"

#include "engine/crypto/AesGcm.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Random.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

constexpr int kFormatVersion = 1;

// Sealing and opening must pass the same bytes: a value sealed for "a" but stored under "b" is
// checked against "secret:b" and fails. Changing the prefix makes existing secrets unreadable.
std::string AssociatedData(std::string_view name) {
    return "secret:" + std::string(name);
}

}  // namespace

SecretStore::SecretStore(const std::filesystem::path& folder, PrefsWarningSink warn)
    : SecretStore(folder / kKeyFileName, folder / kSecretsFileName, std::move(warn)) {}

SecretStore::SecretStore(std::filesystem::path keyFile, std::filesystem::path secretsFile,
                         PrefsWarningSink warn)
    : keyFile_(std::move(keyFile)), secretsFile_(std::move(secretsFile)), warn_(std::move(warn)) {}

// Callers hold mutex_, so the sink must not call back into this store.
void SecretStore::Warn(const std::string& message) {
    if (warn_)
        warn_(message);
}

PrefsStatus SecretStore::LoadKey() {
    io::IoValue<io::Bytes> key = io::ReadFileBytes(keyFile_);
    if (!key) {
        if (key.NotFound())
            return {false, "no key file " + keyFile_.string()};
        return {false, "cannot read key file: " + key.error};
    }
    if (key.value.size() != crypto::kAesGcmKeySize) {
        return {false, "key file " + keyFile_.string() + " is damaged (" + std::to_string(key.value.size()) +
                           " bytes instead of 32)"};
    }
    struct stat st {};
    // The mask 077 picks the group and other bits: 0644 leaves 044 and is narrowed to 0600, while
    // 0600 leaves 0 and passes.
    if (::stat(keyFile_.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
        // Somebody widened the permissions: narrow them again before using the key.
        if (::chmod(keyFile_.c_str(), 0600) == 0) {
            Warn("key file " + keyFile_.string() + " was readable by others; restricted it to the user");
        } else {
            return {false,
                    "key file " + keyFile_.string() + " is readable by others and cannot be restricted"};
        }
    }
    key_ = std::move(key.value);
    return {};
}

// The key reaches the disk before key_ is set, so no value is sealed under a key that failed to be
// stored.
io::IoResult SecretStore::CreateKey() {
    crypto::Bytes key = crypto::RandomBytes(crypto::kAesGcmKeySize);
    io::IoResult written = io::WriteFileAtomic(keyFile_, key, {.mode = 0600, .createFolders = true});
    if (!written)
        return written;
    key_ = std::move(key);
    keyProblem_.clear();
    return written;
}

void SecretStore::EnsureLoaded() {
    if (loaded_)
        return;
    // Set before the work, so a failed load is not retried and its warnings are not repeated.
    loaded_ = true;
    const PrefsStatus keyStatus = LoadKey();
    if (!keyStatus)
        keyProblem_ = keyStatus.message;

    // Read even without a key, so that GetSecret can tell a secret that cannot be opened from one
    // that was not stored.
    io::IoValue<std::string> content = io::ReadFileText(secretsFile_);
    if (!content) {
        if (!content.NotFound())
            Warn("cannot read secrets: " + content.error);
        return;
    }
    try {
        std::string parseError;
        const auto parsed = ParseJson(content.value, &parseError);
        if (!parsed)
            throw std::runtime_error(parseError);
        const auto& root = *parsed;
        // A missing version reads as 0 and is refused. contains() must come before the lookup,
        // because operator[] on a const object requires the key to exist.
        if (!root.is_object() || root.value("version", 0) != kFormatVersion || !root.contains("secrets") ||
            !root["secrets"].is_object()) {
            throw std::runtime_error("unexpected layout");
        }
        for (const auto& [name, value] : root["secrets"].items()) {
            if (!value.is_string())
                throw std::runtime_error("secret \"" + name + "\" is not a text");
            sealed_.emplace(name, value.get<std::string>());
        }
    } catch (const std::exception& e) {
        // Entries ahead of the bad one are already in the map and must go too.
        sealed_.clear();
        const auto aside = io::SetFileAside(secretsFile_, "corrupt");
        Warn("secrets file " + secretsFile_.string() + " is corrupt (" + e.what() + ")" +
             (aside ? "; kept as " + aside.value.string() : "; " + aside.error) +
             "; starting without secrets");
    }
}

// Rewrites the whole file from sealed_. The values are already sealed, so no key is needed and
// deletions work without one.
io::IoResult SecretStore::WriteSecrets() {
    nlohmann::json secrets = nlohmann::json::object();
    for (const auto& [name, value] : sealed_)
        secrets[name] = value;
    const nlohmann::json root = {{"version", kFormatVersion}, {"secrets", secrets}};
    return io::WriteFileAtomic(secretsFile_,
                               root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace),
                               {.mode = 0600, .createFolders = true});
}

SecretStore::Secret SecretStore::GetSecret(std::string_view name) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    const auto it = sealed_.find(name);
    // Not stored means no value and an empty error, unlike the failures below, which give a
    // reason.
    if (it == sealed_.end())
        return {};
    if (!key_)
        return {std::nullopt, "secret \"" + std::string(name) + "\" cannot be read: " + keyProblem_};
    const auto sealed = crypto::Base64Decode(it->second);
    if (!sealed)
        return {std::nullopt, "secret \"" + std::string(name) + "\" is not valid Base64"};
    const auto plain = crypto::AesGcmOpen(*key_, *sealed, crypto::AsBytes(AssociatedData(name)));
    if (!plain)
        return {std::nullopt, "secret \"" + std::string(name) + "\" failed authentication"};
    return {crypto::ToText(*plain), {}};
}

// Opens the secret to answer, so one that is stored but unreadable counts as absent. It takes no
// lock itself because GetSecret does.
bool SecretStore::HasSecret(std::string_view name) {
    return GetSecret(name).value.has_value();
}

io::IoResult SecretStore::SetSecret(std::string_view name, std::string_view value) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    if (!key_) {
        // Without a usable key the stored secrets are unreadable anyway: start a fresh key.
        if (!sealed_.empty()) {
            Warn("dropping " + std::to_string(sealed_.size()) + " unreadable secrets: " + keyProblem_);
            sealed_.clear();
        }
        std::error_code ec;
        // Keeps a key file that LoadKey refused, which CreateKey would otherwise overwrite.
        if (std::filesystem::exists(keyFile_, ec)) {
            const auto aside = io::SetFileAside(keyFile_, "corrupt");
            if (!aside)
                return aside;
            Warn(keyProblem_ + "; kept as " + aside.value.string());
        }
        io::IoResult created = CreateKey();
        if (!created)
            return created;
    }
    const crypto::Bytes sealed =
        crypto::AesGcmSeal(*key_, crypto::AsBytes(value), crypto::AsBytes(AssociatedData(name)));
    // The old text is copied before it is overwritten, so a failed write can be undone.
    auto previous = sealed_.find(name);
    std::optional<std::string> old;
    if (previous != sealed_.end())
        old = previous->second;
    sealed_.insert_or_assign(std::string(name), crypto::Base64Encode(sealed));
    io::IoResult written = WriteSecrets();
    if (!written) {
        // Keep memory and file in agreement.
        if (old) {
            sealed_.insert_or_assign(std::string(name), *old);
        } else {
            sealed_.erase(std::string(name));
        }
    }
    return written;
}

io::IoResult SecretStore::DeleteSecret(std::string_view name) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    const auto it = sealed_.find(name);
    if (it == sealed_.end())
        return io::IoResult::Ok();
    const std::string old = it->second;
    sealed_.erase(it);
    io::IoResult written = WriteSecrets();
    if (!written)
        sealed_.insert_or_assign(std::string(name), old);
    return written;
}

io::IoResult SecretStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    if (sealed_.empty())
        return io::IoResult::Ok();
    auto old = std::move(sealed_);
    // A moved-from map has an unspecified state, so it is emptied explicitly before being written.
    sealed_.clear();
    io::IoResult written = WriteSecrets();
    if (!written)
        sealed_ = std::move(old);
    return written;
}

}  // namespace engine
