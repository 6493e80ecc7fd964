#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace game {

// A stack of free rows of one template: the row freed last is taken first.
class GameObjectPool : public engine::Component {
public:
    static constexpr engine::Vector3 WarmPosition{100.f, 100.f, 0.f};

    std::string RowTemplate;

    // A free row switched on (onCreated is not called), or a new row made at WarmPosition.
    engine::GameObject* GetPooledObject(const std::function<void(engine::GameObject*)>& onCreated = {});
    void Recycle(engine::GameObject* row, bool deActivate);
    std::size_t FreeCount() const { return _free.size(); }

private:
    std::vector<engine::Ref<engine::GameObject>> _free;
};

}  // namespace game
