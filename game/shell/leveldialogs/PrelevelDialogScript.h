#pragma once

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/services/data/InventoryItemType.h"
#include "game/services/data/LevelData.h"

namespace game {

// The older pre-level dialog: the level, its stars, and three pre-level boosters (TNT, rotor, bucket)
// to select or buy; a warning before a level already won is replayed.
class DialogManager;
class DialogSkinSetter;

class PrelevelDialogScript : public DialogScript {
public:
    static constexpr std::array<InventoryItemType, 3> kBoosters{
        InventoryItemType::Tnt, InventoryItemType::Timer, InventoryItemType::Puzzle};
    static constexpr int kTutorialLevel = 12;

    struct BoosterButton {
        engine::Ref<engine::Button> Button;
        engine::Ref<engine::Image> Back;
        engine::Ref<engine::Text> Count;
        engine::Ref<engine::GameObject> Selected;
        engine::Ref<engine::GameObject> Lock;
    };

    // The boosters chosen for the next level start, as the dialog last left them.
    static inline std::vector<InventoryItemType> SelectedInGameBoosters;

    std::array<BoosterButton, 3> Boosters;
    engine::Ref<engine::Text> LevelText;
    std::array<engine::Ref<engine::GameObject>, 3> Stars;
    engine::Ref<engine::GameObject> StarsPanel;
    engine::Ref<engine::GameObject> WarningPanel;
    engine::Ref<engine::Text> WarningText;
    engine::Ref<engine::GameObject> TutorialPanel;
    engine::SpritePtr GreenImage;
    engine::SpritePtr BlueImage;
    engine::SpritePtr BoosterLockSprite;
    engine::Ref<DialogSkinSetter> SkinSetter;

    LevelData CurrentLevel;
    int _starNo = 0;
    int _levelNo = 0;
    bool _shouldCloseDialog = true;
    bool _tournamentWarningisActive = false;

    void ArrangePopup(const LevelData& currentLevel, int starNo, int levelNo, Action okButtonClickedHandler,
                      Action closeButtonClickHandler, engine::Camera* uiCamera,
                      const std::vector<InventoryItemType>* preSelectedInGameBoosters,
                      bool shouldCloseDialog);
    void BoosterClicked(int slot);
    void PlayButtonClicked();
    void CloseButtonClicked();
    void TournamentWarningCloseButtonClicked();
    void Reset();
    // League levels wear the league skin, the others the default one.
    void ArrangeDialogSkin(DialogManager* dialogManager);
    bool IsSelected(InventoryItemType type) const;

    // The warning's text for a level already won with that many stars; empty for none.
    static std::string WarningFor(int stars);

private:
    void ArrangeBoosters();
    void ShowPanel(const engine::Ref<engine::GameObject>& panel);
    void BuyBooster(InventoryItemType type);

    Action _okHandler;
    Action _closeHandler;
};

}  // namespace game
