/*
 * Stores the day or night choice in StoredPrefs and announces changes to subscribers. The event is
 * a function-local static created on first use, and a hook registered for the Level reset layer
 * empties it. A listener must keep the id from AddController to unsubscribe.
 */
#include "game/level/bricks/ColorThemeHandler.h"

#include "engine/core/StaticReset.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/utils/ResetLayer.h"

namespace game {

engine::Event<COLORTHEME>& ColorThemeHandler::OnChangeColorTheme() {
    static engine::Event<COLORTHEME> event;
    return event;
}

namespace {
const bool registered = engine::StaticReset::Register(ResetLayer::Level, "ColorThemeHandler",
                                                      [] { ColorThemeHandler::ClearControllers(); });
}  // namespace

void ColorThemeHandler::ClearControllers() {
    OnChangeColorTheme().Clear();
}

engine::SubscriptionId ColorThemeHandler::AddController(std::function<void(COLORTHEME)> callback) {
    return OnChangeColorTheme().Subscribe(std::move(callback));
}

void ColorThemeHandler::RemoveController(engine::SubscriptionId id) {
    OnChangeColorTheme().Unsubscribe(id);
}

COLORTHEME ColorThemeHandler::GetColorTheme() {
    // A stored value other than 1 reads as NIGHT.
    return StoredPrefs::GetInt(COLOR_THEME_KEY, 0) == 1 ? COLORTHEME::DAY : COLORTHEME::NIGHT;
}

void ColorThemeHandler::ChangeColorTheme(COLORTHEME colortheme) {
    // Listeners run before the value is stored, so a callback should use its argument:
    // GetColorTheme can still return the old theme here.
    OnChangeColorTheme().Invoke(colortheme);
    StoredPrefs::SetInt(COLOR_THEME_KEY, static_cast<int>(colortheme));
    StoredPrefs::Save();
}

}  // namespace game
