#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class PassProGress;
class Prop;

// The gold pass page: the ladder of pass levels, each row a free and a gold reward, the line that runs
// down the middle to the level reached with a badge per level, the bar of the level and its experience,
// the claim-all button and the extra level below the last row. It builds itself when created, animates
// the line from the level shown at the last opening, and destroys itself on close. A level index below
// the season's start and a stored level past the last row are both brought into the ladder.
class PassScroll : public engine::Component {
public:
    static inline engine::Ref<PassScroll> Instance;

    static constexpr const char* kRowTemplate = "PassRow";
    static constexpr const char* kBadgeTemplate = "PassLevel";
    static constexpr float kLineTime = 1.f;

    float RowHeight = 150.f;
    float HeaderHeight = 40.f;
    engine::SpritePtr MaxLevelSp;
    engine::SpritePtr LevelBg;
    engine::Ref<engine::Transform> LevelParent;
    engine::Ref<engine::RectTransform> PropContent;
    engine::Ref<engine::RectTransform> Viewport;
    engine::Ref<engine::RectTransform> LineContent;
    engine::Ref<engine::RectTransform> LineSp;
    engine::Ref<engine::GameObject> MaxLevel;
    engine::Ref<engine::GameObject> MaxLock;
    engine::Ref<engine::Text> MaxLevelText;
    engine::Ref<PassProGress> Progress;
    engine::Ref<engine::Image> GetAllBtn;
    engine::Ref<engine::GameObject> GetAllGlow;
    engine::Ref<engine::GameObject> BtnMask;
    engine::Ref<engine::GameObject> BtnLight;
    engine::Ref<engine::Text> BuyPassText;
    engine::Ref<engine::GameObject> NoTouch;
    engine::Ref<engine::GameObject> HelpObj;

    int CurLevel = 0;
    int OldLevel = 0;
    float LineHeight = 0.f;
    int CutCount = 0;
    bool GoldPass = false;
    bool HasGet = false;
    std::vector<engine::Ref<Prop>> PropList;
    std::vector<engine::Ref<engine::Image>> LevelImage;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void Init();
    void InitLevel();
    void Animatoin();
    void GoldUpdate();
    void UpdateVIP();
    void CheckGetAllBtn();

    void GetAll();
    void GetMaxLevelProp();
    void HelpClick();
    void HideHelp();
    void ShowVIPPASS();
    void AudioClose();
    void Close();

    int Rows() const { return static_cast<int>(PropList.size()); }
    // The line's length from the top of the ladder to the middle of row k.
    float LineTo(int k) const;

private:
    void ScrollTo(int row);
    void RefreshExtra();
};

}  // namespace game
