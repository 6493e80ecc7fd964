#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/services/data/LevelData.h"

namespace game {

// Reads level files. Members are matched to fields by name; an absent member keeps the field's start
// value and an unknown member is ignored. The reader streams the text straight into the record (no
// document tree), because the map and the board read levels on the main thread.
class LevelDataJson {
public:
    // The record, or nullopt with the reason in `error`: text that is not JSON, a root that is not an
    // object, or a member of the wrong kind (a text where a number belongs, a number out of range).
    static std::optional<LevelData> Parse(std::string_view text, std::string* error = nullptr);

    // Why the record cannot be played, or the empty string: a width that is no board width (9 or 17),
    // no rows, a cell count other than width x height, an unknown cell kind, a negative life, ball
    // count or star score, a spin other than -1, 0 or 1, a sideways move leaving the board, or a fixed or
    // changing brick above the top visible row (it would never come down).
    static std::string Check(const LevelData& level);
};

}  // namespace game
