/*
 * Builds the win-streak page and its rungs in code and registers both builders under their
 * template names, so the engine can make them by name. The pictures are painted on first use and
 * kept in the sprite registry, where later calls find them again. Each builder makes a tree of
 * objects, adds the component that runs it, WinningStreak or WinningItem, and stores in that
 * component's fields the parts it has to change later. BuildPage leaves the ladder without rungs,
 * since those come from the separate rung template. Register has to run before either name is
 * asked for.
 */
#include "game/content/meta/StreakTemplate.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "game/content/meta/DailyParts.h"
#include "game/content/meta/MetaWindowParts.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/DialogParts.h"
#include "game/content/windows/WindowLook.h"
#include "game/meta/streak/WinningItem.h"
#include "game/meta/streak/WinningStreak.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapePainter;
using engine::SpritePtr;
using engine::Transform;
using engine::Vector2;
using L = WindowLook;
using P = MetaWindowParts;
using D = DailyParts;

// The name is the whole key: once it is registered, the size and painter passed in are ignored and
// the stored sprite comes back. Two different pictures therefore need two names. The painter runs
// before this returns and is not kept, so it may capture locals by reference.
SpritePtr Registered(const std::string& name, int w, int h, const std::function<void(ShapePainter&)>& paint) {
    auto& registry = engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
    if (SpritePtr s = registry.Get(name)) {
        return s;
    }
    ShapePainter p(w, h);
    paint(p);
    SpritePtr made = p.MakeSprite(100.f);
    made->setName(name);
    registry.Register(name, made);
    return made;
}

SpritePtr RungBar(bool reached) {
    const Color top = reached ? ShellLook::Green : Color::FromBytes(0x3A, 0x46, 0x6E);
    const Color bottom = reached ? ShellLook::PrimaryEdge : Color::FromBytes(0x26, 0x30, 0x52);
    return Registered(reached ? "streak-rung-on" : "streak-rung-off", 480, 150, [&](ShapePainter& p) {
        p.FillRoundedRectGradient({0.f, 0.f, 480.f, 150.f}, 28.f, top, bottom);
        // The outline is inset by half its width of 3, so a line centred on it ends at the
        // picture's edge: 1.5 + 477 + 1.5 = 480.
        p.StrokeRoundedRect({1.5f, 1.5f, 477.f, 147.f}, 27.f, 3.f, Color{1.f, 1.f, 1.f, 0.35f});
    });
}

// A chest, closed or with its lid thrown back, in the chest's colour.
SpritePtr Chest(const std::string& name, Color body, bool open) {
    // The open look gets a key of its own, chest_blue_open beside chest_blue, or the registry
    // would hand back the closed picture for both.
    return Registered(open ? name + "_open" : name, 128, 112, [&](ShapePainter& p) {
        const Color dark = ShellLook::Darker(body, 0.65f);
        if (open) {
            p.FillRoundedRect({14.f, 4.f, 100.f, 34.f}, 10.f, dark);
            p.FillRoundedRect({16.f, 30.f, 96.f, 18.f}, 6.f, L::Gold);
        } else {
            p.FillRoundedRect({10.f, 10.f, 108.f, 44.f}, 14.f, body);
        }
        // Painted after the lid so the box covers its lower edge: the closed lid runs from y 10 to
        // 54, counted downward, and the box starts at 48.
        p.FillRoundedRect({10.f, 48.f, 108.f, 60.f}, 10.f, body);
        p.FillRect({10.f, 52.f, 108.f, 8.f}, dark);
        // The lock goes on last, over the dark band. On a closed chest it spans 40 to 66 and
        // bridges lid and box; on an open one it moves down to 56 to 82, on the box alone.
        p.FillRoundedRect({54.f, open ? 56.f : 40.f, 20.f, 26.f}, 5.f, L::Gold);
    });
}

// The order is a contract with whoever indexes the list: kind k has its closed picture at 2k and
// its open one at 2k + 1, so open yellow (k = 1) is at 3.
std::vector<SpritePtr> Chests() {
    std::vector<SpritePtr> sprites;
    const std::pair<const char*, Color> kinds[] = {{"chest_blue", ShellLook::Secondary},
                                                   {"chest_yellow", ShellLook::Orange},
                                                   {"chest_violet", ShellLook::Violet}};
    for (const auto& [name, colour] : kinds) {
        sprites.push_back(Chest(name, colour, false));
        sprites.push_back(Chest(name, colour, true));
    }
    return sprites;
}

SpritePtr Avatar() {
    return Registered("streak-avatar", 128, 128, [](ShapePainter& p) {
        p.FillCircle({64.f, 64.f}, 62.f, Color::white());
        p.FillCircle({64.f, 64.f}, 56.f, ShellLook::Yellow);
        p.FillCircle({64.f, 52.f}, 22.f, ShellLook::TextDark);
        p.FillRoundedRect({30.f, 80.f, 68.f, 34.f}, 16.f, ShellLook::TextDark);
    });
}

}  // namespace

void StreakTemplate::Register(engine::Engine& engine) {
    engine.RegisterTemplate(kPage, &BuildPage);
    engine.RegisterTemplate(kRung, &BuildRung);
}

GameObject* StreakTemplate::BuildRung(Transform* parent) {
    GameObject* root = P::Empty(kRung, parent, {0.f, 0.f}, {640.f, 170.f});
    auto* item = root->AddComponent<WinningItem>();
    // Index 0 is the reached look and index 1 the unreached one; swapping them would invert the
    // ladder.
    item->LevelSp = {RungBar(true), RungBar(false)};
    item->BoxSp = Chests();
    GameObject* bar = P::Empty("LevelBg", root->transform(), {40.f, 0.f}, {500.f, 150.f});
    item->LevelBg = bar->AddComponent<engine::Image>();
    item->LevelBg->setSprite(RungBar(false));
    item->LevelBg->setRaycastTarget(false);
    L::Icon("Badge", bar->transform(), L::Sprite("window-glow"), {-180.f, 0.f}, {0.f, 0.f});
    L::Block("Badge", bar->transform(), {96.f, 96.f}, {-180.f, 0.f}, Color{0.f, 0.f, 0.f, 0.25f}, 48.f);
    item->LevelText =
        L::Label("LevelText", bar->transform(), "0", L::kTitle, Color::white(), {-180.f, 2.f}, {96.f, 70.f});
    item->LevelText->setOutlineWidth(2.f);
    item->LevelText->setOutlineColor(ShellLook::TextDark);
    // The star lies on the same spot as the number and both start active, so choosing between them
    // is left to the code that fills the rung.
    item->LevelStar = L::Icon("LevelStar", bar->transform(), L::StarSprite(true), {-180.f, 0.f}, {80.f, 80.f})
                          ->gameObject();

    // Rewards, chest and tick share this parent, so one SetActive on it hides or shows them
    // together.
    GameObject* award = P::Empty("Award", bar->transform(), {0.f, 0.f}, {500.f, 150.f});
    item->Award = award;
    for (int i = 0; i < 3; ++i) {
        // Three columns at -80, 0 and 80. The last 52 wide picture ends at 106, just short of the
        // chest, which starts at 175 - 62.5 = 112.5.
        const float x = -80.f + 80.f * static_cast<float>(i);
        item->RewardIcons.push_back(
            L::Icon("RewardIcon", award->transform(), nullptr, {x, 18.f}, {52.f, 52.f}));
        engine::Text* text = L::Label("RewardText", award->transform(), "", L::kSmall, Color::white(),
                                      {x, -38.f}, {80.f, 34.f});
        text->setOutlineWidth(2.f);
        text->setOutlineColor(ShellLook::TextDark);
        item->RewardTexts.push_back(text);
    }
    GameObject* box = P::Empty("Box", award->transform(), {175.f, 0.f}, {125.f, 110.f});
    // No sprite is set here, because the chest's look depends on the rung; BoxSp holds the
    // choices.
    item->Box = box->AddComponent<engine::Image>();
    item->BoxButton = box->AddComponent<engine::Button>();
    item->BoxButton->setTargetGraphic(item->Box.get());
    DialogParts::Bind(item->BoxButton.get(), item, &WinningItem::OnClick);
    item->Right =
        L::Icon("Right", award->transform(), L::Sprite("window-check"), {205.f, -30.f}, {56.f, 56.f})
            ->gameObject();
    item->Right->SetActive(false);
    return root;
}

GameObject* StreakTemplate::BuildPage(Transform* parent) {
    GameObject* root = engine::GameObject::CreateUI(kPage, parent);
    auto* rect = static_cast<engine::RectTransform*>(root->transform());
    // Anchors on the parent's corners with a zero size delta make the page take its parent's size.
    rect->setAnchors({0.f, 0.f}, {1.f, 1.f});
    rect->setSizeDelta({0.f, 0.f});
    auto* page = root->AddComponent<WinningStreak>();
    page->DefaultAvatar = Avatar();
    page->RewardIcon = &P::RewardPicture;
    auto* back = root->AddComponent<engine::Image>();
    // A strip 8 wide is enough, since the gradient changes from top to bottom and can be stretched
    // sideways without showing it.
    back->setSprite(Registered("streak-back", 8, 256, [](ShapePainter& p) {
        p.FillRoundedRectGradient({0.f, 0.f, 8.f, 256.f}, 0.f, ShellLook::NightTop, ShellLook::NightBottom);
    }));
    Transform* t = root->transform();

    // The ladder between the header and the bottom edge.
    GameObject* view = P::Empty("Viewport", t, {0.f, -110.f}, {720.f, 1060.f});
    // Centred at -110 and 1060 high, the view runs from -640 up to 420, which is also the header's
    // lower edge (530 - 110). The mask cuts off whatever part of the ladder lies outside.
    view->AddComponent<engine::RectMask2D>();
    GameObject* content = P::Empty("Content", view->transform(), {0.f, 0.f}, {640.f, 2400.f});
    auto* c = static_cast<engine::RectTransform*>(content->transform());
    // Anchor and pivot sit at the bottom, so the ladder starts at its foot and a change of height
    // moves its top, not the first rung.
    c->setAnchors({0.5f, 0.f}, {0.5f, 0.f});
    c->setPivot({0.5f, 0.f});
    c->setAnchoredPosition({0.f, 0.f});
    page->Content = c;

    GameObject* max = P::Empty("MaxLevel", content->transform(), {0.f, 0.f}, {560.f, 230.f});
    auto* m = static_cast<engine::RectTransform*>(max->transform());
    // Hung from the content's top edge so the grand chest stays above the ladder when the height
    // changes. Set the anchors before the position, which is measured from them.
    m->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
    m->setAnchoredPosition({40.f, -135.f});
    L::Block("Back", max->transform(), {500.f, 220.f}, {0.f, 0.f}, ShellLook::Violet, 28.f);
    L::Label("Title", max->transform(), DialogParts::Tr("strGrandChest"), L::kButton, Color::white(),
             {-110.f, 60.f}, {260.f, 50.f});
    page->MaxLevel = max;
    GameObject* grand = P::Empty("MaxBtn", max->transform(), {150.f, 0.f}, {170.f, 150.f});
    auto* grandImage = grand->AddComponent<engine::Image>();
    grandImage->setSprite(Chest("chest_violet", Color::FromBytes(0x9B, 0x6B, 0xE6), false));
    page->MaxBtn = grand->AddComponent<engine::Button>();
    page->MaxBtn->setTargetGraphic(grandImage);
    DialogParts::Bind(page->MaxBtn.get(), page, &WinningStreak::Addrewards);
    page->MaxOpened =
        L::Icon("Right", grand->transform(), L::Sprite("window-check"), {50.f, -45.f}, {64.f, 64.f})
            ->gameObject();
    page->MaxOpened->SetActive(false);
    page->GrandIcons = max->transform();

    GameObject* group = P::Empty("photoGroup", content->transform(), {0.f, 0.f}, {640.f, 2400.f});
    auto* g = static_cast<engine::RectTransform*>(group->transform());
    // Stretched over the content, so the marker's group follows its height and shares its bottom
    // edge.
    g->setAnchors({0.f, 0.f}, {1.f, 1.f});
    g->setSizeDelta({0.f, 0.f});
    page->photoGroup = g;
    page->photo = L::Icon("photo", group->transform(), Avatar(), {-270.f, 0.f}, {100.f, 100.f});
    auto* photoRect = static_cast<engine::RectTransform*>(page->photo->transform());
    // Anchored to the bottom, the marker's y counts up from the ladder's foot. At x -270 and 100
    // wide it ends at -220, clear of a centred rung's bar, which starts at 40 - 250 = -210.
    photoRect->setAnchors({0.5f, 0.f}, {0.5f, 0.f});

    // Header.
    L::Block("Header", t, {720.f, 220.f}, {0.f, 530.f}, ShellLook::NightTop, 0.f);
    L::Label("Title", t, DialogParts::Tr("strWinStreakTitle"), L::kTitle, Color::white(), {0.f, 570.f},
             {480.f, 70.f});
    page->Time = L::Label("Time", t, "00:00:00", L::kBody, L::Gold, {0.f, 500.f}, {400.f, 44.f});
    DialogParts::Bind(L::Close(t, {300.f, 570.f}), page, &WinningStreak::Close);

    // Added last so that it lies over the whole page, the close button included. It is fully
    // transparent and serves to catch touches while it is active; it starts off.
    GameObject* mask = P::Empty("Mask", t, {0.f, 0.f}, {720.f, 1280.f});
    auto* blocker = mask->AddComponent<engine::Image>();
    blocker->setColor(Color{0.f, 0.f, 0.f, 0.f});
    mask->SetActive(false);
    page->Mask = mask;
    return root;
}

}  // namespace game
