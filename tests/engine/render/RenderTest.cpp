#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

constexpr Color kBackground{0.f, 0.f, 0.5f, 1.f};

void ExpectColor(Color actual, Color expected, float tolerance = 0.02f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

// A 200x400 headless target seen by a camera of size 2 at the origin: 100 pixels per unit.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = &stepper.engine().GetSystem<Renderer>();
        std::string error;
        ASSERT_TRUE(renderer->CreateHeadless(200, 400, &error)) << error;
        GameObject* camObject = GameObject::Create("Main Camera");
        camObject->setTag("MainCamera");
        camObject->transform()->setPosition({0.f, 0.f, -10.f});
        camera = camObject->AddComponent<Camera>();
        camera->setOrthographicSize(2.f);
        camera->setBackgroundColor(kBackground);
        square = ShapePainter::RoundedRectSprite(100, 100, 0.f, Color::white());
    }

    SpriteRenderer* AddSprite(const char* name, Vector3 position, Color color, int order = 0,
                              const char* layer = "Default") {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(position);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->setSprite(square);
        sr->setColor(color);
        sr->setSortingOrder(order);
        sr->setSortingLayerName(layer);
        return sr;
    }

    testing_support::FrameStepper stepper;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
    SpritePtr square;
};

TEST_F(RenderTest, CameraMapsWorldToScreenAndBack) {
    camera->transform()->setPosition({1.f, -1.f, -10.f});
    struct Case {
        Vector3 world;
        Vector2 screen;
    } cases[] = {{{1.f, -1.f, 0.f}, {100.f, 200.f}},
                 {{0.f, -3.f, 0.f}, {0.f, 0.f}},
                 {{2.f, 1.f, 0.f}, {200.f, 400.f}}};
    for (const auto& c : cases) {
        const Vector3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        const Vector3 back = camera->ScreenToWorldPoint({c.screen.x, c.screen.y, 10.f});
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(RenderTest, SpritesDrawWhereTheCameraSeesThemInSortedOrder) {
    AddSprite("red", {0.f, 0.f, 0.f}, Color::red(), 5);
    AddSprite("green", {0.5f, 0.f, 0.f}, Color::green(), 1);  // overlaps red's right half, below it
    AddSprite("front", {0.f, 1.f, 0.f}, Color::white(), -100, "VeryFront");
    AddSprite("back", {0.f, 1.f, 0.f}, Color::blue(), 100, "Background");
    stepper.Step();

    ExpectColor(renderer->ScreenPixel({5.f, 5.f}), kBackground);  // camera clear colour
    ExpectColor(renderer->ScreenPixel({100.f, 200.f}), Color::red());
    ExpectColor(renderer->ScreenPixel({140.f, 200.f}), Color::red());    // overlap: higher order wins
    ExpectColor(renderer->ScreenPixel({190.f, 200.f}), Color::green());  // green alone
    ExpectColor(renderer->ScreenPixel({100.f, 300.f}), Color::white());  // layer beats order
}

TEST_F(RenderTest, ASortingGroupDrawsItsMembersInItsOwnPlace) {
    SpriteRenderer* lower = AddSprite("lower", {0.f, 0.f, 0.f}, Color::blue(), 0, "Dialog");
    SpriteRenderer* top = AddSprite("member", {0.f, 0.f, 0.f}, Color::white(), 20, "VeryFront");
    SpriteRenderer* under = AddSprite("member2", {0.5f, 0.f, 0.f}, Color::green(), 10, "VeryFront");
    top->setSortingGroup(lower);
    under->setSortingGroup(lower);
    AddSprite("upper", {0.f, 0.8f, 0.f}, Color::red(), 0, "Dialog");  // made later: above lower
    stepper.Step();
    ExpectColor(renderer->ScreenPixel({100.f, 170.f}), Color::white());  // members above their group
    ExpectColor(renderer->ScreenPixel({140.f, 170.f}), Color::white());  // and by order among them
    ExpectColor(renderer->ScreenPixel({190.f, 170.f}), Color::green());
    ExpectColor(renderer->ScreenPixel({100.f, 240.f}), Color::red());  // under what stands above it

    // With the group gone the members sort on their own again.
    stepper.engine().Destroy(lower->gameObject());
    stepper.Step();
    stepper.Step();
    ExpectColor(renderer->ScreenPixel({100.f, 240.f}), Color::white());
}

TEST_F(RenderTest, AlphaBlendsAndHiddenObjectsAreNotDrawn) {
    AddSprite("half", {0.f, 0.f, 0.f}, Color{1.f, 1.f, 1.f, 0.5f});
    SpriteRenderer* hidden = AddSprite("hidden", {0.f, 1.f, 0.f}, Color::red());
    hidden->gameObject()->SetActive(false);
    SpriteRenderer* culled = AddSprite("culled", {0.f, -1.f, 0.f}, Color::red());
    culled->gameObject()->setLayer(5);
    camera->setCullingMask(~(1u << 5));
    stepper.Step();

    ExpectColor(renderer->ScreenPixel({100.f, 200.f}), {0.5f, 0.5f, 0.75f, 1.f}, 0.03f);
    ExpectColor(renderer->ScreenPixel({100.f, 300.f}), kBackground);
    ExpectColor(renderer->ScreenPixel({100.f, 100.f}), kBackground);
}

TEST_F(RenderTest, RotationScaleAndFlipMoveTheCorners) {
    // A half-red, half-green sprite shows which way it is flipped.
    ShapePainter p(100, 50);
    p.FillRect({0.f, 0.f, 50.f, 50.f}, Color::red());
    p.FillRect({50.f, 0.f, 50.f, 50.f}, Color::green());
    SpriteRenderer* sr = AddSprite("two", {0.f, 0.f, 0.f}, Color::white());
    sr->setSprite(p.MakeSprite());
    sr->setFlipX(true);
    stepper.Step();
    ExpectColor(renderer->ScreenPixel({75.f, 200.f}), Color::green());
    ExpectColor(renderer->ScreenPixel({125.f, 200.f}), Color::red());

    sr->setFlipX(false);
    sr->transform()->setLocalEulerAngles({0.f, 0.f, 90.f});
    sr->transform()->setLocalScale({2.f, 2.f, 1.f});
    stepper.Step();
    // Turned a quarter counter-clockwise and doubled: the left (red) half now points down.
    ExpectColor(renderer->ScreenPixel({100.f, 130.f}), Color::red());
    ExpectColor(renderer->ScreenPixel({100.f, 270.f}), Color::green());
    ExpectColor(renderer->ScreenPixel({160.f, 200.f}), kBackground);
}

TEST(ShapePainterTest, ShapesCoverTheirInsideOnly) {
    SpritePtr circle = ShapePainter::CircleSprite(40, Color::red());
    const Texture& t = *circle->texture();
    EXPECT_FLOAT_EQ(t.GetPixel(20, 20).a, 1.f);
    EXPECT_FLOAT_EQ(t.GetPixel(1, 1).a, 0.f);
    // The edge is anti-aliased: partly covered.
    const float edge = t.GetPixel(20, 0).a;
    EXPECT_GT(edge, 0.f);
    EXPECT_LT(edge, 1.f);

    SpritePtr rounded = ShapePainter::RoundedRectSprite(60, 30, 10.f, Color::white(), 2.f, Color::black());
    EXPECT_FLOAT_EQ(rounded->texture()->GetPixel(0, 0).a, 0.f);    // cut corner
    EXPECT_FLOAT_EQ(rounded->texture()->GetPixel(30, 15).r, 1.f);  // white fill
    EXPECT_LT(rounded->texture()->GetPixel(30, 0).r, 0.1f);        // black outline
    EXPECT_FLOAT_EQ(rounded->border().left, 10.f);

    SpritePtr tri =
        ShapePainter::PolygonSprite(40, 40, {{0.f, 40.f}, {40.f, 40.f}, {0.f, 0.f}}, Color::white());
    EXPECT_FLOAT_EQ(tri->texture()->GetPixel(5, 35).a, 1.f);
    EXPECT_FLOAT_EQ(tri->texture()->GetPixel(35, 5).a, 0.f);
}

// Every pixel of a filled rounded rectangle matches its coverage, worked out here another way (distance
// to the inner rectangle less the radius), over a background so that blending shows too.
TEST(ShapePainterTest, RoundedRectsMatchTheirCoverageEverywhere) {
    struct Case {
        Rect r;
        float radius;
        float alpha;
    } cases[] = {{{3.f, 2.f, 40.f, 20.f}, 0.f, 1.f},
                 {{2.3f, 4.7f, 37.2f, 21.5f}, 6.5f, 1.f},
                 {{5.f, 5.f, 30.f, 30.f}, 40.f, 1.f},
                 {{1.f, 1.f, 44.f, 28.f}, 9.f, 0.6f},
                 {{10.f, 8.f, 1.5f, 12.f}, 0.5f, 1.f}};
    for (const Case& c : cases) {
        ShapePainter p(48, 40);
        p.FillRect({0.f, 0.f, 48.f, 40.f}, Color{0.f, 0.f, 1.f, 0.5f});
        p.FillRoundedRect(c.r, c.radius, Color{1.f, 0.f, 0.f, c.alpha});
        const float radius = std::min(c.radius, std::min(c.r.width, c.r.height) * 0.5f);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 48; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                const float nx = std::clamp(px, c.r.x + radius, c.r.x + c.r.width - radius);
                const float ny = std::clamp(py, c.r.y + radius, c.r.y + c.r.height - radius);
                float d = std::hypot(px - nx, py - ny) - radius;
                if (px == nx && py == ny) {  // inside the inner rectangle: to the nearest edge
                    d = -std::min({px - c.r.x, c.r.x + c.r.width - px, py - c.r.y, c.r.y + c.r.height - py});
                }
                const float sa = c.alpha * std::clamp(0.5f - d, 0.f, 1.f);
                const float oa = sa + 0.5f * (1.f - sa);
                const Color got = p.texture()->GetPixel(x, y);
                ASSERT_NEAR(got.r, sa / oa, 0.01f) << x << "," << y << " radius " << c.radius;
                ASSERT_NEAR(got.a, oa, 0.01f) << x << "," << y << " radius " << c.radius;
            }
        }
    }
}

TEST(ShapePainterTest, CirclesMatchTheirCoverageEverywhere) {
    for (const auto& [center, radius] :
         {std::pair{Vector2{20.f, 20.f}, 17.f}, std::pair{Vector2{12.3f, 9.6f}, 6.4f},
          std::pair{Vector2{5.f, 5.f}, 1.2f}}) {
        ShapePainter p(40, 40);
        p.FillCircle(center, radius, Color::red());
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const float d = std::hypot(x + 0.5f - center.x, y + 0.5f - center.y) - radius;
                ASSERT_NEAR(p.texture()->GetPixel(x, y).a, std::clamp(0.5f - d, 0.f, 1.f), 0.01f)
                    << x << "," << y << " radius " << radius;
            }
        }
    }
}

// A deferred picture takes no memory and is not painted until its pixels are read, then once.
TEST(ShapePainterTest, DeferredPicturesArePaintedWhenFirstRead) {
    int paints = 0;
    SpritePtr sprite = ShapePainter::Deferred(
        30, 20,
        [&paints](ShapePainter& p) {
            ++paints;
            p.FillRect({0.f, 0.f, 30.f, 10.f}, Color::green());
        },
        50.f);
    const Texture& t = *sprite->texture();
    EXPECT_EQ(t.width(), 30);
    EXPECT_FLOAT_EQ(sprite->size().x, 0.6f);
    EXPECT_FALSE(t.painted());
    const std::uint32_t version = t.version();
    EXPECT_FLOAT_EQ(t.GetPixel(5, 5).g, 1.f);
    EXPECT_FLOAT_EQ(t.GetPixel(5, 15).a, 0.f);
    EXPECT_NE(t.surface(), nullptr);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(t.version(), version) << "painting is not a change the renderer must upload again";

    // Released, it paints the same pixels again when next read; pixels written since keep it.
    Texture& owned = *sprite->texture();
    EXPECT_TRUE(owned.Release());
    EXPECT_FALSE(owned.painted());
    EXPECT_FLOAT_EQ(owned.GetPixel(5, 5).g, 1.f);
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(owned.version(), version);
    owned.SetPixel(0, 0, Color::red());
    owned.MarkDirty();
    EXPECT_FALSE(owned.Release());
    EXPECT_FLOAT_EQ(owned.GetPixel(0, 0).r, 1.f);
    Texture plain(4, 4);
    EXPECT_FALSE(plain.Release());
}

// Painted ahead on a thread of its own, a deferred picture has the pixels painting it on its first read
// gives, painted once and not on the reading thread, and still reads as not yet painted until taken.
TEST(ShapePainterTest, APicturePaintedAheadReadsAsPaintedInPlace) {
    const auto paint = [](ShapePainter& p) {
        p.FillCircle({12.f, 9.f}, 7.5f, Color::red().WithAlpha(0.7f));
        p.FillRect({0.f, 14.f, 24.f, 4.f}, Color::blue());
    };
    SpritePtr inPlace = ShapePainter::Deferred(24, 18, paint);
    std::atomic<int> paints{0};
    std::thread::id paintedOn;
    SpritePtr ahead = ShapePainter::Deferred(24, 18, [&](ShapePainter& p) {
        ++paints;
        paintedOn = std::this_thread::get_id();
        paint(p);
    });
    Texture& t = *ahead->texture();
    const std::uint32_t version = t.version();
    t.PaintAhead();
    t.PaintAhead();
    EXPECT_TRUE(t.paintingAhead());
    EXPECT_FALSE(t.painted());
    EXPECT_FALSE(t.Opaque(0, 14, 24, 18)) << "asking never waits for the painter";
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 24; ++x) {
            ASSERT_EQ(t.GetPixel(x, y), inPlace->texture()->GetPixel(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(paints.load(), 1);
    EXPECT_NE(paintedOn, std::this_thread::get_id());
    EXPECT_FALSE(t.paintingAhead());
    EXPECT_EQ(t.version(), version);
    EXPECT_TRUE(t.Opaque(0, 14, 24, 18));
    // Taken, it is a painted texture like any other: released, it paints again in place.
    EXPECT_TRUE(t.Release());
    EXPECT_EQ(t.GetPixel(12, 9), inPlace->texture()->GetPixel(12, 9));
    EXPECT_EQ(paints.load(), 2);
    t.PaintAhead();
    EXPECT_FALSE(t.paintingAhead()) << "nothing to paint ahead for a painted texture";

    // One dropped while its painter runs waits for it and frees what it painted.
    SpritePtr dropped = ShapePainter::Deferred(24, 18, paint);
    dropped->texture()->PaintAhead();
    dropped.reset();
}

// More detail paints the same picture into more pixels: the shapes land where they would, scaled, and
// the sprite keeps the picture's size in units and its slice borders in picture terms.
TEST(ShapePainterTest, DetailPaintsTheSamePictureIntoMorePixels) {
    const auto paint = [](ShapePainter& p) {
        p.FillCircle({10.f, 10.f}, 6.f, Color::red());
        p.FillRect({0.f, 16.f, 20.f, 4.f}, Color::blue());
        p.StrokePolygon({{2.f, 2.f}, {18.f, 2.f}}, 2.f, Color::green());
    };
    ShapePainter plain(20, 20);
    paint(plain);
    for (const bool deferred : {false, true}) {
        SpritePtr sprite;
        if (deferred) {
            sprite = ShapePainter::Deferred(20, 20, paint, 50.f, {0.5f, 0.5f}, {4.f, 4.f, 4.f, 4.f}, 3.f);
        } else {
            ShapePainter p(20, 20, 3.f);
            EXPECT_EQ(p.width(), 20);
            paint(p);
            sprite = p.MakeSprite(50.f, {0.5f, 0.5f}, {4.f, 4.f, 4.f, 4.f});
        }
        const Texture& t = *sprite->texture();
        ASSERT_EQ(t.width(), 60);
        EXPECT_FLOAT_EQ(sprite->size().x, 0.4f);
        EXPECT_FLOAT_EQ(sprite->border().left, 12.f);
        // Each picture pixel's middle texture pixel reads as the plain painting's pixel.
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const Color a = plain.texture()->GetPixel(x, y);
                const Color b = t.GetPixel(3 * x + 1, 3 * y + 1);
                if (a.a >= 1.f) {  // anti-aliased edges differ by design
                    ASSERT_NEAR(b.a, 1.f, 0.01f) << x << "," << y;
                    ASSERT_NEAR(b.r, a.r, 0.01f) << x << "," << y;
                    ASSERT_NEAR(b.b, a.b, 0.01f) << x << "," << y;
                } else if (a.a <= 0.f) {
                    ASSERT_LT(b.a, 0.5f) << x << "," << y;
                }
            }
        }
    }
}

TEST(SortingLayersTest, UnknownNamesSortAsDefault) {
    SortingLayers layers;
    EXPECT_LT(layers.ValueOf("Default"), layers.ValueOf("VeryFront"));
    EXPECT_EQ(layers.ValueOf("no such layer"), layers.ValueOf("Default"));
    layers.Set({"Back", "Front"});
    EXPECT_EQ(layers.ValueOf("Default"), 0);
    EXPECT_EQ(layers.ValueOf("Front"), 2);
}

TEST_F(RenderTest, SpriteRegistryFindsSpritesByName) {
    auto& registry = stepper.engine().GetSystem<SpriteRegistry>();
    registry.Register("Ball", square);
    EXPECT_EQ(registry.Get("Ball"), square);
    EXPECT_EQ(square->name(), "Ball");
    EXPECT_EQ(registry.Get("Missing"), nullptr);
}

bool FontsAvailable(Renderer& r) {
    if (r.fonts().Available()) {
        return true;
    }
    if (const char* all = std::getenv("PROJECT_REQUIRE_ALL"); all && std::string(all) == "1") {
        ADD_FAILURE() << "the DejaVu fonts are missing; scripts/setup installs fonts-dejavu-core";
    }
    return false;
}

TEST_F(RenderTest, WorldTextDrawsInItsColourAroundItsAnchor) {
    if (!FontsAvailable(*renderer)) {
        GTEST_SKIP() << "fonts missing";
    }
    GameObject* go = GameObject::Create("label");
    auto* text = go->AddComponent<TextMesh>();
    text->setText("MMMM");
    text->setFontSize(0.6f);
    text->setColor(Color::yellow());
    text->setAnchor(TextAnchor::MiddleLeft);
    stepper.Step();
    int left = 0;
    int right = 0;
    for (int x = 0; x < 200; ++x) {
        for (int y = 185; y < 215; ++y) {
            const Color c = renderer->ScreenPixel({float(x), float(y)});
            if (c.r > 0.8f && c.g > 0.8f && c.b < 0.3f) {
                (x < 100 ? left : right)++;
            }
        }
    }
    EXPECT_EQ(left, 0);  // anchored at its left edge on the camera's centre
    EXPECT_GT(right, 100);
}

TEST_F(RenderTest, SavesTheFrameAsPng) {
    AddSprite("red", {0.f, 0.f, 0.f}, Color::red());
    stepper.Step();
    testing_support::TempDir dir;
    const std::string path = (dir / "frame.png").string();
    std::string error;
    ASSERT_TRUE(renderer->SavePng(path, &error)) << error;
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 200);
    EXPECT_EQ(s->h, 400);
    SDL_FreeSurface(s);
    EXPECT_FALSE(renderer->SavePng((dir / "missing-dir" / "x.png").string(), &error));
    EXPECT_FALSE(error.empty());
}

TEST(RendererWithoutTargetTest, PreparesButDrawsNothing) {
    testing_support::FrameStepper stepper;
    Renderer& r = stepper.engine().GetSystem<Renderer>();
    stepper.Step();
    EXPECT_FALSE(r.hasTarget());
    EXPECT_EQ(r.width(), 720);
    std::string error;
    EXPECT_FALSE(r.SavePng("unused.png", &error));
}

}  // namespace

namespace {

TEST_F(RenderTest, UprightSpritesSnapToWholePixels) {
    // 0.4 px off the pixel grid: every edge lands on a whole pixel, no half-blended column or row.
    AddSprite("red", {0.004f, -0.004f, 0.f}, Color::red());
    stepper.Step();
    for (int x = 45; x < 155; ++x) {
        const Color c = renderer->ScreenPixel({float(x) + 0.5f, 200.f});
        const bool inside = x >= 50 && x < 150;
        ExpectColor(c, inside ? Color::red() : kBackground, 0.003f);
    }
    for (int y = 145; y < 255; ++y) {
        const Color c = renderer->ScreenPixel({100.f, float(y) + 0.5f});
        ExpectColor(c, y >= 150 && y < 250 ? Color::red() : kBackground, 0.003f);
    }
}

TEST_F(RenderTest, TurnedAndMirroredSpritesCoverTheirTurnedShape) {
    ShapePainter p(100, 100);
    p.FillRect({0.f, 0.f, 50.f, 100.f}, Color::red());
    p.FillRect({50.f, 0.f, 50.f, 100.f}, Color::green());
    SpriteRenderer* sr = AddSprite("two", {0.f, 0.f, 0.f}, Color::white());
    sr->setSprite(p.MakeSprite());
    sr->setFlipX(true);
    sr->transform()->setLocalEulerAngles({0.f, 0.f, 30.f});
    stepper.Step();
    // Points given in the sprite's own turned frame (pixels from its centre, y up).
    const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
    auto at = [&](float x, float y) {
        return renderer->ScreenPixel({100.f + c * x - s * y, 200.f + s * x + c * y});
    };
    ExpectColor(at(-25.f, 0.f), Color::green());  // mirrored: the right half shows on the left
    ExpectColor(at(25.f, 30.f), Color::red());
    ExpectColor(at(-45.f, -45.f), Color::green());
    ExpectColor(at(45.f, 45.f), Color::red());
    ExpectColor(at(56.f, 0.f), kBackground);  // just past the turned edges
    ExpectColor(at(0.f, -56.f), kBackground);
    ExpectColor(renderer->ScreenPixel({150.f + 2.f, 250.f + 2.f}), kBackground);  // the upright corner
}

TEST_F(RenderTest, SlicedSpritesHaveNoSeamsAtAnySize) {
    SpritePtr panel = ShapePainter::RoundedRectSprite(60, 60, 12.f, Color::white());
    for (float width : {0.617f, 1.333f, 1.871f}) {
        SpriteRenderer* sr = AddSprite("panel", {0.0137f, 0.0071f, 0.f}, Color::green());
        sr->setSprite(panel);
        sr->setDrawMode(SpriteRenderer::DrawMode::Sliced);
        sr->setSize({width, 0.913f});
        stepper.Step();
        const int half = int(width * 50.f);
        // Across the middle and along a row inside the top corners' band: all green between the ends.
        for (float y : {200.f, 200.f + 0.913f * 50.f - 6.f}) {
            for (int x = 100 - half + 12; x < 100 + half - 12; ++x) {
                ExpectColor(renderer->ScreenPixel({float(x) + 0.5f, y}), Color::green(), 0.01f);
            }
        }
        stepper.engine().DestroyImmediate(sr->gameObject());
    }
}

TEST(WindowTargetTest, WithoutAGpuTheWindowSurfaceIsDrawnAndMatchesHeadless) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 120, 200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    // One scene of every kind of drawing: opaque, translucent, tinted, mirrored, rotated, text.
    auto frame = [](bool windowed, SDL_Window* w) {
        testing_support::FrameStepper stepper;
        Renderer& r = stepper.engine().GetSystem<Renderer>();
        std::string error;
        EXPECT_TRUE(windowed ? r.AttachWindow(w, &error) : r.CreateHeadless(120, 200, &error)) << error;
        EXPECT_EQ(r.drawsIntoWindowSurface(), windowed);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->setPosition({0.f, 0.f, -10.f});
        auto* camera = cam->AddComponent<Camera>();
        camera->setOrthographicSize(1.f);
        camera->setBackgroundColor(kBackground);
        SpritePtr round = ShapePainter::CircleSprite(50, Color::white());
        const struct {
            Vector3 at;
            Color color;
            float angle;
            bool flip;
        } sprites[] = {{{-0.2f, 0.3f, 0.f}, Color::red(), 0.f, false},
                       {{0.1f, 0.2f, 0.f}, Color{0.f, 1.f, 0.f, 0.5f}, 0.f, true},
                       {{0.f, -0.4f, 0.f}, Color::FromBytes(30, 60, 200), 30.f, false}};
        for (const auto& s : sprites) {
            GameObject* go = GameObject::Create("s");
            go->transform()->setPosition(s.at);
            go->transform()->setLocalEulerAngles({0.f, 0.f, s.angle});
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->setSprite(round);
            sr->setColor(s.color);
            sr->setFlipX(s.flip);
        }
        auto* text = GameObject::Create("t")->AddComponent<TextMesh>();
        text->setText("42");
        text->setFontSize(0.3f);
        stepper.Step();
        std::vector<Color> pixels;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 120; ++x) {
                pixels.push_back(r.PixelAt(x, y));
            }
        }
        return pixels;
    };
    const std::vector<Color> windowed = frame(true, window);
    const std::vector<Color> headless = frame(false, nullptr);
    ASSERT_EQ(windowed.size(), headless.size());
    int differing = 0;
    for (std::size_t i = 0; i < windowed.size(); ++i) {
        const Color a = windowed[i], b = headless[i];
        differing += !(a.r == b.r && a.g == b.g && a.b == b.b);
    }
    EXPECT_EQ(differing, 0);
    ExpectColor(windowed[0], kBackground);  // cleared where nothing is drawn
    ExpectColor(windowed[50 * 120 + 48], Color::red());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

namespace {

// Draws SDL geometry, then a fill of our own over part of it.
struct LayeredDrawing : SortedRenderer {
    void Draw(RenderContext& ctx) override {
        const std::vector<Vertex> square{{{0.f, 0.f}, Color::red(), {}},
                                         {{200.f, 0.f}, Color::red(), {}},
                                         {{200.f, 400.f}, Color::red(), {}},
                                         {{0.f, 400.f}, Color::red(), {}}};
        ctx.renderer.DrawGeometry(nullptr, square, {0, 1, 2, 0, 2, 3});
        ctx.renderer.FillRect({50.f, 50.f, 20.f, 20.f}, Color::green());
    }
};

TEST_F(RenderTest, GeometryAndDirectDrawingKeepTheirOrder) {
    GameObject::Create("layers")->AddComponent<LayeredDrawing>();
    stepper.Step();
    ExpectColor(renderer->PixelAt(60, 60), Color::green());
    ExpectColor(renderer->PixelAt(150, 300), Color::red());
}

}  // namespace

namespace {

std::vector<std::uint32_t> AllPixels(const Renderer& r) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            const Color c = r.PixelAt(x, y);
            pixels.push_back(std::uint32_t(c.r * 255.f + 0.5f) << 16 |
                             std::uint32_t(c.g * 255.f + 0.5f) << 8 | std::uint32_t(c.b * 255.f + 0.5f));
        }
    }
    return pixels;
}

// Draws a square and a triangle inside a clip, optionally inside a second one.
struct ClippedDrawing : SortedRenderer {
    Rect clip{20.f, 300.f, 80.f, 60.f};
    Rect fill{10.f, 290.f, 60.f, 40.f};
    bool nested = false;
    void Draw(RenderContext& ctx) override {
        ctx.renderer.PushClip(clip);
        if (nested) {
            ctx.renderer.PushClip({clip.x + 10.f, clip.y + 10.f, 30.f, 30.f});
        }
        ctx.renderer.FillRect(fill, Color{1.f, 0.f, 1.f, 1.f});
        const std::vector<Vertex> triangle{{{fill.x + 20.f, fill.y}, Color{0.f, 1.f, 1.f, 0.8f}, {}},
                                           {{fill.x + 70.f, fill.y + 50.f}, Color{0.f, 1.f, 1.f, 0.8f}, {}},
                                           {{fill.x, fill.y + 50.f}, Color{0.f, 1.f, 1.f, 0.8f}, {}}};
        ctx.renderer.DrawGeometry(nullptr, triangle, {});
        if (nested) {
            ctx.renderer.PopClip();
        }
        ctx.renderer.PopClip();
    }
    bool IsOverlay() const override { return true; }
};

struct FilledOverlay : SortedRenderer {
    Rect fill;
    Color color = Color::white();
    void Draw(RenderContext& ctx) override { ctx.renderer.FillRect(fill, color); }
    bool IsOverlay() const override { return true; }
};

// Frames are drawn only where they change; after every kind of change the target holds exactly what a
// whole redraw gives, and a frame where nothing changed is not drawn at all.
// What lies wholly off the target is left out of the frame: changes there draw nothing, and a sprite
// coming onto the screen from there, or leaving it, is drawn as a whole redraw would draw it.
TEST_F(RenderTest, DrawingOffTheTargetIsLeftOut) {
    SpriteRenderer* away = AddSprite("away", {5.f, 0.f, 0.f}, Color::red());
    AddSprite("stays", {0.f, -1.f, 0.f}, Color::green());
    stepper.Step();
    long long drawn = renderer->framesDrawn();
    away->setColor(Color::yellow());
    away->transform()->setPosition({-6.f, 3.f, 0.f});
    stepper.Step();
    EXPECT_EQ(renderer->framesDrawn(), drawn) << "changes off the target";

    // Where it lands, and a screen point (y up) it covers there or, gone, leaves as background.
    const std::pair<Vector3, Vector2> moves[] = {
        {{0.3f, 0.5f, 0.f}, {130.f, 250.f}}, {{0.9f, 0.f, 0.f}, {195.f, 200.f}}, {{4.f, 0.f, 0.f}, {195.f, 200.f}}};
    for (const auto& [at, seen] : moves) {
        away->transform()->setPosition(at);
        stepper.Step();
        EXPECT_EQ(renderer->framesDrawn(), ++drawn);
        ExpectColor(renderer->ScreenPixel(seen), at.x < 2.f ? Color::yellow() : kBackground);
        const std::vector<std::uint32_t> partial = AllPixels(*renderer);
        renderer->Invalidate();
        stepper.Step();
        ++drawn;
        EXPECT_TRUE(AllPixels(*renderer) == partial) << at.x << ": differs from a whole redraw";
    }
    ExpectColor(renderer->ScreenPixel({100.f, 100.f}), Color::green());
}

TEST_F(RenderTest, FramesRedrawOnlyWhatChangedAndMatchAWholeRedraw) {
    SpriteRenderer* a = AddSprite("a", {-0.5f, 1.f, 0.f}, Color::red());
    SpriteRenderer* b = AddSprite("b", {0.4f, -1.f, 0.f}, Color::green(), 1);
    SpriteRenderer* c = AddSprite("c", {0.f, 0.f, 0.f}, Color::yellow().WithAlpha(0.5f), 2);
    TextMesh* label = GameObject::Create("label")->AddComponent<TextMesh>();
    label->setText("12");
    label->setFontSize(0.4f);
    label->setOutlineWidth(0.03f);
    label->transform()->setPosition({0.f, -0.5f, 0.f});
    auto* clipped = GameObject::Create("clipped")->AddComponent<ClippedDrawing>();
    stepper.Step();
    long long drawn = renderer->framesDrawn();
    stepper.Step();
    EXPECT_EQ(renderer->framesDrawn(), drawn) << "nothing changed";

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"move",
         [&] {
             a->transform()->setPosition({-0.3f, 1.2f, 0.f});
         }},
        {"recolour", [&] { b->setColor(Color::blue()); }},
        {"turn",
         [&] {
             c->transform()->setLocalEulerAngles({0.f, 0.f, 30.f});
         }},
        {"text", [&] { label->setText("7"); }},
        {"hide", [&] { b->gameObject()->SetActive(false); }},
        {"show", [&] { b->gameObject()->SetActive(true); }},
        {"reorder", [&] { a->setSortingOrder(5); }},
        {"add",
         [&] {
             AddSprite("d", {0.6f, 1.5f, 0.f}, Color::white());
         }},
        // Destroy lands at the end of a frame, after its drawing, which then has nothing new to draw.
        {"destroy", [&] { stepper.engine().Destroy(c->gameObject()), stepper.Step(); }},
        {"background", [&] { camera->setBackgroundColor(Color::black()); }},
        {"inside a clip", [&] { clipped->fill.x += 25.f; }},
        {"the clip",
         [&] {
             clipped->clip = {60.f, 320.f, 100.f, 50.f};
         }},
        {"a clip inside a clip", [&] { clipped->nested = true; }},
    };
    for (const auto& [what, change] : changes) {
        change();
        stepper.Step();
        EXPECT_EQ(renderer->framesDrawn(), ++drawn) << what;
        const std::vector<std::uint32_t> partial = AllPixels(*renderer);
        renderer->Invalidate();
        stepper.Step();
        ++drawn;
        EXPECT_TRUE(AllPixels(*renderer) == partial) << what << ": differs from a whole redraw";
    }
}

}  // namespace

namespace {

// Under a picture or fill that is opaque across their width, the rows it covers are not drawn: the
// frame has the pixels of one that draws everything, in a whole redraw and in a partial one.
TEST_F(RenderTest, WhatOpaquePicturesCoverIsSkippedAndTheFrameIsUnchanged) {
    AddSprite("under", {0.f, 0.2f, 0.f}, Color::red().WithAlpha(0.6f))
        ->transform()
        ->setLocalScale({1.5f, 2.f, 1.f});
    TextMesh* label = GameObject::Create("label")->AddComponent<TextMesh>();
    label->setText("88");
    label->setFontSize(0.4f);
    label->setOutlineWidth(0.03f);
    label->transform()->setPosition({0.f, 0.5f, 0.f});
    SpriteRenderer* band = AddSprite("band", {0.05f, 0.45f, 0.f}, Color{0.5f, 1.f, 0.5f, 1.f}, 2);
    band->transform()->setLocalScale({2.5f, 0.83f, 1.f});
    AddSprite("narrow", {-0.5f, -1.f, 0.f}, Color::blue(), 3)->transform()->setLocalScale({0.5f, 2.f, 1.f});
    SpriteRenderer* over = AddSprite("over", {0.2f, 0.6f, 0.f}, Color::white().WithAlpha(0.5f), 4);
    over->transform()->setLocalEulerAngles({0.f, 0.f, 20.f});
    over->transform()->setLocalScale({0.8f, 0.8f, 1.f});

    const std::pair<const char*, std::function<void()>> frames[] = {
        {"whole", [] {}},
        {"partial",
         [&] {
             over->transform()->setPosition({0.3f, 0.5f, 0.f});
         }},
        {"behind a translucent band", [&] { band->setColor(Color::green().WithAlpha(0.9f)); }},
    };
    for (const auto& [what, change] : frames) {
        change();
        renderer->SetOcclusion(true);
        stepper.Step();
        const std::vector<std::uint32_t> skipping = AllPixels(*renderer);
        renderer->SetOcclusion(false);
        renderer->Invalidate();
        stepper.Step();
        EXPECT_TRUE(AllPixels(*renderer) == skipping) << what;
        renderer->SetOcclusion(true);
        renderer->Invalidate();
        stepper.Step();
    }
    band->setColor(Color{0.5f, 1.f, 0.5f, 1.f});
    stepper.Step();
    ExpectColor(renderer->PixelAt(195, 155), Color{0.5f, 1.f, 0.5f, 1.f});
}

// A change wholly under an opaque picture drawn later is not drawn at all; one the cover lets through
// (translucent, with clear pixels over it, or only partly over it) is, and matches a whole redraw.
TEST_F(RenderTest, ChangesUnderAnOpaqueCoverAreNotDrawn) {
    const SpritePtr rounded = ShapePainter::RoundedRectSprite(100, 100, 45.f, Color::white());
    struct Case {
        const char* what;
        bool roundedCover;
        float coverAlpha;
        Vector3 pulseAt;
        bool hidden;
    };
    const Case cases[] = {
        {"under an opaque cover", false, 1.f, {0.f, 0.f, 0.f}, true},
        {"under a translucent cover", false, 0.9f, {0.f, 0.f, 0.f}, false},
        {"partly out from under it", false, 1.f, {0.f, 0.95f, 0.f}, false},
        {"under a rounded corner", true, 1.f, {0.85f, 0.85f, 0.f}, false},
    };
    for (const Case& c : cases) {
        SpriteRenderer* pulse = AddSprite("pulse", c.pulseAt, Color::red());
        pulse->transform()->setLocalScale({0.2f, 0.2f, 1.f});
        SpriteRenderer* cover = AddSprite("cover", {0.f, 0.f, 0.f}, Color::white().WithAlpha(c.coverAlpha), 10);
        if (c.roundedCover) {
            cover->setSprite(rounded);
        }
        cover->transform()->setLocalScale({2.f, 2.f, 1.f});
        stepper.Step();
        const long long drawn = renderer->framesDrawn();
        pulse->transform()->setLocalScale({0.25f, 0.25f, 1.f});
        pulse->setColor(Color::blue());
        stepper.Step();
        EXPECT_EQ(renderer->framesDrawn(), c.hidden ? drawn : drawn + 1) << c.what;
        const std::vector<std::uint32_t> partial = AllPixels(*renderer);
        renderer->Invalidate();
        stepper.Step();
        EXPECT_TRUE(AllPixels(*renderer) == partial) << c.what << ": differs from a whole redraw";
        stepper.engine().Destroy(pulse->gameObject());
        stepper.engine().Destroy(cover->gameObject());
        stepper.Step();
    }
}

}  // namespace

namespace {

// Faces opened for many sizes close the least recently used; one asked for again opens anew.
TEST(FontLibraryTest, KeepsAtMostItsLimitOfFacesOpen) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Available());
    const int width = fonts.MeasureWidth(FontStyle::Bold, 20, "88");
    for (int size = 21; size < 21 + int(FontLibrary::kMaxOpen) * 2; ++size) {
        fonts.MeasureWidth(FontStyle::Bold, 20, "88");  // kept in use
        ASSERT_NE(fonts.Get(FontStyle::Normal, size), nullptr) << size;
        EXPECT_LE(fonts.openCount(), FontLibrary::kMaxOpen);
    }
    EXPECT_EQ(fonts.MeasureWidth(FontStyle::Normal, 21, "88"),
              fonts.MeasureWidth(FontStyle::Normal, 21, "88"));
    EXPECT_EQ(fonts.MeasureWidth(FontStyle::Bold, 20, "88"), width);
    EXPECT_GT(width, 0);
}

}  // namespace

namespace {

// A list scrolled inside a clip: an opaque backdrop taller than the view, translucent rounded rows, a
// fill and a triangle (which cannot move by whole pixels) moving with them, and a translucent button
// fixed over the list.
struct ScrolledList : SortedRenderer {
    SpritePtr backdrop;
    SpritePtr row;
    Vector2 offset;
    Color rowTint = Color::white();
    void Draw(RenderContext& ctx) override {
        Renderer& r = ctx.renderer;
        auto draw = [&](const SpritePtr& s, float x, float y, float w, float h, Color tint) {
            r.DrawTexture(s->texture(), s->rect(), Quad{{{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}}}, tint);
        };
        r.PushClip({0.f, 50.f, 200.f, 300.f});
        draw(backdrop, offset.x - 20.f, offset.y - 400.f, 240.f, 1200.f, Color::white());
        for (int i = 0; i < 12; ++i) {
            draw(row, offset.x + 20.f + 7.f * float(i % 3), offset.y + 70.f * float(i), 150.f, 50.f,
                 i == 4 ? rowTint : Color::white().WithAlpha(0.8f));
        }
        r.FillRect({offset.x + 60.f, offset.y + 95.5f, 40.f, 10.f}, Color{1.f, 1.f, 0.f, 0.5f});
        r.DrawGeometry(nullptr,
                       {{{offset.x + 30.f, offset.y + 230.f}, Color{0.f, 1.f, 1.f, 0.7f}, {}},
                        {{offset.x + 55.f, offset.y + 255.f}, Color{0.f, 1.f, 1.f, 0.7f}, {}},
                        {{offset.x + 25.f, offset.y + 260.f}, Color{0.f, 1.f, 1.f, 0.7f}, {}}},
                       {});
        r.PopClip();
        draw(row, 70.f, 290.f, 60.f, 20.f, Color::green().WithAlpha(0.6f));
    }
    bool IsOverlay() const override { return true; }
};

// A frame that scrolls part of the last one moves those pixels and draws only what came into view or
// changed over them; whatever the shift (whole pixels or not, either way, with a change in the list),
// the target holds exactly what a whole redraw gives.
TEST_F(RenderTest, AScrolledAreaMovesItsPixelsAndMatchesAWholeRedraw) {
    ShapePainter back(50, 300);
    for (int y = 0; y < 300; y += 6) {
        back.FillRect({0.f, float(y), 50.f, 6.f}, Color{float(y % 60) / 60.f, float(y) / 300.f, 0.4f, 1.f});
    }
    back.FillCircle({25.f, 150.f}, 20.f, Color::white());
    auto* list = GameObject::Create("list")->AddComponent<ScrolledList>();
    list->backdrop = back.MakeSprite();
    list->row = ShapePainter::RoundedRectSprite(60, 20, 8.f, Color{1.f, 0.5f, 0.2f, 1.f});
    stepper.Step();

    struct Case {
        const char* what;
        Vector2 by;
        bool moves;  // pixels are moved rather than drawn
        std::function<void()> also;
    };
    const Case cases[] = {
        {"up", {0.f, -12.f}, true, nullptr},
        {"down", {0.f, 15.f}, true, nullptr},
        {"sideways", {-8.f, 0.f}, true, nullptr},
        // What shares the fraction snaps by the same whole pixels; the fill half a pixel off does not.
        {"by a fraction", {0.f, -10.4f}, true, nullptr},
        {"with a row recoloured", {0.f, 10.f}, true, [&] { list->rowTint = Color::red().WithAlpha(0.7f); }},
        {"out of view and back", {0.f, 700.f}, false, nullptr},
    };
    for (const Case& c : cases) {
        list->offset = list->offset + c.by;
        if (c.also) {
            c.also();
        }
        stepper.Step();
        EXPECT_EQ(renderer->pixelsMovedLastFrame() > 0, c.moves) << c.what;
        if (c.moves) {
            EXPECT_LT(renderer->pixelsDrawnLastFrame(), 200 * 400 / 3) << c.what;
        }
        const std::vector<std::uint32_t> scrolled = AllPixels(*renderer);
        renderer->Invalidate();
        stepper.Step();
        EXPECT_TRUE(AllPixels(*renderer) == scrolled) << c.what << ": differs from a whole redraw";
    }
}

}  // namespace

namespace {

// Logs each PrepareFrame and runs what the test gives it then.
class PreparingRenderer : public SortedRenderer {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void()> onPrepare;
    void PrepareFrame(int, int) override {
        log->push_back(name());
        if (auto run = std::exchange(onPrepare, nullptr)) {
            run();
        }
    }
    void Draw(RenderContext&) override {}
};

TEST_F(RenderTest, PreparingFollowsRenderersSwitchedMadeAndDestroyedDuringTheWalk) {
    std::vector<std::string> log;
    auto make = [&](const char* name) {
        auto* r = GameObject::Create(name)->AddComponent<PreparingRenderer>();
        r->log = &log;
        return r;
    };
    PreparingRenderer* a = make("a");
    PreparingRenderer* b = make("b");
    PreparingRenderer* c = make("c");
    PreparingRenderer* d = make("d");
    PreparingRenderer* e = make("e");
    b->gameObject()->SetActive(false);
    stepper.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d", "e"}));

    // a turns b on and c off, destroys d at once and makes f (prepared from the next walk on); b turns
    // e off before its turn.
    log.clear();
    a->onPrepare = [&] {
        b->gameObject()->SetActive(true);
        c->setEnabled(false);
        stepper.engine().DestroyImmediate(d->gameObject());
        make("f");
        b->onPrepare = [&] { e->setEnabled(false); };
    };
    stepper.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

    // A walk inside a walk prepares all, and the outer one goes on after it.
    log.clear();
    e->setEnabled(true);
    b->onPrepare = [&] { renderer->PrepareRenderers(); };
    stepper.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b", "e", "f", "e", "f"}));
}

TEST_F(RenderTest, SpritesSwitchedOffAndOnAgainDrawAsTheyStand) {
    SpriteRenderer* sprite = AddSprite("red", {0.f, 0.f, 0.f}, Color::red());
    struct Step {
        bool objectActive;
        bool enabled;
        Color expected;
    } steps[] = {{true, true, Color::red()},   {true, false, kBackground}, {true, true, Color::red()},
                 {false, true, kBackground},   {true, true, Color::red()}, {false, false, kBackground},
                 {true, true, Color::red()}};
    for (const Step& s : steps) {
        sprite->gameObject()->SetActive(s.objectActive);
        sprite->setEnabled(s.enabled);
        stepper.Step();
        ExpectColor(renderer->ScreenPixel({100.f, 200.f}), s.expected);
    }
}

// A redraw of a small area meets a clip that starts a fraction of a pixel below it: what the clip holds
// must stay out of the area, or it lands over what is drawn above it (a map's row over a dialog).
TEST_F(RenderTest, AClipBelowARedrawnAreaDrawsNothingInIt) {
    SpriteRenderer* moving = AddSprite("moving", {-0.5f, 1.f, 0.f}, Color::red());
    auto* clipped = GameObject::Create("clipped")->AddComponent<ClippedDrawing>();
    clipped->clip = {0.f, 300.4f, 200.f, 60.f};
    clipped->fill = {0.f, 290.f, 200.f, 100.f};
    auto* cover = GameObject::Create("cover")->AddComponent<FilledOverlay>();
    cover->fill = {0.f, 280.f, 200.f, 120.f};
    cover->setSortingOrder(1);
    stepper.Step();
    moving->transform()->setPosition({-0.3f, 1.2f, 0.f});
    stepper.Step();
    const std::vector<std::uint32_t> partial = AllPixels(*renderer);
    renderer->Invalidate();
    stepper.Step();
    EXPECT_TRUE(AllPixels(*renderer) == partial) << "the partial redraw differs from a whole redraw";
}

}  // namespace
