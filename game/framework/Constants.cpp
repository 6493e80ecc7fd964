/*
 * Computes the values that need code and registers the changeable ones for the process-wide reset.
 * Version numbers come from parsing text, the lives limit from a bound callback, the data folder
 * from a lookup on first use, and two build settings from a cache filled on the first call.
 */
#include "game/framework/Constants.h"

#include <cctype>
#include <cstdio>

#include "engine/core/StaticReset.h"
#include "engine/io/DataFolder.h"
#include "game/framework/AppVersion.h"
#include "game/framework/settings/BuildSettings.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/framework/utils/UnboundHook.h"

namespace game {

std::string Constants::Version = std::to_string(Constants::GetVersionNo());

// Defined after Version, because such statics in one source file are initialised in order and
// Version must hold its text before it is registered.
const bool Constants::resetRegistered_ = engine::StaticReset::Keep(
    ResetLayer::Framework, "Constants", IsFacebookLoginEnabled, facebookLoginTipsLevel,
    timeToNextWatchReviveVideo, timeToNextWatchAddLivesVideo, maxAddLivesByVideoNumber,
    maxReviveByVideoNumber, unlockGameFinishAdLevel, MaxReviveByVideoTimesInOneLevel, timeToShowRateDialog,
    maxNoVideoNumber, maxNumberToShowRateDialog, timeToShowFullAdsAtEndGame, TestGitDemo, Version,
    SimulationModeIsActive, MaximumLives, TimeInSecondsForLive, PriceAbType, OneDollarDisabledAB, InitialCoin,
    DoubleSpendingABName, Language, IsEditor, persistentDataPath, _streamingAssetsPath, passVip);

const char* Constants::VersionText() {
    return kAppVersionText;
}

int Constants::GetVersionNo() {
    return GetVersionNo(kAppVersionText);
}

int Constants::GetVersionNo(const std::string& versionText) {
    std::string digits;
    for (char c : versionText) {
        if (c != '.') {
            digits += c;
        }
    }
    // At most nine digits keep the value within a 32-bit int, as 999999999 fits. "1.0.0" becomes
    // 100, and text made of dots alone gives -1.
    if (digits.empty() || digits.size() > 9) {
        return -1;
    }
    int value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

int Constants::GetMaxmumLives() {
    // Until a callback is bound, the missing hook is reported and the limit falls back to 5.
    if (!passVip) {
        UnboundHook::Report("Constants::BindPassVip");
        return 5;
    }
    return passVip() ? 8 : 5;
}

void Constants::BindPassVip(std::function<bool()> isPassVip) {
    passVip = std::move(isPassVip);
}

const std::string& Constants::PersistentDataPath() {
    if (persistentDataPath.empty()) {
        persistentDataPath = engine::DataFolder::DefaultPath(kAppFolderName).string();
    }
    return persistentDataPath;
}

void Constants::SetPersistentDataPath(std::string path) {
    persistentDataPath = std::move(path);
}

const std::string& Constants::StreamingAssetsPath() {
    return _streamingAssetsPath;
}

int Constants::GetAndroidVersion() {
    return GetAndroidVersion(std::string());
}

int Constants::GetAndroidVersion(const std::string& info) {
    // "Android OS 10 / API-29": from index 11 up to the character before the first "/".
    const auto slash = info.find('/');
    // The slash must be at index 12 or later: at 11 or less the unsigned length below would wrap
    // round to a huge number.
    if (slash == std::string::npos || slash < 12) {
        std::fprintf(stderr, "GetAndroidVersion: cannot read \"%s\"\n", info.c_str());
        return -1;
    }
    // In the sample the slash is at 14, so the length is 14 - 1 - 11 = 2 and the result is "10".
    const std::string version = info.substr(11, slash - 1 - 11);
    // "8.1.0" is cut to "8"; without a dot the whole text stays.
    const std::string first = version.substr(0, version.find('.'));
    if (first.empty() || first.size() > 9) {
        return -1;
    }
    int value = 0;
    for (char c : first) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

const std::string& Constants::ForcedTicketEmail() {
    // Read once, on the first call; a setting changed later is not seen here.
    static const std::string value = BuildSettings::Get(BuildSettings::kSupportEmail);
    return value;
}

const std::string& Constants::ITunesStoreId() {
    static const std::string value = BuildSettings::Get(BuildSettings::kOtherStoreAppId);
    return value;
}

}  // namespace game
