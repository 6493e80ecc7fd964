#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"
#include "engine/io/IoResult.h"
#include "engine/prefs/PrefsStatus.h"

namespace engine {

// Protected storage for secrets (tokens, passwords): each value is sealed with AES-256-GCM under a
// random key kept in a key file readable only by the user (0600), and bound to its name so values
// cannot be swapped between names. Changes are written at once, atomically. Thread safe.
class SecretStore {
public:
    struct Secret {
        std::optional<std::string> value;  // absent when not stored or not readable
        std::string error;                 // why a stored secret could not be read
    };

    static constexpr const char* kKeyFileName = "secrets.key";
    static constexpr const char* kSecretsFileName = "secrets.json";

    // Uses "secrets.key" and "secrets.json" in `folder`. Nothing is read until first use.
    explicit SecretStore(const std::filesystem::path& folder, PrefsWarningSink warn = {});
    SecretStore(std::filesystem::path keyFile, std::filesystem::path secretsFile, PrefsWarningSink warn = {});
    SecretStore(const SecretStore&) = delete;
    SecretStore& operator=(const SecretStore&) = delete;

    // A tampered or undecryptable secret reads as absent with an error.
    Secret GetSecret(std::string_view name);
    bool HasSecret(std::string_view name);
    io::IoResult SetSecret(std::string_view name, std::string_view value);
    io::IoResult DeleteSecret(std::string_view name);
    // Every secret; the key file stays unless the caller removes it.
    io::IoResult DeleteAll();

private:
    void EnsureLoaded();
    PrefsStatus LoadKey();
    io::IoResult CreateKey();
    io::IoResult WriteSecrets();
    void Warn(const std::string& message);

    std::filesystem::path keyFile_;
    std::filesystem::path secretsFile_;
    PrefsWarningSink warn_;
    std::mutex mutex_;
    bool loaded_ = false;
    std::optional<crypto::Bytes> key_;
    std::string keyProblem_;
    std::map<std::string, std::string, std::less<>> sealed_;  // name -> Base64 of nonce, ciphertext, tag
};

}  // namespace engine
