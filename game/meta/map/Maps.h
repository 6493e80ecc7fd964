#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace game {

class MapsLevel;

// One section of the level map: 25 node slots (its children, in level order) and the nodes it holds
// now. Only the section on screen and its neighbours hold nodes; the others give theirs back to the
// pool.
class Maps : public engine::Component {
public:
    static constexpr int kLevels = 25;

    int MapIndex = 0;
    std::vector<engine::Ref<MapsLevel>> LevelList;
    bool isInit = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void Init();
    void CheckMapIndexSetInit();
    void InitLevelMap();
    engine::Routine LevelSetNext();

private:
    engine::Routine InitLater();
    void Release();
};

}  // namespace game
