#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
class GameObject;
struct RaycastHit2D;
}  // namespace engine

namespace game {

class BoosterGuide;
class CBlock;
class Guide;

// The dotted aiming line: from the launch point to the first wall (through the bricks), the marker
// where the ball would touch it, and ten dots of the bounce. Rebuilt from the effect pool every frame
// of a hold.
class GuideLine : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;
    float ratio = 1.f;
    float gap = 0.1f;
    float radius = 0.07f;

    void Awake() override;

    void Init();
    void Release();
    void UpdateGuideLine(engine::Vector3 ballPosition, engine::Vector3 direction);
    void UpdateGuideLineGoldenAim(engine::Vector3 ballPosition, engine::Vector3 direction);
    void UseGoldenAim() { isGoldenAim = true; }
    bool IsGoldenAim() const { return isGoldenAim; }
    static bool CanShowBoosterGuide(const CBlock* brick, int x, int y);

    const std::vector<engine::Ref<Guide>>& guideList() const { return guides; }
    const std::vector<engine::Ref<BoosterGuide>>& boosterguideList() const { return boosterGuides; }

private:
    Guide* TakeGuide(engine::Vector3 position, bool isBall);
    void SetGuide(const engine::RaycastHit2D& hit, engine::Vector3 ballPosition, engine::Vector3 direction,
                  engine::Vector3& reflected);
    void SetLastGuide(engine::Vector3 markerPosition, engine::Vector3 reflected);
    void SetBoosterGuide();
    void UpdateBoosterGuide(const engine::GameObject* hitObject);
    void MakeBoosterGuide(const CBlock* brick, engine::Vector3 position);

    std::vector<engine::Ref<Guide>> guides;
    std::vector<engine::Ref<BoosterGuide>> boosterGuides;
    bool isGoldenAim = false;
};

}  // namespace game
