#pragma once

namespace engine {
class Transform;
class GameObject;
}  // namespace engine

namespace game {

// The home page of the main scene: a strip of five pages (the level map in the middle, then ball
// skins and the shop to the left, the leaderboard and settings to the right, each of the pages still to
// come an empty page with its title), the top bar with lives, timer, coins and boosters, and the tab
// bar. Tabs run left to right over the indices 2 to -2.
class HomePageTemplate {
public:
    static constexpr const char* kName = "HomePage";
    static constexpr float kTopBarHeight = 150.f;
    static constexpr float kTabBarHeight = 150.f;

    struct Page {
        int index;
        const char* icon;      // HomeSprites::kTab + icon
        const char* titleKey;  // translation key of the title
    };
    static constexpr Page kPages[] = {{2, "shop", "strTabShop"},
                                      {1, "balls", "strTabBalls"},
                                      {0, "map", "strTabMap"},
                                      {-1, "rank", "strTabRank"},
                                      {-2, "settings", "strTabSettings"}};

    static engine::GameObject* Build(engine::Transform* parent);
};

}  // namespace game
