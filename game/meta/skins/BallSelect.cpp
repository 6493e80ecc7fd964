/*
 * Drives one skin cell whose skin can be bought with coins, tried after a video, or chosen once
 * owned. Init binds the cell to a skin; later changes travel by event: Buy, SetChoose and a
 * watched video update the shared state, then broadcast BallSelect, and enabled cells answer in
 * IsChoose by reading that state again. The stored choice and the trial name are kept apart, so a
 * trial does not replace the choice. The look object is borrowed from a pool by TakeLook and goes
 * back through ReleaseLook, which Init and OnDisable call.
 */
#include "game/meta/skins/BallSelect.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/routine/Yield.h"
#include "engine/tween/Tweens.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/sdk/VellAdPosition.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/ui/RewardedVideo.h"
#include "game/meta/skins/HomeBall.h"
#include "game/services/HelperLocator.h"
#include "game/services/events/EventCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/persistence/DataPersister.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/pool/ObjectPoolDicManager.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

constexpr float kLookDelay = 0.1f;
constexpr int kUiLayer = 5;

GameImageResource* Images() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->CurrentGameImageResource.get() : nullptr;
}

ObjectPoolDicManager* Looks() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->BallPoolDicManager.get() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(on);
    }
}

}  // namespace

bool BallSelect::Owned(const ShopBallInfo& info) {
    if (info.isGet) {
        return true;
    }
    const auto data = HelperLocator::GetIDataPersister().GetSaveData();
    // Without a save record, only skins flagged isGet count as owned.
    return data &&
           std::find(data->BallKey.begin(), data->BallKey.end(), info.spriteName) != data->BallKey.end();
}

std::string BallSelect::ChosenSkin() {
    std::string chosen = HelperLocator::GetIDataPersister().GetSelectBallName();
    // An empty stored name means the default skin, so the result can be compared with a cell's Id
    // directly.
    return chosen.empty() ? GameImageResource::BallDefaulBallSpriteName : chosen;
}

bool BallSelect::IsHomeView() const {
    const HomeBall* view = gameObject()->GetComponentInParent<HomeBall>();
    return view && view->IsHome;
}

void BallSelect::OnEnable() {
    EventCenter::AddListener(this, EventType::BallSelect, CallBack::Of(this, &BallSelect::IsChoose));
    // OnDisable gave the look back, so a home cell that is enabled again fetches it without
    // needing a new Init.
    if (IsHomeView()) {
        engine::Ref<BallSelect> self(this);
        engine::Tweens::DelayedCall(this, kLookDelay, [self] {
            if (BallSelect* cell = self.get()) {
                cell->ballInit();
            }
        });
    }
}

void BallSelect::OnDisable() {
    EventCenter::RemoveListener(EventType::BallSelect, CallBack::Of(this, &BallSelect::IsChoose));
    ReleaseLook();
}

void BallSelect::Init(const ShopBallInfo& info, int row) {
    sb = info;
    height = row;
    // Id must be set before TakeLook and IsChoose, which both work from it.
    Id = sb.spriteName;
    IsBuy = sb.isGet;
    DiamondCount = sb.cost;
    GameImageResource* images = Images();
    if (engine::Image* picture = Ball.get()) {
        picture->setSprite(images ? images->GetBallSprite(sb.spriteName) : nullptr);
    }
    if (engine::GameObject* badge = Hot.get()) {
        badge->SetActive(!sb.discountType.empty());
        if (badge->transform()->childCount() > 0) {
            if (auto* text = badge->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()) {
                text->setText(sb.discountType);
            }
        }
    }
    // A reused cell may still hold the look of its former skin, which has to return to the pool
    // before ball is overwritten.
    ReleaseLook();
    TakeLook(IsHomeView());
    if (engine::Text* price = DiamondText.get()) {
        price->setText(std::to_string(sb.cost));
    }
    if (engine::Transform* marks = Size.get()) {
        for (int i = 0; i < marks->childCount(); ++i) {
            if (auto* mark = marks->GetChild(i)->gameObject()->GetComponent<engine::Image>()) {
                // With size 3 and five marks, the first three are full and the last two empty.
                mark->setSprite(i < sb.size ? SizeFull : SizeEmpty);
            }
        }
    }
    // Setting up only marks the cell: the choice is stored by choosing an owned skin, never here, so a
    // skin on trial cannot become the stored choice.
    if (Id == ChosenSkin()) {
        if (HomeBall* view = HomeBall::Instance.get()) {
            view->ChooseId = Id;
        }
    }
    // Painted directly, as setting up a cell broadcasts no event.
    IsChoose();
}

void BallSelect::TakeLook(bool home) {
    ObjectPoolDicManager* looks = Looks();
    // Skins without a pooled look fall back to the picture that Init put on Ball.
    if (!looks || !looks->HasObject(Id)) {
        if (Ball) {
            Ball->setEnabled(true);
        }
        return;
    }
    engine::GameObject* look = looks->GetObject(Id);
    if (!look || !Ball) {
        return;
    }
    look->SetActive(true);
    look->transform()->SetParent(Ball->transform(), false);
    look->transform()->setLocalPosition({1.f, 1.f, 1.f});
    look->transform()->setLocalScale({1.f, 1.f, 1.f});
    ball = look;
    // The picture is only switched off, not cleared, so ReleaseLook can bring it back.
    Ball->setEnabled(false);
    // Only looks whose first child is named Particle get the layer and the view's scale; others
    // keep scale 1.
    if (look->transform()->childCount() > 0 && look->transform()->GetChild(0)->name() == "Particle") {
        const float s = home ? 0.8f : 1.4f;
        // Both views draw on the interface layer; only the scale differs.
        const int layer = kUiLayer;
        // Visits the look itself and every descendant, whatever the depth, so no part stays on
        // another layer.
        std::vector<engine::Transform*> stack{look->transform()};
        while (!stack.empty()) {
            engine::Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->setLayer(layer);
            for (int i = 0; i < t->childCount(); ++i) {
                stack.push_back(t->GetChild(i));
            }
        }
        look->transform()->setLocalScale({s, s, 0.f});
    }
}

void BallSelect::ReleaseLook() {
    engine::GameObject* look = ball.get();
    // Cleared first, so a second call finds nothing to release.
    ball = nullptr;
    if (Ball) {
        Ball->setEnabled(true);
    }
    if (!look) {
        return;
    }
    if (ObjectPoolDicManager* looks = Looks()) {
        // Moved from the cell to the pool's own transform before release, so the look no longer
        // hangs in the cell's hierarchy.
        look->transform()->SetParent(looks->myTransform(), false);
        looks->Release(look);
    }
}

void BallSelect::ballInit() {
    // An Init during the delay may already have taken a look; taking another would lose track of
    // the first.
    if (!ball && !Id.empty()) {
        TakeLook(true);
    }
}

void BallSelect::IsChoose() {
    if (Id.empty()) {
        return;
    }
    // Ownership is read again on each event, since a purchase changes the save record but not sb.
    HasBuy = Owned(sb);
    const bool trying = DataPersister::BallName == Id;
    if (engine::Text* label = AdsName.get()) {
        label->setText(TranslationHelper::Instance().GetTextValue(trying ? "strTrying" : "strTry"));
    }
    const bool inUse = Id == ChosenSkin();
    // The try button has no field of its own; it is reached as the parent of its label.
    engine::GameObject* tryButton = AdsName ? AdsName->transform()->parent()->gameObject() : nullptr;
    // An owned skin shows either Choose, or Use together with Right; a skin not owned offers the
    // price and the video instead.
    if (HasBuy) {
        if (tryButton) {
            tryButton->SetActive(false);
        }
        SetActive(BuyBtn, false);
        SetActive(Choose, !inUse);
        SetActive(Use, inUse);
        SetActive(Right, inUse);
    } else {
        if (tryButton) {
            tryButton->SetActive(true);
        }
        SetActive(BuyBtn, true);
        SetActive(Choose, false);
        SetActive(Use, false);
        SetActive(Right, false);
    }
}

bool BallSelect::Buy(const ShopBallInfo& info) {
    // Stops a second confirmation for the same skin from charging again and adding a duplicate
    // key.
    if (Owned(info)) {
        LogManager::Debug(LogTags::GENERAL, "BallSelect > {0} is owned already; nothing is charged",
                          info.spriteName);
        return false;
    }
    InventoryHelper& inventory = HelperLocator::InventoryHelper();
    // Exactly the price is enough: 100 coins buy a skin that costs 100.
    if (inventory.GetInventoryItemCount(InventoryItemType::Coin) < info.cost) {
        if (DialogManager* manager = DialogManager::Instance.get()) {
            manager->ShowShopDialog();
        }
        return false;
    }
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    auto data = persister.GetSaveData();
    if (!data) {
        data = std::make_shared<SaveData>();
    }
    data->BallKey.push_back(info.spriteName);
    persister.SetSaveData(data, true);
    inventory.RemoveInventoryItem(InventoryItemType::Coin, info.cost, "BallSkin");
    // Bought means chosen: the trial, if any, ends with the purchase.
    DataPersister::BallName.clear();
    persister.SetSelectBallName(info.spriteName);
    persister.ForceSave();
    if (HomeBall* view = HomeBall::Instance.get()) {
        view->ChooseId = info.spriteName;
    }
    // Sent after the names are stored, because the cells read them in IsChoose when they answer.
    EventCenter::BroadCast(EventType::BallSelect);
    EventCenter::BroadCast(EventType::UpdateCoin);
    GameImageResource* images = Images();
    if (DialogManager* manager = DialogManager::Instance.get()) {
        manager->ShowGetProp(images ? images->GetBallSprite(info.spriteName) : nullptr);
    }
    return true;
}

void BallSelect::OnClickBtn() {
    AudioManager::Play(AudioTag::UiClick);
    DialogManager* manager = DialogManager::Instance.get();
    if (!manager) {
        return;
    }
    const ShopBallInfo info = sb;
    // The cell may serve another skin by the time OK comes: the purchase holds its own copy.
    manager->ShowConfirmDialog(info.spriteName, info.cost, nullptr, [info] { Buy(info); });
}

void BallSelect::OnClickAds() {
    // A skin already on trial needs no second video.
    if (DataPersister::BallName == Id) {
        return;
    }
    // Copied because the cell may show another skin, or be gone, before the video ends.
    const std::string id = Id;
    const bool shown = RewardedVideo::Show(VellAdPosition::POSITION_BALL_SKIN, [id](bool watched) {
        if (!watched) {
            RewardedVideo::ToastInFullScreen(RewardedVideo::kNotWatched);
            return;
        }
        // Replaces any earlier trial, so one skin at a time is on trial.
        DataPersister::BallName = id;
        if (HomeBall* view = HomeBall::Instance.get()) {
            view->ChooseId = id;
        }
        EventCenter::BroadCast(EventType::BallSelect);
    });
    if (!shown) {
        RewardedVideo::ToastInFullScreen(RewardedVideo::kNoAds);
    }
}

void BallSelect::SetChoose() {
    if (!Owned(sb)) {
        return;
    }
    if (HomeBall* view = HomeBall::Instance.get()) {
        view->ChooseId = Id;
    }
    AudioManager::Play(AudioTag::UiClick);
    // Choosing an owned skin ends a running trial, as a purchase does.
    DataPersister::BallName.clear();
    HelperLocator::GetIDataPersister().SetSelectBallName(Id);
    EventCenter::BroadCast(EventType::BallSelect);
}

}  // namespace game
