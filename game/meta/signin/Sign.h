#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/framework/dialogs/DialogScript.h"

namespace engine {
class Camera;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class SignItem;
struct DailyCheckInData;
struct SaveData;

// The seven-day sign-in: once a calendar day the next day of the cycle is claimed, once or doubled after
// a rewarded video. Missed days do not break the cycle; after the seventh claim a new cycle starts the
// next day. A video's claim is decided when the video ends, against the record as it is then, so a day
// is never paid twice nor skipped, whatever happened while it played.
class Sign : public DialogScript {
public:
    static constexpr int kDays = 7;
    static constexpr float kLastCellWidth = 600.f;
    static constexpr float kLastCellHeight = 234.f;

    std::vector<engine::Ref<SignItem>> ItemList;
    engine::Ref<engine::GameObject> ClickBtn;
    engine::Ref<engine::GameObject> AdsBtn;
    engine::SpritePtr LightBg;
    engine::SpritePtr NomalBg;
    engine::Ref<engine::GameObject> ClickBtnMask;
    engine::Ref<engine::GameObject> AdsBtnMask;
    engine::Ref<engine::GameObject> TomorrowText;
    // Runs when the claim's reward popup closes.
    std::vector<std::function<void()>> Cancel;

    void ArrangePopup(engine::Camera* uiCamera, std::function<void()> cancel);
    void Start() override;

    void Init();
    void Claim();
    void ADSClaim();

    bool VideoPending() const { return _videoPending; }

    // The rule the dialog and the home button share: a claim was made on today's date (device clock).
    static bool ClaimedToday();
    // The cycle day to claim next, 0 to 6 (or 7 once the cycle is done today), read from the record
    // with a bad stored value logged and brought into range; a finished cycle starts over on a new day.
    static int NextDay(SaveData& sd);

private:
    // Pays the next day times over, saves, and shows the first reward; false when nothing was due.
    static bool Pay(int times, const std::vector<std::function<void()>>& afterPopup);
    void CloseAfterClaim();
    // The click, then whether a tap may claim: no video pending, not closing, not claimed today (toast).
    bool TapOpensClaim();

    bool _videoPending = false;
};

}  // namespace game
