/*
 * Copies the sprites, colours and outlines of a DialogSkin onto the images and texts wired into
 * one dialog. ChangeSkin asks the dialog manager's loader for the skin and passes it to Apply,
 * which fills the slots through the small helpers here. An unwired slot is skipped, so a dialog
 * may wire up just the slots it has.
 */
#include "game/shell/leveldialogs/DialogSkinSetter.h"

#include "engine/core/GameObject.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/leveldialogs/DialogSkin.h"
#include "game/shell/leveldialogs/DialogSkinLoader.h"

namespace game {

namespace {

// A skin that lacks this sprite leaves the image with the one it had.
void Put(const engine::Ref<engine::Image>& slot, const engine::SpritePtr& sprite) {
    if (engine::Image* image = slot.get(); image && sprite) {
        image->setSprite(sprite);
    }
}

void PutAll(const std::vector<engine::Ref<engine::Image>>& slots, const engine::SpritePtr& sprite) {
    for (const auto& slot : slots) {
        Put(slot, sprite);
    }
}

// Unlike Put, this has no test for unset values: a SkinFont left at its defaults turns the texts
// white with a clear outline of width 0.
void Dress(const std::vector<engine::Ref<engine::Text>>& texts, const SkinFont& font) {
    for (const auto& ref : texts) {
        if (engine::Text* text = ref.get()) {
            text->setColor(font.color);
            text->setOutlineColor(font.outline);
            text->setOutlineWidth(font.outlineWidth);
        }
    }
}

}  // namespace

void DialogSkinSetter::ChangeSkin(DialogManager* dialogManager, SkinType skinType) {
    DialogSkin* skin = dialogManager ? dialogManager->SkinLoader().GetDialogSkin(skinType) : nullptr;
    // Without a manager or a matching skin the dialog keeps its present look.
    if (skin) {
        Apply(*skin);
    }
}

void DialogSkinSetter::Apply(const DialogSkin& skin) {
    Put(InnerPanelSmallYellow, skin.InnerPanelSmallYellow);
    Put(InnerPanelSmallYellow2, skin.InnerPanelSmallYellow);
    Put(InnerPanelYellowSlice, skin.InnerPanelYellowSlice);
    Put(InnerPanelFlatSlice, skin.InnerPanelFlatSlice);
    Put(PanelSlice, skin.PanelSlice);
    Put(PanelFlatSlice, skin.PanelFlatSlice);
    Put(PanelButtonBack, skin.PanelButtonBack);
    Put(TimePanelLong, skin.TimePanelLong);
    Put(Clock, skin.Clock);
    Put(EgoPanel, skin.EgoPanel);
    Put(NumberFilled, skin.NumberFilled);
    PutAll(FbButtonBg, skin.FbButtonBg);
    PutAll(PrelevelTitles, skin.PrelevelTitle);
    PutAll(HighScoreBgs, skin.HighScoreBg);
    PutAll(HighScoreSeperators, skin.HighScoreSeperator);
    PutAll(PrelevelOptionBackImages, skin.PrelevelOptionBack);
    PutAll(StarImages, skin.Star);
    PutAll(TitleMidImages, skin.TitleMid);
    Dress(TitleFontTexts, skin.TitleFont);
    Dress(SmallTitleFontTexts, skin.SmallTitleFont);
    Dress(DescriptionFontTexts, skin.DescriptionFont);
    // Colour and visibility follow the skin even when it has no glow sprite; GlowEnabled alone
    // decides whether the object is shown.
    if (engine::Image* glow = GlowImage.get()) {
        glow->setColor(skin.GlowColor);
        if (skin.Glow) {
            glow->setSprite(skin.Glow);
        }
        glow->gameObject()->SetActive(skin.GlowEnabled);
    }
}

}  // namespace game
