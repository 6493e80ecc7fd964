#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/services/data/InventoryItemType.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// The weekly VIP: bought through the store for a week, it pays 200 coins and one item drawn by weight
// once a day. Before the purchase the dialog offers only the buy button, after it only the claim, which
// is masked for the rest of a day once taken. Both are checked again when they are pressed, so a dialog
// left open past the VIP's end or past midnight cannot pay what is no longer due.
class VIPDialog : public DialogScript {
public:
    static constexpr float kLampPeriod = 0.3f;
    static constexpr const char* kPurchaseSource = "VIPDialog";

    engine::Ref<engine::GameObject> Clock;
    engine::Ref<engine::Text> TimeLeftText;
    engine::Ref<engine::GameObject> BuyBtn;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::GameObject> GetBtn;
    engine::Ref<engine::GameObject> Mask;
    engine::Ref<engine::GameObject> TomorrowText;
    std::vector<engine::Ref<engine::GameObject>> Light;
    engine::Ref<engine::Text> DiamondText;
    // The day's item: its picture and amount.
    engine::Ref<engine::Image> ItemIcon;
    engine::Ref<engine::Text> ItemText;
    // Runs when the claim's reward popup closes.
    std::function<void()> OnCancel;

    void ArrangePopup(engine::Camera* uiCamera, std::function<void()> onCancel);
    void Start() override;

    void UpdateBtnState();
    // Starts the countdown again.
    void UpdateState();
    void WeekBtn();
    void OnClickGet();
    void MonthBtn() {}
    void YearBtn() {}

    bool PurchasePending() const { return _purchasePending; }
    // The item the daily claim pays: the same for one player every day.
    static InventoryItemType DailyItem();

private:
    engine::Routine CountDownRoutine();
    engine::Routine LampRoutine();
    void RefreshClock();

    bool _purchasePending = false;
    engine::RoutineId _countDown = 0;
};

}  // namespace game
