#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class DialogManager;
struct SaveData;

// The base of the home page's feature buttons: a red dot, a timer, a light that blinks during the
// unlock tutorial, a refresh on every UpdateCountDown broadcast while enabled, and the click that puts
// the button's column back under its layout. A button keeps at most one once-a-second routine: a new
// refresh replaces the running one instead of adding another.
class LevelButtonBase : public engine::Component {
public:
    engine::Ref<engine::GameObject> RedDot;
    engine::Ref<engine::GameObject> TimeObj;
    engine::Ref<engine::Text> TimeText;
    // Children 1 and 2 take turns while it blinks.
    engine::Ref<engine::GameObject> Light;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Refreshes the dot and the timer.
    virtual void UpdateState() {}
    virtual void OnClick();
    // Whether the button belongs on the home page now.
    virtual bool ShouldShow() const { return true; }
    void LightAnim();
    bool Ticking() const;

protected:
    virtual void FirstStart() {}
    void StartTicker(engine::Routine routine, const char* label);
    void StopTicker();
    void SetDot(bool on);
    void SetTime(bool shown, const std::string& text = {});
    static DialogManager* Dialogs();
    static std::shared_ptr<SaveData> Save();

private:
    void Refresh() { UpdateState(); }
    engine::RoutineId ticker_ = 0;
};

}  // namespace game
