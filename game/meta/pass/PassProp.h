#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

struct GoldPassInfo;

// One reward cell of the pass: the free one of a pass level or its gold one. It shows the reward with its
// amount, a lock until the level is reached (and, for a gold cell, until the pass is bought), a glow while
// it can be claimed and a tick once claimed. A tap claims it; a gold tap without the pass offers it.
class PassProp : public engine::Component {
public:
    static constexpr float PropSize = 110.f;

    bool isFree = true;
    bool isGet = false;
    bool GlodPass = false;
    int id = 0;
    engine::Ref<engine::Image> Prop;
    engine::Ref<engine::Text> Count;
    engine::Ref<engine::GameObject> Collect;
    engine::Ref<engine::GameObject> Lock;
    engine::Ref<engine::GameObject> IsGetObj;

    void OnEnable() override;
    void OnDisable() override;

    // entry null: a broken table entry, shown empty and never claimable.
    void Init(int level, bool claimed, const GoldPassInfo* entry, bool gold);
    void GetProp();
    void ShowVIPPASS();
    // After a claim-all: takes the claimed state from the record.
    void GetPropData();

private:
    void Refresh();
};

}  // namespace game
