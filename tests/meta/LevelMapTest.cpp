#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/meta/HomeSprites.h"
#include "game/meta/map/Maps.h"
#include "game/meta/map/MapsLevel.h"
#include "game/services/HelperLocator.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/time/TimeHelper.h"
#include "game/shell/scenes/SceneLoading.h"
#include "tests/meta/HomeFixture.h"

namespace meta_tests {
namespace {

class LevelMapTest : public HomeFixture {
protected:
    engine::RectTransform* content() { return static_cast<engine::RectTransform*>(map()->transform()); }
    float ContentY() { return content()->anchoredPosition().y; }
    std::set<int> FilledSections() {
        std::set<int> out;
        for (const auto& section : map()->maps) {
            if (section->isInit && !section->LevelList.empty()) {
                out.insert(section->MapIndex);
            }
        }
        return out;
    }
    game::MapsLevel* Node(int levelIndex) {
        const auto& section = map()->maps[levelIndex / 25];
        for (const auto& node : section->LevelList) {
            if (node && node->curLevel == levelIndex) {
                return node.get();
            }
        }
        return nullptr;
    }
    static engine::SpritePtr Look(game::MapsLevel* node) {
        return node->gameObject()->GetComponent<engine::Image>()->sprite();
    }
    static int Shown(const std::vector<engine::Ref<engine::GameObject>>& stars) {
        int n = 0;
        for (const auto& star : stars) {
            n += star->activeSelf() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(LevelMapTest, ANewPlayerSeesLevelTwoFirstThenTheMapScrollsToLevelOne) {
    e().LoadScene(game::MainScene::kName);
    frames.Run(0.05);
    ASSERT_NE(map(), nullptr);
    EXPECT_TRUE(game::SceneLoading::SceneLoaded);
    EXPECT_FLOAT_EQ(ContentY(), map()->GetLevelPosition(1));
    frames.Run(1.2);
    EXPECT_NEAR(ContentY(), map()->GetLevelPosition(0), 0.01f);
    EXPECT_EQ(map()->curLevel, 0);
    EXPECT_EQ(FilledSections(), (std::set<int>{0, 1}));

    game::MapsLevel* first = Node(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text->text(), "1");
    EXPECT_EQ(Look(first), game::HomeSprites::Get(game::HomeSprites::kNodeCurrent));
    EXPECT_TRUE(first->Avatar->gameObject()->activeSelf());
    EXPECT_TRUE(first->ParticleParent->activeSelf());
    EXPECT_EQ(first->ParticleParent->transform()->childCount(), 1);
    EXPECT_EQ(Look(Node(1)), game::HomeSprites::Get(game::HomeSprites::kNodeLocked));
    EXPECT_FALSE(Node(1)->ParticleParent->activeSelf());

    // The current level stands in the view, well above the Play button.
    const engine::Rect world = map()->viewport->worldRect();
    const engine::Vector2 low = ToScreen({world.x, world.y, 0.f});
    const engine::Vector2 high = ToScreen({world.x, world.y + world.height, 0.f});
    const engine::Rect view{low.x, low.y, high.x - low.x, high.y - low.y};
    const float y = ToScreen(first->transform()->position()).y;
    EXPECT_GT(y, view.y + 250.f);
    EXPECT_LT(y, view.y + view.height / 2.f);
}

TEST_F(LevelMapTest, PassedNodesShowTheirStarsAndLockedNodesNone) {
    SetProgress(12, {{10, 1}, {11, 2}});
    std::string error;
    ASSERT_TRUE(renderer().CreateHeadless(720, 1280, &error)) << error;
    BuildHome();
    KeepShot("map-stars");
    game::MapsLevel* passed = Node(9);
    EXPECT_EQ(Look(passed), game::HomeSprites::Get(game::HomeSprites::kNodePassed));
    EXPECT_EQ(Shown(passed->starArr), 1);
    EXPECT_EQ(Shown(passed->grayStarArr), 3);
    EXPECT_EQ(Shown(Node(10)->starArr), 2);
    EXPECT_EQ(Look(Node(11)), game::HomeSprites::Get(game::HomeSprites::kNodeCurrent));
    EXPECT_EQ(Shown(Node(11)->grayStarArr), 0);
    EXPECT_EQ(Shown(Node(12)->starArr) + Shown(Node(12)->grayStarArr), 0);
    EXPECT_FALSE(Node(12)->Avatar->gameObject()->activeSelf());
}

TEST_F(LevelMapTest, ScrollingFromSectionThreeToFiveMovesTheNodesWithTheView) {
    SetProgress(88);  // section 3
    BuildHome();
    content()->setAnchoredPosition({0.f, map()->GetLevelPosition(74)});
    frames.Steps(2);
    KeepShot("map-seam");
    EXPECT_EQ(FilledSections(), (std::set<int>{2, 3, 4}));
    content()->setAnchoredPosition({0.f, map()->GetLevelPosition(5 * 25 + 12)});
    frames.Steps(3);
    EXPECT_EQ(map()->ScreenMapIndex, 5);
    EXPECT_EQ(FilledSections(), (std::set<int>{4, 5, 6}));
    // What was given back is used again: three sections' worth of nodes at most.
    EXPECT_EQ(Node(4 * 25)->curLevel, 100);
    EXPECT_EQ(Node(6 * 25 + 24)->text->text(), "175");
}

TEST_F(LevelMapTest, NodeClicksOpenUnlockedLevelsOnly) {
    SetProgress(5);
    BuildHome();
    Node(7)->OnClick();
    EXPECT_FALSE(Node(7)->currentLevelData.has_value());
    Node(2)->OnClick();
    ASSERT_TRUE(Node(2)->currentLevelData.has_value());
    EXPECT_EQ(Node(2)->currentLevelData->index, 2);
    // A node click does not look at the lives.
    game::LivesHelper::RemoveLives();
    Node(4)->OnClick();
    ASSERT_TRUE(Node(4)->currentLevelData.has_value());
    EXPECT_EQ(Node(4)->currentLevelData->index, 4);
}

TEST_F(LevelMapTest, PlayOpensTheCurrentLevelReadAtTheClickOrNothingWithoutLives) {
    SetProgress(5);
    BuildHome();
    game::LivesHelper::RemoveLives();
    map()->PlayClick();
    EXPECT_FALSE(map()->currentLevelData.has_value());

    game::LivesHelper::Full();
    // Progress moved on since the map was built (a level won elsewhere): Play takes the new one.
    SetProgress(7);
    map()->PlayClick();
    ASSERT_TRUE(map()->currentLevelData.has_value());
    EXPECT_EQ(map()->currentLevelData->index, 6);
}

TEST_F(LevelMapTest, AtTheLastLevelTheNodeLooksPassedAndTheFirstClearKeepsTheAvatar) {
    SetProgress(200);
    BuildHome();
    EXPECT_EQ(map()->GetLevelPosition(200), map()->GetLevelPosition(199));
    game::MapsLevel* last = Node(199);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(Look(last), game::HomeSprites::Get(game::HomeSprites::kNodePassed));
    EXPECT_EQ(Shown(last->grayStarArr), 3);
    EXPECT_TRUE(last->Avatar->gameObject()->activeSelf());

    // The first clear of level 200 reports the next level, 201 (index 200), which has no node.
    map()->CurLevel = 200;
    SetProgress(200, {});
    game::UserLevelData cleared = game::UserLevelDataHelper::GetDataOfLevel(200);
    cleared.IsPassed = true;
    cleared.StarsWon = 2;
    game::UserLevelDataHelper::SetDataOfLevel(200, cleared, false);
    last->gameObject()->SetActive(false);
    last->gameObject()->SetActive(true);
    frames.Run(1.0);
    EXPECT_TRUE(last->Avatar->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(last->Avatar->transform()->localScale().x, 1.f);
    EXPECT_EQ(Shown(last->starArr), 2);
    EXPECT_EQ(map()->OldLevel, 199);
}

TEST_F(LevelMapTest, AFirstWinMovesTheAvatarToTheNextNode) {
    SetProgress(12);
    BuildHome();
    // Level 12 won for the first time: the play page reports index 12, and the home page shows again.
    SetProgress(13);
    map()->CurLevel = 12;
    for (int level : {11, 12}) {
        Node(level)->gameObject()->SetActive(false);
        Node(level)->gameObject()->SetActive(true);
    }
    frames.Run(0.2);
    game::MapsLevel* from = Node(11);
    game::MapsLevel* to = Node(12);
    EXPECT_TRUE(from->Avatar->gameObject()->activeSelf());  // playing "outro"
    EXPECT_FALSE(to->Avatar->gameObject()->activeSelf());
    frames.Run(0.4);
    EXPECT_FLOAT_EQ(from->Avatar->transform()->localScale().x, 0.f);
    EXPECT_TRUE(to->Avatar->gameObject()->activeSelf());
    frames.Run(0.6);
    EXPECT_FLOAT_EQ(to->Avatar->transform()->localScale().x, 1.f);
    EXPECT_EQ(map()->OldLevel, 12);
    EXPECT_EQ(map()->CurLevel, 12);
    // The avatar stands over the next node: its node's slot is drawn after the next one's.
    engine::Transform* slot = to->transform()->parent();
    engine::Transform* nextSlot = Node(13)->transform()->parent();
    ASSERT_EQ(slot->parent(), nextSlot->parent());
    EXPECT_GT(slot->GetSiblingIndex(), nextSlot->GetSiblingIndex());
}

// Fitted to the width on any shape of window, the map brings the current level into view with its
// avatar over it and clear of the Play button, on a 9:16, a square and a tall window alike.
TEST_F(LevelMapTest, TheCurrentLevelAndItsAvatarShowOnEveryShapeOfWindow) {
    SetProgress(30);
    for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{900, 900}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        renderer().SetScreenSize(w, h);
        BuildHome();
        game::MapsLevel* current = Node(29);
        ASSERT_NE(current, nullptr);
        ASSERT_TRUE(current->Avatar->gameObject()->activeSelf());
        const engine::Rect view = map()->viewport->worldRect();
        const engine::Rect avatar =
            static_cast<engine::RectTransform*>(current->Avatar->transform())->worldRect();
        EXPECT_LT(avatar.y + avatar.height, view.y + view.height);
        engine::Transform* play = map()->viewport->parent()->Find("PlayButton");
        ASSERT_NE(play, nullptr);
        const engine::Rect button = static_cast<engine::RectTransform*>(play)->worldRect();
        const engine::Rect node = static_cast<engine::RectTransform*>(current->transform())->worldRect();
        EXPECT_GT(node.y, button.y + button.height);
        if (w == 720) {  // where the map is laid out, as laid out
            EXPECT_NEAR(ContentY(), map()->GetLevelPosition(29), 0.01f);
        }
    }
    // A 9:16 window made square keeps the avatar in view.
    renderer().SetScreenSize(720, 1280);
    BuildHome();
    renderer().SetScreenSize(900, 900);
    frames.Run(0.1);
    const engine::Rect view = map()->viewport->worldRect();
    const engine::Rect avatar =
        static_cast<engine::RectTransform*>(Node(29)->Avatar->transform())->worldRect();
    EXPECT_LT(avatar.y + avatar.height, view.y + view.height);
}

// Every joint of the map, the ground under level 1 included: the row on top of the lower picture runs
// on into the row at the bottom of the upper one, road and background alike.
TEST_F(LevelMapTest, TheRoadAndTheBackgroundRunOnAcrossEveryJoint) {
    BuildHome();
    std::vector<engine::SpritePtr> pictures;
    engine::Transform* ground = map()->transform()->Find("Ground");
    ASSERT_NE(ground, nullptr);
    pictures.push_back(ground->gameObject()->GetComponent<engine::Image>()->sprite());
    for (const auto& section : map()->maps) {
        pictures.push_back(section->gameObject()->GetComponent<engine::Image>()->sprite());
    }
    ASSERT_EQ(pictures.size(), 9u);
    for (std::size_t n = 1; n < pictures.size(); ++n) {
        const engine::Texture& lower = *pictures[n - 1]->texture();
        const engine::Texture& upper = *pictures[n]->texture();
        ASSERT_EQ(lower.width(), upper.width());
        int apart = 0;
        for (int x = 0; x < lower.width(); ++x) {
            const engine::Color a = lower.GetPixel(x, 0);
            const engine::Color b = upper.GetPixel(x, upper.height() - 1);
            const float d = std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
            apart += d > 0.05f ? 1 : 0;
        }
        // A few pixels where the road's edges cross the rows slantwise, and a stray sparkle.
        EXPECT_LE(apart, 16) << "joint under level " << 25 * (n - 1) + 1;
    }
}

TEST_F(LevelMapTest, TheReturnButtonsAppearWhenTheCurrentLevelLeavesTheViewAndBringItBack) {
    SetProgress(60);
    BuildHome();
    engine::GameObject* down = map()->BackBtn.get();
    engine::GameObject* up = map()->TopBackBtn.get();
    EXPECT_FLOAT_EQ(down->transform()->localScale().x, 0.f);
    EXPECT_FLOAT_EQ(up->transform()->localScale().x, 0.f);

    // Scrolled up the map: the current level is below the view.
    content()->setAnchoredPosition({0.f, map()->GetLevelPosition(90)});
    frames.Run(0.5);
    EXPECT_FLOAT_EQ(down->transform()->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(up->transform()->localScale().x, 0.f);

    map()->MoveCurLevel();
    frames.Run(0.8);
    EXPECT_NEAR(ContentY(), map()->GetLevelPosition(59), 0.01f);
    EXPECT_FLOAT_EQ(down->transform()->localScale().x, 0.f);

    // Scrolled down: the current level is above the view.
    content()->setAnchoredPosition({0.f, map()->GetLevelPosition(40)});
    frames.Run(0.5);
    EXPECT_FLOAT_EQ(up->transform()->localScale().x, 1.f);
}

// The side columns of feature buttons stand over the map while it scrolls under them: no node, nor its
// stars, may ever pass under a button, its name or its timer, on any shape of window.
TEST_F(LevelMapTest, NoNodeEverPassesUnderAFeatureButton) {
    SetProgress(66);
    auto& persister = game::HelperLocator::GetIDataPersister();
    auto data = persister.GetSaveData();
    data->UnlockGoldPassLevel = data->UnlockWinStreakLevel = true;
    persister.SetSaveData(data, true);
    persister.SetPass(game::TimeHelper::GetServerTimeUTC().AddSeconds(14 * 86400), true);
    persister.SetWinStreak(game::TimeHelper::GetServerTimeUTC().AddSeconds(14 * 86400), true);
    persister.SetSign(engine::DateTime::Now(), true);  // no sign-in window over the map
    for (const auto& [w, h] : {std::pair{972, 1728}, std::pair{700, 1244}, std::pair{900, 900}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        std::string error;
        ASSERT_TRUE(renderer().CreateHeadless(w, h, &error)) << error;
        BuildHome();
        KeepShot("map_columns_" + std::to_string(w) + "x" + std::to_string(h));
        engine::Transform* page = map()->viewport->parent();
        std::vector<std::pair<std::string, engine::Rect>> covers;
        for (const char* column : {"Left", "Right"}) {
            engine::Transform* buttons = page->Find(column);
            ASSERT_NE(buttons, nullptr) << column;
            for (int b = 0; b < buttons->childCount(); ++b) {
                engine::Transform* button = buttons->GetChild(b);
                if (!button->gameObject()->activeInHierarchy()) {
                    continue;
                }
                for (const char* part : {"Badge", "Name", "TimeObj"}) {
                    auto* rect = static_cast<engine::RectTransform*>(button->Find(part));
                    if (rect && rect->gameObject()->activeInHierarchy()) {
                        covers.emplace_back(button->gameObject()->name() + "/" + part, rect->worldRect());
                    }
                }
            }
        }
        EXPECT_GE(covers.size(), 10u);
        int nodes = 0;
        for (const auto& section : map()->maps) {
            for (const auto& node : section->LevelList) {
                std::vector<engine::Rect> parts{
                    static_cast<engine::RectTransform*>(node->transform())->worldRect()};
                for (const auto& star : node->grayStarArr) {
                    parts.push_back(static_cast<engine::RectTransform*>(star->transform())->worldRect());
                }
                ++nodes;
                for (const engine::Rect& part : parts) {
                    for (const auto& [name, cover] : covers) {
                        // Columns are fixed and the map scrolls only up and down: sharing any x is enough.
                        EXPECT_TRUE(part.x + part.width <= cover.x || cover.x + cover.width <= part.x)
                            << "level " << node->curLevel + 1 << " under " << name;
                    }
                }
            }
        }
        EXPECT_GE(nodes, 50);
    }
}

}  // namespace
}  // namespace meta_tests

namespace meta_tests {
namespace {

std::vector<std::uint32_t> Pixels(const engine::Renderer& r) {
    std::vector<std::uint32_t> out;
    out.reserve(static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height()));
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            const engine::Color c = r.PixelAt(x, y);
            out.push_back(std::uint32_t(c.r * 255.f + 0.5f) << 16 | std::uint32_t(c.g * 255.f + 0.5f) << 8 |
                          std::uint32_t(c.b * 255.f + 0.5f));
        }
    }
    return out;
}

// Dragged by whole pixels, the map's pixels are moved and only the strip coming into view and what
// moves otherwise are drawn; by fractions (a fling slowing down) less matches. Either way every frame
// has the pixels of a whole redraw.
TEST_F(LevelMapTest, ScrollingTheMapDrawsWhatAWholeRedrawDraws) {
    ASSERT_TRUE(renderer().CreateHeadless(720, 1280));
    BuildHome();
    const float steps[] = {-37.f, -37.f, -37.f, -37.f, 52.f, 52.f, 12.3f, 12.3f, 7.9f, 3.1f};
    int moved = 0;
    for (int frame = 0; frame < 20; ++frame) {
        const float by = steps[frame % 10];
        content()->setAnchoredPosition(content()->anchoredPosition() + engine::Vector2{0.f, by});
        frames.Step();
        if (std::floor(by) == by && renderer().pixelsMovedLastFrame() > 0) {
            ++moved;
            EXPECT_LT(renderer().pixelsDrawnLastFrame(), 720 * 1280 / 3) << "frame " << frame;
        }
        const std::vector<std::uint32_t> scrolled = Pixels(renderer());
        renderer().Invalidate();
        renderer().RenderFrame();
        ASSERT_TRUE(Pixels(renderer()) == scrolled) << "frame " << frame << " differs from a whole redraw";
    }
    EXPECT_GE(moved, 10);
}

// Once the home screen is shown, the pictures of the sections above and below the one in view are
// painted ahead, off the frame, and only those: a scroll into them paints nothing in its frame.
TEST_F(LevelMapTest, TheSectionsNextToTheOneInViewArePaintedAhead) {
    ASSERT_TRUE(renderer().CreateHeadless(720, 1280));
    BuildHome();
    const auto picture = [&](int section) -> engine::Texture& {
        return *map()->maps[section]->gameObject()->GetComponent<engine::Image>()->sprite()->texture();
    };
    const auto ahead = [&](int section) { return picture(section).painted() || picture(section).paintingAhead(); };
    ASSERT_EQ(map()->ScreenMapIndex, 0);
    EXPECT_TRUE(ahead(1));
    EXPECT_FALSE(ahead(2));
    EXPECT_FALSE(ahead(3));
    content()->setAnchoredPosition({0.f, map()->GetLevelPosition(2 * 25 + 12)});
    frames.Steps(2);
    ASSERT_EQ(map()->ScreenMapIndex, 2);
    EXPECT_TRUE(ahead(3));
}

// The map's pictures are painted to the pixel as they always were: the screenshots of the map compare
// against these, and a faster painter must not move one pixel.
TEST_F(LevelMapTest, TheMapPicturesPaintToThePixel) {
    const struct {
        std::string name;
        std::uint64_t hash;
    } pictures[] = {
        {std::string(game::HomeSprites::kSectionBackground) + "0", 13495810824115984746ull},
        {std::string(game::HomeSprites::kSectionBackground) + "1", 18406966100558791224ull},
        {std::string(game::HomeSprites::kSectionBackground) + "2", 10862991890621269106ull},
        {std::string(game::HomeSprites::kSectionBackground) + "3", 5860202772448233424ull},
        {game::HomeSprites::kGround, 7444535512773187212ull},
        {game::HomeSprites::kNodeCurrent, 5665927242198291391ull},
        {game::HomeSprites::kPlayButton, 7762331160974942199ull},
        {game::HomeSprites::kStar, 5541877494918354945ull},
    };
    for (const auto& picture : pictures) {
        const engine::SpritePtr sprite = game::HomeSprites::Get(picture.name);
        ASSERT_NE(sprite, nullptr) << picture.name;
        const engine::Texture& t = *sprite->texture();
        std::uint64_t h = 1469598103934665603ull;
        for (int y = 0; y < t.height(); ++y) {
            for (int x = 0; x < t.width(); ++x) {
                const engine::Color c = t.GetPixel(x, y);
                for (const float v : {c.r, c.g, c.b, c.a}) {
                    h = (h ^ static_cast<std::uint64_t>(std::lround(v * 255.f))) * 1099511628211ull;
                }
            }
        }
        EXPECT_EQ(h, picture.hash) << picture.name;
    }
}

}  // namespace
}  // namespace meta_tests
