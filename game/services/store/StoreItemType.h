#pragma once

namespace game {

enum class StoreItemType : int {
    Standart = 0,  // a coin pack
    Bundle = 1,    // coins with rewards
};

}  // namespace game
