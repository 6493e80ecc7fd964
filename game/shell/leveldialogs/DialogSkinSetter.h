/*
 * Holds references to the images and texts of one dialog, grouped by the skin field that dresses
 * them. Single references serve one-off images, and vectors serve groups that share a sprite or a
 * font. ChangeSkin finds a skin by type, and Apply writes it to the slots.
 */
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/leveldialogs/SkinType.h"

namespace game {

// Forward declarations are enough, as both types appear below just as a pointer or a reference.
class DialogManager;
class DialogSkin;

// The image and text slots of an older level dialog that a skin dresses.
class DialogSkinSetter : public engine::Component {
public:
    engine::Ref<engine::Image> InnerPanelSmallYellow;
    // Takes the same sprite as InnerPanelSmallYellow; the skin has no second field for it.
    engine::Ref<engine::Image> InnerPanelSmallYellow2;
    engine::Ref<engine::Image> InnerPanelYellowSlice;
    engine::Ref<engine::Image> InnerPanelFlatSlice;
    engine::Ref<engine::Image> PanelSlice;
    engine::Ref<engine::Image> PanelFlatSlice;
    engine::Ref<engine::Image> PanelButtonBack;
    engine::Ref<engine::Image> TimePanelLong;
    engine::Ref<engine::Image> Clock;
    engine::Ref<engine::Image> EgoPanel;
    engine::Ref<engine::Image> NumberFilled;
    // Takes its colour and active state from the skin as well as its sprite.
    engine::Ref<engine::Image> GlowImage;
    std::vector<engine::Ref<engine::Image>> FbButtonBg;
    std::vector<engine::Ref<engine::Image>> PrelevelTitles;
    std::vector<engine::Ref<engine::Image>> HighScoreBgs;
    std::vector<engine::Ref<engine::Image>> HighScoreSeperators;
    std::vector<engine::Ref<engine::Image>> PrelevelOptionBackImages;
    std::vector<engine::Ref<engine::Image>> StarImages;
    std::vector<engine::Ref<engine::Image>> TitleMidImages;
    std::vector<engine::Ref<engine::Text>> TitleFontTexts;
    std::vector<engine::Ref<engine::Text>> SmallTitleFontTexts;
    std::vector<engine::Ref<engine::Text>> DescriptionFontTexts;

    void ChangeSkin(DialogManager* dialogManager, SkinType skinType);
    void Apply(const DialogSkin& skin);
};

}  // namespace game
