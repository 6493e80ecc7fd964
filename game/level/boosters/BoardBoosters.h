#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class BoardManager;
class BoosterButtonHandler;
class DoubleBallHandler;
class HammerHandler;
class LaserBallHandler;
class ThunderHandler;

// The booster half of the board: the four paid boosters of the button bar (hammer, thunder, laser
// ball, double ball). It holds their button handlers and decides a click (refusal, lock, free use,
// stock, coins, shop), uses the booster and reports the use; what a booster does to the bricks and
// balls is the board's (BoardManager::RemoveLowerLine, FullScreenDamage, AddDoubleBalls).
//
// Lives on the board's object, which BoardManager::Awake gives one. A scene may be built without some
// of the buttons: a missing handler is skipped everywhere, and its booster refuses every click.
class BoardBoosters : public engine::Component {
public:
    // In the order the level set-up has always started them (their lessons queue dialogs).
    enum Kind : std::size_t { DoubleBall, Hammer, Thunder, Laser };
    static constexpr std::size_t kCount = 4;

    void Awake() override;

    // The template's buttons; null for a button the scene lacks.
    void Bind(DoubleBallHandler* doubleBall, HammerHandler* hammer, ThunderHandler* thunder,
              LaserBallHandler* laser);
    BoosterButtonHandler* Handler(Kind kind) const { return handlers_[kind].get(); }
    DoubleBallHandler* DoubleBallButton() const;
    HammerHandler* HammerButton() const;
    ThunderHandler* ThunderButton() const;
    LaserBallHandler* LaserButton() const;

    // ---- the board's questions ----
    void Init(int currentLevel) const;
    // A lesson arrow on any of them, except on `except` when given.
    bool AnyTutorial(const BoosterButtonHandler* except = nullptr) const;
    // A lesson arrow on one of these.
    bool AnyTutorial(std::initializer_list<Kind> kinds) const;
    void DisableLockTexts() const;
    // The price and stock labels of the paid ones.
    void UpdateCosts() const;
    bool LaserOn() const;
    bool DoubleOn() const;
    // The hammer's warning glow (a low row in danger).
    void HammerGlow(bool on) const;
    // The volley ended: laser and double ball go off. The balls double ball added, when it was on.
    std::optional<int> ReleaseVolley() const;

    // ---- the clicks ----
    void OnClick(Kind kind);

private:
    // The click decision shared by the four; true when the booster may act (paid or free).
    bool Pay(Kind kind);
    void Use(Kind kind);
    void Report(Kind kind) const;

    engine::Ref<BoardManager> board_;
    std::array<engine::Ref<BoosterButtonHandler>, kCount> handlers_;
};

}  // namespace game
