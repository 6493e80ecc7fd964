/*
 * Builds the tasks window and its rows in code and registers both builders by name. BuildWindow
 * puts two tabs and two lists on one panel and hands their parts to WindowTask, whose methods the
 * tab and close buttons call. The lists start empty; rows come from the separate row template,
 * where TaskGroup gets the parts that change with a mission's state. Looks that exclude each other
 * are stacked on the same spot, and the component is left to switch them.
 */
#include "game/content/meta/TasksTemplate.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/content/meta/DailyParts.h"
#include "game/content/meta/MetaWindowParts.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/DialogParts.h"
#include "game/content/windows/WindowLook.h"
#include "game/meta/tasks/TaskGroup.h"
#include "game/meta/tasks/WindowTask.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using L = WindowLook;
using P = MetaWindowParts;
using D = DailyParts;

const Color kTabOff = Color::FromBytes(0xD5, 0xDC, 0xEC);

// One tab button with its selected and unselected faces; returns the button.
engine::Button* Tab(Transform* parent, const char* name, const std::string& label, Vector2 pos, Color on,
                    engine::Ref<GameObject>& select, engine::Ref<GameObject>& unselect) {
    GameObject* o = P::Empty(name, parent, pos, {290.f, 84.f});
    // The two faces have the same size and place, and both are left active, so the window has to
    // show one and hide the other. They are returned through the reference parameters.
    select = L::Block("Select", o->transform(), {290.f, 84.f}, {0.f, 0.f}, on, 24.f)->gameObject();
    unselect = L::Block("UnSelect", o->transform(), {290.f, 84.f}, {0.f, 0.f}, kTabOff, 24.f)->gameObject();
    engine::Text* text =
        L::Label("Text", o->transform(), label, L::kButton, Color::white(), {0.f, 2.f}, {270.f, 60.f});
    text->setOutlineWidth(2.f);
    text->setOutlineColor(ShellLook::Darker(on, 0.6f));
    // The touch area is a transparent image on the tab itself, so the button keeps its target
    // whichever face is hidden.
    auto* hit = o->AddComponent<engine::Image>();
    hit->setColor(Color{1.f, 1.f, 1.f, 0.f});
    auto* button = o->AddComponent<engine::Button>();
    button->setTargetGraphic(hit);
    return button;
}

// A tab's list: a masked, vertically scrolling viewport and its content anchored at the top.
engine::RectTransform* List(Transform* parent, const char* name, engine::Ref<GameObject>& holder) {
    GameObject* view = P::Empty(name, parent, {0.f, -95.f}, {620.f, 850.f});
    view->AddComponent<engine::RectMask2D>();
    // A transparent image over the whole view gives drags something to hit in the gaps between
    // rows and below the last one.
    auto* hit = view->AddComponent<engine::Image>();
    hit->setColor(Color{1.f, 1.f, 1.f, 0.f});
    GameObject* content = P::Empty("Content", view->transform(), {0.f, 0.f}, {620.f, 0.f});
    auto* rect = static_cast<engine::RectTransform*>(content->transform());
    // Anchor and pivot are at the top, so the content grows downward from the first row. Its
    // height starts at 0 and must be set when rows are added, or there is nothing to scroll.
    rect->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
    rect->setPivot({0.5f, 1.f});
    rect->setAnchoredPosition({0.f, 0.f});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->setContent(rect);
    scroll->setHorizontal(false);
    scroll->setVertical(true);
    scroll->setMovementType(engine::ScrollRect::MovementType::Clamped);
    // The holder is the masked view, so hiding it hides the whole tab; the returned rect is the
    // content that takes the rows.
    holder = view;
    return rect;
}

}  // namespace

void TasksTemplate::Register(engine::Engine& engine) {
    engine.RegisterTemplate(kWindow, &BuildWindow);
    engine.RegisterTemplate(kRow, &BuildRow);
}

GameObject* TasksTemplate::BuildRow(Transform* parent) {
    // The height is WindowTask's own constant, which keeps the row's look in step with the
    // window's spacing.
    GameObject* root = P::Empty(kRow, parent, {0.f, 0.f}, {600.f, WindowTask::kRowHeight});
    auto* row = root->AddComponent<TaskGroup>();
    Transform* t = root->transform();
    L::Block("Back", t, {600.f, WindowTask::kRowHeight}, {0.f, 0.f}, Color::FromBytes(0xE6, 0xEC, 0xF7),
             22.f);
    // The row is split into columns that meet without overlap: text and bar from -280 to 90, the
    // reward up to 180, the button from 180 to 296, inside a half width of 300.
    row->text = L::Label("text", t, "", L::kSmall + 2, ShellLook::TextDark, {-95.f, 30.f}, {370.f, 56.f});
    row->text->setAlignment(engine::TextAnchor::MiddleLeft);
    row->Progress = L::Bar(t, {-95.f, -28.f}, {370.f, 34.f});
    row->ProgressText =
        L::Label("ProgressText", t, "0/0", L::kSmall, Color::white(), {-95.f, -28.f}, {300.f, 30.f});
    row->ProgressText->setOutlineWidth(2.f);
    row->ProgressText->setOutlineColor(ShellLook::TextDark);
    row->Award = L::Icon("Award", t, nullptr, {135.f, 18.f}, {44.f, 44.f});
    row->AwardText =
        L::Label("AwardText", t, "", L::kSmall, ShellLook::TextDark, {135.f, -30.f}, {90.f, 32.f});

    // Made before the button so that the glow lies behind it.
    row->BtnLight =
        L::Icon("BtnLight", t, L::Sprite("window-glow"), {238.f, 0.f}, {150.f, 110.f})->gameObject();
    engine::Button* done = L::Primary("Done", t, "", {238.f, 0.f}, {116.f, 76.f});
    row->Done = done->gameObject();
    row->DoneButton = done;
    DialogParts::Bind(done, row, &TaskGroup::OnClick);
    // Covers the same rectangle as Done, so one of the two should be active at a time.
    row->Undone = L::Block("Undone", t, {116.f, 76.f}, {238.f, 0.f}, Color::FromBytes(0xB8, 0xC2, 0xD8), 20.f)
                      ->gameObject();
    // A sibling made after both button looks, so one text serves either of them; that is why Done
    // has an empty label of its own.
    row->BtnText = L::Label("BtnText", t, "", L::kSmall, Color::white(), {238.f, 2.f}, {108.f, 60.f});
    row->BtnText->setOutlineWidth(2.f);
    row->BtnText->setOutlineColor(ShellLook::TextDark);

    // Made last to shade the whole row, with the tick at the button's place (x 238).
    GameObject* mask =
        L::Block("Mask", t, {600.f, WindowTask::kRowHeight}, {0.f, 0.f}, Color{1.f, 1.f, 1.f, 0.55f}, 22.f)
            ->gameObject();
    L::Icon("Tick", mask->transform(), L::Sprite("window-check"), {238.f, 0.f}, {64.f, 64.f});
    mask->SetActive(false);
    row->Mask = mask;
    return root;
}

GameObject* TasksTemplate::BuildWindow(Transform* parent) {
    GameObject* root = L::Root(kWindow, parent);
    auto* w = D::MakeDialog<WindowTask>(root);
    w->RewardIcon = &P::RewardPicture;
    GameObject* panel = L::Panel(P::Holder(root), {680.f, 1120.f});
    Transform* p = panel->transform();
    L::Label("Title", p, DialogParts::Tr("strBtnTasks"), L::kTitle, ShellLook::TextDark, {0.f, 490.f},
             {480.f, 70.f});
    engine::Button* daily = Tab(p, "DailyBtn1", DialogParts::Tr("strDaily"), {-150.f, 400.f},
                                ShellLook::Primary, w->DailySelect, w->DailyUnSelect);
    DialogParts::Bind(daily, w, &WindowTask::DailyBtn1);
    engine::Button* achievement =
        Tab(p, "AchievementBtn2", DialogParts::Tr("strAchievements"), {150.f, 400.f}, ShellLook::Secondary,
            w->AchievementSelect, w->AchievementUnSelect);
    DialogParts::Bind(achievement, w, &WindowTask::AchievementBtn2);
    // Each list runs from -520 to 330, which leaves 28 below the tabs, whose lower edge is at 400
    // - 42 = 358.
    w->DailyCent = List(p, "Daily", w->Daily);
    w->AchievementCent = List(p, "Achievement", w->Achievement);
    // The daily list is the one open at the start. This must follow the List call above, which
    // fills the field.
    w->Achievement->SetActive(false);
    DialogParts::Bind(L::Close(p, {300.f, 520.f}), w, &WindowTask::Close);
    return root;
}

}  // namespace game
