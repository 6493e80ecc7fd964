/*
 * Builds the seven-day sign-in dialog from UI nodes and hands the pieces that change later to the
 * Sign component through its public fields. Register ties Build to the template name. Build makes
 * the root and its Sign first, since the cell list and the button bindings need that component,
 * then adds the panel, cells, note and buttons. The dialog comes out in a neutral state: cells
 * pale, reward slots blank, and shades, ticks, button masks and the come-back note hidden. The
 * drawn sprites are kept in the engine's sprite registry, so later builds reuse them.
 */
#include "game/content/meta/SignDialogTemplate.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "game/content/meta/DailyParts.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/DialogParts.h"
#include "game/content/windows/WindowLook.h"
#include "game/meta/signin/Sign.h"
#include "game/meta/signin/SignItem.h"
#include "game/services/translation/TranslationHelper.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;
using L = WindowLook;

// The cell backgrounds: today's lit in gold, the others pale.
engine::SpritePtr CellSprite(bool lit) {
    // The name is the registry key, so each look needs its own; with a shared key, whichever look
    // was drawn first would come back for both.
    const std::string name = lit ? "sign-cell-light" : "sign-cell-normal";
    auto& registry = engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
    if (engine::SpritePtr s = registry.Get(name)) {
        return s;
    }
    engine::ShapePainter p(96, 96);
    if (lit) {
        // The smaller rectangle covers the larger one and leaves its rim as a border: an inset of
        // 4 on each side gives 96 - 8 = 88.
        p.FillRoundedRect({0, 0, 96, 96}, 20.f, Color::FromBytes(0xE0, 0x9A, 0x10));
        p.FillRoundedRectGradient({4, 4, 88, 88}, 17.f, Color::FromBytes(0xFF, 0xE8, 0x9A), WindowLook::Gold);
    } else {
        p.FillRoundedRect({0, 0, 96, 96}, 20.f, ShellLook::PanelBorder);
        p.FillRoundedRectGradient({3, 3, 90, 90}, 18.f, ShellLook::PanelBottom,
                                  Color::FromBytes(0xDD, 0xE4, 0xF3));
    }
    // The 24-pixel slice border is wider than the 20-pixel corner radius, so a Sliced image
    // stretches the middle 48 pixels and keeps its corners round at both cell sizes.
    engine::SpritePtr made = p.MakeSprite(100.f, {0.5f, 0.5f}, {24.f, 24.f, 24.f, 24.f});
    registry.Register(name, made);
    return made;
}

// A video camera's play mark for the doubling button.
engine::SpritePtr VideoSprite() {
    auto& registry = engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
    if (engine::SpritePtr s = registry.Get("sign-video")) {
        return s;
    }
    engine::ShapePainter p(80, 64);
    p.FillRoundedRect({0, 4, 80, 56}, 12.f, Color::white());
    // The white body runs from y 4 to 60, so its middle is 32: the triangle's tip sits there and
    // its base reaches 14 either way, from 18 to 46.
    p.FillPolygon({{30, 18}, {30, 46}, {56, 32}}, ShellLook::Secondary);
    engine::SpritePtr made = p.MakeSprite(100.f);
    registry.Register("sign-video", made);
    return made;
}

// Makes one day's cell and fills its SignItem. The index counts from zero, so index 0 is labelled
// as day 1.
SignItem* Cell(engine::Transform* parent, int index, Vector2 pos, Vector2 size) {
    engine::GameObject* o = engine::GameObject::CreateUI("SignItem", parent);
    auto* rect = static_cast<engine::RectTransform*>(o->transform());
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(pos);
    auto* back = o->AddComponent<engine::Image>();
    back->setSprite(CellSprite(false));
    back->setType(engine::Image::Type::Sliced);
    back->setRaycastTarget(false);
    auto* item = o->AddComponent<SignItem>();
    item->Background = back;
    engine::Transform* t = o->transform();
    item->DayText =
        L::Label("Day", t, TranslationHelper::Instance().GetTextValueWithParams("strSignDay", index + 1),
                 L::kSmall, ShellLook::TextDark, {0.f, size.y / 2.f - 24.f}, {size.x - 16.f, 34.f});
    // Icon and count are pushed in the same pass, so PropSp[k] and Count[k] describe the same
    // reward. The three slots start on the same spot, with no sprite and no text.
    for (int k = 0; k < 3; ++k) {
        item->PropSp.push_back(
            L::Icon("PropSp", t, nullptr, {0.f, 4.f}, {SignItem::PropSize, SignItem::PropSize}));
        item->Count.push_back(L::Label("Count", t, "", L::kBody, ShellLook::TextDark,
                                       {0.f, -size.y / 2.f + 28.f}, {size.x, 40.f}));
    }
    // The shade comes after the rewards and the tick after the shade, so the shade dims the
    // rewards while the tick stays bright on top.
    engine::Image* mask = L::Block("Mask", t, size, {0.f, 0.f}, Color(0.14f, 0.19f, 0.3f, 0.55f), 20.f);
    item->Mask = mask->gameObject();
    item->Right = L::Icon("Right", t, L::Sprite("window-check"), {0.f, 4.f}, {84.f, 84.f})->gameObject();
    mask->gameObject()->SetActive(false);
    item->Right->SetActive(false);
    return item;
}

// The shade is a child of the button, so it moves and hides with it; size has to match the
// button's own or part of it stays uncovered.
engine::GameObject* ButtonMask(engine::Transform* button, Vector2 size) {
    engine::GameObject* mask =
        L::Block("Mask", button, size, {0.f, 0.f}, Color(0.35f, 0.38f, 0.45f, 0.85f), 26.f)->gameObject();
    mask->SetActive(false);
    return mask;
}

}  // namespace

engine::GameObject* SignDialogTemplate::Build(engine::Transform* parent) {
    engine::GameObject* root = L::Root(kName, parent);
    auto* d = DailyParts::MakeDialog<Sign>(root);
    d->LightBg = CellSprite(true);
    d->NomalBg = CellSprite(false);
    // Relies on L::Root having given the root a first child to hold the panel.
    engine::GameObject* panel = L::Panel(root->transform()->GetChild(0), {660.f, 1120.f});
    engine::Transform* p = panel->transform();
    L::Label("Title", p, DialogParts::Tr("strDailyRewards"), L::kTitle, ShellLook::TextDark, {0.f, 490.f},
             {500.f, 70.f});
    const Vector2 cell{190.f, 220.f};
    for (int i = 0; i < 6; ++i) {
        // Column and row come from the index: i = 4 gives 4 % 3 = 1, so x = 0, and y = 70 in the
        // second row. Steps of 200 and 240 leave gaps of 10 and 20 between cells.
        const float x = -200.f + 200.f * static_cast<float>(i % 3);
        const float y = i < 3 ? 310.f : 70.f;
        d->ItemList.push_back(Cell(p, i, {x, y}, cell));
    }
    // Pushed last, so ItemList[i] stays the cell of day i + 1.
    d->ItemList.push_back(Cell(p, 6, {0.f, -180.f}, {Sign::kLastCellWidth, Sign::kLastCellHeight}));

    d->TomorrowText = L::Label("TomorrowText", p, DialogParts::Tr("strComeBackTomorrow"), L::kBody,
                               ShellLook::TextSecondary, {0.f, -350.f}, {500.f, 44.f})
                          ->gameObject();
    d->TomorrowText->SetActive(false);

    engine::Button* claim =
        L::Primary("ClickBtn", p, DialogParts::Tr("Done"), {-150.f, -455.f}, {280.f, 110.f});
    DialogParts::Bind(claim, d, &Sign::Claim);
    d->ClickBtn = claim->gameObject();
    d->ClickBtnMask = ButtonMask(claim->transform(), {280.f, 110.f});
    // The built-in caption is left empty because the icon and the "x2" label below share the
    // button's face.
    engine::Button* ads = L::Secondary("AdsBtn", p, "", {150.f, -455.f}, {280.f, 110.f});
    L::Icon("Video", ads->transform(), VideoSprite(), {-80.f, 4.f}, {60.f, 48.f});
    engine::Text* twice =
        L::Label("Text", ads->transform(), "x2", L::kButton, Color::white(), {30.f, 4.f}, {140.f, 60.f});
    twice->setOutlineWidth(2.f);
    twice->setOutlineColor(ShellLook::Darker(ShellLook::Secondary, 0.6f));
    DialogParts::Bind(ads, d, &Sign::ADSClaim);
    d->AdsBtn = ads->gameObject();
    d->AdsBtnMask = ButtonMask(ads->transform(), {280.f, 110.f});

    DailyParts::BindCancel(L::Close(p, {310.f, 540.f}), d);
    return root;
}

void SignDialogTemplate::Register(engine::Engine& engine) {
    engine.RegisterTemplate(kName, &SignDialogTemplate::Build);
}

}  // namespace game
