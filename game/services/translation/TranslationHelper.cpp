/*
 * Builds the single translation front on first use and chooses its language. Instance and Install
 * both end in SetUp, which measures the English texts when the device speaks another supported
 * language, then loads the device language and publishes the loaded code in Constants::Language. A
 * failure during set-up is reported and swallowed, so callers still get a front.
 */
#include "game/services/translation/TranslationHelper.h"

#include <exception>

#include "engine/core/StaticReset.h"
#include "engine/text/Unicode.h"
#include "game/framework/Constants.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/services/data/GameResources.h"

namespace game {

namespace {

constexpr std::string_view kEnglish = "en";

}  // namespace

LanguageManagerWrapper& TranslationHelper::Instance() {
    if (!_instance) {
        Install(std::make_unique<engine::LanguageManager>(GameResources::Get()));
    }
    return *_instance;
}

// Makes the front first if there is none yet. The codes must match in full: "en" does not find a
// culture listed as "en-US".
std::optional<engine::Culture> TranslationHelper::GetCultureFromCode(std::string_view languageCode) {
    const engine::LanguageManager* core = Instance().Core();
    if (core == nullptr) {
        return std::nullopt;
    }
    for (const engine::Culture& culture : core->GetSupportedLanguages()) {
        if (culture.languageCode == languageCode) {
            return culture;
        }
    }
    return std::nullopt;
}

LanguageManagerWrapper& TranslationHelper::Install(std::unique_ptr<engine::LanguageManager> core) {
    // Stored before the set-up, so a failure there still leaves a usable front.
    _instance = std::make_unique<LanguageManagerWrapper>(std::move(core));
    SetUp(*_instance);
    return *_instance;
}

void TranslationHelper::Reset() {
    _instance.reset();
}

void TranslationHelper::SetUp(LanguageManagerWrapper& front) {
    try {
        engine::LanguageManager* core = front.Core();
        if (core == nullptr) {
            // The handler below catches this, so a null manager is reported and the front goes on
            // showing keys.
            throw std::runtime_error("no localisation manager");
        }
        // The manager is a plain object owned by the front, so scene loads never take it away.
        for (const std::string& error : core->LoadErrors()) {
            LogManager::Warning(LogTags::GENERAL, "LanguageManagerWrapper > Translation file problem: {0}",
                                error);
        }

        // Without a translation for the device language, the manager keeps whatever it had loaded,
        // and no English lengths are recorded.
        if (const std::optional<engine::Culture> device = core->GetDeviceCultureIfSupported()) {
            // Compared by prefix, so a regional code such as "en-GB" also counts as English and
            // skips the measuring.
            if (!device->languageCode.starts_with(kEnglish)) {
                // Record the English lengths only when English really loaded: otherwise they would be the
                // lengths of whatever language stayed loaded.
                const std::optional<engine::Culture> english = core->GetCulture(kEnglish);
                if (english && core->ChangeLanguage(english->languageCode)) {
                    std::unordered_map<std::string, int> lengths;
                    for (const std::string& key : core->GetAllKeys()) {
                        // Measured through the front, not the manager, so that a backslash-n pair
                        // counts as one unit, just as GetLengthRatio counts it in the current
                        // text.
                        lengths[key] =
                            static_cast<int>(engine::unicode::Utf16Length(front.GetTextValue(key)));
                    }
                    front.englishLengths_ = std::move(lengths);
                }
            }
            // Must come after the measuring, which leaves English loaded.
            if (!core->ChangeLanguage(device->languageCode)) {
                LogManager::Warning(LogTags::GENERAL, "LanguageManagerWrapper > Could not load {0}",
                                    device->languageCode);
            }
        }

        front.locale_ = core->GetSystemLanguageEnglishName();
        // Taken from what is loaded, not from what was asked for, so the constant stays right when
        // the change above failed.
        if (const auto& loaded = core->CurrentlyLoadedCulture()) {
            Constants::Language = loaded->languageCode;
        }
        LogManager::Debug(LogTags::GENERAL, "LanguageManagerWrapper > User Language is: {0}",
                          Constants::Language);
    } catch (const std::exception& e) {
        CrashReports::Record("LanguageManagerWrapper", "Can not find locale", e.what());
        LogManager::Warning(LogTags::GENERAL, "LanguageManagerWrapper > Can not find locale!");
    } catch (...) {
        CrashReports::Record("LanguageManagerWrapper", "Can not find locale", "");
        LogManager::Warning(LogTags::GENERAL, "LanguageManagerWrapper > Can not find locale!");
    }
}

namespace {
const bool registered = engine::StaticReset::Register(ResetLayer::Services, "TranslationHelper",
                                                      [] { TranslationHelper::Reset(); });
}  // namespace

}  // namespace game
