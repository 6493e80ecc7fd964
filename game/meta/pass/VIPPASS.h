#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/framework/dialogs/DialogScript.h"

namespace engine {
class Camera;
class Image;
class Text;
}  // namespace engine

namespace game {

// The gold pass's purchase dialog: the season's time left, the gold rewards it opens with their pictures
// and amounts, and the buy button. A pass already held is not sold again, nor one for a season that has
// ended; a purchase answered after the dialog closed still opens the gold column.
class VIPPASS : public DialogScript {
public:
    static constexpr const char* kPurchaseSource = "VIPPASS";
    static constexpr std::size_t kShownRewards = 4;

    engine::Ref<engine::Text> TimeText;
    engine::Ref<engine::Text> PriceText;
    std::vector<engine::Ref<engine::Image>> RewardIcons;
    std::vector<engine::Ref<engine::Text>> RewardTexts;

    void ArrangePopup(engine::Camera* uiCamera);
    void Start() override;

    void UpdateState();
    void BuyBtn();
    void Close() { CancelClicked(); }

    bool PurchasePending() const { return _purchasePending; }

private:
    engine::Routine CountDownRoutine();
    void ShowRewards();

    bool _purchasePending = false;
};

}  // namespace game
