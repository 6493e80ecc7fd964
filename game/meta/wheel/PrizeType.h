#pragma once

namespace game {

// The prize wheel's slot numbers; slot k is also the index of its entry in the wheel table.
enum class PrizeType : int { One = 0, Two = 1, Three = 2, Four = 3, Five = 4, Six = 5, Seven = 6, Eight = 7 };

}  // namespace game
