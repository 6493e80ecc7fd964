#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "game/services/data/LevelData.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Maps;

// One level node of the map: locked, current (with the avatar and the indicator) or passed with its
// stars. Set up anew each time it is enabled; only the current node watches whether it has left the
// view, to show a return button.
class MapsLevel : public engine::Component {
public:
    static constexpr int kLastLevelIndex = 199;
    static constexpr const char* kIndicator = "LevelIndicatorPrefab";

    int curLevel = 0;
    engine::Ref<Maps> parent;
    engine::Ref<MapsLevel> nextLevel;
    // 0 locked, 1 current, 2 passed.
    std::array<engine::SpritePtr, 3> type;
    std::vector<engine::Ref<engine::GameObject>> starArr;
    std::vector<engine::Ref<engine::GameObject>> grayStarArr;
    engine::Ref<engine::Image> Avatar;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> ParticleParent;
    std::optional<LevelData> currentLevelData;
    bool isScreen = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Init();
    void UpdateBack();
    void UpdateAvatar();
    engine::Routine AvatarAnim(bool show);
    void OnClick();

private:
    engine::Routine InitLater();
    bool IsCurrentNode() const;
    void ShowStars(int won, bool slots);
    void SetLook(int index);
    void PlayAvatar(std::string_view clip);
};

}  // namespace game
