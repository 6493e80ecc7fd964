/*
 * Builds the desktop plug-in from a script of canned answers read out of the build settings.
 * ReadScript starts from the script's own defaults and overwrites just the fields whose setting
 * can be read; MakePlugin hands the result to a new plug-in.
 */
#include "game/framework/sdk/DesktopPluginSettings.h"

#include <exception>
#include <string>

#include "engine/android/DesktopVellPlugin.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/settings/BuildSettings.h"

namespace game {

namespace {
// The field must already hold its default, because empty or unknown text leaves it untouched. The
// match is exact: "True" or "yes" is logged and ignored.
void ReadFlag(const char* key, bool& field) {
    const std::string value = BuildSettings::Get(key);
    if (value.empty()) {
        return;
    }
    if (value == "true" || value == "1") {
        field = true;
    } else if (value == "false" || value == "0") {
        field = false;
    } else {
        LogManager::Warning(LogTags::PLUGINS, "DesktopPluginSettings > {0} is no flag; kept", key);
    }
}
}  // namespace

engine::DesktopPluginScript DesktopPluginSettings::ReadScript() {
    engine::DesktopPluginScript script;
    if (const std::string delay = BuildSettings::Get(BuildSettings::kPluginAnswerDelayMs); !delay.empty()) {
        // stoi throws on text without a leading number and on one too large for int; the
        // assignment is then skipped and the default delay stays.
        try {
            script.answerDelayMs = std::stoi(delay);
        } catch (const std::exception&) {
            LogManager::Warning(LogTags::PLUGINS, "DesktopPluginSettings > {0} is no number; kept",
                                BuildSettings::kPluginAnswerDelayMs);
        }
    }
    ReadFlag(BuildSettings::kPluginRewardedReady, script.rewardedReady);
    ReadFlag(BuildSettings::kPluginRewardedCompletes, script.rewardedCompletes);
    ReadFlag(BuildSettings::kPluginInterstitialReady, script.interstitialReady);
    ReadFlag(BuildSettings::kPluginPurchaseSucceeds, script.purchaseSucceeds);
    // The game shows its due reminders on the desktop unless told not to.
    script.desktopNotifications = true;
    ReadFlag(BuildSettings::kPluginDesktopNotifications, script.desktopNotifications);
    // "id=price,id=price"
    const std::string prices = BuildSettings::Get(BuildSettings::kPluginPrices);
    // "a=1,b=2" gives (a, 1) from positions 0 to 3, then start is 4 and the missing comma makes
    // the end 7, giving (b, 2). Pieces without "=" or with nothing before it are skipped, so a
    // price cannot contain a comma.
    std::size_t start = 0;
    while (start < prices.size()) {
        std::size_t end = prices.find(',', start);
        if (end == std::string::npos) {
            end = prices.size();
        }
        const std::string pair = prices.substr(start, end - start);
        if (const auto eq = pair.find('='); eq != std::string::npos && eq > 0) {
            script.prices.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
        }
        start = end + 1;
    }
    return script;
}

std::unique_ptr<engine::VellPlugin> DesktopPluginSettings::MakePlugin(
    const std::filesystem::path& dataFolder) {
    return std::make_unique<engine::DesktopVellPlugin>(dataFolder, ReadScript());
}

}  // namespace game
