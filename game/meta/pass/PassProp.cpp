/*
 * Shows one reward cell and turns a tap into a claim. Init stores the cell's level and claimed
 * state, and Refresh derives the lock, glow and tick from them and the save record. A tap goes
 * through PassSeason::ClaimCell, which decides and grants; the cell then updates itself, opens the
 * reward dialog and tells the rest of the game by events. While enabled it also listens for
 * GetPropAll, which PassScroll sends after a claim-all.
 */
#include "game/meta/pass/PassProp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/meta/common/RewardPicture.h"
#include "game/meta/pass/PassScroll.h"
#include "game/meta/pass/PassSeason.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GoldPassData.h"
#include "game/services/events/EventCenter.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

void PassProp::OnEnable() {
    EventCenter::AddListener(this, EventType::GetPropAll, CallBack::Of(this, &PassProp::GetPropData));
}

void PassProp::OnDisable() {
    EventCenter::RemoveListener(EventType::GetPropAll, CallBack::Of(this, &PassProp::GetPropData));
}

void PassProp::Init(int level, bool claimed, const GoldPassInfo* entry, bool gold) {
    GlodPass = gold;
    id = level;
    isGet = claimed;
    const auto reward = entry ? PassSeason::RewardOf(*entry) : std::nullopt;
    if (reward) {
        RewardPicture::Show(Prop.get(), Count.get(), reward->first, reward->second, PropSize);
    } else if (auto* text = Count.get()) {
        text->setText("");
    }
    if (auto* icon = Prop.get()) {
        icon->gameObject()->SetActive(reward.has_value());
    }
    Refresh();
}

// A gold cell of level 5 at pass level 7 shows only the lock without the pass, only the glow with
// it, and only the tick once claimed. Without a save record no level counts as reached.
void PassProp::Refresh() {
    auto sd = HelperLocator::GetIDataPersister().GetSaveData();
    const bool reached = sd && id <= PassSeason::PassLevel(*sd);
    const bool open = isFree || GlodPass;
    if (engine::GameObject* lock = Lock.get()) {
        lock->SetActive(!open || !reached);
    }
    if (engine::GameObject* glow = Collect.get()) {
        glow->SetActive(open && reached && !isGet);
    }
    if (engine::GameObject* tick = IsGetObj.get()) {
        tick->SetActive(open && isGet);
    }
}

void PassProp::GetProp() {
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    // isFree picks the track; a refused claim leaves the cell as it was.
    const auto reward = PassSeason::ClaimCell(id, !isFree);
    if (!reward) {
        return;
    }
    isGet = true;
    Refresh();
    if (DialogManager* manager = DialogManager::Instance.get()) {
        manager->ShowGetProp(reward->first, reward->second);
    }
    EventCenter::BroadCast(EventType::UpdateCoin);
    EventCenter::BroadCast(EventType::LifeUpdate);
    if (PassScroll* page = PassScroll::Instance.get()) {
        page->CheckGetAllBtn();
    }
    EventCenter::BroadCast(EventType::UpdateCountDown);
}

void PassProp::ShowVIPPASS() {
    // The pass may have been bought since Init, so the cell's flag is brought up to date and the
    // tap claims. GetProp plays the click itself, hence the return before the sound below.
    if (PassSeason::HasGoldPass()) {
        GlodPass = true;
        GetProp();
        return;
    }
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    if (DialogManager* manager = DialogManager::Instance.get()) {
        manager->ShowVIPPASSDialog();
    }
}

void PassProp::GetPropData() {
    auto sd = HelperLocator::GetIDataPersister().GetSaveData();
    if (sd) {
        isGet = PassSeason::Claimed(isFree ? sd->FreeIsget : sd->GoldIsget, id);
    }
    Refresh();
}

}  // namespace game
