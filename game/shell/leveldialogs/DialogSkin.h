#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace game {

// A text look of a skin: colour and outline (what a font material gave the text).
struct SkinFont {
    engine::Color color = engine::Color::white();
    engine::Color outline = engine::Color::clear();
    float outlineWidth = 0.f;
};

// One look of the older level dialogs: the sprites of their panels, titles and badges, the glow, and
// the three text looks.
class DialogSkin : public engine::Component {
public:
    engine::SpritePtr InnerPanelSmallYellow;
    engine::SpritePtr InnerPanelYellowSlice;
    engine::SpritePtr InnerPanelFlatSlice;
    engine::SpritePtr PanelSlice;
    engine::SpritePtr PanelFlatSlice;
    engine::SpritePtr PanelButtonBack;
    engine::SpritePtr PrelevelOptionBack;
    engine::SpritePtr PrelevelTitle;
    engine::SpritePtr TimePanelLong;
    engine::SpritePtr TitleMid;
    engine::SpritePtr Clock;
    engine::SpritePtr Star;
    engine::SpritePtr EgoPanel;
    engine::SpritePtr NumberFilled;
    engine::SpritePtr HighScoreBg;
    engine::SpritePtr HighScoreSeperator;
    engine::SpritePtr FbButtonBg;
    bool GlowEnabled = false;
    engine::SpritePtr Glow;
    engine::Color GlowColor = engine::Color::white();
    SkinFont TitleFont;
    SkinFont SmallTitleFont;
    SkinFont DescriptionFont;
};

}  // namespace game
