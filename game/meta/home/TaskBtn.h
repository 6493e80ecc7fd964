#pragma once

#include "game/meta/home/LevelButtonBase.h"

namespace game {

// The daily tasks' button: its dot while a daily task or an achievement step is complete and unclaimed.
class TaskBtn : public LevelButtonBase {
public:
    void CheckState();
    bool ShouldShow() const override;
    void UpdateState() override;
    void OnClick() override;

protected:
    void FirstStart() override;
};

}  // namespace game
