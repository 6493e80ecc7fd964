/*
 * Fills the body of the home screen's settings page with a profile card, a card with two switches,
 * and four buttons. A HomeOptions component is added to the body first; the labels and marks it
 * has to update are stored in its fields, and the taps are bound to its methods through OnClick.
 * The parts hang from the body's top edge at fixed offsets, so a taller body leaves its free space
 * at the bottom. Switch and pencil sprites are drawn in code and obtained by key.
 */
#include "game/content/meta/SettingsTemplates.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/meta/UiParts.h"
#include "game/content/shell/AvatarPictures.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/DialogParts.h"
#include "game/content/windows/WindowLook.h"
#include "game/meta/settings/HomeOptions.h"
#include "game/services/translation/TranslationHelper.h"

namespace game {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::ShapePainter;
using engine::SpritePtr;
using engine::Transform;
using engine::Vector2;

// Shared by the switch in its off state and by the cover over the rename button, so both look
// equally inactive.
const Color kGrey = ShellLook::Grey;
const Color kDanger = ShellLook::Close;

// A switch: a pill with its knob at the right (on) or the left (off).
SpritePtr SwitchSprite(bool on) {
    ShapePainter p(120, 64);
    // A radius of 32, half the height, makes the ends round. The knob's centre lies 32 from its
    // end (88 = 120 - 32), and its radius of 26 leaves a rim of 6.
    p.FillRoundedRect({0, 0, 120, 64}, 32.f, on ? ShellLook::Primary : kGrey);
    p.FillCircle({on ? 88.f : 32.f, 32.f}, 26.f, Color::white());
    return p.MakeSprite();
}
// DialogParts::Registered is handed a drawing function without arguments, so each state needs one
// of its own.
SpritePtr SwitchOn() {
    return SwitchSprite(true);
}
SpritePtr SwitchOff() {
    return SwitchSprite(false);
}

// A pencil on the rename button.
SpritePtr Pencil() {
    ShapePainter p(64, 64);
    // The shaft and the tip share the edge from {14, 44} to {22, 52} and join without a seam. The
    // third piece starts 2 further on in both directions, which leaves a thin gap before the end.
    p.FillPolygon({{14, 44}, {40, 18}, {48, 26}, {22, 52}}, Color::white());
    p.FillPolygon({{10, 56}, {14, 44}, {22, 52}}, Color::white());
    p.FillPolygon({{42, 16}, {46, 12}, {54, 20}, {50, 24}}, Color::white());
    return p.MakeSprite();
}

engine::Text* Dark(const char* name, Transform* parent, const std::string& text, int size, Vector2 pos,
                   Vector2 box, Color color = ShellLook::TextDark, bool bold = true) {
    engine::Text* label = WindowLook::Label(name, parent, text, size, color, pos, box, bold);
    // Rich text is off so that markup signs in a text, such as a player's name, show as typed and
    // do not change the label's look.
    label->setSupportRichText(false);
    return label;
}

template <typename F>
void OnClick(engine::Button* button, HomeOptions* page, F call) {
    // The click holds a Ref and not the bare pointer. It is resolved at each tap, and when the
    // page is gone the tap does nothing.
    engine::Ref<HomeOptions> self(page);
    button->onClick.Subscribe([self, call] {
        if (HomeOptions* p = self.get()) {
            (p->*call)();
        }
    });
}

// Builds one switch row. The two states are two pictures in the same place: "Off" is created after
// "On" and covers it when active. The row writes the "Off" object into mark, a field of the page,
// so the page changes the state by showing or hiding that one object.
void SwitchRow(Transform* card, HomeOptions* page, const char* name, const char* key, float y,
               void (HomeOptions::*toggle)(), engine::Ref<engine::GameObject>& mark) {
    engine::GameObject* row = engine::GameObject::CreateUI(name, card);
    auto* rect = static_cast<RectTransform*>(row->transform());
    rect->setSizeDelta({640.f, 90.f});
    rect->setAnchoredPosition({0.f, y});
    auto* hit = row->AddComponent<engine::Image>();
    // An invisible image as large as the row makes all of its 640 by 90 tappable, not just the
    // label or the switch.
    hit->setColor(Color::clear());
    Dark("Label", row->transform(), DialogParts::Tr(key), WindowLook::kBody + 4, {-140.f, 0.f}, {300.f, 60.f})
        ->setAlignment(engine::TextAnchor::MiddleLeft);
    WindowLook::Icon("On", row->transform(), DialogParts::Registered("settings-switch-on", SwitchOn),
                     {220.f, 0.f}, {120.f, 64.f});
    mark =
        WindowLook::Icon("Off", row->transform(), DialogParts::Registered("settings-switch-off", SwitchOff),
                         {220.f, 0.f}, {120.f, 64.f})
            ->gameObject();
    // Hidden means the row starts as switched on.
    mark->SetActive(false);
    auto* button = row->AddComponent<engine::Button>();
    button->setTargetGraphic(hit);
    OnClick(button, page, toggle);
}

}  // namespace

// Adds the page component to the body itself, so call it once for each body. The offsets count
// from the top: the profile card covers 120 to 400 and the sound card 430 to 630, then come the
// button rows centred at 720 and 835.
void SettingsTemplates::BuildHomePage(RectTransform* body) {
    auto* page = body->gameObject()->AddComponent<HomeOptions>();
    UiParts::Label("Title", body, DialogParts::Tr("strSettings"), WindowLook::kTitle, {0.5f, 1.f},
                   {0.f, -55.f}, {420.f, 70.f});

    // The profile card.
    engine::GameObject* profile = WindowLook::Panel(body, {672.f, 280.f});
    auto* profileRect = static_cast<RectTransform*>(profile->transform());
    profileRect->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
    profileRect->setAnchoredPosition({0.f, -260.f});
    Transform* card = profile->transform();
    engine::Image* photo =
        WindowLook::Icon("Photo", card, AvatarPictures::Get(0), {-220.f, 0.f}, {180.f, 180.f});
    // The photo is itself the button's graphic, so it has to take raycasts for a tap to reach
    // SetAvatar.
    photo->setRaycastTarget(true);
    auto* photoButton = photo->gameObject()->AddComponent<engine::Button>();
    photoButton->setTargetGraphic(photo);
    OnClick(photoButton, page, &HomeOptions::SetAvatar);
    page->Photo = photo;
    page->NameText = Dark("NameText", card, "", WindowLook::kBody + 8, {60.f, 60.f}, {320.f, 56.f});
    page->NameText->setAlignment(engine::TextAnchor::MiddleLeft);
    engine::Button* rename = WindowLook::Secondary("EditName", card, "", {270.f, 60.f}, {72.f, 72.f});
    WindowLook::Icon("Pencil", rename->transform(), DialogParts::Registered("settings-pencil", Pencil),
                     {0.f, 3.f}, {48.f, 48.f});
    OnClick(rename, page, &HomeOptions::EditName);
    // Once the name was changed the button is covered: the name can be changed only once.
    page->NameMask =
        WindowLook::Block("NameMask", card, {80.f, 80.f}, {270.f, 60.f}, kGrey, 20.f)->gameObject();
    // The cover lies over the rename button, is 8 larger each way and takes the taps that would
    // reach it. It is built active, so the page has to hide it while the name may still be
    // changed.
    page->NameMask->GetComponent<engine::Image>()->setRaycastTarget(true);
    page->IdText = Dark("IdText", card, "id:0", WindowLook::kSmall, {60.f, 0.f}, {320.f, 40.f},
                        ShellLook::TextSecondary, false);
    page->IdText->setAlignment(engine::TextAnchor::MiddleLeft);
    // The number is the levels passed: a caption says so (a star beside it read as a star count).
    // The number follows the caption, whose length is the language's.
    constexpr float kColumnLeft = -100.f, kCaptionMax = 260.f, kGap = 14.f, kNumberWidth = 100.f;
    // The caption's box is centred at -100 + 130 = 30, so its left edge is at -100, in line with
    // the name and the id, whose 320 wide boxes are centred at 60.
    engine::Text* caption =
        Dark("LevelCaption", card, DialogParts::Tr("strLevelsCleared"), WindowLook::kSmall,
             {kColumnLeft + kCaptionMax / 2.f, -62.f}, {kCaptionMax, 40.f}, ShellLook::TextSecondary, false);
    caption->setAlignment(engine::TextAnchor::MiddleLeft);
    // The width is measured after the text is set and is capped at the box. A caption 150 wide
    // puts the number's centre at -100 + 150 + 14 + 50 = 114, its left edge 14 after the caption;
    // at the cap the number ends at 274, still on the card.
    const float captionWidth = std::min(caption->preferredWidth(), kCaptionMax);
    page->LevelText = Dark("LevelText", card, "0", WindowLook::kBody + 4,
                           {kColumnLeft + captionWidth + kGap + kNumberWidth / 2.f, -62.f}, {kNumberWidth, 50.f});
    page->LevelText->setAlignment(engine::TextAnchor::MiddleLeft);

    // The sound card.
    engine::GameObject* sound = WindowLook::Panel(body, {672.f, 200.f});
    auto* soundRect = static_cast<RectTransform*>(sound->transform());
    soundRect->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
    soundRect->setAnchoredPosition({0.f, -530.f});
    // Two rows of 90 at 45 and -45 meet in the card's middle without overlapping, so a tap belongs
    // to one switch.
    SwitchRow(sound->transform(), page, "Music", "strMusic", 45.f, &HomeOptions::SetMusic, page->MusicOff);
    SwitchRow(sound->transform(), page, "Sound", "strSound", -45.f, &HomeOptions::SetSound, page->SoundOff);

    // The buttons.
    struct Entry {
        const char* name;
        const char* key;
        // The offset from the middle of the body's top edge to the button.
        Vector2 at;
        // The page method the button runs; it takes no arguments and returns nothing, as OnClick
        // calls it.
        void (HomeOptions::*call)();
    };
    const Entry entries[] = {{"Help", "strHelp", {-170.f, -720.f}, &HomeOptions::Help},
                             {"RateUs", "strRateUs", {170.f, -720.f}, &HomeOptions::RateUs},
                             {"ContactUs", "strContactUs", {-170.f, -835.f}, &HomeOptions::ContactUs}};
    for (const Entry& e : entries) {
        engine::Button* button =
            WindowLook::Secondary(e.name, body, DialogParts::Tr(e.key), {0.f, 0.f}, {320.f, 96.f});
        auto* rect = static_cast<RectTransform*>(button->transform());
        // Built at the centre and then tied to the top edge, since the offsets in the table count
        // from there.
        rect->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
        rect->setAnchoredPosition(e.at);
        OnClick(button, page, e.call);
    }
    // Takes the free fourth place of the two by two block, right of "ContactUs". It stays out of
    // the table because it needs its own colours.
    engine::Button* remove =
        WindowLook::Button("DeleteAccount", body, DialogParts::Tr("strDeleteAccount"), kDanger,
                           ShellLook::Darker(kDanger, 0.7f), {0.f, 0.f}, {320.f, 96.f});
    auto* removeRect = static_cast<RectTransform*>(remove->transform());
    removeRect->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
    removeRect->setAnchoredPosition({170.f, -835.f});
    OnClick(remove, page, &HomeOptions::DeleteAccount);
}

}  // namespace game
