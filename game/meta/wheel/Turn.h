#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/framework/utils/RandomGenerator.h"
#include "game/meta/wheel/PrizeType.h"
#include "game/services/data/InventoryItemType.h"
#include "game/services/time/DailyRollover.h"

namespace engine {
class Camera;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class TurnGroup;
struct SaveData;
struct WheelPrizeData;

// The prize wheel: eight slots, each won at most once a day, eight spins a day paid with 200 coins, one
// of the VIP's two daily spins or a rewarded video (then the video button rests 600 s). A spin is
// decided and paid when it starts: the slot is drawn by weight over every open slot, the coins or the
// VIP spin are taken, the slot is marked won and the prize granted and saved together, so a quit during
// the spin keeps it. The wheel then turns at 2000 degrees per second, slows by 500 per second to 300,
// and stops 22 to 32 degrees into the drawn slot's sector; the popup shows the prize at the stop.
class Turn : public DialogScript {
public:
    static constexpr int kSlots = DailyRollover::kWheelSlots;
    static constexpr int kSpinsPerDay = DailyRollover::kSpinsPerDay;
    static constexpr int kSpinPrice = 200;
    static constexpr float kStartSpeed = 2000.f;
    static constexpr float kSlowDown = 500.f;
    static constexpr float kSearchSpeed = 300.f;
    // The speed never falls below this inside the drawn sector, so the wheel always reaches its stop.
    static constexpr float kCrawlSpeed = 100.f;
    static constexpr float kStopFrom = 22.f;
    static constexpr float kStopTo = 32.f;
    static constexpr float kLightAtRest = 0.6f;
    static constexpr float kLightSpinning = 0.3f;
    static constexpr const char* kTurnDayKey = DailyRollover::kTurnDayKey;
    static constexpr const char* kTurnDateKey = DailyRollover::kTurnDateKey;
    static std::string TurnKey(int slot) { return DailyRollover::TurnKey(slot); }

    engine::Ref<engine::GameObject> RotateObj;
    std::vector<engine::Ref<TurnGroup>> Slots;
    float RotateSpeed = 0.f;
    bool OnPlay = false;
    std::vector<PrizeType> Remain;
    int random = 0;
    float Max = 0.f;
    float Min = 0.f;
    float range = 22.f;
    float AngleZ = 0.f;
    std::vector<engine::Ref<engine::GameObject>> Light;
    float LightSpeed = kLightAtRest;
    engine::Ref<engine::Text> Diamond;
    engine::Ref<engine::Text> AdsText;
    engine::Ref<engine::Text> VIPBtnTime;
    engine::Ref<engine::GameObject> VIPMask;
    engine::Ref<engine::GameObject> AdsMAsk;
    // The coin pile shown when the sprite registry has none.
    engine::SpritePtr CoinPile;
    // The drawn icon of an item kind when the sprite registry has none.
    engine::SpritePtr (*FallbackIcon)(InventoryItemType) = nullptr;
    bool isVIP = false;
    RandomGenerator Rng;

    void ArrangePopup(engine::Camera* uiCamera);
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init();
    void UpdateCoin();
    void MaskState();
    void CheckMask();

    void DiamondBtn();
    void VIPBtn();
    void ADSButton();
    void Close();

    // Spins left today; the slot being won while the wheel turns (-1 at rest).
    static int SpinsLeft();
    int Spinning() const { return OnPlay ? spinSlot_ : -1; }
    // The index into remain of the slot that r in [0, total weight of the open slots) lands on; 0 when
    // every open slot weighs nothing. Slots without a table entry weigh nothing.
    static int RandomProp(const std::vector<PrizeType>& remain, const WheelPrizeData* table, int r);
    static int TotalWeight(const std::vector<PrizeType>& remain, const WheelPrizeData* table);
    // -180 <= angle < 180.
    static float Normalise(float degrees);

private:
    // pay takes the spin's price once the slot is drawn, just before the prize is granted and saved.
    bool StartButton(const std::function<void()>& pay);
    void SwitchType();
    void StopAt(float z);
    void RefreshDay();
    // Runs the day rollover; when the day turned, the open wheel shows the new day. True when it did.
    bool CatchUpDay();
    void LightAnim();
    void AdsCountDown();
    static bool AdsResting();
    bool SlotValid(int slot) const;
    static bool SlotValid(const WheelPrizeData* table, int slot);
    // The slots still open today, after the daily reset when the day is new.
    static std::vector<PrizeType> OpenSlots(const WheelPrizeData* table);
    // Draws among remain, takes the price, marks the slot won, counts the spin and grants the prize;
    // the slot, or -1 when no spin is possible. index receives the drawn position in remain.
    static int RecordSpin(const std::vector<PrizeType>& remain, const WheelPrizeData* table,
                          RandomGenerator& rng, const std::function<void()>& pay, int* index);
    static void SpinWithoutWheel(const std::function<void()>& pay);
    void Toast(const std::string& key);
    std::shared_ptr<SaveData> Record();

    engine::Camera* uiCamera_ = nullptr;
    std::shared_ptr<WheelPrizeData> daily_;
    int spinSlot_ = -1;
    bool adsCounting_ = false;
    bool videoPending_ = false;
};

}  // namespace game
