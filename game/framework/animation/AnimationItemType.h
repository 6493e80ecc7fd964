#pragma once

#include <cstdint>

namespace game {

// Kinds of queued animations. The queue gives a meaning only to None (an untyped item) and
// TrainBlocking (always waits its WaitDuration first); the others tell typed items apart.
enum class AnimationItemType : std::int32_t {
    None = 0,
    Moveleft = 1,
    MoveDown = 2,
    Explode = 3,
    Swap = 4,
    BucketCollect = 5,
    Scroll = 6,
    Paintbrush = 7,
    RotorExplode = 8,
    UnTie = 9,
    SpecialItemCreation = 10,
    Score = 11,
    Waffle = 12,
    TouchEnabler = 13,
    ComboHintEnabler = 14,
    SpecialItemHintEnabler = 15,
    QueueStarter = 16,
    DynamicBlocking = 17,
    Collect = 18,
    ComboHint = 19,
    TimeIncrease = 20,
    UnCinnamon = 21,
    Drill = 22,
    LegoPiece = 23,
    TrainBlocking = 24,
    PuzzleBoxRay = 25,
    ExplodeWait = 26,
    PinWheel = 27,
    MagicHat = 28,
    ColorChangingOstrel = 29,
    Bowling = 30,
    IceExpand = 31,
    ScoreBarIncrease = 32,
    Fantastic = 33,
    GeneratorItem = 34,
    SwapPiggy = 35,
};

}  // namespace game
