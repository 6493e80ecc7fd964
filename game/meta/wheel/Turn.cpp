/*
 * Runs a prize wheel whose result is settled before it turns. A button checks its own price and
 * hands StartButton a function that takes it; RecordSpin draws the slot, pays, marks and grants,
 * and Update then only steers the wheel to the arc SwitchType set. StopAt returns the wheel to
 * rest and shows the prize. OnPlay blocks new spins and closing meanwhile, and the slot
 * preferences and spin count are read after the day rollover has run.
 */
#include "game/meta/wheel/Turn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/sdk/VellAdPosition.h"
#include "game/level/ui/LevelManager.h"
#include "game/level/ui/RewardedVideo.h"
#include "game/meta/common/DialogCanvasFit.h"
#include "game/meta/wheel/TurnGroup.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/WheelPrizeData.h"
#include "game/services/events/EventCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/inventory/RewardGrantHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/time/CountDown.h"
#include "game/services/time/DailyRollover.h"
#include "game/services/time/TimeHelper.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

IDataPersister& Persister() {
    return HelperLocator::GetIDataPersister();
}

}  // namespace

// The camera is set only when there is one, but the fit is attached to the canvas either way. The
// cast relies on the canvas's transform being a RectTransform.
void Turn::ArrangePopup(engine::Camera* uiCamera) {
    uiCamera_ = uiCamera;
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
    if (auto* canvas = DialogCanvas.get()) {
        DialogCanvasFit::Attach(static_cast<engine::RectTransform*>(canvas->transform()), uiCamera);
    }
}

// LightAnim schedules itself again after each blink, so it is started here once; a second start
// would run two chains and blink the lamps out of step.
void Turn::Start() {
    DialogScript::Start();
    UpdateCoin();
    LightAnim();
    Init();
    RotateSpeed = 0.f;
}

void Turn::OnEnable() {
    EventCenter::AddListener(this, EventType::UpdateCoin, CallBack::Of(this, &Turn::UpdateCoin));
}

// Removes the pair that OnEnable added, so a disabled wheel gets no more coin updates.
void Turn::OnDisable() {
    EventCenter::RemoveListener(EventType::UpdateCoin, CallBack::Of(this, &Turn::UpdateCoin));
}

// Logs and returns null when there is no record, so callers must check before touching the VIP
// spin count.
std::shared_ptr<SaveData> Turn::Record() {
    auto record = Persister().GetSaveData();
    if (!record) {
        LogManager::Error(LogTags::DIALOG, "Turn > No save record");
    }
    return record;
}

bool Turn::SlotValid(int slot) const {
    return SlotValid(daily_.get(), slot);
}

// The id must equal the index, since slot numbers are used directly to index the table. A weight
// of 0 is allowed: such a slot shows its prize but is not drawn while another open slot has
// weight. The type is checked here so that the later casts to InventoryItemType hold a known kind.
bool Turn::SlotValid(const WheelPrizeData* table, int slot) {
    if (!table || slot < 0 || static_cast<std::size_t>(slot) >= table->wheel_prize_data.size()) {
        return false;
    }
    const WheelPrizeInfo& info = table->wheel_prize_data[static_cast<std::size_t>(slot)];
    return info.id == slot && info.weight >= 0 && info.amount > 0 && InventoryItemTypeFromId(info.type) &&
           info.type != static_cast<int>(InventoryItemType::None);
}

// Loads the table first, because SlotValid reads daily_. RefreshDay then runs the rollover before
// MaskState reads the slot preferences, so yesterday's wins do not mask today's slots.
void Turn::Init() {
    daily_ = Persister().GetWheelPrizeData();
    Remain.clear();
    GameImageResource* images = nullptr;
    if (LevelManager* level = LevelManager::Instance()) {
        images = level->CurrentGameImageResource.get();
    }
    for (const engine::Ref<TurnGroup>& ref : Slots) {
        TurnGroup* slot = ref.get();
        if (!slot) {
            continue;
        }
        if (!SlotValid(slot->id)) {
            LogManager::Error(LogTags::DIALOG,
                              "Turn > The wheel table has no usable entry for slot {0}; it stays shut",
                              slot->id);
            continue;
        }
        const WheelPrizeInfo& info = daily_->wheel_prize_data[static_cast<std::size_t>(slot->id)];
        const auto type = static_cast<InventoryItemType>(info.type);
        engine::SpritePtr sprite;
        if (images) {
            sprite = type == InventoryItemType::Coin ? images->GetDiamondSprite(info.amount)
                                                     : images->GetInventorySpriteByType(type);
        }
        // With no level manager or no registered sprite, coins fall back to the pile and other
        // items to FallbackIcon; if that is unset too, the slot gets a null sprite.
        if (!sprite) {
            sprite = type == InventoryItemType::Coin ? CoinPile : FallbackIcon ? FallbackIcon(type) : nullptr;
        }
        slot->Init(type, info.amount, sprite);
    }
    RefreshDay();
    UpdateCoin();
    MaskState();
    CheckMask();
    AdsCountDown();
}

void Turn::RefreshDay() {
    Remain = OpenSlots(daily_.get());
}

// The rollover comes before the preferences are read. A slot is open while its key is absent or
// -1; RecordSpin writes 1 on a win. Since unusable entries are left out, the result can index the
// table without another check, and a null table gives an empty list.
std::vector<PrizeType> Turn::OpenSlots(const WheelPrizeData* table) {
    DailyRollover::Run();
    std::vector<PrizeType> open;
    for (int i = 0; i < kSlots; ++i) {
        if (StoredPrefs::GetInt(TurnKey(i), -1) == -1 && SlotValid(table, i)) {
            open.push_back(static_cast<PrizeType>(i));
        }
    }
    return open;
}

bool Turn::CatchUpDay() {
    if (!DailyRollover::Run()) {
        return false;
    }
    // The day turned with the wheel open: today's spins and slots.
    RefreshDay();
    UpdateCoin();
    MaskState();
    CheckMask();
    return true;
}

// The clamp keeps a stored count outside 0 to kSpinsPerDay from granting extra spins or going
// negative.
int Turn::SpinsLeft() {
    DailyRollover::Run();
    return std::clamp(HelperLocator::GetIDataPersister().GetTurnCount(), 0, kSpinsPerDay);
}

// Besides the coin label this refreshes isVIP from the clock, so VIPBtn calls it before deciding
// whether the player may use a VIP spin.
void Turn::UpdateCoin() {
    if (auto* label = Diamond.get()) {
        label->setText(
            std::to_string(HelperLocator::InventoryHelper().GetInventoryItemCount(InventoryItemType::Coin)));
    }
    isVIP = CountDown::Instance()->TimeRemaining(Persister().GetVIP()) > 0;
    if (auto* label = VIPBtnTime.get()) {
        auto record = Persister().GetSaveData();
        const int left = record ? std::max(record->TodayTurnCount, 0) : 0;
        label->setText(isVIP ? "VIP(" + std::to_string(left) + "/" +
                                   std::to_string(GameConstants::TurnVipCount) + ")"
                             : std::string("VIP"));
    }
}

// Also clears the selection frame on the slots, which is why StopAt calls it before lighting the
// winner's frame.
void Turn::MaskState() {
    for (const engine::Ref<TurnGroup>& ref : Slots) {
        TurnGroup* slot = ref.get();
        if (!slot) {
            continue;
        }
        // The slot being won keeps its face until the wheel stops on it.
        const bool won = StoredPrefs::GetInt(TurnKey(slot->id), -1) != -1 && slot->id != Spinning();
        if (auto* mask = slot->Mask.get()) {
            mask->SetActive(won || !SlotValid(slot->id));
        }
        if (auto* select = slot->Select.get()) {
            select->SetActive(false);
        }
    }
}

bool Turn::AdsResting() {
    return CountDown::Instance()->TimeRemaining(HelperLocator::GetIDataPersister().GetTurnAdsTurn()) > 0;
}

// The shared conditions, a turning wheel or no spins left, cover both buttons; each mask then adds
// its own: no VIP spins or no save record, or a resting video button.
void Turn::CheckMask() {
    auto record = Persister().GetSaveData();
    const bool blocked = OnPlay || SpinsLeft() <= 0;
    if (auto* mask = VIPMask.get()) {
        mask->SetActive(blocked || !record || record->TodayTurnCount <= 0);
    }
    if (auto* mask = AdsMAsk.get()) {
        mask->SetActive(blocked || AdsResting());
    }
}

void Turn::Toast(const std::string& key) {
    RewardedVideo::ToastInFullScreen(key);
}

void Turn::DiamondBtn() {
    if (OnPlay) {
        return;
    }
    // Comes before the spin count and the draw, so a day that turned under the open wheel has
    // refreshed Remain and the masks first.
    CatchUpDay();
    if (SpinsLeft() <= 0) {
        Toast("Come back tomorrow");
        return;
    }
    InventoryHelper& inventory = HelperLocator::InventoryHelper();
    if (inventory.GetInventoryItemCount(InventoryItemType::Coin) >= kSpinPrice) {
        // The coins are taken inside StartButton, so a spin that cannot begin costs nothing. The
        // function is run before StartButton returns, which is why capturing inventory by
        // reference works.
        if (StartButton([&inventory] {
                inventory.RemoveInventoryItem(InventoryItemType::Coin, kSpinPrice, "Turn");
            })) {
            EventCenter::BroadCast(EventType::UpdateCoin);
        }
        return;
    }
    if (AlreadyCloseAndExecute()) {
        return;
    }
    // Too few coins: the wheel closes and the message dialog gets a callback to open it again. The
    // callback captures nothing and looks up the manager anew, because this wheel is closing.
    CancelClicked();
    if (DialogManager* manager = DialogManager::Instance.get()) {
        manager->ShowNoConnectionDialog(
            [] {
                if (DialogManager* m = DialogManager::Instance.get()) {
                    m->ShowTurnDialog();
                }
            },
            RewardedVideo::Text("NotEnoughDiamonds"));
    }
}

void Turn::VIPBtn() {
    if (OnPlay) {
        return;
    }
    CatchUpDay();
    if (SpinsLeft() <= 0) {
        Toast("Come back tomorrow");
        return;
    }
    // The VIP may have run out since the last refresh, so isVIP is worked out again here.
    UpdateCoin();
    if (!isVIP) {
        if (AlreadyCloseAndExecute()) {
            return;
        }
        AudioManager::Play(AudioTag::UiClick);
        CancelClicked();
        if (DialogManager* manager = DialogManager::Instance.get()) {
            manager->ShowVIPDialog([] {
                if (DialogManager* m = DialogManager::Instance.get()) {
                    m->ShowTurnDialog();
                }
            });
        }
        return;
    }
    auto record = Record();
    if (!record || record->TodayTurnCount <= 0) {
        return;
    }
    AudioManager::Play(AudioTag::UiClick);
    // The record is captured by shared pointer and checked above to have a spin left, so the count
    // cannot drop below 0. It is lowered and saved only once a slot has been drawn.
    const bool started = StartButton([record] {
        --record->TodayTurnCount;
        HelperLocator::GetIDataPersister().SetSaveData(record, true);
    });
    if (started) {
        UpdateCoin();
        EventCenter::BroadCast(EventType::UpdateCountDown);
    }
}

void Turn::ADSButton() {
    if (OnPlay || videoPending_) {
        return;
    }
    CatchUpDay();
    if (SpinsLeft() <= 0) {
        Toast("Come back tomorrow");
        return;
    }
    if (AdsResting()) {
        return;
    }
    AudioManager::Play(AudioTag::UiClick);
    // The wheel may be destroyed while the video plays, so the callback holds a Ref and tests it
    // instead of capturing this.
    engine::Ref<Turn> self = this;
    // Set before Show, so a callback that runs within that call clears the flag and it is not set
    // again afterwards.
    videoPending_ = true;
    const bool shown = RewardedVideo::Show(VellAdPosition::POSITION_LUCKY_WHEEL, [self](bool watched) {
        Turn* wheel = self.get();
        if (wheel) {
            wheel->videoPending_ = false;
            // A wheel on its way out cannot show a spin any more.
            if (wheel->AlreadyCloseAndExecute()) {
                wheel = nullptr;
            }
        }
        if (!watched) {
            RewardedVideo::ToastInFullScreen(RewardedVideo::kNotWatched);
            return;
        }
        // The rule again: the day may have run out of spins, or another spin begun, meanwhile.
        if (SpinsLeft() <= 0 || AdsResting() || (wheel && wheel->OnPlay)) {
            return;
        }
        // Starting the button's rest is the price of a video spin. Passed as pay, it runs only
        // when RecordSpin really draws a slot, so a refused spin leaves the button ready.
        const auto rest = [] {
            HelperLocator::GetIDataPersister().SetTurnAdsTurn(
                TimeHelper::GetServerTimeUTC().AddSeconds(static_cast<double>(GameConstants::TurnAdsTime)),
                true);
        };
        if (!wheel) {
            // The wheel closed while the video played: the watched video still spins, shown in the popup.
            SpinWithoutWheel(rest);
            return;
        }
        wheel->StartButton(rest);
        wheel->AdsCountDown();
        EventCenter::BroadCast(EventType::UpdateCountDown);
    });
    if (!shown) {
        videoPending_ = false;
        Toast(std::string(RewardedVideo::kNoAds));
    }
}

// Ignored while the wheel turns, so the player cannot close it before StopAt shows the prize.
void Turn::Close() {
    if (!OnPlay) {
        CancelClicked();
    }
}

// Weights count as in RandomProp, negative ones as 0, so a draw below the total lands on a slot.
// The sum is kept in 64 bits and capped at 1 << 30 to fit an int.
int Turn::TotalWeight(const std::vector<PrizeType>& remain, const WheelPrizeData* table) {
    long long total = 0;
    for (PrizeType slot : remain) {
        const auto i = static_cast<std::size_t>(slot);
        if (table && i < table->wheel_prize_data.size()) {
            total += std::max(table->wheel_prize_data[i].weight, 0);
        }
    }
    return static_cast<int>(std::min<long long>(total, 1 << 30));
}

// Walks the slots, taking each weight off r until r falls inside one. With weights 10, 30 and 60
// and r = 25, the first leaves 15, which is below 30, so the result is 1. That is a position in
// remain, not a slot number.
int Turn::RandomProp(const std::vector<PrizeType>& remain, const WheelPrizeData* table, int r) {
    for (std::size_t i = 0; i < remain.size(); ++i) {
        const auto slot = static_cast<std::size_t>(remain[i]);
        const int weight = table && slot < table->wheel_prize_data.size()
                               ? std::max(table->wheel_prize_data[slot].weight, 0)
                               : 0;
        // r counts from 0, so slot i takes the r in [sum before it, sum before it + weight).
        if (r < weight) {
            return static_cast<int>(i);
        }
        r -= weight;
    }
    return 0;
}

// Shifts by 180, wraps and shifts back; fmod keeps the sign, hence the correction below zero. So
// 190 gives -170, -190 gives 170, and 180 itself becomes -180.
float Turn::Normalise(float degrees) {
    float z = std::fmod(degrees + 180.f, 360.f);
    if (z < 0.f) {
        z += 360.f;
    }
    return z - 180.f;
}

// Turns the drawn position into a 45 degree sector, counting down from 180: slot 0 spans 135 to
// 180, slot 7 spans -180 to -135. Needs random fresh from RecordSpin and Remain unchanged since
// that draw, or the wheel would stop on a slot other than the one granted.
void Turn::SwitchType() {
    const int k = static_cast<int>(Remain[static_cast<std::size_t>(random)]);
    Max = 180.f - 45.f * static_cast<float>(k);
    Min = 135.f - 45.f * static_cast<float>(k);
    spinSlot_ = k;
}

// Expects remain to come from OpenSlots for the same table, as its slots index the table
// unchecked. The refusals come before pay, so -1 means nothing was taken, marked or granted.
int Turn::RecordSpin(const std::vector<PrizeType>& remain, const WheelPrizeData* table, RandomGenerator& rng,
                     const std::function<void()>& pay, int* index) {
    if (SpinsLeft() <= 0 || remain.empty() || !table) {
        return -1;
    }
    const int total = TotalWeight(remain, table);
    // When the open slots all weigh nothing there is no range to draw from, and r = 0 makes
    // RandomProp return the first of them.
    const int i = RandomProp(remain, table, total > 0 ? rng.Next(total) : 0);
    const int k = static_cast<int>(remain[static_cast<std::size_t>(i)]);
    const WheelPrizeInfo& info = table->wheel_prize_data[static_cast<std::size_t>(k)];
    // Paid, won and granted at once: one save holds the spin's price and its prize.
    if (pay) {
        pay();
    }
    StoredPrefs::SetInt(TurnKey(k), 1);
    StoredPrefs::Save();
    Persister().SetTurnCount(SpinsLeft() - 1, true);
    RewardGrantHelper::Grant(static_cast<InventoryItemType>(info.type), info.amount, "Turn");
    LogManager::Debug(LogTags::DIALOG, "Turn > Spin for slot {0}: {1} x{2}", k, info.type, info.amount);
    if (index) {
        *index = i;
    }
    return k;
}

bool Turn::StartButton(const std::function<void()>& pay) {
    if (OnPlay) {
        return false;
    }
    if (RecordSpin(Remain, daily_.get(), Rng, pay, &random) < 0) {
        return false;
    }
    SwitchType();
    // OnPlay and spinSlot_ must both be set before MaskState: through Spinning they keep the drawn
    // slot unmasked, which would otherwise give away the result at once.
    OnPlay = true;
    RotateSpeed = kStartSpeed;
    LightSpeed = kLightSpinning;
    MaskState();
    CheckMask();
    return true;
}

// Uses its own table and generator because the wheel's are gone. With no table or no open slot
// RecordSpin returns -1 and nothing is shown; otherwise the popup opens at once, with no spin to
// wait for.
void Turn::SpinWithoutWheel(const std::function<void()>& pay) {
    auto table = Persister().GetWheelPrizeData();
    RandomGenerator rng;
    const int k = RecordSpin(OpenSlots(table.get()), table.get(), rng, pay, nullptr);
    if (k < 0) {
        return;
    }
    const WheelPrizeInfo& info = table->wheel_prize_data[static_cast<std::size_t>(k)];
    EventCenter::BroadCast(EventType::UpdateCoin);
    EventCenter::BroadCast(EventType::UpdateCountDown);
    if (DialogManager* manager = DialogManager::Instance.get()) {
        manager->ShowGetProp(static_cast<InventoryItemType>(info.type), info.amount);
    }
}

void Turn::Update() {
    if (!OnPlay) {
        return;
    }
    engine::GameObject* wheel = RotateObj.get();
    if (!wheel) {
        // With no object to turn, the spin ends at once; otherwise OnPlay would stay set, and both
        // the buttons and Close would stay blocked.
        StopAt(0.f);
        return;
    }
    engine::Transform* t = wheel->transform();
    const float dt = engine::Engine::Get().time().deltaTime();
    RotateSpeed -= kSlowDown * dt;
    // Slowing from 2000 by 500 per second takes 3.4 seconds to get here, and the stop is looked
    // for only from then on. Inside the drawn sector the wheel goes on slowing, down to the crawl
    // speed; outside it the speed is put back to 300 until the sector comes round.
    if (RotateSpeed <= kSearchSpeed) {
        const float z = Normalise(t->localEulerAngles().z);
        if (Min <= z && z < Max) {
            range = kStopFrom;
            RotateSpeed = std::max(RotateSpeed, kCrawlSpeed);
        } else {
            RotateSpeed = kSearchSpeed;
        }
        // The stop looks at the whole arc this frame sweeps, so no frame rate steps over its window.
        float d = std::fmod(z - Min, 360.f);
        if (d < 0.f) {
            d += 360.f;
        }
        if (d > kStopFrom && d < kStopTo) {
            StopAt(z);
            return;
        }
        // Past the window, the next one lies a full turn ahead. At d = 20 a step of 5 reaches 25
        // and stops there; a step of 15 reaches 35, beyond the window, so the stop is set to its
        // middle, 27. At d = 355 a step of 30 reaches 385, past 382, and also stops at 25.
        const float window = d <= kStopFrom ? kStopFrom : kStopFrom + 360.f;
        const float reach = d + RotateSpeed * dt;
        if (reach > window) {
            const float into = reach - (window - kStopFrom);
            const float stop = into < kStopTo ? into : (kStopFrom + kStopTo) / 2.f;
            StopAt(Normalise(Min + stop));
            return;
        }
    }
    engine::Vector3 e = t->localEulerAngles();
    e.z = Normalise(e.z + RotateSpeed * dt);
    t->setLocalEulerAngles(e);
}

void Turn::StopAt(float z) {
    if (engine::GameObject* wheel = RotateObj.get()) {
        engine::Vector3 e = wheel->transform()->localEulerAngles();
        e.z = z;
        wheel->transform()->setLocalEulerAngles(e);
    }
    // Kept before spinSlot_ is reset, as the selection and the popup below still need the slot.
    const int k = spinSlot_;
    RotateSpeed = 0.f;
    LightSpeed = kLightAtRest;
    // Cleared before the masks are refreshed, so the slot just won is now masked like other won
    // slots and the buttons open again if spins remain.
    OnPlay = false;
    spinSlot_ = -1;
    AngleZ = z;
    Remain.clear();
    RefreshDay();
    MaskState();
    CheckMask();
    for (const engine::Ref<TurnGroup>& ref : Slots) {
        if (TurnGroup* slot = ref.get(); slot && slot->id == k) {
            if (auto* select = slot->Select.get()) {
                select->SetActive(true);
            }
        }
    }
    UpdateCoin();
    EventCenter::BroadCast(EventType::UpdateCoin);
    // The prize was already granted by RecordSpin when the spin started; this only looks up what
    // to show.
    if (SlotValid(k)) {
        const WheelPrizeInfo& info = daily_->wheel_prize_data[static_cast<std::size_t>(k)];
        if (DialogManager* manager = DialogManager::Instance.get()) {
            manager->ShowGetProp(static_cast<InventoryItemType>(info.type), info.amount);
        }
    }
}

void Turn::LightAnim() {
    for (const engine::Ref<engine::GameObject>& lamp : Light) {
        if (engine::GameObject* o = lamp.get()) {
            o->SetActive(!o->activeSelf());
        }
    }
    // LightSpeed is read anew at every step, so a spin's faster blinking begins after the call
    // already waiting. The Ref ends the chain when the wheel is gone.
    engine::Ref<Turn> self = this;
    engine::Tweens::DelayedCall(this, LightSpeed, [self] {
        if (Turn* wheel = self.get()) {
            wheel->LightAnim();
        }
    });
}

// Called by Init, after a video spin and by its own timer. The label is updated on every call, but
// adsCounting_ lets only one timer wait at a time, so repeated calls do not stack up. When the
// rest is over, CheckMask uncovers the button and the chain ends.
void Turn::AdsCountDown() {
    auto* label = AdsText.get();
    if (!AdsResting()) {
        adsCounting_ = false;
        if (label) {
            label->setText(TranslationHelper::Instance().GetTextValue("strSpin"));
        }
        CheckMask();
        return;
    }
    if (label) {
        label->setText(CountDown::Instance()->GetMinAndSecond(Persister().GetTurnAdsTurn()));
    }
    if (adsCounting_) {
        return;
    }
    adsCounting_ = true;
    engine::Ref<Turn> self = this;
    engine::Tweens::DelayedCall(this, 1.f, [self] {
        if (Turn* wheel = self.get()) {
            // Cleared first, or the call below would take this finished timer for a waiting one
            // and stop counting.
            wheel->adsCounting_ = false;
            wheel->AdsCountDown();
        }
    });
}

}  // namespace game
