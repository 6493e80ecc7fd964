/*
 * Numbers the places a purchase can come from and gives each a fixed text name.
 */
#pragma once

#include <string_view>

namespace game {

// Where a package was bought.
enum class State : int {
    PreGame = 1,
    InGame = 2,
    EndGame = 3,
    General = 4,
};

constexpr std::string_view StateName(State state) {
    switch (state) {
        case State::PreGame:
            return "PreGame";
        case State::InGame:
            return "InGame";
        case State::EndGame:
            return "EndGame";
        case State::General:
            return "General";
    }
    // Reached only by a number cast to State that has no enumerator, such as 0, since the values
    // start at 1.
    return "";
}

}  // namespace game
