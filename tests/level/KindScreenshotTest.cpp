/*
 * Renders one board holding many tile kinds and searches the cell of each listed look for pixels
 * of its expected colour. The level is loaded and stepped, the picture is saved to the temporary
 * directory, and each look then turns its column and row into a rectangle of screen pixels through
 * the board's camera. A look passes when enough pixels in that rectangle match, wherever in the
 * cell they lie.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/level/board/BoardManager.h"
#include "game/level/bricks/CBlock.h"
#include "game/services/data/GameConstants.h"
#include "tests/level/KindLevels.h"
#include "tests/support/level/BoardSimulator.h"

namespace game {
namespace {

using engine::Color;
using level_test::Cell;
using level_test::KindLevel;
using level_test::TileAt;

// Every kind of the level format on one board, each telling itself by a colour of its own look.
struct KindLook {
    const char* name;
    int x;
    int row;
    // Tells whether one pixel has the colour looked for. Looks may share a colour, as the four
    // bombs do, since each is searched for only inside its own cell.
    std::function<bool(Color)> match;
};

// Compares each channel on its own, with r, g and b given from 0 to 255 and the tolerance on the 0
// to 1 scale. The default 0.09 allows 22 steps either way, so 200 accepts 178 to 222; 0.05 allows
// 12 steps.
bool Close(Color c, int r, int g, int b, float tolerance = 0.09f) {
    return std::fabs(c.r - r / 255.f) < tolerance && std::fabs(c.g - g / 255.f) < tolerance &&
           std::fabs(c.b - b / 255.f) < tolerance;
}

TEST(KindScreenshotTest, ABoardOfEveryKindShowsTheMarkOfEach) {
    testing_support::BoardSimulator sim(true, 1);
    using T = TileType;
    const Cell n{T::NORMAL, 12};
    // Rows are listed from the lowest up, and a look's x and row are positions in these lists: the
    // padlock at (4, 1) is the fifth entry of the second row. Moving a tile here means moving its
    // look too.
    sim.Load(KindLevel({
        {{T::BALLADD, 1},
         {T::BALLADD2, 1},
         {T::BALLADD3, 1},
         {T::BOOSTER, 1},
         {T::MOVEUP, 1},
         {T::ROWHIT, 1},
         {T::COLUMNHIT, 1},
         {},
         {T::INFINITYFIXED, 1}},
        {{T::BOMB, 9},
         {T::COLUMNBOMB, 9},
         {T::CROSSBOMB, 9},
         {T::AROUNDBOMB, 9},
         {T::LOCK, 9},
         {T::KEY, 9},
         {T::CHAIN, 9},
         {T::COINADD, 9},
         {T::FIXED, 9}},
        {{T::FCO, 9}, {T::FCC, 9}, {T::GO, 9}, {T::GC, 9}, {T::ROT, 9}, {T::ROT, 9, 1}, {T::TXT, 20}, {}, n},
        {{T::LD, 9}, {T::LU, 9}, {T::RD, 9}, {T::RU, 9}, {T::CO, 9}, {T::CC, 9}, {}, {}, n},
    }));
    // The frames run before anything is read, since both the saved picture and the pixel search
    // use what the renderer has drawn.
    sim.Step(40);
    auto& renderer = sim.stepper().engine().GetSystem<engine::Renderer>();
    renderer.SavePng((std::filesystem::temp_directory_path() / "every-kind.png").string());
    auto& board = sim.board();

    // The last look, at (7, 3), has no tile of its own in the level: it is the upper right quarter
    // of the TXT brick placed at (6, 2), whose other cells are left empty for it.
    const std::vector<KindLook> looks{
        {"one-ball ring", 0, 0, [](Color c) { return Close(c, 255, 255, 255); }},
        {"two-ball ring", 1, 0, [](Color c) { return Close(c, 0x3F, 0xE0, 0xFF); }},
        {"three-ball ring", 2, 0, [](Color c) { return Close(c, 0xFF, 0xC8, 0x3D); }},
        {"power badge", 3, 0, [](Color c) { return Close(c, 0xFF, 0xC8, 0x3D); }},
        {"bounce badge", 4, 0, [](Color c) { return Close(c, 0x4C, 0xC7, 0x64); }},
        {"row hitter badge", 5, 0, [](Color c) { return Close(c, 0x3C, 0x8D, 0xFF); }},
        {"column hitter badge", 6, 0, [](Color c) { return Close(c, 0x3C, 0x8D, 0xFF); }},
        {"wall", 8, 0, [](Color c) { return Close(c, 0x4A, 0x52, 0x6B, 0.06f); }},
        {"bomb spark", 0, 1, [](Color c) { return Close(c, 0xF3, 0x92, 0x37); }},
        {"column bomb spark", 1, 1, [](Color c) { return Close(c, 0xF3, 0x92, 0x37); }},
        {"cross bomb spark", 2, 1, [](Color c) { return Close(c, 0xF3, 0x92, 0x37); }},
        {"3x3 bomb spark", 3, 1, [](Color c) { return Close(c, 0xF3, 0x92, 0x37); }},
        {"padlock", 4, 1, [](Color c) { return Close(c, 0xFF, 0xC8, 0x3D); }},
        {"key", 5, 1, [](Color c) { return Close(c, 0x8F, 0xB4, 0xE3); }},
        {"chain links", 6, 1, [](Color c) { return Close(c, 0xD8, 0xDE, 0xEA, 0.05f); }},
        {"coin diamond", 7, 1, [](Color c) { return Close(c, 0x3F, 0xE0, 0xFF); }},
        {"pins", 8, 1, [](Color c) { return Close(c, 0xE8, 0xEC, 0xF4, 0.05f); }},
        {"metal plate", 1, 2, [](Color c) { return Close(c, 0x9A, 0xA3, 0xB8, 0.06f); }},
        {"ghost eyes", 2, 2, [](Color c) { return Close(c, 255, 255, 255, 0.05f); }},
        {"spinning brick", 5, 2, [](Color c) { return Close(c, 0x8A, 0x7F, 0xC8); }},
        {"four-cell dim quarter", 7, 3, [](Color c) { return Close(c, 0x3A, 0x44, 0x60, 0.05f); }},
    };
    for (const KindLook& look : looks) {
        CBlock* block = TileAt(board, look.x, look.row);
        ASSERT_NE(block, nullptr) << look.name;
        // The whole cell around the tile's place (the four-cell brick's quarters lie up and right).
        engine::Vector3 centre = TileAt(board, 0, 0)->transform()->position();
        // The centre is counted in whole cells from tile (0, 0) rather than read from the block
        // itself, so the search covers the grid cell even where a brick is drawn off its centre.
        const engine::Vector3 size = CBlock::GetSize();
        centre.x += size.x * static_cast<float>(look.x);
        centre.y += size.y * static_cast<float>(look.row);
        const engine::Vector3 s = board.camera->WorldToScreenPoint(centre);
        const engine::Vector3 corner = board.camera->WorldToScreenPoint(centre + size * 0.5f);
        // Half the cell in pixels, rounded down; 20 by 20 would search 41 by 41 pixels. Screen y
        // must grow with world y, or hh would be negative, the loop would not run and hits would
        // stay 0.
        const int hw = static_cast<int>(corner.x - s.x), hh = static_cast<int>(corner.y - s.y);
        int hits = 0;
        for (int dy = -hh; dy <= hh; ++dy) {
            for (int dx = -hw; dx <= hw; ++dx) {
                hits += look.match(renderer.ScreenPixel(
                            {s.x + static_cast<float>(dx), s.y + static_cast<float>(dy)}))
                            ? 1
                            : 0;
            }
        }
        // A few matching pixels are enough, because a mark may fill only a small part of its cell.
        EXPECT_GE(hits, 3) << look.name;
    }
}

}  // namespace
}  // namespace game
