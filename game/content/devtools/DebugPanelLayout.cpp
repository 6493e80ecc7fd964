/*
 * Builds the debug panel's object tree from top to bottom at fixed offsets and returns references
 * to the parts a caller has to read or listen to. It attaches no behaviour: the buttons do nothing
 * until the caller hooks them up, matching them to its labels by index. The card's height follows
 * from the number of labels, while everything on it is measured from the card's top edge.
 */
#include "game/content/devtools/DebugPanelLayout.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Toggle.h"
#include "game/content/devtools/DevLayoutParts.h"
#include "game/content/shell/ShellLook.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using L = DevLayoutParts;

constexpr Vector2 kTop{0.5f, 1.f};

}  // namespace

DebugPanelLayout::Rig DebugPanelLayout::Build(const std::vector<std::string>& labels) {
    Rig rig;
    GameObject* root = GameObject::CreateUI(kName);
    rig.root = root;
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->setRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->setSortingOrder(32000);
    // Its buttons and fields take the pointer, and the card keeps clicks from the scene below.
    root->AddComponent<engine::GraphicRaycaster>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({720.f, 1280.f});
    scaler->setMatchWidthOrHeight(0.f);

    // Rounds up to full rows: 7 labels need 3 rows, which makes the card 470 + 252 = 722 high, and
    // no labels need none.
    const int rows = static_cast<int>((labels.size() + 2) / 3);
    const float height = 470.f + 84.f * static_cast<float>(rows);
    engine::Image* back = nullptr;
    // Placed by its centre, half its height below the 40 unit margin, so the top edge stays put
    // when rows are added.
    GameObject* card = L::Panel("Card", root->transform(), kTop, {0.f, -40.f - height / 2.f}, {680.f, height},
                                ShellLook::NightTop.WithAlpha(0.94f), &back);
    engine::Transform* t = card->transform();
    const engine::Color white = engine::Color::white();
    L::Label("Title", t, "Debug", 40, kTop, {0.f, -40.f}, {640.f, 56.f}, white);

    auto field = [&](const char* name, const char* caption, float y) {
        L::Label("Caption", t, caption, 28, kTop, {-150.f, y}, {330.f, 56.f}, white);
        return L::Field(name, t, kTop, {170.f, y}, {280.f, 60.f});
    };
    rig.levelNoField = field("levelNoField", "Level to play", -110.f);
    rig.levelNoProgresField = field("levelNoProgresField", "Progress to", -184.f);
    rig.newTypeLevelNoField = field("newTypeLevelNoField", "New-kind level", -258.f);
    rig.timeScaleInputField = field("timeScaleInputField", "Time scale", -332.f);
    // A letter typed into a number field would quietly count as 0: the fields take none.
    for (engine::InputField* number :
         {rig.levelNoField.get(), rig.levelNoProgresField.get(), rig.newTypeLevelNoField.get()}) {
        number->setContentType(engine::InputField::ContentType::IntegerNumber);
    }
    // Unlike the level numbers, a time scale may be a fraction such as 0.5.
    rig.timeScaleInputField->setContentType(engine::InputField::ContentType::DecimalNumber);

    auto* toggle = L::MakeToggle("readLevelMakerToggle", "Read level-editor files", t, kTop, {0.f, -406.f},
                                 {620.f, 60.f}, ShellLook::Secondary);
    rig.readLevelMakerToggle = toggle;

    const Vector2 size{200.f, 64.f};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Columns sit at -210, 0 and 210, which leaves 10 units between buttons 200 wide. Label 4
        // lands in the middle of the second row, at (0, -574). The row pitch of 84 is the one used
        // for the card's height, so the last row ends 32 units above its lower edge; change both
        // together.
        const float x = -210.f + 210.f * static_cast<float>(i % 3);
        const float y = -490.f - 84.f * static_cast<float>(i / 3);
        rig.buttons.push_back(L::MakeButton(labels[i], t, kTop, {x, y}, size, ShellLook::Primary));
    }
    return rig;
}

}  // namespace game
