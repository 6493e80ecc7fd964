#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace game {

// Keys, credentials and endpoints of the build. Development defaults ship in
// assets/Config/settings.json; a "settings.json" in the data folder overrides them, and an environment
// variable KORVANE_<KEY> (the key in upper case) overrides both. Values are never logged.
class BuildSettings {
public:
    // The override file's name in the data folder: the machine's configuration, not the player's data.
    static constexpr const char* kOverrideFileName = "settings.json";
    static constexpr const char* kLegacyStorePassphrase = "legacyStorePassphrase";
    static constexpr const char* kSupportEmail = "supportEmail";
    static constexpr const char* kOtherStoreAppId = "otherStoreAppId";
    // The app's page in the store, where an update is offered.
    static constexpr const char* kStorePageUrl = "storePageUrl";
    // The native plug-in's ids and keys, its product lists and the desktop stand-in's script.
    static constexpr const char* kAndroidAdMobInterstitialId = "androidAdMobInterstitialId";
    static constexpr const char* kAndroidAdMobRewardedId = "androidAdMobRewardedId";
    static constexpr const char* kIosAdMobInterstitialId = "iosAdMobInterstitialId";
    static constexpr const char* kIosAdMobRewardedId = "iosAdMobRewardedId";
    static constexpr const char* kAppsflyerDevKey = "appsflyerDevKey";
    static constexpr const char* kAndroidVellAppId = "androidVellAppId";
    static constexpr const char* kIosVellAppId = "iosVellAppId";
    static constexpr const char* kDataCollectServerUrl = "dataCollectServerUrl";
    static constexpr const char* kDataCollectTestUrl = "dataCollectTestUrl";
    static constexpr const char* kPluginDebug = "pluginDebug";
    static constexpr const char* kStoreSkus = "storeSkus";
    static constexpr const char* kStoreNonConsumableSkus = "storeNonConsumableSkus";
    static constexpr const char* kStoreSubsSkus = "storeSubsSkus";
    static constexpr const char* kPluginUseNative = "pluginUseNative";
    static constexpr const char* kPluginInitTimeoutMs = "pluginInitTimeoutMs";
    static constexpr const char* kPluginAnswerDelayMs = "pluginAnswerDelayMs";
    static constexpr const char* kPluginRewardedReady = "pluginRewardedReady";
    static constexpr const char* kPluginRewardedCompletes = "pluginRewardedCompletes";
    static constexpr const char* kPluginInterstitialReady = "pluginInterstitialReady";
    static constexpr const char* kPluginPurchaseSucceeds = "pluginPurchaseSucceeds";
    static constexpr const char* kPluginPrices = "pluginPrices";
    static constexpr const char* kPluginDesktopNotifications = "pluginDesktopNotifications";
    // The account that mails the log files, and where to.
    static constexpr const char* kSmtpHost = "smtpHost";
    static constexpr const char* kSmtpPort = "smtpPort";
    static constexpr const char* kSmtpUser = "smtpUser";
    static constexpr const char* kSmtpPassword = "smtpPassword";
    static constexpr const char* kSmtpSender = "smtpSender";
    static constexpr const char* kSmtpRecipient = "smtpRecipient";
    // Extra certificate authorities for the mail server (a development server's own certificate).
    static constexpr const char* kSmtpCaFile = "smtpCaFile";

    // Reads the defaults and the override file; a missing file is fine, a broken one is reported in
    // error (the other layers still apply). Returns false when something could not be read.
    static bool Load(const std::filesystem::path& defaultsFile, const std::filesystem::path& overrideFile,
                     std::string& error);
    // The value of a key, or fallback when no layer sets it.
    static std::string Get(std::string_view key, std::string_view fallback = {});
    // Sets a value for this run (tests, and the command line).
    static void Set(std::string key, std::string value);
    static void Clear();

private:
    static bool ReadLayer(const std::filesystem::path& file, std::string& error);
    static inline std::map<std::string, std::string, std::less<>> values;
};

}  // namespace game
