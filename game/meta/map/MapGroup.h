#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "game/services/data/LevelData.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class Maps;
class MapsLevel;

// The level map's scrolling content: eight stacked sections of 25 levels (level 1 at the bottom) and a
// cap above them, the view kept on the current level, the return buttons and the Play button. Built
// once per main-scene load; when it is built it reports the main scene ready.
class MapGroup : public engine::Component {
public:
    static constexpr int kSections = 8;
    static constexpr int kLevelsPerSection = 25;
    static constexpr int kLastLevelIndex = kSections * kLevelsPerSection - 1;
    static constexpr float kMoveSeconds = 0.5f;

    static MapGroup* Instance() { return instance_; }

    std::vector<engine::Ref<Maps>> maps;
    std::string firstMap;
    std::vector<std::string> MapType;
    std::string mask;
    int curLevel = 0;
    int ScreenMapIndex = 0;
    float CurLevelY = 0.f;
    engine::Ref<engine::RectTransform> viewport;
    engine::Ref<engine::GameObject> BackBtn;
    engine::Ref<engine::GameObject> TopBackBtn;
    float BackBtnY = 0.f;
    float TopBackBtnY = 0.f;
    engine::Ref<engine::Image> Avatar;
    engine::Ref<engine::Image> TopAvatar;
    int OldLevel = 0;
    int CurLevel = 0;
    engine::Ref<MapsLevel> curGuide;
    std::optional<LevelData> currentLevelData;
    int LastMapIndex = 0;
    // Where the first section stands above the content's bottom (the ground under level 1).
    float bottomSpace = 0.f;
    // How far above its node the current level's avatar reaches; 0 places a level as laid out on a view
    // of any height.
    float avatarReach = 0.f;

    void Awake() override;
    void Start() override;
    // Follows a change of the view's height (a resized window), so the level brought into view stays in
    // view with its avatar.
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Init();
    void CreateMap();
    engine::Routine CreateMask();
    engine::Routine StartShopDialog();
    // The content y that brings the level's slot into view (levels past the last one: the last slot); on
    // a view too short for the avatar over it (a square window) the slot stands lower, just so far.
    float GetLevelPosition(int level) const;
    void MoveCurLevel();
    void PlayClick();
    void UpdateAvatar();
    // Reads the level's file into data and opens its pre-level window; false, logged, when the file
    // cannot be read or there is no level controller.
    static bool OpenPrelevel(int levelNo, std::optional<LevelData>& data);
    // The player's avatar sprite, or null without the scene's sprite sets.
    static engine::SpritePtr UserAvatarSprite();

private:
    engine::RectTransform* Content() const;
    void MoveContentTo(float y);
    // Draws every section's picture, then the cap, under all the nodes (see the definition).
    void LayBackdrops();
    void PutCapUnderTheNodes(engine::Transform* cap);
    // Starts painting the pictures of the sections above and below the one in view, so a scroll never
    // paints one in its frame; only once a frame of the home screen has been shown.
    void PaintNeighboursAhead();
    // How much lower than laid out a level is brought into a view of that height (0 or less).
    float ShortViewShift(float view) const;

    engine::Ref<engine::RectTransform> backdrops_;
    float viewHeight_ = 0.f;
    // The section in view whose neighbours were last painted ahead.
    int paintedAheadFor_ = -1;
    // Set once the map has been shown for a while.
    bool paintAhead_ = false;

    static inline MapGroup* instance_ = nullptr;
    bool built_ = false;
};

}  // namespace game
