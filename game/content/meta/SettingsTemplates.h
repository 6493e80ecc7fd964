#pragma once

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

// The settings and profile page of the home screen, in the game's one look: the profile card, the
// music and sound switches and the buttons for help, rating, contact and deleting the local data.
class SettingsTemplates {
public:
    // Fills a home page's body (the rect between the bars).
    static void BuildHomePage(engine::RectTransform* body);
};

}  // namespace game
