/*
 * Shows the player's lives, the time left and the price of a life. Prepare fills the dialog once
 * when it opens, and Update then refreshes the lives and timer on each call, so both follow
 * LivesHelper while the dialog is up. The price is not part of that refresh.
 */
#include "game/shell/leveldialogs/NoLivesLeftDialogScript.h"

#include "engine/ui/Canvas.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/translation/TranslationHelper.h"

namespace game {

// Gives 0 when the price table has no entry for a life.
int NoLivesLeftDialogScript::LifePrice() {
    const auto& prices = GameConstants::GameBoostersPriceDic();
    return prices.ContainsKey(InventoryItemType::Life) ? prices.at(InventoryItemType::Life) : 0;
}

// The last two arguments are accepted but not used.
void NoLivesLeftDialogScript::Prepare(engine::Camera* uiCamera, const std::string& title, const std::string&,
                                      bool) {
    if (auto* t = TitleText.get()) {
        t->setText(title);
    }
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
    // Sent on each Prepare, whichever texts are wired up.
    HelperLocator::GetNotificationCenter().TriggerNoLivesPopUpSeen();
    if (auto* t = LivesText.get()) {
        t->setText(std::to_string(LivesHelper::GetLifeCount()));
    }
    if (auto* t = PriceText.get()) {
        t->setText(std::to_string(LifePrice()));
    }
}

// Writes the same text as Prepare, so the later of the two calls decides the title.
void NoLivesLeftDialogScript::Translate() {
    if (auto* t = TitleText.get()) {
        t->setText(
            TranslationHelper::Instance().GetTextValue(LivesHelper::DoesUserHaveLife() ? "str83" : "str123"));
    }
}

void NoLivesLeftDialogScript::Update() {
    auto& tr = TranslationHelper::Instance();
    const bool unlimited = LivesHelper::HasUnlimitedLives();
    if (auto* image = UnlimitedImage.get()) {
        image->SetActive(unlimited);
    }
    if (auto* t = LivesText.get()) {
        t->gameObject()->SetActive(!unlimited);
        // Kept up to date even while hidden, so the number is right as soon as the unlimited
        // period ends.
        t->setText(std::to_string(LivesHelper::GetLifeCount()));
    }
    if (auto* t = TimeToNextLiveText.get()) {
        t->setText(tr.GetTextValue(unlimited ? "strUnlimitedLives" : "str124"));
    }
    if (auto* t = TimeText.get()) {
        // Unlimited lives are tested first, so their remaining time is shown even when the lives
        // are also full.
        if (unlimited) {
            t->setText(LivesHelper::TimeLeftForUnlimitedLives());
        } else if (LivesHelper::IsFull()) {
            t->setText(tr.GetTextValue("strFull"));
        } else {
            t->setText(LivesHelper::TimeLeft());
        }
    }
}

// Update leaves PriceText alone, so the dashes stay until Prepare writes a price again.
void NoLivesLeftDialogScript::NoConnText() {
    if (auto* t = PriceText.get()) {
        t->setText("---");
    }
}

}  // namespace game
