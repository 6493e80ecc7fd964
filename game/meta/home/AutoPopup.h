#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/ui/ILevelResultPrompts.h"
#include "game/services/data/InventoryItemType.h"
#include "game/services/persistence/GiftEvent.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

struct SaveData;

// The home screen's automatic dialog chain, once per scene: today's sign-in, the VIP claim, the
// limited-time pack, then the season ends of the gold pass and the win streak. Each dialog it opens
// goes on with the chain when it closes; a dialog that reports its close more than once advances it
// once. Also the two hooks the play page asks after a level result.
class AutoPopup : public engine::Component, public ILevelResultPrompts {
public:
    using Action = std::function<void()>;

    // How the chain opens its three dialogs; the dialog manager's by default, stand-ins in tests.
    struct Openers {
        std::function<void(Action)> sign;
        std::function<void(Action)> vip;
        std::function<void(Action)> pack;
    };

    // Preferences at 1 while a season end waits for the chain; the season's button sets them.
    static constexpr const char* kPassOverKey = "PassOver";
    static constexpr const char* kWinningStreakOverKey = "WinningStreakOver";

    static AutoPopup* Instance() { return instance_; }

    engine::Ref<engine::GameObject> mask;
    bool Sign = false;
    bool Vip = false;
    bool Page = false;
    // Installed by the gold-pass and win-streak buttons when their season is over.
    Action PassBtnOver;
    Action WinningStreakOver;
    std::optional<GiftEvent> currentGiftEvent;
    Openers openers;

    void Awake() override;
    void OnDestroy() override;

    // One step of the chain: the first not yet taken.
    void StartShopDialog();
    // After a level result: true when the limited-time pack is due for this level (its event is made
    // and "Page1" reset); the caller leaves the level and opens the pack.
    bool ShowPage(int Level);
    // True when the rate prompt opens for this level; Cancel runs when it closes.
    bool AutoRate(int level, Action Cancel) override;
    void RateOnOkAction();
    void RateOnCancelAction();

    // A season end's last steps, once its new season is written into sd: the swept rewards granted
    // and saved together with it, then the collect-all popup of that feature (0 the gold pass, 1 the
    // win streak), whose close goes on with the chain. Nothing to show: only the save.
    static void FinishSeason(const std::shared_ptr<SaveData>& sd,
                             const std::map<InventoryItemType, int>& rewards, std::string_view source,
                             int type);

private:
    // The chain's next step, run at most once however often the dialog reports its close.
    Action Next();
    static inline AutoPopup* instance_ = nullptr;
};

}  // namespace game
