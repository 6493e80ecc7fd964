/*
 * Checks UI layout, drawing and input by building small trees on the fixture's canvas, stepping
 * frames and reading back rects, events or screen pixels. Changes to the tree show in rects and
 * pixels after a step, so the tests step between a change and its check. Several tests change a
 * tree that has already been drawn or laid out, to show that results kept from earlier frames are
 * renewed. Sample points sit well inside or outside a shape, away from its edges.
 */
#include <cstdlib>
#include <functional>

#include "engine/render/ShapePainter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempDir.h"

namespace ui_test {
namespace {

class LayoutAndDrawingTest : public UiFixture {};

constexpr Color kRed = Color::red();
constexpr Color kGreen = Color::green();
constexpr Color kBlue = Color::blue();
// Also the colour expected wherever nothing is drawn.
constexpr Color kBlack = Color::black();

// Screen pixel (y up) of a canvas point measured from the canvas's lower-left corner.
Vector2 FromCorner(Vector2 canvasPoint) {
    // The canvas is 720 by 1280 units on a screen of 360 by 640 pixels, so (300, 640) is read at
    // pixel (150, 320).
    return canvasPoint * 0.5f;
}

TEST_F(LayoutAndDrawingTest, ScreenshotOfAnchoredLayout) {
    // Top-left red panel 200x100 at 20 units from both edges; bottom stretch bar, green, 80 high;
    // a blue box centred, half filled from the left; a radial quarter in the top-right.
    GameObject* panel = Box("panel", canvas->transform(), {0.f, 1.f}, {120.f, -70.f}, {200.f, 100.f}, kRed);
    (void)panel;
    GameObject* bar = GameObject::CreateUI("bar", canvas->transform());
    Rt(bar)->setAnchors({0.f, 0.f}, {1.f, 0.f});
    // With the pivot on the lower edge the bar grows upward from the canvas bottom, covering y 0
    // to 80.
    Rt(bar)->setPivot({0.5f, 0.f});
    // On a stretched axis the size delta is added to the span between the anchors: 720 - 40 = 680
    // wide, from x 20 to 700.
    Rt(bar)->setSizeDelta({-40.f, 80.f});
    Rt(bar)->setAnchoredPosition({0.f, 0.f});
    bar->AddComponent<Image>()->setColor(kGreen);
    // Covers x 260 to 460 around the canvas centre (360, 640); half filled, it ends at x 360,
    // between the two samples at 300 and 420.
    GameObject* fill = Box("fill", canvas->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 200.f}, kBlue);
    auto* fillImage = fill->GetComponent<Image>();
    fillImage->setType(Image::Type::Filled);
    fillImage->setFillMethod(Image::FillMethod::Horizontal);
    fillImage->setFillAmount(0.5f);
    GameObject* radial =
        Box("radial", canvas->transform(), {1.f, 1.f}, {-150.f, -250.f}, {200.f, 200.f}, kRed);
    auto* radialImage = radial->GetComponent<Image>();
    radialImage->setSprite(ShapePainter::RoundedRectSprite(64, 64, 0.f, Color::white()));
    radialImage->setType(Image::Type::Filled);
    radialImage->setFillMethod(Image::FillMethod::Radial360);
    radialImage->setFillOrigin(2);  // from the top, clockwise: a quarter is the top-right quadrant
    radialImage->setFillAmount(0.25f);
    stepper.Step();

    // The panel covers x 20 to 220 and y 1160 to 1260, counted from the lower-left corner, so this
    // sample lies 20 units in from its left and upper edges.
    ExpectColor(renderer->ScreenPixel(FromCorner({40.f, 1260.f - 20.f})), kRed);  // inside near its corner
    ExpectColor(renderer->ScreenPixel(FromCorner({215.f, 1255.f})), kRed);
    ExpectColor(renderer->ScreenPixel(FromCorner({230.f, 1255.f})), kBlack);  // right of it
    ExpectColor(renderer->ScreenPixel(FromCorner({10.f, 40.f})), kBlack);     // bar's margin
    ExpectColor(renderer->ScreenPixel(FromCorner({30.f, 40.f})), kGreen);
    ExpectColor(renderer->ScreenPixel(FromCorner({690.f, 70.f})), kGreen);
    ExpectColor(renderer->ScreenPixel(FromCorner({690.f, 90.f})), kBlack);   // above the bar
    ExpectColor(renderer->ScreenPixel(FromCorner({300.f, 640.f})), kBlue);   // left half filled
    ExpectColor(renderer->ScreenPixel(FromCorner({420.f, 640.f})), kBlack);  // right half not
    // Radial: centre at (570, 1030).
    ExpectColor(renderer->ScreenPixel(FromCorner({620.f, 1080.f})), kRed);    // top-right
    // The samples sit 50 units to the side of and above or below the centre, so a wrong fill
    // origin or direction would colour one of the black ones.
    ExpectColor(renderer->ScreenPixel(FromCorner({520.f, 1080.f})), kBlack);  // top-left
    ExpectColor(renderer->ScreenPixel(FromCorner({620.f, 980.f})), kBlack);   // bottom-right

    // The picture goes into a temporary directory; on failure the error text is printed with the
    // check.
    testing_support::TempDir dir;
    std::string error;
    EXPECT_TRUE(renderer->SavePng((dir / "layout.png").string(), &error)) << error;
}

TEST_F(LayoutAndDrawingTest, CanvasGroupFadesAndMaskClips) {
    GameObject* group = Box("group", canvas->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 200.f}, kRed);
    group->AddComponent<CanvasGroup>()->setAlpha(0.5f);
    GameObject* view = GameObject::CreateUI("view", canvas->transform());
    Rt(view)->setSizeDelta({100.f, 100.f});
    // The mask covers x -50 to 50 and y 350 to 450 and stands clear of the faded box, which ends
    // at y 100.
    Rt(view)->setAnchoredPosition({0.f, 400.f});
    view->AddComponent<RectMask2D>();
    Box("big", view->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 400.f}, kGreen);
    stepper.Step();
    // Half-transparent red over black: 1 * 0.5 + 0 * 0.5 = 0.5 in the red channel.
    ExpectColor(renderer->ScreenPixel(Screen({0.f, 0.f})), {0.5f, 0.f, 0.f, 1.f});
    ExpectColor(renderer->ScreenPixel(Screen({0.f, 400.f})), kGreen);
    // x = 80 is inside the child, which reaches to 200, but outside the mask, which ends at 50.
    ExpectColor(renderer->ScreenPixel(Screen({80.f, 400.f})), kBlack);  // clipped
}

// A graphic keeps the world points of its last draw while nothing above it changes: each change
// above it, in place, size, scale or a stretched parent's rect, moves what is drawn.
TEST_F(LayoutAndDrawingTest, DrawingFollowsEveryChangeAboveAGraphic) {
    GameObject* outer = GameObject::CreateUI("outer", canvas->transform());
    Rt(outer)->setSizeDelta({400.f, 400.f});
    GameObject* inner = GameObject::CreateUI("inner", outer->transform());
    // Stretched over the whole parent with no size of its own, so a resize of outer reaches the
    // dot through inner's rect alone.
    Rt(inner)->setAnchors({0.f, 0.f}, {1.f, 1.f});
    Rt(inner)->setSizeDelta({0.f, 0.f});
    // In the inner rect's top-right corner: 180 units right of and above the outer centre.
    Box("dot", inner->transform(), {1.f, 1.f}, {-20.f, -20.f}, {40.f, 40.f}, kRed);
    stepper.Step();
    ExpectColor(renderer->ScreenPixel(Screen({180.f, 180.f})), kRed);
    // A frame in which nothing changed must not be drawn again; the count shows that the drawing
    // is at rest before the changes begin.
    const long long drawn = renderer->framesDrawn();
    stepper.Step();
    EXPECT_EQ(renderer->framesDrawn(), drawn) << "at rest";

    struct Case {
        const char* what;
        std::function<void()> change;
        Vector2 dot;  // its centre afterwards
    };
    // The changes add up, each starting from the state the last one left. After the move and the
    // resize, outer is centred at x -100 with half size 100, so the dot is at -100 + 100 - 20 =
    // -20 and 80. In the last case the dot's offset (80, 30) from outer is doubled to (160, 60),
    // which puts it at (60, 60).
    const Case cases[] = {
        {"outer moved", [&] { Rt(outer)->setAnchoredPosition({-100.f, 0.f}); }, {80.f, 180.f}},
        {"outer resized", [&] { Rt(outer)->setSizeDelta({200.f, 200.f}); }, {-20.f, 80.f}},
        {"inner moved, its pose read before the frame",
         [&] {
             // Reading the dot's position right after the move brings its pose up to date early;
             // the next frame must still notice that the dot has moved.
             Rt(inner)->setAnchoredPosition({0.f, -50.f});
             (void)outer->transform()->Find("inner/dot")->position();
         },
         {-20.f, 30.f}},
        {"outer scaled", [&] { outer->transform()->setLocalScale({2.f, 2.f, 1.f}); }, {60.f, 60.f}},
    };
    Vector2 was{180.f, 180.f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        stepper.Step();
        ExpectColor(renderer->ScreenPixel(Screen(c.dot)), kRed);
        // The old place must be empty too, or a copy left behind would go unseen. The steps are
        // large enough that the dot never covers its former centre.
        ExpectColor(renderer->ScreenPixel(Screen(was)), kBlack);
        was = c.dot;
    }
}

// A canvas in the world is seen through its camera: moving or zooming only the camera moves what it
// draws.
TEST_F(LayoutAndDrawingTest, AWorldCanvasFollowsItsCamera) {
    GameObject* eye = GameObject::Create("camera");
    eye->transform()->setPosition({0.f, 0.f, -10.f});
    auto* camera = eye->AddComponent<Camera>();
    // The size is half the visible height: 6.4 units over 640 pixels.
    camera->setOrthographicSize(3.2f);  // 100 pixels a unit
    camera->setBackgroundColor(kBlack);
    GameObject* world = GameObject::CreateUI("world");
    auto* worldCanvas = world->AddComponent<Canvas>();
    worldCanvas->setRenderMode(Canvas::RenderMode::WorldSpace);
    worldCanvas->setWorldCamera(camera);
    // Sizes on this canvas are world units, so the 0.4 dot below is 40 pixels wide at first.
    Rt(world)->setSizeDelta({4.f, 4.f});
    Box("dot", world->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {0.4f, 0.4f}, kRed);
    stepper.Step();
    ExpectColor(renderer->ScreenPixel({180.f, 320.f}), kRed);

    // Moving the camera right by 0.5 units shifts the picture left by 50 pixels, from 180 to 130.
    // Nothing on the canvas itself changes.
    eye->transform()->setPosition({0.5f, 0.f, -10.f});
    stepper.Step();
    ExpectColor(renderer->ScreenPixel({130.f, 320.f}), kRed);
    ExpectColor(renderer->ScreenPixel({180.f, 320.f}), kBlack);

    // The dot is still 0.5 units left of the view centre, now 100 pixels: 180 - 100 = 80. It has
    // grown to 80 pixels wide and so ends at 120, short of the old place at 130.
    camera->setOrthographicSize(1.6f);  // 200 pixels a unit
    stepper.Step();
    ExpectColor(renderer->ScreenPixel({80.f, 320.f}), kRed);
    ExpectColor(renderer->ScreenPixel({130.f, 320.f}), kBlack);
}

// The walks know what an object holds without looking at each component: a group keeps fading when
// another component of its object goes, and stops when it goes itself.
TEST_F(LayoutAndDrawingTest, AGroupCountsWhileItIsThere) {
    GameObject* box = Box("box", canvas->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 200.f}, kRed);
    RectMask2D* mask = box->AddComponent<RectMask2D>();
    CanvasGroup* group = box->AddComponent<CanvasGroup>();
    group->setAlpha(0.5f);
    stepper.Step();
    ExpectColor(renderer->ScreenPixel(Screen({0.f, 0.f})), {0.5f, 0.f, 0.f, 1.f});
    stepper.engine().Destroy(mask);
    // Leaves time for the removal and for a frame drawn after it.
    stepper.Steps(2);
    // Losing the mask must not make the object forget its group: red stays at half.
    ExpectColor(renderer->ScreenPixel(Screen({0.f, 0.f})), {0.5f, 0.f, 0.f, 1.f});
    stepper.engine().Destroy(group);
    stepper.Steps(2);
    // With the group gone the box is back at full red.
    ExpectColor(renderer->ScreenPixel(Screen({0.f, 0.f})), kRed);
}

// The layout walk passes over branches that hold no layout, so it must hear of one however it comes
// in: added deep down a branch walked past before, or moved with its object under another.
TEST_F(LayoutAndDrawingTest, ALayoutIsFoundWhereverItComesIn) {
    GameObject* branch = GameObject::CreateUI("branch", canvas->transform());
    GameObject* mid = GameObject::CreateUI("mid", branch->transform());
    GameObject* column = GameObject::CreateUI("column", mid->transform());
    Rt(column)->setSizeDelta({300.f, 600.f});
    GameObject* row = GameObject::CreateUI("row", column->transform());
    Rt(row)->setSizeDelta({10.f, 50.f});
    // A first pass with no layout anywhere in the branch; the row keeps its own width of 10.
    stepper.Step();
    EXPECT_NEAR(Rt(row)->rect().width, 10.f, 1e-3f);

    // The group arrives three levels below the canvas, under parents the walk has already passed
    // over.
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->childControlWidth = true;
    v->childForceExpandWidth = true;
    stepper.Step();
    // The row takes the full 300 of its column, as there is no padding.
    EXPECT_NEAR(Rt(row)->rect().width, 300.f, 1e-3f);

    GameObject* other = GameObject::CreateUI("other", canvas->transform());
    GameObject::CreateUI("leaf", other->transform());
    // Lets the walk pass over this second branch while it holds no layout, before the column moves
    // in.
    stepper.Step();
    column->transform()->SetParent(other->transform(), false);
    // A new width tells a fresh layout from a stale one: had the branch been passed over, the row
    // would still be 300 wide.
    Rt(column)->setSizeDelta({200.f, 600.f});
    stepper.Step();
    EXPECT_NEAR(Rt(row)->rect().width, 200.f, 1e-3f);

    // A row made under the laid-out column afterwards is laid out as well.
    GameObject* late = GameObject::CreateUI("late", column->transform());
    Rt(late)->setSizeDelta({10.f, 50.f});
    stepper.Step();
    EXPECT_NEAR(Rt(late)->rect().width, 200.f, 1e-3f);
}

TEST_F(LayoutAndDrawingTest, VerticalLayoutStacksChildrenWithPaddingAndSpacing) {
    GameObject* column = GameObject::CreateUI("column", canvas->transform());
    Rt(column)->setSizeDelta({300.f, 600.f});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    // In the order left, right, top, bottom, as the checks show: rows are 300 - 10 - 10 = 280 wide
    // and the first starts 20 below the top.
    v->padding = {10.f, 10.f, 20.f, 0.f};
    v->spacing = 5.f;
    v->childControlWidth = true;
    v->childForceExpandWidth = true;
    // The leftover height is not shared out, so the rows stack from the top at their own heights.
    v->childForceExpandHeight = false;
    std::vector<RectTransform*> rows;
    for (float h : {50.f, 80.f, 30.f}) {
        GameObject* row = GameObject::CreateUI("row", column->transform());
        // The width of 10 is there to be overwritten; the height is kept, as the group controls
        // widths only.
        Rt(row)->setSizeDelta({10.f, h});
        rows.push_back(Rt(row));
    }
    GameObject* ignored = GameObject::CreateUI("ignored", column->transform());
    // Takes no place in the stack: its position stays as set and it adds nothing to the preferred
    // size.
    ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
    Rt(ignored)->setAnchoredPosition({7.f, 7.f});
    stepper.Step();

    // Tops (local y of the upper edge, parent's top at +300) and widths.
    const float tops[] = {300.f - 20.f, 300.f - 20.f - 50.f - 5.f, 300.f - 20.f - 50.f - 5.f - 80.f - 5.f};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Rect r = rows[i]->rect();
        const Vector3 p = rows[i]->localPosition();
        // The rect is measured from the pivot, so adding the local position gives the upper edge
        // in the column's space: 280, 225 and 140 for the three rows.
        EXPECT_NEAR(p.y + r.y + r.height, tops[i], 1e-3f) << i;
        EXPECT_NEAR(r.width, 280.f, 1e-3f) << i;
        EXPECT_NEAR(p.x + r.x, -150.f + 10.f, 1e-3f) << i;
    }
    EXPECT_EQ(Rt(ignored)->anchoredPosition(), (Vector2{7.f, 7.f}));
    // Axis 1 is the vertical one. The last 10 is the two gaps of 5 between three rows; the bottom
    // padding is 0.
    EXPECT_NEAR(v->PreferredSize(1), 20.f + 50.f + 80.f + 30.f + 10.f, 1e-3f);
}

TEST_F(LayoutAndDrawingTest, HorizontalLayoutSharesExtraSpaceAndGridFillsRows) {
    GameObject* row = GameObject::CreateUI("row", canvas->transform());
    Rt(row)->setSizeDelta({400.f, 100.f});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->childControlWidth = true;
    h->childControlHeight = true;
    h->spacing = 10.f;
    GameObject* a = GameObject::CreateUI("a", row->transform());
    a->AddComponent<LayoutElement>()->preferredWidth = 100.f;
    GameObject* b = GameObject::CreateUI("b", row->transform());
    auto* be = b->AddComponent<LayoutElement>();
    be->preferredWidth = 50.f;
    be->flexibleWidth = 3.f;
    // 400 - 150 - 10 = 240 extra; flexible 1 (forced) and 3.
    stepper.Step();
    // Extra space is split by flexible width, 1 to 3: a gets 100 + 60 = 160 and b gets 50 + 180 =
    // 230. With the gap of 10 they fill the 400 exactly.
    EXPECT_NEAR(Rt(a)->rect().width, 160.f, 1e-3f);
    EXPECT_NEAR(Rt(b)->rect().width, 230.f, 1e-3f);
    EXPECT_NEAR(Rt(b)->rect().height, 100.f, 1e-3f);
    // b's left edge, at -30: the row starts at -200, then come a and the gap.
    EXPECT_NEAR(Rt(b)->localPosition().x + Rt(b)->rect().x, -200.f + 160.f + 10.f, 1e-3f);

    GameObject* grid = GameObject::CreateUI("grid", canvas->transform());
    Rt(grid)->setSizeDelta({330.f, 400.f});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    // Three cells and two gaps need 320 of the 330 units; a fourth column would need 430.
    g->cellSize = {100.f, 50.f};
    g->spacing = {10.f, 10.f};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(Rt(GameObject::CreateUI("cell", grid->transform())));
    }
    stepper.Step();
    // Three columns fit in 330: cells 0..2 in the first row, 3..4 in the second.
    auto topLeft = [](RectTransform* c) {
        return Vector2{c->localPosition().x + c->rect().x,
                       c->localPosition().y + c->rect().y + c->rect().height};
    };
    EXPECT_EQ(topLeft(cells[0]), (Vector2{-165.f, 200.f}));
    // The third column starts two cells and two gaps in, 2 * (100 + 10) = 220.
    EXPECT_EQ(topLeft(cells[2]), (Vector2{-165.f + 220.f, 200.f}));
    // One cell and one gap down: 200 - 50 - 10 = 140.
    EXPECT_EQ(topLeft(cells[3]), (Vector2{-165.f, 140.f}));
    EXPECT_NEAR(cells[4]->rect().width, 100.f, 1e-4f);
    // Two rows and one gap: 50 + 10 + 50.
    EXPECT_NEAR(g->PreferredSize(1), 110.f, 1e-4f);
}

TEST_F(LayoutAndDrawingTest, ContentSizeFitterGrowsWithItsList) {
    GameObject* list = GameObject::CreateUI("list", canvas->transform());
    // The height of 10 is far too small for the items, so the fitter has to replace it.
    Rt(list)->setSizeDelta({200.f, 10.f});
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->childForceExpandHeight = false;
    list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) {
        Rt(GameObject::CreateUI("item", list->transform()))->setSizeDelta({200.f, 60.f});
    }
    stepper.Step();
    // Four items of 60 with no padding or spacing; the fitter takes the height from the layout
    // group on the same object within one frame.
    EXPECT_NEAR(Rt(list)->rect().height, 240.f, 1e-3f);
}

TEST_F(LayoutAndDrawingTest, TogglesInAGroupKeepOneOn) {
    GameObject* groupObject = GameObject::CreateUI("group", canvas->transform());
    auto* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        GameObject* t =
            Box("toggle", groupObject->transform(), {0.5f, 0.5f}, {-200.f + 200.f * i, 0.f}, {150.f, 150.f});
        auto* toggle = t->AddComponent<Toggle>();
        // The index is copied because i changes with the loop, while the counters are shared by
        // reference. Subscribing before the toggle joins its group lets changes caused by joining
        // be counted as well.
        toggle->onValueChanged.Subscribe([&changes, i](bool) { ++changes[i]; });
        toggle->setGroup(group);
        toggles.push_back(toggle);
    }
    toggles[0]->setIsOn(true);
    // The toggles are centred at x -200, 0 and 200, so this hits the third; switching it on must
    // switch the first one off.
    Tap(Screen({200.f, 0.f}));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    Tap(Screen({200.f, 0.f}));  // the only one on stays on
    EXPECT_TRUE(toggles[2]->isOn());
    // The first went on and off, the second never changed, and the third went on once: the refused
    // second tap raises no event.
    EXPECT_EQ(changes, (std::vector<int>{2, 0, 1}));
}

TEST_F(LayoutAndDrawingTest, InputFieldTakesTypedTextUpToItsLimit) {
    GameObject* fieldObject = Box("field", canvas->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 80.f});
    auto* field = fieldObject->AddComponent<InputField>();
    GameObject* label = GameObject::CreateUI("label", fieldObject->transform());
    field->setTextComponent(label->AddComponent<Text>());
    field->setCharacterLimit(5);
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field->onValueChanged.Subscribe([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.Subscribe([&](const std::string& s) { ends.push_back(s); });

    input->TypeText("ignored");  // not focused yet
    stepper.Step();
    Tap(Screen({0.f, 0.f}));
    EXPECT_TRUE(field->isFocused());
    // The limit counts characters, not bytes: five characters leave "héllo", which is six bytes
    // long.
    input->TypeText("h\xC3\xA9llo world");  // 'é' is one character; "\xFF" below is not valid UTF-8
    input->TypeText("\xFF", 1);
    input->TapKey(KeyCode::Backspace, 2);
    input->TapKey(KeyCode::Return, 4);
    stepper.Steps(7);
    // Backspace takes off the final o and Return ends the edit, which drops the focus.
    EXPECT_EQ(field->text(), "h\xC3\xA9ll");
    EXPECT_FALSE(field->isFocused());
    // An assert, not an expect, because the next line reads the first element.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], "h\xC3\xA9ll");
    // Typed text arrives as one change, already cut to the limit; the invalid byte raises none.
    EXPECT_EQ(changes, (std::vector<std::string>{"h\xC3\xA9llo", "h\xC3\xA9ll"}));

    // Escape ends an edit and brings the old text back.
    Tap(Screen({0.f, 0.f}));
    // There is room for one more character, so the x is taken before Escape undoes it.
    input->TypeText("x");
    input->TapKey(KeyCode::Escape, 1);
    stepper.Steps(4);
    EXPECT_EQ(field->text(), "h\xC3\xA9ll");
    // A cancelled edit raises the end event too.
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(LayoutAndDrawingTest, TextDrawsTaggedColoursWhenRichTextIsOn) {
    if (!renderer->fonts().Available()) {
        // Missing fonts normally skip the test; with this variable set to 1 they fail it, so that
        // a full run cannot pass without the check. The pointer is tested first because a
        // std::string must not be built from null.
        if (const char* all = std::getenv("PROJECT_REQUIRE_ALL"); all && std::string(all) == "1") {
            FAIL() << "the DejaVu fonts are missing; scripts/setup installs fonts-dejavu-core";
        }
        GTEST_SKIP() << "fonts missing";
    }
    GameObject* go = GameObject::CreateUI("label", canvas->transform());
    Rt(go)->setSizeDelta({700.f, 200.f});
    auto* text = go->AddComponent<Text>();
    text->setFontSize(80);
    text->setAlignment(TextAnchor::MiddleCenter);
    text->setColor(Color::white());
    text->setText("<color=#ff0000>MMM</color>MMM");
    auto countColours = [&](int& red, int& white, int& tagged) {
        // Reset on entry, so the counters may start uninitialised and the same ones serve both
        // passes.
        red = white = tagged = 0;
        for (int x = 0; x < 360; ++x) {
            for (int y = 280; y < 360; ++y) {
                const Color c = renderer->ScreenPixel({float(x), float(y)});
                // The strict limits count solid glyph pixels and leave out the blended ones at the
                // edges.
                if (c.r > 0.9f && c.g < 0.1f)
                    ++red;
                if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f)
                    ++white;
                if (c.g > 0.9f && c.b < 0.1f && c.r < 0.1f)
                    ++tagged;
            }
        }
    };
    int red, white, tagged;
    stepper.Step();
    countColours(red, white, tagged);
    EXPECT_EQ(red, 0);  // tags show as typed when the field does not opt in
    EXPECT_GT(white, 100);

    text->setSupportRichText(true);
    stepper.Step();
    countColours(red, white, tagged);
    // The first three letters now take the tag's red, and those after the closing tag go back to
    // the text's own white.
    EXPECT_GT(red, 100);
    EXPECT_GT(white, 100);
    // Five hex digits are no valid colour, so the result is empty.
    EXPECT_FALSE(TextLayout::ParseColor("#12345").has_value());
    // Colour and bold tags are removed while their content stays; the italic tag is left as plain
    // text.
    EXPECT_EQ(TextLayout::StripTags("<color=red>a</color><b>b</b><i>c</i>"), "ab<i>c</i>");
}

}  // namespace
}  // namespace ui_test
