/*
 * Builds the object trees of the reward popups in code and leaves their behaviour to the
 * components it adds. Each popup builder makes a root under the given parent, adds the popup's
 * component, then creates pictures, labels and position marks and stores them in that component's
 * fields. Register ties the builders to template names and has to run before a popup is asked for
 * by name. Sibling order matters throughout: it gives the drawing order and the child indexes of a
 * slot.
 */
#include "game/content/meta/RewardPopupTemplates.h"

#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShapePainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/content/meta/ChestLook.h"
#include "game/content/meta/UiParts.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/WindowLook.h"
#include "game/meta/rewards/OpenBox.h"
#include "game/meta/rewards/WindowGetAllProp.h"
#include "game/services/translation/TranslationHelper.h"

namespace game {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

constexpr Vector2 kCentre{0.5f, 0.5f};

// The text is looked up at the moment of the call, so a label keeps the language it was built in
// until something sets it again.
std::string Tr(const char* key) {
    return TranslationHelper::Instance().GetTextValue(key);
}

// The picture is made without a sprite and gets the shared glow afterwards. Raycasts are switched
// off so that the glow itself does not take a tap meant for the mask behind it.
engine::Image* Glow(const char* name, engine::Transform* parent, Vector2 at, float size) {
    engine::Image* glow = UiParts::Picture(name, parent, "", kCentre, at, {size, size});
    glow->setSprite(WindowLook::Sprite("window-glow"));
    glow->setRaycastTarget(false);
    return glow;
}

// The root of a full-screen popup: it fills the layer and takes every tap while it is up.
RectTransform* FullScreenRoot(const char* name, engine::Transform* parent) {
    RectTransform* root = UiParts::Stretch(name, parent);
    root->gameObject()->AddComponent<engine::Canvas>();
    root->gameObject()->AddComponent<engine::GraphicRaycaster>();
    return root;
}

// Anchors at two opposite corners with a zero size make the mask follow the root's size on any
// screen. The caller chooses the darkness: 0.1 behind the chest, 0.75 behind the summary.
engine::Image* FullMask(RectTransform* root, float alpha) {
    engine::Image* mask = UiParts::Picture("Mask", root, "", kCentre, {0.f, 0.f}, {0.f, 0.f});
    static_cast<RectTransform*>(mask->transform())->setAnchors({0.f, 0.f}, {1.f, 1.f});
    mask->setColor(Color::black().WithAlpha(alpha));
    return mask;
}

// A reward slot: a light badge with the picture (child 0) and "+N" under it (child 1).
engine::GameObject* Slot(const char* name, engine::Transform* parent, Vector2 at) {
    // The slot's own image is its glow, so the picture and the amount draw over it.
    engine::Image* slot = Glow(name, parent, at, 200.f);
    // The picture is 140 high and centred at 20, so it ends at -50, just where the 56 high amount
    // centred at -78 begins. The child indexes follow the order of creation, so a new child has to
    // come after these two.
    WindowLook::Icon("Picture", slot->transform(), nullptr, {0.f, 20.f}, {140.f, 140.f});
    UiParts::Label("Amount", slot->transform(), "+0", 40, kCentre, {0.f, -78.f}, {170.f, 56.f},
                   WindowLook::Gold);
    // A slot starts hidden, so the "+0" and the empty picture do not show before something fills
    // and activates it.
    slot->gameObject()->SetActive(false);
    return slot->gameObject();
}

// Holds just names and numbers; the visible chest is made of the blocks in BuildOpenBox. Each call
// makes a new object, so two boxes do not share their skeleton data.
std::shared_ptr<engine::SkeletonData> ChestData() {
    auto data = std::make_shared<engine::SkeletonData>();
    data->animations = {{"standbytime", 1.f}, {"show", 0.6f}, {"daiji", 1.6f}};
    data->skins = {"default", "", "blue_baoxiang", "violet_baoxiang", "yellow_baoxiang"};
    return data;
}

}  // namespace

// Makes the mask first, then the chest, the slots and the hint, so that later parts draw over
// earlier ones. OpenBox is added before its fields are filled, so code it runs on being added
// cannot count on them yet.
engine::GameObject* RewardPopupTemplates::BuildOpenBox(engine::Transform* parent) {
    RectTransform* root = FullScreenRoot("OpenBox", parent);
    auto* box = root->gameObject()->AddComponent<OpenBox>();
    engine::Image* mask = FullMask(root, 0.1f);
    box->Mask = mask;
    // A tap anywhere collects.
    mask->gameObject()->AddComponent<engine::Button>()->onClick.Subscribe(box, [box] { box->PropMove(); });

    // These marks draw nothing. path2 lies at {0, 160}, the same point as the Rewards node below;
    // path1 lies 160 to the right of it and 100 higher.
    box->path1 = UiParts::Rect("path1", root, kCentre, {160.f, 260.f}, {10.f, 10.f});
    box->path2 = UiParts::Rect("path2", root, kCentre, {0.f, 160.f}, {10.f, 10.f});

    RectTransform* chest = UiParts::Rect("Box", root, kCentre, {0.f, 80.f}, {300.f, 280.f});
    engine::Image* glow = Glow("Glow", chest, {0.f, 40.f}, 560.f);
    // Transparent at the start: the glow exists but stays unseen until its alpha is raised.
    glow->setColor(Color::white().WithAlpha(0.f));
    engine::Image* body =
        WindowLook::Block("Body", chest, {260.f, 170.f}, {0.f, -20.f}, Color::white(), 28.f);
    // Band and lock are children of the body, and the rim is a child of the lid, so each gold part
    // moves, scales and hides with the piece it sits on.
    WindowLook::Block("Band", body->transform(), {260.f, 26.f}, {0.f, 30.f}, WindowLook::Gold, 8.f);
    WindowLook::Block("Lock", body->transform(), {54.f, 64.f}, {0.f, 22.f}, WindowLook::Gold, 14.f);
    // Inside the chest the lid spans 17 to 107 in height and the body -105 to 65. They overlap by
    // 48, and the lid, created later, covers the body's upper edge.
    engine::Image* lid = WindowLook::Block("Lid", chest, {280.f, 90.f}, {0.f, 62.f}, Color::white(), 30.f);
    WindowLook::Block("Rim", lid->transform(), {280.f, 20.f}, {0.f, -30.f}, WindowLook::Gold, 8.f);
    auto* spine = chest->gameObject()->AddComponent<engine::SkeletonAnimation>();
    spine->setSkeletonData(ChestData());
    auto* look = chest->gameObject()->AddComponent<ChestLook>();
    look->Spine = spine;
    look->Body = body;
    look->Lid = lid;
    look->Glow = glow;
    box->Box = chest;
    box->BoxSpine = spine;

    // The slots come out of the chest's middle.
    RectTransform* slots = UiParts::Rect("Rewards", root, kCentre, {0.f, 160.f}, {10.f, 10.f});
    // The places are relative to the Rewards node: Reward1 ends up at 160 - 290 = -130 on the
    // root. They are stored from left to right, so the index in Reward is also the place on
    // screen.
    for (const auto& [name, at] :
         {std::pair{"Reward0", Vector2{-210.f, -250.f}}, std::pair{"Reward1", Vector2{0.f, -290.f}},
          std::pair{"Reward2", Vector2{210.f, -250.f}}}) {
        box->Reward.emplace_back(Slot(name, slots, at));
    }
    // A pair has its own slots at -130 and 130, because two of the three places above would stand
    // off centre or leave a wide gap in the middle.
    for (const auto& [name, at] :
         {std::pair{"Pair0", Vector2{-130.f, -270.f}}, std::pair{"Pair1", Vector2{130.f, -270.f}}}) {
        box->RewardCount2.emplace_back(Slot(name, slots, at));
    }
    // The hint on a dark pill, readable over any page.
    engine::Image* tips =
        WindowLook::Block("Tips", root, {420.f, 64.f}, {0.f, -400.f}, Color::black().WithAlpha(0.6f), 32.f);
    UiParts::Label("Text", tips->transform(), Tr("strTapToCollect"), 34, kCentre, {0.f, 0.f}, {400.f, 56.f});
    box->tips = tips->transform();

    // Where the rewards fly: the home page's lives, coins and bag in the top bar.
    box->LifePos = UiParts::Rect("LifePos", root, {0.f, 1.f}, {110.f, -70.f}, {10.f, 10.f});
    // The three marks hang from the left, the middle and the right of the top edge, so they keep
    // to their part of the bar when the screen's width changes.
    box->DiamondPos = UiParts::Rect("DiamondPos", root, {0.5f, 1.f}, {-20.f, -70.f}, {10.f, 10.f});
    box->PropPos = UiParts::Rect("PropPos", root, {1.f, 1.f}, {-72.f, -70.f}, {10.f, 10.f});
    return root->gameObject();
}

// Picture first, then amount, the same child order as in a reward slot. No component is added and
// no sprite is set, so whoever creates the item has to fill both children.
engine::GameObject* RewardPopupTemplates::BuildBigProp(engine::Transform* parent) {
    RectTransform* item = UiParts::Rect("GetAllBigProp", parent, kCentre, {0.f, 0.f}, {200.f, 190.f});
    WindowLook::Icon("Picture", item, nullptr, {0.f, 24.f}, {130.8f, 130.8f});
    WindowLook::Label("Amount", item, "x0", WindowLook::kButton, ShellLook::TextDark, {0.f, -70.f},
                      {200.f, 48.f});
    return item->gameObject();
}

// The 130 by 120 rect equals the cell size of the DownGroup grid, so the two sizes have to change
// together.
engine::GameObject* RewardPopupTemplates::BuildLittleProp(engine::Transform* parent) {
    RectTransform* item = UiParts::Rect("GetAllLittleProp", parent, kCentre, {0.f, 0.f}, {130.f, 120.f});
    WindowLook::Icon("Picture", item, nullptr, {0.f, 14.f}, {100.f, 100.f});
    WindowLook::Label("Amount", item, "x0", WindowLook::kSmall, ShellLook::TextDark, {0.f, -46.f},
                      {130.f, 30.f});
    return item->gameObject();
}

// The mask gets no button here, so a tap beside the panel does not close the popup as a tap on the
// chest's mask collects; closing goes through CloseBtn.
engine::GameObject* RewardPopupTemplates::BuildGetAllProp(engine::Transform* parent) {
    RectTransform* root = FullScreenRoot("WindowGetAllProp", parent);
    auto* popup = root->gameObject()->AddComponent<WindowGetAllProp>();
    FullMask(root, 0.75f);

    engine::GameObject* panel = WindowLook::Panel(root, {640.f, 760.f}, {0.f, 0.f});
    popup->Panel = static_cast<RectTransform*>(panel->transform());

    // The title ribbon of the season's feature: gold for the pass, violet for the streak.
    engine::Image* title =
        UiParts::Picture("Title", panel->transform(), "", {0.5f, 1.f}, {0.f, 0.f}, {480.f, 100.f});
    title->setRaycastTarget(false);
    popup->Title = title;
    // Sprites and title keys are parallel lists: index 0 is gold with the pass title, index 1
    // violet with the streak title. A new feature needs an entry in both, at the same index.
    popup->sprite = {
        engine::ShapePainter::RoundedRectSprite(480, 100, 46.f, WindowLook::Gold, 4.f,
                                                Color::FromBytes(0xC9, 0x8A, 0x12)),
        engine::ShapePainter::RoundedRectSprite(480, 100, 46.f, Color::FromBytes(0x8A, 0x5C, 0xD6), 4.f,
                                                Color::FromBytes(0x5A, 0x38, 0x9E))};
    popup->titleKeys = {"strGoldPassTitle", "strWinStreakTitle"};
    popup->TitleText = UiParts::Label("TitleText", title->transform(), "", WindowLook::kTitle, kCentre,
                                      {0.f, 2.f}, {440.f, 80.f});
    WindowLook::Label("Subtitle", panel->transform(), Tr("strSeasonRewards"), WindowLook::kBody,
                      ShellLook::TextSecondary, {0.f, 0.f}, {560.f, 44.f}, false);
    // The label is found again by its name, so the name here and in the call above must stay the
    // same. It then hangs from the panel's top edge, 90 below it.
    auto* subtitle = static_cast<RectTransform*>(panel->transform()->Find("Subtitle"));
    subtitle->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
    subtitle->setAnchoredPosition({0.f, -90.f});

    // The items' panel under the title: the large top row, the separator, the grid of four.
    engine::Image* group = WindowLook::Block("PropGroup", panel->transform(), {580.f, 335.f}, {0.f, 0.f},
                                             Color::FromBytes(0xE4, 0xEA, 0xF6), 22.f);
    auto* groupRect = static_cast<RectTransform*>(group->transform());
    groupRect->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
    // With the pivot on the top edge, a change of height moves just the lower edge. At 335 high
    // the group covers 130 to 465 below the panel's top.
    groupRect->setPivot({0.5f, 1.f});
    groupRect->setAnchoredPosition({0.f, -130.f});
    popup->PropGroup = groupRect;

    RectTransform* top = UiParts::Rect("TopGroup", groupRect, {0.5f, 1.f}, {0.f, 0.f}, {580.f, 200.f});
    top->setPivot({0.5f, 1.f});
    auto* row = top->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    // With both expand flags off, the items stay together in the middle, 30 apart, instead of
    // being spread over the whole 580.
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->spacing = 30.f;
    popup->TopGroup = top;

    engine::Image* line =
        WindowLook::Block("Line", groupRect, {520.f, 4.f}, {0.f, 0.f}, ShellLook::PanelBorder, 2.f);
    auto* lineRect = static_cast<RectTransform*>(line->transform());
    lineRect->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
    // The pivot is in the middle of the line's thickness, unlike the rows, so a position given to
    // it names the line's centre.
    lineRect->setPivot({0.5f, 0.5f});
    popup->Line = line->gameObject();

    // Built at offset 0, so its top edge lies on that of TopGroup; it has to be moved down through
    // popup->DownGroup before the two rows stand apart.
    RectTransform* down = UiParts::Rect("DownGroup", groupRect, {0.5f, 1.f}, {0.f, 0.f}, {560.f, 120.f});
    down->setPivot({0.5f, 1.f});
    auto* grid = down->gameObject()->AddComponent<engine::GridLayoutGroup>();
    // Four cells with three gaps take 4 * 130 + 3 * 10 = 550 of the 560 width.
    grid->cellSize = {130.f, 120.f};
    grid->spacing = {10.f, 0.f};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = WindowGetAllProp::kPerRow;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    popup->DownGroup = down;

    engine::Button* close = WindowLook::Primary("CloseBtn", panel->transform(), Tr("strCollect"), {0.f, 0.f});
    auto* closeRect = static_cast<RectTransform*>(close->transform());
    // The button is built at the panel's centre and then tied to the bottom edge, 80 above it, so
    // it stays there if the panel's height changes.
    closeRect->setAnchors({0.5f, 0.f}, {0.5f, 0.f});
    closeRect->setAnchoredPosition({0.f, 80.f});
    close->onClick.Subscribe(popup, [popup] { popup->Close(); });
    return root->gameObject();
}

// Each template name equals the name its builder gives the root object, so keep the two spellings
// in step.
void RewardPopupTemplates::Register(engine::Engine& engine) {
    engine.RegisterTemplate("OpenBox", &RewardPopupTemplates::BuildOpenBox);
    engine.RegisterTemplate("WindowGetAllProp", &RewardPopupTemplates::BuildGetAllProp);
    engine.RegisterTemplate("GetAllBigProp", &RewardPopupTemplates::BuildBigProp);
    engine.RegisterTemplate("GetAllLittleProp", &RewardPopupTemplates::BuildLittleProp);
}

}  // namespace game
