/*
 * Builds the notices shown in front of the splash, one for a lost connection and one for a blocked
 * device, along with the dark sheet behind them. Both notices go through Notice, which puts a
 * panel with a sign, a title and a message on a world-space canvas scaled to the splash camera's
 * view. The finished tree is then moved to the splash layer, since that camera draws no other. The
 * sheet is a plain sprite outside the canvas, made directly by the scene-loading template instead
 * of being registered by name.
 */
#include "game/content/shell/SplashNoticeTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/shell/SceneLoadingTemplate.h"
#include "game/content/shell/ShellLook.h"
#include "game/services/translation/TranslationHelper.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

// Layout units of the canvas. Notice scales them to world units, so positions and font sizes below
// are given in this 720 x 1280 space.
constexpr Vector2 kView{720.f, 1280.f};
constexpr Vector2 kPanel{600.f, 520.f};

// Walks the whole tree because the layer is set per object. Children added after this call keep
// their own layer, so it has to run once the tree is complete.
void OnSplashLayer(engine::Transform* t) {
    t->gameObject()->setLayer(SceneLoadingTemplate::kLayer);
    for (int i = 0; i < t->childCount(); ++i) {
        OnSplashLayer(t->GetChild(i));
    }
}

// With both anchors at the parent's centre, pos counts from there and size is absolute. The object
// has to come from CreateUI for the cast to hold.
engine::RectTransform* Place(GameObject* o, Vector2 pos, Vector2 size) {
    auto* rect = static_cast<engine::RectTransform*>(o->transform());
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setAnchoredPosition(pos);
    rect->setSizeDelta(size);
    return rect;
}

engine::Text* Label(const char* name, engine::Transform* parent, const std::string& text, int size,
                    Vector2 pos, Vector2 box, engine::Color color, bool bold) {
    GameObject* o = GameObject::CreateUI(name, parent);
    Place(o, pos, box);
    auto* label = o->AddComponent<engine::Text>();
    label->setText(text);
    label->setFontSize(size);
    label->setFontStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
    label->setAlignment(engine::TextAnchor::MiddleCenter);
    // Long or translated text wraps inside the box, so the box width sets where lines break.
    label->setHorizontalOverflow(engine::Text::Overflow::Wrap);
    label->setColor(color);
    label->setRaycastTarget(false);
    return label;
}

// Painted at the panel's exact size, so it needs no slicing; a change to kPanel carries through to
// the drawing.
engine::SpritePtr PanelSprite() {
    engine::ShapePainter p(static_cast<int>(kPanel.x), static_cast<int>(kPanel.y));
    p.FillRoundedRectGradient({0.f, 0.f, kPanel.x, kPanel.y}, 28.f, ShellLook::PanelTop,
                              ShellLook::PanelBottom);
    // The 3 wide line is inset by half its width, 1.5 on each side, so it is not cut off at the
    // picture's edge.
    p.StrokeRoundedRect({1.5f, 1.5f, kPanel.x - 3.f, kPanel.y - 3.f}, 27.f, 3.f, ShellLook::PanelBorder);
    return p.MakeSprite();
}

// The notice's sign: a circle in the accent colour with a mark drawn inside.
engine::SpritePtr SignSprite(bool banned) {
    engine::ShapePainter p(120, 120);
    p.FillCircle({60.f, 60.f}, 58.f, banned ? ShellLook::Close : ShellLook::Secondary);
    if (banned) {
        // Two points make a single diagonal bar, from one lower corner to the opposite upper one.
        p.StrokePolygon({{30.f, 90.f}, {90.f, 30.f}}, 12.f, engine::Color::white());
    } else {
        // A signal of three arcs struck through.
        p.StrokeCircle({60.f, 76.f}, 34.f, 8.f, engine::Color::white());
        p.StrokeCircle({60.f, 76.f}, 18.f, 8.f, engine::Color::white());
        p.FillCircle({60.f, 76.f}, 7.f, engine::Color::white());
        p.StrokePolygon({{26.f, 26.f}, {94.f, 94.f}}, 9.f, engine::Color::white());
    }
    return p.MakeSprite();
}

GameObject* Notice(const char* name, engine::Transform* parent, bool banned, const std::string& title,
                   const std::string& message) {
    GameObject* root = GameObject::CreateUI(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(root->transform());
    rect->setSizeDelta(kView);
    // The canvas covers the splash camera's view: its height in world units over the canvas height.
    const float scale = 2.f * SceneLoadingTemplate::kCameraSize / kView.y;
    // With a camera size of 9 this is 18 / 1280 = 0.0140625, so the 720 wide canvas spans 10.125
    // world units and the 600 wide panel about 8.44.
    root->transform()->setLocalScale({scale, scale, 1.f});
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->setRenderMode(engine::Canvas::RenderMode::WorldSpace);

    GameObject* panel = GameObject::CreateUI("Panel", root->transform());
    Place(panel, {0.f, 0.f}, kPanel);
    panel->AddComponent<engine::Image>()->setSprite(PanelSprite());
    engine::Transform* t = panel->transform();
    GameObject* sign = GameObject::CreateUI("Sign", t);
    Place(sign, {0.f, 150.f}, {120.f, 120.f});
    sign->AddComponent<engine::Image>()->setSprite(SignSprite(banned));
    Label("TitleText", t, title, 46, {0.f, 40.f}, {540.f, 70.f}, ShellLook::TextDark, true);
    Label("MessageText", t, message, 27, {0.f, -100.f}, {570.f, 170.f}, ShellLook::TextSecondary, false);
    // Runs after the last label is made; a part left on another layer would be missing from the
    // splash camera's picture.
    OnSplashLayer(root->transform());
    return root;
}

// The text is looked up while the notice is being built, so a notice that already exists keeps its
// wording if the language changes.
std::string Translated(const char* key) {
    return TranslationHelper::Instance().GetTextValue(key);
}

}  // namespace

GameObject* SplashNoticeTemplates::BuildInternetRequired(engine::Transform* parent) {
    return Notice(kInternetRequired, parent, false, Translated("strNoConn"), Translated("strProb"));
}

// Uses wording written here, so unlike the connection notice it does not depend on the translation
// tables.
GameObject* SplashNoticeTemplates::BuildDeviceBanned(engine::Transform* parent) {
    return Notice(kDeviceBanned, parent, true, "Device blocked",
                  "This device can no longer play online.\nPlease contact support.");
}

// Makes the sheet that dims the splash behind a notice. It starts switched off, and the caller
// keeps the returned object to show it.
GameObject* SplashNoticeTemplates::BuildBlackBackground(engine::Transform* parent, float viewHeight) {
    GameObject* o = GameObject::Create("BlackBackground", parent);
    o->setLayer(SceneLoadingTemplate::kLayer);
    engine::ShapePainter p(8, 8);
    p.FillRect({0.f, 0.f, 8.f, 8.f}, ShellLook::NightBottom.WithAlpha(0.85f));
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    // Eight pixels at 8 pixels per unit make a sprite one unit wide, so the scale below is the
    // sheet's size in world units: a view height of 18 gives 54 x 27.
    r->setSprite(p.MakeSprite(8.f));
    r->setSortingLayerName("VeryFront");
    // Far above the orders 0 to 4 of the splash and hint overlay on the same sorting layer, so the
    // sheet covers them.
    r->setSortingOrder(32764);
    // Wide enough for any window shape.
    o->transform()->setLocalScale({viewHeight * 3.f, viewHeight * 1.5f, 1.f});
    o->SetActive(false);
    return o;
}

void SplashNoticeTemplates::Register(engine::Engine& engine) {
    engine.RegisterTemplate(kInternetRequired, &BuildInternetRequired);
    engine.RegisterTemplate(kDeviceBanned, &BuildDeviceBanned);
}

}  // namespace game
