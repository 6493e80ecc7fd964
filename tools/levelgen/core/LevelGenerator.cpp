#include "tools/levelgen/core/LevelGenerator.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "tools/levelgen/core/AimedScores.h"
#include "tools/levelgen/core/PlaytestTuning.h"
#include "tools/levelgen/core/TileRules.h"

namespace levelgen {

namespace {

constexpr int I(TileType t) {
    return ToInt(t);
}

struct Weighted {
    int type;
    int weight;
};

bool IsItem(int type) {
    switch (static_cast<TileType>(type)) {
        case TileType::ROWHIT:
        case TileType::COLUMNHIT:
        case TileType::MOVEUP:
        case TileType::BALLADD:
        case TileType::BALLADD2:
        case TileType::BALLADD3:
        case TileType::BOOSTER:
            return true;
        default:
            return false;
    }
}

constexpr int kRest = 150;

// The three-star line, in percent of the traced game's points on the levels of a band where that
// game came closest to the best one, and of the best game's on the others.
constexpr int kTracedStarPercent = 98;
constexpr int kBestStarPercent = 96;
constexpr int kStarBand = 20;
constexpr int kTracedStarLevelsPerBand = 12;

// The first levels may fall to one volley; no later one may.
constexpr int kOneVolleyLevels = 5;

bool IsPlain(int type) {
    return type == I(TileType::NORMAL) || type == I(TileType::CO) || type == I(TileType::CC);
}

// Builds one level. All arithmetic is on integers so the files come out the same everywhere.
class LevelBuilder {
public:
    LevelBuilder(int levelNo, std::uint64_t seed)
        : n_(levelNo), rng_(seed ^ (static_cast<std::uint64_t>(levelNo) * 0xD1B54A32D192ED03ULL)) {
        tm_ = (n_ - 1) * 1000 / (LevelGenerator::kLevelCount - 1);
        d_ = LevelGenerator::Difficulty(n_);
        small_ = LevelGenerator::IsSmallBoardLevel(n_);
        width_ = small_ ? LevelGenerator::kSmallWidth : LevelGenerator::kNormalWidth;
        top_ = LevelGenerator::TopVisibleRow(width_);
        height_ = small_ ? 17 + (n_ - 1) * 7 / 199 : 8 + (n_ - 1) * 6 / 199;
        // Empty rows at the bottom give the first volleys room before the bricks come near the floor;
        // the harder the level, the less room. The small-brick board's floor lies two rows lower.
        gap_ = d_ < 200 ? 3 : d_ < 330 ? 2 : d_ < 500 ? 1 : 0;
        if (small_) {
            gap_ = std::max(0, gap_ - 1);
        }
        if (n_ > kOneVolleyLevels) {
            height_ = std::max(height_, top_ + 3);
        }
        balls_ = small_ ? 15 + (n_ - 1) * 75 / 199 : 10 + (n_ - 1) * 60 / 199;
        density_ = 350 + tm_ * 3 / 10;
        // Lives against the balls rise steeply over the first quarter (random shots stop winning
        // there), then with the difficulty, and steeply again over the hardest stretch.
        lifeFactor_ = 300 + d_ * 22 / 10 + std::min(d_, 250) * 3 / 2 + std::max(0, d_ - 800) * 3;
    }

    LevelRecord Build() {
        level_.key = MakeKey();
        level_.author = "levelgen";
        level_.index = n_ - 1;
        level_.width = width_;
        level_.height = height_;
        level_.tiles.assign(static_cast<size_t>(width_ * height_), LevelTile{});
        reserved_.assign(level_.tiles.size(), false);

        FillPattern();
        PlaceFourCellBricks();
        PlaceSideMovers();
        PlaceWalls();
        ForceIntroductions();
        PlaceCoins();
        EnsureKeysForLocks();
        KeepStacksOnPinnedInSight();
        KeepBricksOutOfSight();
        EnsureSomethingToClear();
        AssignLives();
        HoldLivesToBudget();
        SetScores();
        return std::move(level_);
    }

private:
    bool Unlocked(TileType t) const { return IntroLevel(I(t)) <= n_; }
    int Scaled(int weight) const { return weight * (1000 + 3 * tm_) / 1000; }
    size_t Index(int x, int y) const { return static_cast<size_t>(y * width_ + x); }
    LevelTile& At(int x, int y) { return level_.At(x, y); }
    int VisibleLimit() const { return std::min(top_ - 1, height_ - 1); }

    std::string MakeKey() {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(rng_.Next()),
                      static_cast<unsigned long long>(rng_.Next()));
        return buf;
    }

    std::vector<Weighted> KindsForRow(int y) const {
        std::vector<Weighted> kinds;
        auto add = [&](TileType t, int weight) {
            if (Unlocked(t) && weight > 0) {
                kinds.push_back({I(t), weight});
            }
        };
        const bool visible = y <= top_ - 1;
        add(TileType::NORMAL, 1000);
        add(TileType::CO, 50);
        add(TileType::CC, 50);
        for (TileType t : {TileType::LD, TileType::LU, TileType::RD, TileType::RU}) {
            add(t, Scaled(30));
        }
        add(TileType::ROWHIT, 20);
        add(TileType::COLUMNHIT, 20);
        add(TileType::MOVEUP, 12);
        add(TileType::BALLADD, 40);
        add(TileType::BALLADD2, 20);
        add(TileType::BALLADD3, 10);
        add(TileType::BOOSTER, 20);
        add(TileType::BOMB, 30);
        add(TileType::COLUMNBOMB, 20);
        add(TileType::CROSSBOMB, 15);
        add(TileType::AROUNDBOMB, 15);
        add(TileType::LOCK, Scaled(20));
        add(TileType::GO, Scaled(25));
        add(TileType::GC, Scaled(25));
        add(TileType::ROT, Scaled(25));
        // Pinned kinds never come down, so they only start where the player can see and hit them.
        if (visible) {
            add(TileType::FIXED, Scaled(30));
            add(TileType::FCO, Scaled(15));
            add(TileType::FCC, Scaled(15));
            add(TileType::CHAIN, Scaled(25));
        }
        return kinds;
    }

    LevelTile DrawTile(int y) {
        const std::vector<Weighted> kinds = KindsForRow(y);
        int total = 0;
        for (const Weighted& k : kinds) {
            total += k.weight;
        }
        int r = rng_.Below(total);
        int type = I(TileType::NORMAL);
        for (const Weighted& k : kinds) {
            if (r < k.weight) {
                type = k.type;
                break;
            }
            r -= k.weight;
        }
        LevelTile tile;
        tile.type = type;
        if (type == I(TileType::ROT)) {
            const int pick = rng_.Below(5);
            tile.rotDir = pick < 2 ? 1 : (pick < 4 ? -1 : 0);
        }
        return tile;
    }

    static LevelTile Mirrored(LevelTile tile) {
        switch (static_cast<TileType>(tile.type)) {
            case TileType::LD:
                tile.type = I(TileType::RD);
                break;
            case TileType::RD:
                tile.type = I(TileType::LD);
                break;
            case TileType::LU:
                tile.type = I(TileType::RU);
                break;
            case TileType::RU:
                tile.type = I(TileType::LU);
                break;
            default:
                break;
        }
        tile.rotDir = -tile.rotDir;
        return tile;
    }

    // Rows of bricks, mostly mirror-symmetric; now and then a row is left thin so the balls find gaps.
    void FillPattern() {
        const bool mirror = n_ % 3 != 0;
        const int half = mirror ? (width_ - 1) / 2 : width_ - 1;
        for (int y = gap_; y < height_; ++y) {
            int rowDensity = density_;
            if (y > gap_ && rng_.Chance(150)) {
                rowDensity /= 3;
            }
            for (int x = 0; x <= half; ++x) {
                if (!rng_.Chance(rowDensity)) {
                    continue;
                }
                const LevelTile tile = DrawTile(y);
                At(x, y) = tile;
                const int mx = width_ - 1 - x;
                if (mirror && mx != x) {
                    At(mx, y) = Mirrored(tile);
                }
            }
        }
    }

    template <typename Pred>
    std::vector<std::pair<int, int>> Cells(int yFrom, int yTo, Pred pred) const {
        std::vector<std::pair<int, int>> cells;
        for (int y = std::max(0, yFrom); y <= std::min(yTo, height_ - 1); ++y) {
            for (int x = 0; x < width_; ++x) {
                if (pred(x, y)) {
                    cells.emplace_back(x, y);
                }
            }
        }
        return cells;
    }

    bool Free(int x, int y) const { return !reserved_[Index(x, y)]; }

    int CountIntro(bool atIntro, int chance, int most) {
        if (atIntro) {
            return 2;
        }
        if (!rng_.Chance(chance)) {
            return 0;
        }
        return rng_.Range(1, most);
    }

    // The four-cell brick stands on its bottom-left cell and covers the 2x2 square to its upper
    // right, so the other three cells stay empty and it never sits in the last column.
    void PlaceFourCellBricks() {
        if (!Unlocked(TileType::TXT)) {
            return;
        }
        const int count = CountIntro(n_ == IntroLevel(I(TileType::TXT)), 300, small_ ? 2 : 1);
        for (int k = 0; k < count; ++k) {
            auto cells = Cells(gap_, std::min(VisibleLimit(), height_ - 2), [&](int x, int y) {
                return x <= width_ - 2 && Free(x, y) && Free(x + 1, y) && Free(x, y + 1) &&
                       Free(x + 1, y + 1);
            });
            if (cells.empty()) {
                break;
            }
            const auto [x, y] = cells[static_cast<size_t>(rng_.Below(static_cast<int>(cells.size())))];
            for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                At(x + dx, y + dy) = LevelTile{};
                reserved_[Index(x + dx, y + dy)] = true;
            }
            At(x, y).type = I(TileType::TXT);
        }
    }

    // A side-moving brick sweeps its span of the row without end; the span is kept empty and inside
    // the board.
    void PlaceSideMovers() {
        if (n_ < kSideMoveIntroLevel) {
            return;
        }
        const int count = CountIntro(n_ == kSideMoveIntroLevel, 300, small_ ? 2 : 1);
        for (int k = 0; k < count; ++k) {
            const int span = small_ ? rng_.Range(3, 6) : rng_.Range(2, 4);
            const bool right = rng_.Below(2) == 0;
            auto cells = Cells(gap_, VisibleLimit(), [&](int x, int y) {
                const int from = right ? x : x - span;
                const int to = right ? x + span : x;
                if (from < 0 || to >= width_) {
                    return false;
                }
                for (int c = from; c <= to; ++c) {
                    if (!Free(c, y)) {
                        return false;
                    }
                }
                return true;
            });
            if (cells.empty()) {
                break;
            }
            const auto [x, y] = cells[static_cast<size_t>(rng_.Below(static_cast<int>(cells.size())))];
            const int from = right ? x : x - span;
            for (int c = from; c <= from + span; ++c) {
                At(c, y) = LevelTile{};
                reserved_[Index(c, y)] = true;
            }
            At(x, y).type = I(TileType::NORMAL);
            At(x, y).moveRange = right ? span : -span;
        }
    }

    bool WallAround(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int cx = x + dx;
                const int cy = y + dy;
                if (cx >= 0 && cx < width_ && cy >= 0 && cy < height_ &&
                    level_.At(cx, cy).type == I(TileType::INFINITYFIXED)) {
                    return true;
                }
            }
        }
        return false;
    }

    int WallsInRow(int y) const {
        int count = 0;
        for (int x = 0; x < width_; ++x) {
            count += level_.At(x, y).type == I(TileType::INFINITYFIXED) ? 1 : 0;
        }
        return count;
    }

    // Unbreakable walls: never touching each other, a few per row at most, and below the top visible
    // row so whatever stacks on them stays in sight. No row or column can be sealed off.
    void PlaceWalls() {
        if (!Unlocked(TileType::INFINITYFIXED)) {
            return;
        }
        const int perRow = std::max(1, width_ / 4);
        const int count = CountIntro(n_ == IntroLevel(I(TileType::INFINITYFIXED)), 400, perRow);
        for (int k = 0; k < count; ++k) {
            auto cells = Cells(gap_, VisibleLimit(), [&](int x, int y) {
                const int type = level_.At(x, y).type;
                return Free(x, y) && (type == I(TileType::NONE) || IsPlain(type)) && !WallAround(x, y) &&
                       WallsInRow(y) < perRow;
            });
            if (cells.empty()) {
                break;
            }
            const auto [x, y] = cells[static_cast<size_t>(rng_.Below(static_cast<int>(cells.size())))];
            At(x, y) = LevelTile{};
            At(x, y).type = I(TileType::INFINITYFIXED);
        }
    }

    int CountVisible(int type) const {
        int count = 0;
        for (int y = 0; y <= std::min(top_, height_ - 1); ++y) {
            for (int x = 0; x < width_; ++x) {
                count += level_.At(x, y).type == type ? 1 : 0;
            }
        }
        return count;
    }

    // Turns a plain brick (or, failing that, an empty cell) of the visible rows into the given kind.
    LevelTile& Convert(int type) {
        auto cells = Cells(gap_, VisibleLimit(), [&](int x, int y) {
            return Free(x, y) && IsPlain(level_.At(x, y).type) && level_.At(x, y).moveRange == 0;
        });
        if (cells.empty()) {
            cells = Cells(gap_, VisibleLimit(), [&](int x, int y) {
                return Free(x, y) && level_.At(x, y).type == I(TileType::NONE) && !WallAround(x, y);
            });
        }
        if (cells.empty()) {
            throw std::logic_error("level " + std::to_string(n_) + ": no cell left for kind " +
                                   std::to_string(type));
        }
        const auto [x, y] = cells[static_cast<size_t>(rng_.Below(static_cast<int>(cells.size())))];
        At(x, y) = LevelTile{};
        At(x, y).type = type;
        reserved_[Index(x, y)] = true;
        return At(x, y);
    }

    // The level that introduces a kind shows it at least twice where the player can see it, so the
    // tutorial of that level has something to point at.
    void ForceIntroductions() {
        for (int type = kFirstTileType; type <= kLastTileType; ++type) {
            if (IntroLevel(type) != n_ || type == I(TileType::NONE) || type == I(TileType::NORMAL) ||
                type == I(TileType::TXT) || type == I(TileType::INFINITYFIXED) ||
                type == I(TileType::COINADD)) {
                continue;
            }
            if (type == I(TileType::ROT)) {
                // Both spin directions and the still variant.
                for (int dir : {1, -1, 0}) {
                    Convert(type).rotDir = dir;
                }
                continue;
            }
            while (CountVisible(type) < 2) {
                Convert(type);
            }
        }
    }

    void PlaceCoins() {
        if (!Unlocked(TileType::COINADD)) {
            return;
        }
        const int count = CountIntro(n_ == IntroLevel(I(TileType::COINADD)), 350, 2);
        for (int k = 0; k < count; ++k) {
            Convert(I(TileType::COINADD));
        }
    }

    int LowestRowOf(TileType type) const {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (level_.At(x, y).type == I(type)) {
                    return y;
                }
            }
        }
        return -1;
    }

    // A lock opens only when a key is destroyed: every level with locks has a key in sight, no higher
    // than its lowest lock.
    void EnsureKeysForLocks() {
        for (;;) {
            const int lowestLock = LowestRowOf(TileType::LOCK);
            if (lowestLock < 0) {
                return;
            }
            const int lowestKey = LowestRowOf(TileType::KEY);
            if (lowestKey >= 0 && lowestKey <= std::min(lowestLock, top_)) {
                return;
            }
            const int limit = std::min(lowestLock, top_);
            auto cells = Cells(0, limit, [&](int x, int y) {
                return Free(x, y) && IsPlain(level_.At(x, y).type) && level_.At(x, y).moveRange == 0;
            });
            if (cells.empty()) {
                cells = Cells(gap_, limit, [&](int x, int y) {
                    return Free(x, y) && level_.At(x, y).type == I(TileType::NONE) && !WallAround(x, y);
                });
            }
            if (cells.empty()) {
                // Nowhere below the lowest lock: that lock becomes the key.
                cells = Cells(lowestLock, lowestLock,
                              [&](int x, int y) { return level_.At(x, y).type == I(TileType::LOCK); });
            }
            const auto [x, y] = cells[static_cast<size_t>(rng_.Below(static_cast<int>(cells.size())))];
            At(x, y) = LevelTile{};
            At(x, y).type = I(TileType::KEY);
            reserved_[Index(x, y)] = true;
        }
    }

    // Pinned bricks never come down, so whatever falls onto one piles up above it. A pile that
    // reaches past the top visible row would leave its upper bricks hidden for ever, where no ball
    // reaches them: the highest bricks of such a column are dropped until the pile fits below it.
    void KeepStacksOnPinnedInSight() {
        for (int x = 0; x < width_; ++x) {
            int pinned = -1;
            for (int y = 0; y < height_; ++y) {
                pinned = IsPinned(level_.At(x, y).type) ? y : pinned;
            }
            if (pinned < 0) {
                continue;
            }
            int pile = 0;
            for (int y = pinned + 1; y < height_; ++y) {
                pile += level_.At(x, y).type != I(TileType::NONE) ? 1 : 0;
            }
            for (int y = height_ - 1; y > pinned && pinned + pile > VisibleLimit(); --y) {
                if (level_.At(x, y).type != I(TileType::NONE) && Free(x, y)) {
                    At(x, y) = LevelTile{};
                    --pile;
                }
            }
        }
    }

    // Past the first levels, no single volley may win: two bricks start two rows above the top
    // visible row, where no ball reaches them until the rows have come down twice. They go in
    // columns without a pinned brick, which would hold them up there.
    void KeepBricksOutOfSight() {
        if (n_ <= kOneVolleyLevels) {
            return;
        }
        const int y = top_ + 2;
        std::vector<int> columns;
        for (int x = 0; x < width_; ++x) {
            bool pinned = false;
            for (int cy = 0; cy < height_; ++cy) {
                pinned = pinned || IsPinned(level_.At(x, cy).type);
            }
            if (!pinned && Free(x, y) && level_.At(x, y).moveRange == 0) {
                columns.push_back(x);
            }
        }
        int have = 0;
        for (int x = 0; x < width_; ++x) {
            have += IsMustClear(level_.At(x, y).type) ? 1 : 0;
        }
        while (have < 2 && !columns.empty()) {
            const auto pick = static_cast<size_t>(rng_.Below(static_cast<int>(columns.size())));
            const int x = columns[pick];
            columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(pick));
            if (!IsMustClear(level_.At(x, y).type)) {
                At(x, y) = LevelTile{};
                At(x, y).type = I(TileType::NORMAL);
                ++have;
            }
        }
    }

    int MustClearCount() const {
        int count = 0;
        for (const LevelTile& t : level_.tiles) {
            count += IsMustClear(t.type) ? 1 : 0;
        }
        return count;
    }

    void EnsureSomethingToClear() {
        while (MustClearCount() < 6) {
            Convert(I(TileType::NORMAL));
        }
    }

    // Balls the extra-ball items of the visible rows add once they are picked up.
    int ItemBalls() const {
        int extra = 0;
        for (int y = 0; y <= VisibleLimit(); ++y) {
            for (int x = 0; x < width_; ++x) {
                const int type = level_.At(x, y).type;
                extra += type == I(TileType::BALLADD)    ? 1
                         : type == I(TileType::BALLADD2) ? 2
                         : type == I(TileType::BALLADD3) ? 3
                                                         : 0;
            }
        }
        return extra;
    }

    void AssignLives() {
        const int base = std::max(1, (balls_ + ItemBalls()) * lifeFactor_ / 1000);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                LevelTile& t = At(x, y);
                if (t.type == I(TileType::NONE)) {
                    t.life = 0;
                } else if (IsItem(t.type) || t.type == I(TileType::INFINITYFIXED)) {
                    t.life = 1;
                } else {
                    int life = base * (60 + rng_.Below(81)) / 100;
                    life += life * std::max(0, y - gap_) * 4 / 100;
                    if (t.type == I(TileType::TXT)) {
                        life *= 2;
                    }
                    t.life = std::max(1, life);
                }
            }
        }
    }

    // Life weighed by how hard the kind is to reach: the four-cell brick shows one quarter at a time,
    // a ghost is closed every other turn, a lock waits for its key.
    static long long EffectiveLife(const LevelTile& t) {
        switch (static_cast<TileType>(t.type)) {
            case TileType::TXT:
            case TileType::GO:
            case TileType::GC:
                return 2LL * t.life;
            case TileType::LOCK:
                return 3LL * t.life / 2;
            default:
                return t.life;
        }
    }

    bool CountsForBudget(const LevelTile& t) const { return IsMustClear(t.type) && !IsPinned(t.type); }

    long long SumUpTo(int row) const {
        long long sum = 0;
        for (int y = 0; y <= row; ++y) {
            for (int x = 0; x < width_; ++x) {
                const LevelTile& t = level_.At(x, y);
                sum += CountsForBudget(t) ? EffectiveLife(t) : 0;
            }
        }
        return sum;
    }

    // Bricks that come down reach the game-over row after (row - game-over row) volleys. Whatever
    // stands in the rows up to r must be breakable in that many volleys, counting each ball for a few
    // hits per volley; lives are scaled down (and, as a last resort, plain bricks dropped) until it is.
    void HoldLivesToBudget() {
        const long long hits = LevelGenerator::HitsPerBallPerMille(n_);
        const int floorRows = -LevelGenerator::GameOverRow(width_);
        for (int r = 0; r < height_; ++r) {
            const long long cap = static_cast<long long>(balls_) * hits * (r + floorRows) / 1000;
            long long sum = SumUpTo(r);
            if (sum <= cap) {
                continue;
            }
            for (int y = 0; y <= r; ++y) {
                for (int x = 0; x < width_; ++x) {
                    LevelTile& t = At(x, y);
                    if (CountsForBudget(t)) {
                        t.life = static_cast<int>(std::max(1LL, t.life * cap / sum));
                    }
                }
            }
            while ((sum = SumUpTo(r)) > cap) {
                auto cells = Cells(0, r, [&](int x, int y) {
                    return Free(x, y) && IsPlain(level_.At(x, y).type) && level_.At(x, y).moveRange == 0;
                });
                if (cells.empty()) {
                    throw std::logic_error("level " + std::to_string(n_) + " cannot be held to its budget");
                }
                const auto [x, y] = cells.back();
                At(x, y) = LevelTile{};
            }
        }
        // Pinned bricks have no deadline, but they should not dwarf the bricks around them.
        int strongest = 1;
        for (const LevelTile& t : level_.tiles) {
            strongest = CountsForBudget(t) ? std::max(strongest, t.life) : strongest;
        }
        for (LevelTile& t : level_.tiles) {
            if (IsMustClear(t.type) && IsPinned(t.type)) {
                t.life = std::min(t.life, std::max(1, strongest * 3 / 2));
            }
        }
    }

    void SetScores() {
        level_.star3 = LevelGenerator::ThreeStarScore(n_);
        level_.star2 = level_.star3 * 45 / 100;
        level_.star1 = level_.star3 * 15 / 100;
        level_.ballCount = balls_;
        level_.reward = 10 + 5 * ((n_ - 1) / 25);
        level_.levelType = 0;
    }

    int n_;
    SplitMix64 rng_;
    int tm_ = 0;
    int d_ = 0;
    bool small_ = false;
    int width_ = 0;
    int top_ = 0;
    int height_ = 0;
    int gap_ = 0;
    int balls_ = 0;
    int density_ = 0;
    int lifeFactor_ = 0;
    LevelRecord level_;
    std::vector<bool> reserved_;
};

}  // namespace

bool LevelGenerator::IsSmallBoardLevel(int levelNo) {
    return levelNo >= 13 && levelNo % 8 == 5;
}

int LevelGenerator::Difficulty(int levelNo) {
    const int trend = (levelNo - 1) * 1000 / (kLevelCount - 1);
    // Every tenth level is a rest after the stretch before it.
    const int rest = levelNo % 10 == 0 ? kRest : 0;
    int tuned = 0;
    for (const PlaytestTuning& t : kPlaytestTuning) {
        tuned = t.level == levelNo ? t.offset : tuned;
    }
    return std::clamp(trend - rest + tuned, 0, 1000);
}

int LevelGenerator::HitsPerBallPerMille(int levelNo) {
    const int d = Difficulty(levelNo);
    // Steeper over the last stretch, where the hardest levels leave the bot a row or two.
    const int hits = 1400 + d * 3 / 2 + std::max(0, d - 400) * 5 / 2 + std::max(0, d - 500);
    // The small-brick board's floor lies two rows lower, which the same lives would leave unused.
    return IsSmallBoardLevel(levelNo) ? hits * 2 : hits;
}

int LevelGenerator::ThreeStarScore(int levelNo) {
    static_assert(std::size(kAimedScores) == kLevelCount && std::size(kTracedScores) == kLevelCount);
    auto traced = [](int n) { return static_cast<long long>(kTracedScores[n - 1]); };
    auto best = [](int n) { return static_cast<long long>(std::max(1, kAimedScores[n - 1])); };
    // A careful player's one game reaches the line on most levels of every band: those where it
    // scored nearest the best game, which are also those where a lucky combo of random shots
    // seldom comes near it. Elsewhere the line needs a game played for points.
    const int first = (levelNo - 1) / kStarBand * kStarBand + 1;
    const int last = std::min(kLevelCount, first + kStarBand - 1);
    int closer = 0;
    for (int n = first; n <= last; ++n) {
        const long long lhs = traced(n) * best(levelNo);
        const long long rhs = traced(levelNo) * best(n);
        closer += lhs > rhs || (lhs == rhs && n < levelNo) ? 1 : 0;
    }
    const long long line = closer < kTracedStarLevelsPerBand ? traced(levelNo) * kTracedStarPercent / 100
                                                             : best(levelNo) * kBestStarPercent / 100;
    return std::max(20, static_cast<int>(line));
}

LevelRecord LevelGenerator::Generate(int levelNo) const {
    if (levelNo < 1 || levelNo > kLevelCount) {
        throw std::out_of_range("level number " + std::to_string(levelNo) + " is outside 1.." +
                                std::to_string(kLevelCount));
    }
    return LevelBuilder(levelNo, seed_).Build();
}

}  // namespace levelgen
