/*
 * Holds only static constexpr members, so the values are compile-time constants that need no
 * instance and no start-up initialisation. Numbers, vectors and colour strings are read directly,
 * the two waits are yielded from routines, and one position is reached through an accessor over a
 * private constant.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Vector3.h"
#include "engine/routine/Yield.h"

namespace game {

// The interface's fixed timings, speeds, sizes and colours, and two shared waits for routines spread
// over frames (the dialog job queue polls with the 0.1 s one, the server-time check with the 1 s one).
// Durations are seconds of game time.
class UiConstants {
public:
    static constexpr float ToyRescuePocketSpeed = 0.8f;
    static constexpr float HintFadeInOutDuration = 0.21f;
    // An integer, unlike the float durations around it, so dividing it by another integer drops
    // the fraction: HintDelay / 2 is 2.
    static constexpr std::int32_t HintDelay = 5;
    static constexpr float MapAvatarYOffset = 1.05f;
    static constexpr float MapLandscapeMultiplier = 1.0f;
    // Used as a factor this shrinks a value by about a quarter, 100 to 74, while the 1.0 above
    // leaves it unchanged.
    static constexpr float InGameUILandscapeMultiplier = 0.74f;
    static constexpr float FallingBlocksAcceleration = 25.0f;
    static constexpr float MovingHorizontalBlocksAcceleration = 30.0f;
    static constexpr float LeaderBoardAnimationDistance = 10.0f;
    static constexpr float FallingNewlyCreatedBlocksSpeed = 0.5f;
    static constexpr float ShuffleDuration = 0.9f;
    static constexpr float AfterFallingBlocks = 0.3f;
    static constexpr float SpecialItemCreationDuration = 0.25f;
    static constexpr float AspectiPhone4 = 0.72f;
    static constexpr float FallOutOfScreenSpeed = 0.7f;
    static constexpr float VacuumPerRowSpeed = 0.03f;
    static constexpr float TouchBlockDuration = 0.2f;
    // A view of a string literal, so it stays valid for the whole program; the leading # is part
    // of the text.
    static constexpr std::string_view HexBrown = "#3E2320";
    static constexpr float AIMoveDuration = 0.45f;
    static constexpr float AIScaleDuration = 0.15f;
    static constexpr float AIItemGenerationDelay = 0.25f;
    static constexpr std::int32_t MaxGoalCount = 4;
    static constexpr float HideBottomPanelSpeed = 0.3f;
    static constexpr float SoftExplodeSpeed = 1.0f;
    static constexpr float BucketComboItemGenerationDelay = 0.1f;
    static constexpr float TntComboScaleDuration = 0.3f;
    static constexpr float CollectDuration = 0.55f;
    static constexpr float ItemCollectedUiAnimationDuration = 0.1f;
    static constexpr float ToyExplodeSpeed = 1.0f;
    static constexpr float BlockExplodeForRotorAnimation = 0.3f;
    static constexpr float BlockingForRotorAnimation = 0.042f;
    static constexpr float BlockingForTrainAnimation = 0.16f;
    static constexpr float RotorSpeed = 20.0f;
    static constexpr float WidthInOstrels = 9.5f;
    static constexpr float ComingDuration = 0.5f;
    static constexpr std::string_view HexRed = "#AC000A";

    static constexpr float SwapSpeed = 0.2f;
    static constexpr float DurationPerRowScrollSpeed = 0.6f;
    static constexpr float MaxDurationScrollSpeed = 2.0f;
    static constexpr engine::Vector3 BlocksLocation{-4.0f, -3.5f, 0.f};
    // An absolute margin suits only small values: from 1024 upward neighbouring floats are already
    // about 0.00012 apart, so a comparison within it becomes an exact one.
    static constexpr float FloatTolerance = 0.0001f;
    static constexpr engine::Vector3 Vector3_Zero{0.f, 0.f, 0.f};
    static constexpr engine::Vector3 Vector3_One{1.f, 1.f, 1.f};
    // Shared waits: yield them by name (co_yield UiConstants::OneSecondDelay).
    static constexpr engine::WaitForSeconds OneSecondDelay{1.f};
    // Being constexpr, the shared wait cannot be altered by a routine that yields it.
    static constexpr engine::WaitForSeconds ZeroPointOneDelay{0.1f};

    // Returned by value, so a caller can change its copy without touching the constant.
    static constexpr engine::Vector3 CurrentBoosterPosition() { return _currenBoosterPosition; }

private:
    static constexpr engine::Vector3 _currenBoosterPosition{1.5f, -2.0f, 0.f};
};

}  // namespace game
