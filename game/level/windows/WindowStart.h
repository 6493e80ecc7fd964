#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/services/data/LevelData.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class PreviewBlock;
class StartProp;
struct SaveData;
struct TileData;

// The pre-level window: the level number, a miniature of its bricks, three pre-level booster slots and,
// from level 20, a video for 50 more balls in the first volley. Play hands the chosen boosters to the
// level controller and confirms; close cancels (the caller goes home).
class WindowStart : public DialogScript {
public:
    static constexpr int kFirstSlotLevel = 12;
    static constexpr int kFirstVideoLevel = 20;

    engine::Ref<engine::GameObject> Map;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Transform> PropGroup;
    engine::Ref<engine::GameObject> lockGroup;
    int width = 9;
    int height = 0;
    float widthGap = 2.47f;
    std::vector<engine::Ref<PreviewBlock>> blocks;
    std::vector<engine::Ref<PreviewBlock>> removeBlocks;
    int Level = 0;
    engine::Ref<engine::RectTransform> Content;
    engine::Ref<engine::GameObject> Mask;
    LevelData data;
    std::vector<int> SelectType;
    std::shared_ptr<SaveData> sd;
    engine::Ref<engine::GameObject> PlayBtn;
    engine::Ref<engine::GameObject> AdsBtn;
    int blockMaxLife = 0;
    // Rows of the preview shown in the window's view (the rows the board shows at the start).
    int visibleRows = 8;

    void ArrangePopup(int level, const LevelData& levelData, engine::Camera* uiCamera,
                      const std::vector<int>& selectType);
    void Init(int level, const LevelData& levelData);

    void Play();
    void AddBall();
    void Close();
    void CloseMask();
    void UpdateProp();
    void Guide(bool Pass);
    void HideMask();

    void InitBoardSize(bool isSmallBlock);
    void InitMap(const LevelData& levelData);
    void CreateBlockStart(int index, const TileData& tileData, bool isClear);
    void SetBlockBG(bool resetRange);
    void AddRemoveBlocks(PreviewBlock* block);
    static int GetSpriteIndex(float rate);
    engine::Vector3 GetSize() const;
    void SelecProp();

    // The slot i (0..2), or null when the template lacks it.
    StartProp* Slot(int i) const;
    // The selection of the three slots (1 = selected).
    std::vector<int> Selection() const;
    // An empty slot's sale: records the selection, leaves the window and asks for confirmation.
    void BuyBooster(StartProp& slot);

private:
    void ReturnMustClearBlocks();
    engine::GameObject* TakePreviewBlock();
};

}  // namespace game
