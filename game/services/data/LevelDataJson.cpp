/*
 * Turns level text into a LevelData and, as a separate step, tests whether a record can be played.
 * The scanner walks the text and reports each value to LevelSax, a state machine that remembers
 * which member it is in and writes straight into the record. A handler that returns false has
 * noted its reason first, and Parse hands that reason to the caller. Parse looks only at the kind
 * and range of values and does not call Check, so a caller that needs a playable level has to run
 * both.
 */
#include "game/services/data/LevelDataJson.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "game/services/data/JsonScanner.h"

#include "game/services/data/GameConstants.h"
#include "game/services/data/TileType.h"

namespace game {
namespace {

// A member name against a literal of the same length (the callers switch on the length first): a
// comparison of known size, which the compiler turns into a few loads.
template <std::size_t N>
bool Is(std::string_view k, const char (&literal)[N]) {
    // Reads N - 1 bytes without looking at the size of k, so a shorter k would be read past its
    // end. The literal's closing zero is left out: "key" has N = 4 and compares 3 bytes.
    return std::memcmp(k.data(), literal, N - 1) == 0;
}

// Fills a LevelData from the parser's events. Depth counts open objects and arrays; values under a
// member the record does not know are skipped whole.
class LevelSax {
public:
    explicit LevelSax(LevelData& out) : out_(out) {}

    // The reason of the first refused event. Parse replaces it when the scanner reports a syntax
    // error of its own.
    std::string error;

    bool null() { return Scalar(Token::Null, nullptr); }
    // The value itself is dropped because no member takes a boolean; only the kind matters, for
    // the message.
    bool boolean(bool) { return Scalar(Token::Bool, nullptr); }
    // `inRange` false: a whole number too large for 64 bits.
    bool number_integer(std::int64_t v, bool inRange) { return Integer(v, inRange); }
    bool number_float(double v) {
        // An integral value written with a fraction ("3.0") still reads as a whole number.
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e15) {
            return Integer(static_cast<std::int64_t>(v), true);
        }
        return Scalar(Token::Float, nullptr);
    }
    bool string(std::string_view v) { return Scalar(Token::String, &v); }

    bool start_object() {
        // Inside a skipped value only the nesting is counted. This test has to come before where_
        // is looked at, since where_ already stands for the place after the skipped value.
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return true;
        }
        switch (where_) {
            case Where::Start:
                where_ = Where::Root;
                return true;
            case Where::RootValue:
                // An object under a member: only allowed for members we do not read.
                if (field_ != Field::Unknown)
                    return Fail(MemberName() + " is an object");
                // The state goes back to Root at once, and skipDepth_ shields it until the
                // matching close. For an unknown member holding {"a":[1]} the depth runs 1, 2, 1,
                // 0, and the next member name is then accepted.
                skipDepth_ = 1;
                where_ = Where::Root;
                return true;
            case Where::Tiles:
                // The new cell starts with its default values, and the member handlers fill it
                // through tiles.back() until the object closes.
                out_.tiles.emplace_back();
                where_ = Where::Tile;
                return true;
            case Where::TileValue:
                if (tileField_ != TileField::Unknown)
                    return Fail(TileMemberName() + " is an object");
                skipDepth_ = 1;
                where_ = Where::Tile;
                return true;
            default:
                return Fail("unexpected object");
        }
    }
    bool end_object() {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return true;
        }
        if (where_ == Where::Tile) {
            where_ = Where::Tiles;
            return true;
        }
        if (where_ == Where::Root) {
            // After Done no further value, member name or closing bracket is accepted.
            where_ = Where::Done;
            return true;
        }
        return Fail("unexpected end of object");
    }
    bool start_array() {
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return true;
        }
        if (where_ == Where::RootValue) {
            if (field_ == Field::Tiles) {
                // Clearing first means that a second "tiles" member replaces the first list
                // instead of adding to it.
                out_.tiles.clear();
                // A lower bound only: reserve does not shrink a vector, so a larger estimate made
                // by Parse stays in force.
                out_.tiles.reserve(512);
                where_ = Where::Tiles;
                return true;
            }
            if (field_ == Field::Unknown) {
                skipDepth_ = 1;
                where_ = Where::Root;
                return true;
            }
            return Fail(MemberName() + " is a list");
        }
        if (where_ == Where::TileValue && tileField_ == TileField::Unknown) {
            skipDepth_ = 1;
            where_ = Where::Tile;
            return true;
        }
        if (where_ == Where::Start)
            return Fail("the level is a list, not an object");
        // A known cell member given as a list ends here, and so does a list placed directly among
        // the cells.
        return Fail("unexpected list");
    }
    bool end_array() {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return true;
        }
        if (where_ == Where::Tiles) {
            where_ = Where::Root;
            return true;
        }
        return Fail("unexpected end of list");
    }
    bool key(std::string_view k) {
        if (skipDepth_ > 0)
            return true;
        if (where_ == Where::Root) {
            // Only the member is remembered here; the next value event uses field_ to pick the
            // slot, then leaves RootValue.
            field_ = RootField(k);
            where_ = Where::RootValue;
            return true;
        }
        if (where_ == Where::Tile) {
            tileField_ = TileFieldOf(k);
            where_ = Where::TileValue;
            return true;
        }
        return Fail("unexpected member name");
    }

    bool Fail(std::string message) {
        // The first message wins. The result is always false, so a handler can note the reason and
        // stop in one return statement.
        if (error.empty())
            error = std::move(message);
        return false;
    }

private:
    // RootValue and TileValue mean that a member name has been read and its value is due. The
    // value moves the state back to Root or Tile, except that the cell list moves it on to Tiles.
    enum class Where { Start, Root, RootValue, Tiles, Tile, TileValue, Done };
    // The order must match the names in MemberName, which uses the enumerator as an index. A new
    // member also needs a case in RootField and, if it is a whole number, one in IntSlot.
    enum class Field {
        Unknown,
        Key,
        Author,
        Index,
        Tiles,
        Height,
        Width,
        Reward,
        BallCount,
        Star1,
        Star2,
        Star3,
        LevelType
    };
    // Indexes the names in TileMemberName, so the two orders must stay the same.
    enum class TileField { Unknown, Type, Life, MoveRange, RotDir, Extra };
    // The kinds of value that reach Scalar. Whole numbers take the path through Integer instead.
    enum class Token { Null, Bool, Float, String };

    // Switching on the length first is what makes Is valid to call. The match is exact, so "Index"
    // is an unknown member and its value is skipped.
    static Field RootField(std::string_view k) {
        switch (k.size()) {
            case 3:
                if (Is(k, "key"))
                    return Field::Key;
                break;
            case 5:
                if (Is(k, "index"))
                    return Field::Index;
                if (Is(k, "tiles"))
                    return Field::Tiles;
                if (Is(k, "width"))
                    return Field::Width;
                if (Is(k, "star1"))
                    return Field::Star1;
                if (Is(k, "star2"))
                    return Field::Star2;
                if (Is(k, "star3"))
                    return Field::Star3;
                break;
            case 6:
                if (Is(k, "author"))
                    return Field::Author;
                if (Is(k, "height"))
                    return Field::Height;
                if (Is(k, "reward"))
                    return Field::Reward;
                break;
            case 9:
                if (Is(k, "ballCount"))
                    return Field::BallCount;
                if (Is(k, "levelType"))
                    return Field::LevelType;
                break;
        }
        return Field::Unknown;
    }
    static TileField TileFieldOf(std::string_view k) {
        // The five cell members differ in length or first letter; one comparison each.
        switch (k.size()) {
            case 4:
                if (Is(k, "type"))
                    return TileField::Type;
                if (Is(k, "life"))
                    return TileField::Life;
                break;
            case 5:
                if (Is(k, "extra"))
                    return TileField::Extra;
                break;
            case 6:
                if (Is(k, "rotDir"))
                    return TileField::RotDir;
                break;
            case 9:
                if (Is(k, "moveRange"))
                    return TileField::MoveRange;
                break;
        }
        return TileField::Unknown;
    }

    // Callers rule out Unknown before asking for the name, so the "?" entry only keeps the indexes
    // aligned.
    std::string MemberName() const {
        static const char* const names[] = {"?",      "key",   "author",   "index",     "tiles",
                                            "height", "width", "reward",   "ballCount", "star1",
                                            "star2",  "star3", "levelType"};
        return std::string("member \"") + names[static_cast<int>(field_)] + "\"";
    }
    std::string TileMemberName() const {
        static const char* const names[] = {"?", "type", "life", "moveRange", "rotDir", "extra"};
        // The open cell is already in the list, so its index is size() - 1. The messages about an
        // element that is no object use size(), because nothing was added for it.
        return "cell " + std::to_string(out_.tiles.size() - 1) + " member \"" +
               names[static_cast<int>(tileField_)] + "\"";
    }

    // Gives null for the members that hold no whole number (key, author and tiles), which Integer
    // turns into an "is a number" failure.
    int* IntSlot() {
        switch (field_) {
            case Field::Index:
                return &out_.index;
            case Field::Height:
                return &out_.height;
            case Field::Width:
                return &out_.width;
            case Field::Reward:
                return &out_.reward;
            case Field::BallCount:
                return &out_.ballCount;
            case Field::Star1:
                return &out_.star1;
            case Field::Star2:
                return &out_.star2;
            case Field::Star3:
                return &out_.star3;
            case Field::LevelType:
                return &out_.levelType;
            default:
                return nullptr;
        }
    }
    // Needs an open cell, since it takes tiles.back(). The pointer holds only until the list
    // grows, so it is used at once and not kept.
    int* TileIntSlot() {
        TileData& t = out_.tiles.back();
        switch (tileField_) {
            case TileField::Type:
                return &t.type;
            case TileField::Life:
                return &t.life;
            case TileField::MoveRange:
                return &t.moveRange;
            case TileField::RotDir:
                return &t.rotDir;
            default:
                return nullptr;
        }
    }

    // Stores whole numbers for the record and for the open cell. A value under an unknown member
    // is dropped, but only after the 64-bit range test.
    bool Integer(std::int64_t v, bool inRange) {
        // A number no double or 64-bit integer holds is refused under a skipped member too.
        const bool known =
            skipDepth_ == 0 && ((where_ == Where::RootValue && field_ != Field::Unknown) ||
                                (where_ == Where::TileValue && tileField_ != TileField::Unknown));
        if (!inRange && !known)
            return Fail("a number is out of range");
        if (skipDepth_ > 0)
            return true;
        // Narrows the test from 64 bits to int. 3000000000 passes as an integer of the text but is
        // refused for a known member, and under an unknown one it is ignored.
        inRange = inRange && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        if (where_ == Where::RootValue) {
            // The value is used up whatever follows, so the state is reset first; the messages
            // below depend on field_, which stays as it is.
            where_ = Where::Root;
            if (field_ == Field::Unknown)
                return true;
            int* slot = IntSlot();
            if (!slot)
                return Fail(MemberName() + " is a number");
            if (!inRange)
                return Fail(MemberName() + " is out of range");
            *slot = static_cast<int>(v);
            return true;
        }
        if (where_ == Where::TileValue) {
            where_ = Where::Tile;
            if (tileField_ == TileField::Unknown)
                return true;
            int* slot = TileIntSlot();
            if (!slot)
                return Fail(TileMemberName() + " is a number");
            if (!inRange)
                return Fail(TileMemberName() + " is out of range");
            *slot = static_cast<int>(v);
            return true;
        }
        if (where_ == Where::Tiles)
            return Fail("cell " + std::to_string(out_.tiles.size()) + " is not an object");
        return Fail(where_ == Where::Start ? "the level is not an object" : "unexpected number");
    }

    // Handles the values that are not whole numbers. The text pointer is set only for
    // Token::String, so it may be followed only after testing for that token.
    bool Scalar(Token token, const std::string_view* text) {
        if (skipDepth_ > 0)
            return true;
        if (where_ == Where::RootValue) {
            where_ = Where::Root;
            if (field_ == Field::Unknown)
                return true;
            if (field_ == Field::Key || field_ == Field::Author) {
                std::string& slot = field_ == Field::Key ? out_.key : out_.author;
                if (token == Token::String) {
                    // Copies the characters, so the record does not depend on the memory behind
                    // the view.
                    slot.assign(*text);
                    return true;
                }
                // Null counts as an empty text for the two text members, and it also wipes a value
                // given earlier in the same object.
                if (token == Token::Null) {
                    slot.clear();
                    return true;
                }
                return Fail(MemberName() + " is not a text");
            }
            // A null list reads as a list without cells. Parse accepts that, but Check refuses it
            // because the cell count cannot match a positive width x height.
            if (field_ == Field::Tiles && token == Token::Null) {
                out_.tiles.clear();
                return true;
            }
            // Null, true and 9.5 all give "is not a whole number", so a null width fails the read,
            // whereas an absent width keeps its start value.
            return Fail(MemberName() + (token == Token::String ? " is a text" : " is not a whole number"));
        }
        if (where_ == Where::TileValue) {
            where_ = Where::Tile;
            if (tileField_ == TileField::Unknown)
                return true;
            if (tileField_ == TileField::Extra) {
                TileData& t = out_.tiles.back();
                if (token == Token::String) {
                    t.extra.assign(*text);
                    return true;
                }
                if (token == Token::Null) {
                    t.extra.clear();
                    return true;
                }
                return Fail(TileMemberName() + " is not a text");
            }
            return Fail(TileMemberName() +
                        (token == Token::String ? " is a text" : " is not a whole number"));
        }
        if (where_ == Where::Tiles)
            return Fail("cell " + std::to_string(out_.tiles.size()) + " is not an object");
        return Fail(where_ == Where::Start ? "the level is not an object" : "unexpected value");
    }

    LevelData& out_;
    Where where_ = Where::Start;
    Field field_ = Field::Unknown;
    TileField tileField_ = TileField::Unknown;
    // Open objects and arrays inside the value being skipped; 0 means that events count again.
    int skipDepth_ = 0;
};

}  // namespace

std::optional<LevelData> LevelDataJson::Parse(std::string_view text, std::string* error) {
    LevelData level;
    // A cell takes some sixty bytes of text; reserving spares the vector its regrowth.
    level.tiles.reserve(text.size() / 64 + 16);
    LevelSax sax(level);
    std::string syntax;
    const bool ok = JsonScanner::Scan(text, sax, syntax);
    if (!ok) {
        // A syntax error takes the place of a message from the handlers.
        if (!syntax.empty())
            sax.error = "not JSON: " + syntax;
        if (error)
            *error = sax.error.empty() ? "not a level" : sax.error;
        return std::nullopt;
    }
    // An object without members passes too and gives a record of start values, which Check then
    // refuses for its width of 0.
    return level;
}

// Returns the first problem found. The order matters: the width is settled before the loop divides
// by it, and the cell count before row and column are taken from a cell's index.
std::string LevelDataJson::Check(const LevelData& level) {
    const int w = level.width;
    if (w != 9 && w != 17)
        return "width " + std::to_string(w) + " is not a board width (9 or 17)";
    if (level.height <= 0)
        return "height " + std::to_string(level.height) + " gives no rows";
    // Multiplied in 64 bits, as 17 times a large height would overflow an int.
    const std::int64_t expected = static_cast<std::int64_t>(w) * level.height;
    if (static_cast<std::int64_t>(level.tiles.size()) != expected) {
        return "cell count " + std::to_string(level.tiles.size()) + " is not width x height (" +
               std::to_string(w) + " x " + std::to_string(level.height) + ")";
    }
    // A level without balls cannot be played.
    if (level.ballCount <= 0)
        return "ball count " + std::to_string(level.ballCount) + " is not a positive number";
    if (level.star1 < 0 || level.star2 < 0 || level.star3 < 0)
        return "negative star score";
    for (std::size_t i = 0; i < level.tiles.size(); ++i) {
        const TileData& t = level.tiles[i];
        // Builds the prefix only when a test fails, so valid cells cost no string.
        const auto where = [i] { return "cell " + std::to_string(i); };
        if (!IsKnownTileType(t.type))
            return where() + ": unknown cell kind " + std::to_string(t.type);
        if (t.life < 0)
            return where() + ": negative life " + std::to_string(t.life);
        if (t.rotDir < -1 || t.rotDir > 1) {
            return where() + ": spin " + std::to_string(t.rotDir) + " is not -1, 0 or 1";
        }
        // A pinned kind never moves down, so one above the top visible row could never be reached.
        const bool pinned = t.type == static_cast<int>(TileType::FIXED) ||
                            t.type == static_cast<int>(TileType::FCO) ||
                            t.type == static_cast<int>(TileType::FCC);
        // Rows count from 0 at the bottom: at width 9, cell 40 is in row 4, column 4. Row top
        // itself is still allowed for a pinned brick.
        const int row = static_cast<int>(i / static_cast<std::size_t>(w));
        const int top = w == 9 ? GameConstants::NormalBlockBoardHeight : GameConstants::SmallBlockBoardHeight;
        if (pinned && row > top) {
            return where() + ": a fixed or changing brick in row " + std::to_string(row) +
                   " is above the top visible row " + std::to_string(top) + " and would never come down";
        }
        // Signed on purpose, so that a move to the left can go below 0 instead of wrapping. At
        // width 9, column 7 with a move of 1 ends at 8 and passes, a move of 2 ends at 9 and
        // fails, and column 1 with a move of -2 ends at -1 and fails.
        const std::int64_t column = static_cast<std::int64_t>(i % static_cast<std::size_t>(w));
        const std::int64_t end = column + t.moveRange;
        if (end < 0 || end >= w)
            return where() + ": sideways move " + std::to_string(t.moveRange) + " leaves the board";
    }
    return {};
}

}  // namespace game
