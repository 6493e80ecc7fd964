/*
 * Builds the no-connection dialog in code, painting its panel, OK button and close button as
 * sprites instead of loading pictures. Build makes a world-space canvas with a NoConnectionDialog
 * on it, fills the panel through the Label and ButtonOn helpers, and stores the canvas, the panel
 * and the two texts in the dialog's fields. Clicks go back to the dialog's OkClicked and
 * CancelClicked.
 */
#include "game/content/shell/NoConnectionDialogTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShapePainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/shell/ShellLook.h"
#include "game/shell/dialogs/NoConnectionDialog.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapePainter;
using engine::Vector2;

// Sets the painted sprite's size, the panel's rectangle and the close button's corner position, so
// the three stay in step when it changes.
constexpr Vector2 kPanel{580.f, 440.f};

// Anchors both corners to the parent's centre, which makes `pos` an offset from that centre and
// `size` the real size rather than a difference from the parent.
engine::RectTransform* Place(GameObject* o, Vector2 pos, Vector2 size) {
    auto* rect = static_cast<engine::RectTransform*>(o->transform());
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setAnchoredPosition(pos);
    rect->setSizeDelta(size);
    return rect;
}

engine::SpritePtr PanelSprite() {
    ShapePainter p(static_cast<int>(kPanel.x), static_cast<int>(kPanel.y));
    const engine::Rect all{0.f, 0.f, kPanel.x, kPanel.y};
    p.FillRoundedRectGradient(all, 28.f, ShellLook::PanelTop, ShellLook::PanelBottom);
    // Inset by half the stroke's width so the border stays inside the sprite: 1.5 + 577 + 1.5 =
    // 580 across.
    p.StrokeRoundedRect({1.5f, 1.5f, kPanel.x - 3.f, kPanel.y - 3.f}, 27.f, 3.f, ShellLook::PanelBorder);
    return p.MakeSprite();
}

engine::SpritePtr OkSprite() {
    ShapePainter p(260, 92);
    // The edge colour must be painted first. It spans y 6 to 92 and the face then covers 0 to 84,
    // which leaves a strip of 8 as the button's edge.
    p.FillRoundedRect({0.f, 6.f, 260.f, 86.f}, 26.f, ShellLook::PrimaryEdge);
    p.FillRoundedRect({0.f, 0.f, 260.f, 84.f}, 26.f, ShellLook::Primary);
    return p.MakeSprite();
}

engine::SpritePtr CloseSprite() {
    ShapePainter p(72, 72);
    p.FillCircle({36.f, 36.f}, 34.f, ShellLook::Close);
    // Each two-point line is one diagonal of the cross, from 24 to 48 around the centre at 36.
    p.StrokePolygon({{24.f, 24.f}, {48.f, 48.f}}, 7.f, Color::white());
    p.StrokePolygon({{48.f, 24.f}, {24.f, 48.f}}, 7.f, Color::white());
    return p.MakeSprite();
}

// Makes a centred, wrapping label without setting its words; the caller or the dialog does that.
// Raycasts are off so that a label on a button does not take the tap.
engine::Text* Label(const char* name, engine::Transform* parent, int size, Vector2 pos, Vector2 box,
                    Color color, bool bold) {
    GameObject* o = GameObject::CreateUI(name, parent);
    Place(o, pos, box);
    auto* text = o->AddComponent<engine::Text>();
    text->setFontSize(size);
    text->setFontStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    text->setHorizontalOverflow(engine::Text::Overflow::Wrap);
    text->setColor(color);
    text->setRaycastTarget(false);
    return text;
}

engine::Button* ButtonOn(const char* name, engine::Transform* parent, engine::SpritePtr sprite, Vector2 pos,
                         Vector2 size) {
    GameObject* o = GameObject::CreateUI(name, parent);
    Place(o, pos, size);
    auto* image = o->AddComponent<engine::Image>();
    image->setSprite(std::move(sprite));
    auto* button = o->AddComponent<engine::Button>();
    // The image is both what the tap hits and the graphic the button tints for its states.
    button->setTargetGraphic(image);
    return button;
}

}  // namespace

GameObject* NoConnectionDialogTemplate::Build(engine::Transform* parent) {
    GameObject* root = GameObject::CreateUI("NoConnectionDialog", parent);
    // A world-space canvas does not take its size from the screen, so it is set here.
    static_cast<engine::RectTransform*>(root->transform())->setSizeDelta({720.f, 1280.f});
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->setRenderMode(engine::Canvas::RenderMode::WorldSpace);
    canvas->setSortingLayerName("Dialog");
    root->AddComponent<engine::GraphicRaycaster>();
    auto* dialog = root->AddComponent<NoConnectionDialog>();
    dialog->DialogCanvas = canvas;

    GameObject* panel = GameObject::CreateUI("Panel", root->transform());
    Place(panel, {0.f, 0.f}, kPanel);
    auto* face = panel->AddComponent<engine::Image>();
    face->setSprite(PanelSprite());
    dialog->ParentGO = panel;
    engine::Transform* t = panel->transform();
    dialog->TitleText = Label("TitleText", t, 48, {0.f, 140.f}, {500.f, 70.f}, ShellLook::TextDark, true);
    dialog->MessageText =
        Label("MessageText", t, 28, {0.f, 20.f}, {500.f, 150.f}, ShellLook::TextSecondary, false);
    auto* ok = ButtonOn("OkButton", t, OkSprite(), {0.f, -140.f}, {260.f, 92.f});
    Label("Text", ok->transform(), 36, {0.f, 3.f}, {240.f, 60.f}, Color::white(), true)->setText("OK");
    // The centre lies 24 inside the panel's corner, at {266, 196}. With a half size of 36 the
    // button reaches 302 and 232, which is 12 past the panel's edges at 290 and 220.
    auto* close = ButtonOn("CloseButton", t, CloseSprite(), {kPanel.x / 2.f - 24.f, kPanel.y / 2.f - 24.f},
                           {72.f, 72.f});

    // The handlers hold a Ref and test it on each click, so a click after the dialog is gone does
    // nothing; a raw pointer would dangle.
    engine::Ref<NoConnectionDialog> ref = dialog;
    ok->onClick.Subscribe(dialog, [ref] {
        if (ref) {
            ref->OkClicked();
        }
    });
    close->onClick.Subscribe(dialog, [ref] {
        if (ref) {
            ref->CancelClicked();
        }
    });
    return root;
}

void NoConnectionDialogTemplate::Register(engine::Engine& engine) {
    // The template is registered under kName, while the object Build makes is called
    // "NoConnectionDialog"; look it up by the former.
    engine.RegisterTemplate(kName, &NoConnectionDialogTemplate::Build);
}

}  // namespace game
