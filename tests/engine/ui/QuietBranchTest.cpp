#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

// A canvas passes over a branch that drew nothing at its last walk (off the screen or faded out) while
// nothing in it changed. Each change below brings such a branch onto the screen: the frame after it
// must be the frame a walk over everything draws.
class QuietBranchTest : public UiFixture {
protected:
    // Every fourth pixel of the screen.
    std::vector<Color> Frame() const {
        std::vector<Color> out;
        for (int y = 0; y < 640; y += 4) {
            for (int x = 0; x < 360; x += 4) {
                out.push_back(renderer->ScreenPixel({float(x), float(y)}));
            }
        }
        return out;
    }

    // The frame drawn now, and the same scene drawn again without passing over anything.
    void ExpectSameAsWholeWalk() {
        const std::vector<Color> kept = Frame();
        renderer->SetQuietBranches(false);
        renderer->Invalidate();
        stepper.Step();
        const std::vector<Color> whole = Frame();
        renderer->SetQuietBranches(true);
        ASSERT_EQ(kept.size(), whole.size());
        int differ = 0;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            differ += kept[i] == whole[i] ? 0 : 1;
        }
        EXPECT_EQ(differ, 0) << "pixels the kept walk left out";
    }

    static constexpr Vector2 kFar{1000.f, 0.f};  // canvas units right of the centre: off the screen
};

constexpr Color kRed = Color::red();
constexpr Color kBlue = Color::blue();
constexpr Color kClear{1.f, 0.f, 0.f, 0.f};

TEST_F(QuietBranchTest, AQuietBranchDrawsWhatChangesInIt) {
    struct Scene {
        GameObject* holder = nullptr;  // under the canvas, drawing a blue box of its own on screen
        GameObject* branch = nullptr;  // the quiet branch, under the holder
        GameObject* box = nullptr;     // red, at the branch's centre
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> build;  // leaves the red box unseen
        std::function<void(Scene&)> change;  // brings it to the screen's centre
    };
    auto mid = [](Scene& s) { return s.branch->transform()->GetChild(0)->gameObject(); };
    const Case cases[] = {
        {"the branch moved onto the screen, a clip in it",
         [](Scene& s) {
             Rt(s.branch)->setAnchoredPosition(kFar);
             s.branch->AddComponent<RectMask2D>();
             Rt(s.branch)->setSizeDelta({300.f, 300.f});
         },
         [](Scene& s) { Rt(s.branch)->setAnchoredPosition({}); }},
        {"an object deep in it moved",
         [](Scene& s) {
             GameObject* m = GameObject::CreateUI("mid", s.branch->transform());
             s.box->transform()->SetParent(m->transform(), false);
             Rt(m)->setAnchoredPosition(kFar);
         },
         [mid](Scene& s) { Rt(mid(s))->setAnchoredPosition({}); }},
        {"a plain transform in it moved",
         [](Scene& s) {
             GameObject* mover = GameObject::Create("mover", s.branch->transform());
             s.box->transform()->SetParent(mover->transform(), false);
             mover->transform()->setLocalPosition({kFar.x, 0.f, 0.f});
         },
         [](Scene& s) { s.branch->transform()->Find("mover")->setLocalPosition({}); }},
        {"the object above it moved",
         [](Scene& s) { Rt(s.branch)->setAnchoredPosition(kFar); },
         [](Scene& s) { Rt(s.holder)->setAnchoredPosition({-kFar.x, 0.f}); }},
        {"the rect above it shrank",
         [](Scene& s) {
             // Stretched over the holder, the box at its top-right corner.
             Rt(s.holder)->setSizeDelta({3000.f, 3000.f});
             Rt(s.branch)->setAnchors({0.f, 0.f}, {1.f, 1.f});
             Rt(s.branch)->setSizeDelta({});
             Rt(s.box)->setAnchors({1.f, 1.f}, {1.f, 1.f});
         },
         [](Scene& s) { Rt(s.holder)->setSizeDelta({0.f, 0.f}); }},
        {"its colour came in", [](Scene& s) { s.box->GetComponent<Image>()->setColor(kClear); },
         [](Scene& s) { s.box->GetComponent<Image>()->setColor(kRed); }},
        {"its tint came in",
         [](Scene& s) { s.box->GetComponent<Image>()->setTint({1.f, 1.f, 1.f, 0.f}); },
         [](Scene& s) { s.box->GetComponent<Image>()->setTint(Color::white()); }},
        {"a group in it faded in",
         [](Scene& s) { s.branch->AddComponent<CanvasGroup>()->setAlpha(0.f); },
         [](Scene& s) { s.branch->GetComponent<CanvasGroup>()->setAlpha(1.f); }},
        {"the group above it faded in",
         [](Scene& s) {
             // The holder's own box ignores the group, so the holder draws while the branch is quiet.
             GameObject* faded = GameObject::CreateUI("faded", s.holder->transform());
             s.branch->transform()->SetParent(faded->transform(), false);
             faded->AddComponent<CanvasGroup>()->setAlpha(0.f);
         },
         [](Scene& s) {
             s.branch->transform()->parent()->gameObject()->GetComponent<CanvasGroup>()->setAlpha(1.f);
         }},
        {"it was switched on", [](Scene& s) { s.box->SetActive(false); },
         [](Scene& s) { s.box->SetActive(true); }},
        {"its image was enabled", [](Scene& s) { s.box->GetComponent<Image>()->setEnabled(false); },
         [](Scene& s) { s.box->GetComponent<Image>()->setEnabled(true); }},
        {"a child came in",
         [](Scene& s) {
             // Something unseen stays, so the branch still holds a graphic to be walked.
             s.box->GetComponent<Image>()->setColor(kClear);
         },
         [this](Scene& s) {
             Box("new", s.branch->transform(), {0.5f, 0.5f}, {}, {100.f, 100.f}, kRed);
         }},
        {"a child moved in from another branch",
         [this](Scene& s) {
             s.box->GetComponent<Image>()->setColor(kClear);
             GameObject* away = GameObject::CreateUI("away", canvas->transform());
             Rt(away)->setAnchoredPosition(kFar);
             Box("moved", away->transform(), {0.5f, 0.5f}, {}, {100.f, 100.f}, kRed);
         },
         [this](Scene& s) {
             GameObject* moved = canvas->transform()->Find("away/moved")->gameObject();
             moved->transform()->SetParent(s.branch->transform(), false);
         }},
        {"its fill grew",
         [](Scene& s) {
             auto* image = s.box->GetComponent<Image>();
             image->setType(Image::Type::Filled);
             image->setFillMethod(Image::FillMethod::Horizontal);
             image->setFillAmount(0.f);
         },
         [](Scene& s) { s.box->GetComponent<Image>()->setFillAmount(1.f); }},
        {"its text was written",
         [](Scene& s) {
             s.box->GetComponent<Image>()->setColor(kClear);
             GameObject* label = GameObject::CreateUI("label", s.branch->transform());
             Rt(label)->setSizeDelta({300.f, 100.f});
             auto* text = label->AddComponent<Text>();
             text->setFontSize(60);
             text->setAlignment(TextAnchor::MiddleCenter);
             text->setColor(kRed);
         },
         [](Scene& s) {
             s.branch->transform()->Find("label")->gameObject()->GetComponent<Text>()->setText("WWW");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.holder = Box("holder", canvas->transform(), {0.5f, 0.5f}, {}, {0.f, 0.f});
        s.holder->GetComponent<Image>()->setEnabled(false);
        Box("own", s.holder->transform(), {0.5f, 0.5f}, {-250.f, 400.f}, {60.f, 60.f}, kBlue);
        s.branch = GameObject::CreateUI("branch", s.holder->transform());
        s.box = Box("box", s.branch->transform(), {0.5f, 0.5f}, {}, {100.f, 100.f}, kRed);
        c.build(s);
        stepper.Steps(3);
        ExpectColor(renderer->ScreenPixel(Screen({})), Color::black());
        GameObject* quiet = s.branch;
        for (GameObject* o = s.branch; o && o->parent() != canvas->gameObject(); o = o->parent()) {
            quiet = o->quietBranch().epoch != 0 ? o : quiet;
        }
        ASSERT_NE(quiet->quietBranch().epoch, 0u) << "the branch was not kept as drawing nothing";

        const std::vector<Color> before = Frame();
        c.change(s);
        stepper.Step();
        EXPECT_NE(Frame(), before) << "the change is not drawn";
        ExpectSameAsWholeWalk();
        stepper.engine().DestroyImmediate(s.holder);
        if (GameObject* away = GameObject::Find("Canvas/away")) {
            stepper.engine().DestroyImmediate(away);
        }
        stepper.Step();
    }
}

// A material is shared: whoever holds it may change it, unseen by the graphics drawing with it.
TEST_F(QuietBranchTest, AGraphicWithASharedMaterialIsWalkedEveryFrame) {
    auto material = std::make_shared<Material>();
    material->color = {1.f, 1.f, 1.f, 0.f};
    GameObject* branch = GameObject::CreateUI("branch", canvas->transform());
    GameObject* box = Box("box", branch->transform(), {0.5f, 0.5f}, {}, {100.f, 100.f}, kRed);
    box->GetComponent<Image>()->setSharedMaterial(material);
    stepper.Steps(3);
    ExpectColor(renderer->ScreenPixel(Screen({})), Color::black());
    material->color = Color::white();
    stepper.Step();
    ExpectColor(renderer->ScreenPixel(Screen({})), kRed);
}

// A canvas seen through a camera: the branch is quiet off the camera's view until the camera turns to it.
TEST_F(QuietBranchTest, AQuietBranchOffTheCameraShowsWhenTheCameraComes) {
    GameObject* eye = GameObject::Create("camera");
    eye->transform()->setPosition({0.f, 0.f, -10.f});
    auto* camera = eye->AddComponent<Camera>();
    camera->setOrthographicSize(3.2f);  // 100 pixels a unit
    camera->setBackgroundColor(Color::black());
    GameObject* world = GameObject::CreateUI("world");
    auto* worldCanvas = world->AddComponent<Canvas>();
    worldCanvas->setRenderMode(Canvas::RenderMode::WorldSpace);
    worldCanvas->setWorldCamera(camera);
    Rt(world)->setSizeDelta({40.f, 4.f});
    GameObject* branch = GameObject::CreateUI("branch", world->transform());
    Rt(branch)->setAnchoredPosition({10.f, 0.f});
    Box("dot", branch->transform(), {0.5f, 0.5f}, {}, {0.4f, 0.4f}, kRed);
    stepper.Steps(3);
    ASSERT_NE(branch->quietBranch().epoch, 0u);
    eye->transform()->setPosition({10.f, 0.f, -10.f});
    stepper.Step();
    ExpectColor(renderer->ScreenPixel({180.f, 320.f}), kRed);
}

}  // namespace
}  // namespace ui_test
