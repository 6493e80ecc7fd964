/*
 * Answers the update questions by comparing the app's version with texts from the backend. Dotted
 * texts are split into whole-number parts and compared from the left; text that does not parse
 * makes the parsers throw, and the public methods turn that into false. An empty backend text also
 * gives false, so without usable data no update is asked for.
 */
#include "game/shell/version/VersionHelper.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "game/framework/Constants.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/settings/BuildSettings.h"

namespace game {

namespace {

// The whole text must be the number: "12a" stops at the a and throws, as do a leading space, a
// plus sign and a value too large for int. A minus sign is accepted, hence the separate test in
// ParseDotted.
int ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) {
        throw std::invalid_argument("not a whole number: \"" + text + "\"");
    }
    return value;
}

// Two to four non-negative parts separated by dots.
std::vector<int> ParseDotted(std::string text) {
    // A lone number gets a second part, so "7" and "7.0" both become {7, 0} and compare equal.
    if (text.find('.') == std::string::npos) {
        text += ".0";
    }
    std::vector<int> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        // An empty part, as in "1..2" or "1.", reaches ParseInt as empty text and throws.
        const int part =
            ParseInt(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (part < 0) {
            throw std::invalid_argument("negative version part in \"" + text + "\"");
        }
        parts.push_back(part);
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) {
        throw std::invalid_argument("not a version: \"" + text + "\"");
    }
    return parts;
}

// A missing part counts below 0, so 1.2 is older than 1.2.0.
bool Greater(const std::vector<int>& a, const std::vector<int>& b) {
    // The first place that differs decides, by number and not by text: {1, 10} is greater than {1,
    // 9, 5} because 10 > 9, and the 5 is not looked at.
    for (std::size_t i = 0; i < 4; ++i) {
        const int x = i < a.size() ? a[i] : -1;
        const int y = i < b.size() ? b[i] : -1;
        if (x != y) {
            return x > y;
        }
    }
    return false;
}

void CannotCheck(const char* name, const std::exception& e) {
    CrashReports::Record(name, "VersionHelper > Can not check", e.what());
    LogManager::Error(LogTags::GENERAL, "VersionHelper > Can not check: {0}", e.what());
}

}  // namespace

bool VersionHelper::IsServerVersionNewer(const std::string& currentVersionStr,
                                         const std::string& serverVersionStr) {
    // Tested before parsing, so a version that has not been reported yet leaves no crash record.
    if (currentVersionStr.empty() || serverVersionStr.empty()) {
        return false;
    }
    try {
        return Greater(ParseDotted(serverVersionStr), ParseDotted(currentVersionStr));
    } catch (const std::exception& e) {
        CrashReports::Record("IsServerVersionNewer", "", e.what());
        return false;
    }
}

bool VersionHelper::ShouldUpdate() {
    if (LatestAndroidLevel.empty() || LatestAndroidVersion.empty()) {
        return false;
    }
    try {
        // The level is parsed only when the version is newer. It must then lie above the last
        // known one: "2751" passes, "2750" does not.
        return IsServerVersionNewer(Constants::Version, LatestAndroidVersion) &&
               ParseInt(LatestAndroidLevel) > kLastKnownLevel;
    } catch (const std::exception& e) {
        CannotCheck("ShouldUpdate", e);
        return false;
    }
}

bool VersionHelper::IsUpdateSuggestedForAllUsers() {
    if (LatestAndroidSuggestedMinLevel.empty()) {
        return false;
    }
    try {
        // Both texts must be plain whole numbers here. A dotted one throws, and the answer is
        // false without a report.
        return ParseInt(Constants::Version) < ParseInt(LatestAndroidSuggestedMinLevel);
    } catch (const std::exception&) {
        return false;
    }
}

bool VersionHelper::ShouldForceUpdate() {
    if (LatestAndroidForcedMinLevel.empty()) {
        return false;
    }
    try {
        return IsForceUpdateRequired(LatestAndroidForcedMinLevel, Constants::Version);
    } catch (const std::exception& e) {
        CannotCheck("ShouldForceUpdate", e);
        return false;
    }
}

bool VersionHelper::IsForceUpdateRequired(const std::string& minumumVersionAsText,
                                          const std::string& ourVersionAsText) {
    try {
        // The minimum takes the server's place in the comparison: with ours at "3790" a minimum of
        // "3800" forces the update, while "3790" does not, since equal versions are not greater.
        return IsServerVersionNewer(ourVersionAsText, minumumVersionAsText);
    } catch (const std::exception& e) {
        CannotCheck("IsForceUpdateRequired", e);
        return false;
    }
}

void VersionHelper::UpdateAction() {
    LogManager::Debug(LogTags::DIALOG, "Directing user to Store for update!");
    const std::string page = BuildSettings::Get(BuildSettings::kStorePageUrl);
    if (page.empty()) {
        LogManager::Warning(LogTags::DIALOG, "VersionHelper > No store page is set for this build");
        return;
    }
    // The desktop has no store app: the page is only named.
    LogManager::Debug(LogTags::DIALOG, "VersionHelper > Store page: {0}", page);
}

bool VersionHelper::ShouldAskForVersion(int levelType, int levelNo) {
    // Only level 2750 of type 0 asks; 2749 and 2751 do not.
    return levelNo == kLastKnownLevel && levelType == 0;
}

}  // namespace game
