/*
 * Builds the nickname, profile and contact-us pop-ups as trees of UI objects and connects each one
 * to its script. A builder makes the root, hangs a panel under the root's first child, fills it
 * with labels, fields and buttons, stores the parts the script needs in its public fields, and
 * subscribes the clicks last. Pictures come from Sprite, which draws a missing one and keeps it in
 * the engine's sprite registry, so that registry must exist before a builder runs. Register hands
 * the builders to the engine under the names in the header.
 */
#include "game/content/shell/ProfileDialogTemplates.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/content/shell/AvatarPictures.h"
#include "game/content/shell/ConfirmDialogTemplate.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/DialogParts.h"
#include "game/content/windows/WindowLook.h"
#include "game/shell/profile/ChangeNameDialogScript.h"
#include "game/shell/profile/PreferencesSprite.h"
#include "game/shell/profile/SupportDialogScript.h"
#include "game/shell/profile/WindowPreferences.h"
#include "game/shell/resources/GameImageResource.h"
#include "game/shell/widgets/ButtonScaleUpDown.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapePainter;
using engine::SpritePtr;
using engine::Transform;
using engine::Vector2;

constexpr float kPpu = 100.f;
constexpr int kTitle = 48;
constexpr int kBody = 28;
constexpr int kSmall = 22;
const Color kFieldBack = Color::FromBytes(0xE4, 0xE9, 0xF4);

// Both anchors sit at the parent's centre, so pos is an offset from that centre and size is the
// real size whatever the parent measures. The cast is unchecked, so object must carry a
// RectTransform, as those made with CreateUI do.
engine::RectTransform* Place(GameObject* object, Vector2 pos, Vector2 size) {
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(pos);
    return rect;
}

// Draws a square picture whose corners keep their shape when a Sliced image stretches it. The
// border is the radius plus 2 pixels, so the curve stays inside the unstretched corners: size 64
// and radius 16 give a border of 18 and leave 28 pixels to stretch.
SpritePtr NineSliced(int size, float radius, const std::function<void(ShapePainter&)>& paint) {
    ShapePainter p(size, size);
    paint(p);
    const float b = radius + 2.f;
    return p.MakeSprite(kPpu, {0.5f, 0.5f}, {b, b, b, b});
}

// A name with no branch here gives a null sprite, so a new picture needs its branch before a
// builder asks for it.
SpritePtr Draw(const std::string& name) {
    const Color white = Color::white();
    if (name == "profile-field") {
        return NineSliced(64, 16.f, [&](ShapePainter& p) {
            // The white shape is inset by 2 and its radius drops by the same 2, from 16 to 14,
            // which keeps the visible border evenly thick round the corners.
            p.FillRoundedRect({0, 0, 64, 64}, 16.f, ShellLook::PanelBorder);
            p.FillRoundedRect({2, 2, 60, 60}, 14.f, white);
        });
    }
    if (name == "profile-mark") {
        ShapePainter p(48, 48);
        // Later shapes cover earlier ones: a disc of radius 20 over a white one of 23 leaves a 3
        // pixel rim. The tick's two arms are separate four-sided shapes meeting at (19, 30).
        p.FillCircle({24, 24}, 23, white);
        p.FillCircle({24, 24}, 20, ShellLook::Primary);
        p.FillPolygon({{11, 24}, {16, 19}, {22, 25}, {19, 30}}, white);
        p.FillPolygon({{19, 30}, {33, 15}, {38, 20}, {22, 34}}, white);
        return p.MakeSprite(kPpu);
    }
    if (name == "profile-ring") {
        ShapePainter p(128, 128);
        p.StrokeCircle({64, 64}, 60, 6.f, ShellLook::Primary);
        return p.MakeSprite(kPpu);
    }
    if (name == "profile-spinner") {
        ShapePainter p(96, 96);
        for (int i = 0; i < 8; ++i) {
            // 0.785398 is an eighth of a turn in radians, so eight dots close the circle evenly.
            // Alpha climbs from 0.25 at i = 0 to 1 at i = 7 (about 0.57 at i = 3). A different
            // count needs a new angle and a new divisor.
            const float a = static_cast<float>(i) * 0.785398f;
            const Color c = ShellLook::Secondary.WithAlpha(0.25f + 0.75f * static_cast<float>(i) / 7.f);
            p.FillCircle({48.f + 34.f * std::cos(a), 48.f + 34.f * std::sin(a)}, 8.f, c);
        }
        return p.MakeSprite(kPpu);
    }
    return nullptr;
}

std::string Tr(const char* key) {
    return DialogParts::Tr(key);
}

// A sprite already registered under the name wins over the drawing here, and later dialogs share
// it. A null result is not registered, so an unknown name is tried again on the next call.
SpritePtr Sprite(const std::string& name) {
    auto& registry = engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
    if (SpritePtr s = registry.Get(name)) {
        return s;
    }
    SpritePtr made = Draw(name);
    if (made) {
        registry.Register(name, made);
    }
    return made;
}

// The builders attach their panel to child 0 of this root, so the first child that
// WindowLook::Root makes has to stay the panel's holder.
GameObject* Root(const char* name, Transform* parent) {
    GameObject* root = WindowLook::Root(name, parent);
    root->AddComponent<engine::CanvasGroup>();
    return root;
}

GameObject* Panel(Transform* parent, Vector2 size) {
    return WindowLook::Panel(parent, size);
}

GameObject* Group(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* object = GameObject::CreateUI(name, parent);
    Place(object, pos, size);
    return object;
}

engine::Text* Label(const char* name, Transform* parent, const std::string& text, int size, Color color,
                    Vector2 pos, Vector2 rect, bool bold = true) {
    engine::Text* label = WindowLook::Label(name, parent, text, size, color, pos, rect, bold);
    // Players' own texts are shown as typed, never as markup.
    label->setSupportRichText(false);
    return label;
}

// The Image has to be on the object before this call, because it is looked up right here to become
// the button's target graphic.
engine::Button* Pressable(GameObject* object) {
    auto* button = object->AddComponent<engine::Button>();
    button->setTargetGraphic(object->GetComponent<engine::Image>());
    object->AddComponent<ButtonScaleUpDown>()->scaleFactor = 0.95f;
    return button;
}

// Creates the button with a blank caption and hands its text component back through text, so the
// caller can set the caption or pass the component to its script.
engine::Button* Primary(const char* name, Transform* parent, Vector2 pos, Vector2 size, engine::Text** text) {
    engine::Button* button = WindowLook::Primary(name, parent, " ", pos, size);
    engine::Transform* label = button->transform()->Find("Text");
    *text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
    return button;
}

engine::Button* Close(Transform* parent, Vector2 pos) {
    return WindowLook::Close(parent, pos);
}

// The hint and the typed text are children of the field, and they are linked to the input
// component at the end because they have to exist first.
engine::InputField* Field(const char* name, Transform* parent, Vector2 pos, Vector2 size,
                          const std::string& hint, int limit, bool multiLine) {
    GameObject* object = GameObject::CreateUI(name, parent);
    Place(object, pos, size);
    auto* back = object->AddComponent<engine::Image>();
    back->setSprite(Sprite("profile-field"));
    back->setType(engine::Image::Type::Sliced);
    auto* field = object->AddComponent<engine::InputField>();
    field->setCharacterLimit(limit);
    field->setLineType(multiLine ? engine::InputField::LineType::MultiLineNewline
                                 : engine::InputField::LineType::SingleLine);
    // Leaves 18 units free at each side and 10 above and below, so a 500 x 90 field gets a 464 x
    // 70 text area. Hint and text share it, so typing starts where the hint stood.
    const Vector2 inner{size.x - 36.f, size.y - 20.f};
    engine::Text* placeholder =
        Label("Placeholder", object->transform(), hint, kBody, ShellLook::TextSecondary, {}, inner, false);
    engine::Text* text = Label("Text", object->transform(), "", kBody, ShellLook::TextDark, {}, inner, false);
    text->setResizeTextForBestFit(false);
    // Both labels change together; otherwise the hint and the typed text would start at different
    // places in a tall box.
    if (multiLine) {
        placeholder->setAlignment(engine::TextAnchor::UpperLeft);
        text->setAlignment(engine::TextAnchor::UpperLeft);
    }
    field->setTextComponent(text);
    field->setPlaceholder(placeholder);
    return field;
}

}  // namespace

// Holds both steps of a rename, entering the name and confirming it, in one panel. A single action
// button serves both, so the script has to know which step is showing.
GameObject* ProfileDialogTemplates::BuildChangeName(Transform* parent) {
    GameObject* root = Root("ChangeNameDialog", parent);
    auto* dialog = root->AddComponent<ChangeNameDialogScript>();
    Transform* panel = Panel(root->transform()->GetChild(0), {620.f, 600.f})->transform();
    dialog->TitleText = Label("Title", panel, Tr("strChangeNameTitle"), kTitle, ShellLook::TextDark,
                              {0.f, 225.f}, {460.f, 80.f});
    // The button's centre lies 30 units in from the right and top edges, as 620 / 2 - 280 and 600
    // / 2 - 270 show. The other two dialogs keep the same inset, so resizing a panel means
    // recomputing this position.
    engine::Button* close = Close(panel, {280.f, 270.f});
    GameObject* enter = Group("EnterNameBody", panel, {0.f, 40.f}, {560.f, 260.f});
    dialog->EnterNameBody = enter;
    dialog->BodyMessage = Label("BodyMessage", enter->transform(), Tr("strChangeNameEnterBody"), kBody,
                                ShellLook::TextSecondary, {0.f, 60.f}, {540.f, 90.f}, false);
    // The limit of 16 is repeated in BuildPreferences; change both, or a nickname accepted by one
    // dialog may not fit the other.
    dialog->NameField =
        Field("NameField", enter->transform(), {0.f, -50.f}, {500.f, 90.f}, Tr("strNickname"), 16, false);
    GameObject* sure = Group("AreYouSureBody", panel, {0.f, 40.f}, {560.f, 260.f});
    dialog->AreYouSureBody = sure;
    Label("SureMessage", sure->transform(), Tr("strNewNameWillBe"), kBody, ShellLook::TextSecondary,
          {0.f, 60.f}, {540.f, 70.f}, false);
    dialog->NewNameText =
        Label("NewNameText", sure->transform(), "", kTitle, ShellLook::TextDark, {0.f, -30.f}, {540.f, 90.f});
    // Starts hidden because it occupies the same area as EnterNameBody, and showing both would
    // draw one message over the other.
    sure->SetActive(false);
    engine::Text* label = nullptr;
    dialog->Actionbutton = Primary("Actionbutton", panel, {0.f, -200.f}, {320.f, 100.f}, &label);
    dialog->ActionButtonText = label;
    label->setText(Tr("strOK"));
    // The click handlers hold a Ref and test get() on each click, so a click does nothing when the
    // script is no longer there.
    engine::Ref<ChangeNameDialogScript> self(dialog);
    dialog->Actionbutton->onClick.Subscribe([self] {
        if (auto* d = self.get()) {
            d->OnActionButtonClicked();
        }
    });
    close->onClick.Subscribe([self] {
        if (auto* d = self.get()) {
            d->CancelClicked();
        }
    });
    return root;
}

// The large avatar and the cells get no picture here. The script receives the grid through
// Content, and each cell carries its own PreferencesSprite.
GameObject* ProfileDialogTemplates::BuildPreferences(Transform* parent) {
    GameObject* root = Root("WindowPreferences", parent);
    auto* dialog = root->AddComponent<WindowPreferences>();
    Transform* panel = Panel(root->transform()->GetChild(0), {640.f, 1000.f})->transform();
    Label("Title", panel, Tr("strProfile"), kTitle, ShellLook::TextDark, {0.f, 435.f}, {460.f, 80.f});
    engine::Button* close = Close(panel, {290.f, 470.f});
    GameObject* big = Group("Avatar", panel, {0.f, 290.f}, {180.f, 180.f});
    dialog->Avatar = big->AddComponent<engine::Image>();
    dialog->Avatar->setPreserveAspect(true);
    dialog->Avatar->setRaycastTarget(false);
    dialog->Input = Field("Input", panel, {0.f, 152.f}, {480.f, 84.f}, Tr("strNickname"), 16, false);
    Label("Choose", panel, Tr("strChooseAvatar"), kSmall, ShellLook::TextSecondary, {0.f, 84.f},
          {500.f, 36.f}, false);
    GameObject* content = Group("Content", panel, {0.f, -152.f}, {560.f, 380.f});
    dialog->Content = content->transform();
    constexpr int kColumns = 4;
    constexpr float kCell = 120.f;
    constexpr float kGap = 16.f;
    // Lays the cells out row by row from the top left, 136 apart (120 plus the gap of 16). The 1.5
    // centres four columns, x from -204 to 204, and the 1 centres three rows, y from 136 to -136;
    // i = 5 falls in column 1, row 1, at (-68, 0). Another column or row count needs new centring
    // numbers.
    for (int i = 0; i < kAvatarCount; ++i) {
        const int column = i % kColumns;
        const int row = i / kColumns;
        GameObject* cell = GameObject::CreateUI("Cell" + std::to_string(i + 1), content->transform());
        Place(cell,
              {(static_cast<float>(column) - 1.5f) * (kCell + kGap),
               (1.f - static_cast<float>(row)) * (kCell + kGap)},
              {kCell, kCell});
        cell->AddComponent<engine::Image>()->setPreserveAspect(true);
        Pressable(cell);
        cell->AddComponent<PreferencesSprite>();
        GameObject* mark = GameObject::CreateUI("Mark", cell->transform());
        Place(mark, {0.f, 0.f}, {kCell + 8.f, kCell + 8.f});
        auto* ring = mark->AddComponent<engine::Image>();
        ring->setSprite(Sprite("profile-ring"));
        // The ring covers the whole cell, so it has to let pointer hits through to the cell's
        // button; the tick does the same.
        ring->setRaycastTarget(false);
        GameObject* tick = GameObject::CreateUI("Tick", mark->transform());
        // Sits at the lower right, where 44 + 20 = 64 is half the mark's 128, so the tick ends
        // flush with the mark's corner.
        Place(tick, {44.f, -44.f}, {40.f, 40.f});
        auto* check = tick->AddComponent<engine::Image>();
        check->setSprite(Sprite("profile-mark"));
        check->setRaycastTarget(false);
        // Tick is a child of Mark, so switching this one object shows or hides both.
        mark->SetActive(false);
    }
    engine::Text* label = nullptr;
    dialog->ConfirmButton = Primary("Confirm", panel, {0.f, -422.f}, {320.f, 100.f}, &label);
    label->setText(Tr("strConfirm"));
    engine::Ref<WindowPreferences> self(dialog);
    dialog->ConfirmButton->onClick.Subscribe([self] {
        if (auto* d = self.get()) {
            d->Confirm();
        }
    });
    close->onClick.Subscribe([self] {
        if (auto* d = self.get()) {
            d->CancelClicked();
        }
    });
    return root;
}

GameObject* ProfileDialogTemplates::BuildSupport(Transform* parent) {
    GameObject* root = Root("SupportDialog", parent);
    auto* dialog = root->AddComponent<SupportDialogScript>();
    Transform* panel = Panel(root->transform()->GetChild(0), {640.f, 860.f})->transform();
    Label("Title", panel, Tr("strContactUs"), kTitle, ShellLook::TextDark, {0.f, 355.f}, {460.f, 80.f});
    engine::Button* close = Close(panel, {290.f, 400.f});
    Label("EmailLabel", panel, Tr("strYourEmail"), kSmall, ShellLook::TextSecondary, {0.f, 270.f},
          {540.f, 40.f}, false);
    // The length limits of both fields come from SupportDialogScript, so the form and the script
    // share one number.
    dialog->EmailField = Field("EmailField", panel, {0.f, 205.f}, {560.f, 84.f}, "name@example.com",
                               SupportDialogScript::kMaxEmailLength, false);
    Label("BodyLabel", panel, Tr("strHowCanWeHelp"), kSmall, ShellLook::TextSecondary, {0.f, 130.f},
          {540.f, 40.f}, false);
    dialog->BodyField = Field("BodyField", panel, {0.f, -70.f}, {560.f, 340.f}, Tr("strYourMessage"),
                              SupportDialogScript::kMaxBodyLength, true);
    engine::Text* label = nullptr;
    dialog->SendButton = Primary("SendButton", panel, {0.f, -330.f}, {320.f, 100.f}, &label);
    label->setText(Tr("strSend"));
    // Centred on the message field, both at y = -70, and hidden at first. It ignores pointer hits,
    // so showing it does not by itself block the field beneath.
    GameObject* spinner = Group("LoadingSpine", panel, {0.f, -70.f}, {120.f, 120.f});
    auto* spin = spinner->AddComponent<engine::Image>();
    spin->setSprite(Sprite("profile-spinner"));
    spin->setRaycastTarget(false);
    spinner->SetActive(false);
    dialog->LoadingSpine = spinner;
    engine::Ref<SupportDialogScript> self(dialog);
    dialog->SendButton->onClick.Subscribe([self] {
        if (auto* d = self.get()) {
            d->SendSupportTicket();
        }
    });
    close->onClick.Subscribe([self] {
        if (auto* d = self.get()) {
            d->CancelClicked();
        }
    });
    return root;
}

// Entry i is AvatarPictures::Get(i), with as many entries as the grid has cells. A list with
// anything in it counts as filled and is left alone, so a second call adds no duplicates.
void ProfileDialogTemplates::FillAvatarSprites(GameImageResource& images) {
    if (!images.UserAvatarSprites.empty()) {
        return;
    }
    for (int i = 0; i < kAvatarCount; ++i) {
        images.UserAvatarSprites.push_back(AvatarPictures::Get(i));
    }
}

// Passes on function addresses and builds no dialog. The confirm dialog is registered here too, so
// callers of this method get it without a separate call.
void ProfileDialogTemplates::Register(engine::Engine& engine) {
    engine.RegisterTemplate(kChangeName, &ProfileDialogTemplates::BuildChangeName);
    engine.RegisterTemplate(kPreferences, &ProfileDialogTemplates::BuildPreferences);
    engine.RegisterTemplate(kSupport, &ProfileDialogTemplates::BuildSupport);
    ConfirmDialogTemplate::Register(engine);
}

}  // namespace game
