/*
 * Builds the loading object that covers the view while scenes change: a camera, a splash, a hint
 * overlay and a holder for notices. Build creates the parts first, gives each helper script its
 * references, and then hands the main parts to one SceneLoading component on the root. Splash,
 * overlay and camera are left switched off, so the object draws nothing until something enables
 * them. The pictures are fetched by name from the sprite registry, so Register sets up the picture
 * sources before it registers this template.
 */
#include "game/content/shell/SceneLoadingTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/shell/SplashNoticeTemplates.h"
#include "game/content/shell/SplashPicture.h"
#include "game/content/shell/TransitionHintPictures.h"
#include "game/shell/scenes/HintController.h"
#include "game/shell/scenes/SceneLoading.h"
#include "game/shell/scenes/SceneLoadingBackground.h"
#include "game/shell/scenes/SornFxColorChange.h"
#include "game/shell/scenes/SplashDialogManager.h"
#include "game/shell/scenes/SplashImageLoader.h"
#include "game/shell/widgets/ShineRotate.h"

namespace game {

namespace {

// Sets the layer on each object as it is made, because the splash camera's mask leaves out objects
// on other layers.
engine::GameObject* Child(const char* name, engine::Transform* parent, engine::Vector3 at = {}) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->setLayer(SceneLoadingTemplate::kLayer);
    object->transform()->setLocalPosition(at);
    return object;
}

// Sprites and labels share one sorting layer, so order alone decides which lies in front. A null
// sprite is accepted for a picture that is chosen later.
engine::SpriteRenderer* Sprite(engine::GameObject* object, engine::SpritePtr sprite, int order) {
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->setSprite(std::move(sprite));
    renderer->setSortingLayerName("VeryFront");
    renderer->setSortingOrder(order);
    return renderer;
}

engine::TextMesh* Label(engine::GameObject* object, float size, int order) {
    auto* text = object->AddComponent<engine::TextMesh>();
    text->setFontStyle(engine::FontStyle::Bold);
    text->setFontSize(size);
    text->setColor(engine::Color::white());
    // The outline grows with the text: size 1.5 gets 0.09 and size 0.55 gets 0.033.
    text->setOutlineWidth(size * 0.06f);
    text->setOutlineColor(ShellLook::NightBottom);
    text->setSortingLayerName("VeryFront");
    text->setSortingOrder(order);
    return text;
}

engine::SpritePtr Registered(const char* name) {
    return engine::Engine::Get().GetSystem<engine::SpriteRegistry>().Get(name);
}

// The character of the default hint: a round ball with eyes, bouncing beside the loader.
engine::SpritePtr DrawCharacter() {
    engine::ShapePainter p(160, 160);
    // The face is symmetric about x = 80: the eyes sit 20 to either side and the bar below them
    // runs from 58 to 102.
    p.FillCircle({80.f, 84.f}, 62.f, engine::Color::white());
    p.FillCircle({60.f, 72.f}, 10.f, ShellLook::TextDark);
    p.FillCircle({100.f, 72.f}, 10.f, ShellLook::TextDark);
    p.FillRoundedRect({58.f, 104.f, 44.f, 8.f}, 4.f, ShellLook::TextDark);
    return p.MakeSprite(100.f);
}

}  // namespace

engine::GameObject* SceneLoadingTemplate::Build(engine::Transform* parent) {
    engine::GameObject* root = Child(kName, parent);
    root->setTag(SceneLoading::kTag);

    // Stands 10 units back on z, so the parts placed at z = 0 lie in front of it.
    auto* camera =
        Child("SceneLoadingCamera", root->transform(), {0.f, 0.f, -10.f})->AddComponent<engine::Camera>();
    camera->setOrthographicSize(kCameraSize);
    // The high depth makes this camera draw after those with a lower one, so the splash lands on
    // top of the scene.
    camera->setDepth(100.f);
    // Clears nothing: the splash covers the view, and fading out it shows the new scene beneath.
    camera->setClearFlags(engine::Camera::ClearFlags::Nothing);
    // The mask has one bit set, that of kLayer, so scene objects on other layers are not drawn a
    // second time by this camera.
    camera->setCullingMask(1u << kLayer);

    // The splash.
    engine::GameObject* splash = Child("Splash", root->transform());
    auto* loader = splash->AddComponent<SplashImageLoader>();
    loader->MainCamera = camera;
    loader->SplashImage =
        Sprite(Child("Picture", splash->transform()), Registered(SplashImageLoader::kPortraitPicture), 0);
    // The title stands 62 percent of the way from the centre to the top edge, at 9 * 0.62 = 5.58,
    // and the tagline 1.3 lower at 4.28. Order 2 puts both in front of the picture at 0 and behind
    // the indicator at 3.
    auto* title = Label(Child("Title", splash->transform(), {0.f, kCameraSize * 0.62f, 0.f}), 1.5f, 2);
    title->setText(kGameTitle);
    auto* tagline =
        Label(Child("Tagline", splash->transform(), {0.f, kCameraSize * 0.62f - 1.3f, 0.f}), 0.55f, 2);
    // The escapes are the UTF-8 bytes of a middle dot. The space after each pair matters: a hex
    // escape runs on as long as hex digits follow, so the b of "bounce" or the c of "clear" would
    // be swallowed if it came directly after.
    tagline->setText("aim  \xC2\xB7  bounce  \xC2\xB7  clear");
    tagline->setColor(ShellLook::Coin);
    engine::GameObject* loading = Child("Loading", splash->transform());
    Sprite(loading, Registered(SplashPicture::kLoadingIndicator), 3);
    loading->AddComponent<ShineRotate>()->zSpeed = -270.f;
    loader->LoadingGO = loading;
    // Notices such as the restart one wrap inside the view, with a margin at both edges.
    auto* progress = Label(Child("RefreshingProgress", splash->transform()), 0.55f, 3);
    // For a 9:16 portrait view, 18 units high, the width is 10.125; taking off 1.2 leaves 8.925, a
    // margin of 0.6 at each edge. It is computed once from the start-up size and does not follow a
    // later change of the camera.
    progress->setWidth(kCameraSize * 9.f / 16.f * 2.f - 1.2f);
    progress->gameObject()->SetActive(false);
    loader->RefreshingProgressGO = progress;
    splash->SetActive(false);

    // The hint overlay, away and off until a change needs it.
    engine::GameObject* overlay = Child("SceneLoadingGO", root->transform(), {1000.f, 1000.f, 1000.f});
    engine::GameObject* backgroundObject = Child("Background", overlay->transform());
    auto* background = Sprite(backgroundObject, Registered(SplashImageLoader::kPortraitPicture), 0);
    backgroundObject->transform()->setLocalScale({1.6f, 1.6f, 1.f});
    auto* shift = backgroundObject->AddComponent<SornFxColorChange>();
    shift->CurrentSpriteRenderer = background;
    // Makes a material of its own for this background, so changing its colour shift does not touch
    // other sprites.
    shift->DefaultMaterial = std::make_shared<engine::Material>(engine::Material::kColorShift);
    auto* backgroundScript = backgroundObject->AddComponent<SceneLoadingBackground>();
    backgroundScript->ColorChangeScript = shift;
    auto* loadingSprite =
        Sprite(Child("LoadingSprite", overlay->transform()), Registered(SplashPicture::kLoadingIndicator), 3);
    loadingSprite->gameObject()->AddComponent<ShineRotate>()->zSpeed = -270.f;
    // Both hint pictures start empty. The overlay stacks as background 0, glow 1, hint 2, loading
    // sprite 3 and text 4, so the glow stays behind its hint.
    auto* hint = Sprite(Child("HintSprite", overlay->transform()), nullptr, 2);
    auto* glow = Sprite(Child("HintSpriteGlow", overlay->transform()), nullptr, 1);
    auto* hintText = Label(Child("HintText", overlay->transform()), 0.6f, 4);

    // Each of the two animated hints is a controller object with a separate Holder child for the
    // picture. The holder is what gets switched off below, so the controller's own object stays
    // active within the overlay.
    engine::GameObject* ilvoObject = Child("IlvoHint", overlay->transform());
    auto* ilvo = ilvoObject->AddComponent<HintController>();
    engine::GameObject* ilvoHolder = Child("Holder", ilvoObject->transform(), {0.f, 0.5f, 0.f});
    Sprite(ilvoHolder, DrawCharacter(), 2);
    ilvo->HolderGO = ilvoHolder;
    engine::GameObject* rotorObject = Child("RotorHint", overlay->transform());
    auto* rotor = rotorObject->AddComponent<HintController>();
    engine::GameObject* rotorHolder = Child("Holder", rotorObject->transform(), {0.2f, 0.51f, 0.f});
    Sprite(rotorHolder, Registered(SplashPicture::kLoadingIndicator), 2)->setColor(ShellLook::Primary);
    rotorHolder->AddComponent<ShineRotate>()->zSpeed = 180.f;
    rotor->HolderGO = rotorHolder;
    ilvoHolder->SetActive(false);
    rotorHolder->SetActive(false);
    overlay->SetActive(false);

    // The notices in front of everything, drawn by the splash camera.
    engine::GameObject* noticesObject = Child("SplashDialogs", root->transform());
    auto* notices = noticesObject->AddComponent<SplashDialogManager>();
    notices->CurrentCamera = camera;
    // These are template names, not objects, so SplashNoticeTemplates has to be registered before
    // the manager can create a notice from them.
    notices->InternetRequiredDialogPrefab = SplashNoticeTemplates::kInternetRequired;
    notices->DeviceBannedDialogPrefab = SplashNoticeTemplates::kDeviceBanned;
    // Twice the camera size is the full view height, 18 units.
    notices->BlackBackground =
        SplashNoticeTemplates::BuildBlackBackground(noticesObject->transform(), 2.f * kCameraSize);

    // Added last, when the parts it refers to exist. A part added to the template for SceneLoading
    // to use has to be assigned here as well.
    auto* loadingComponent = root->AddComponent<SceneLoading>();
    loadingComponent->SplashDialogManagerScript = notices;
    loadingComponent->SceneLoadingCamera = camera;
    loadingComponent->SplashImageLoaderScript = loader;
    loadingComponent->SceneLoadingGO = overlay;
    loadingComponent->BackgroundGO = background;
    loadingComponent->HintSpriteGO = hint;
    loadingComponent->HintSpriteGlowGO = glow;
    loadingComponent->LoadingSpriteGO = loadingSprite;
    loadingComponent->IlvoSwingScript = ilvo;
    loadingComponent->RotorHintScript = rotor;
    loadingComponent->HintText = hintText;
    loadingComponent->BackgroundScript = backgroundScript;
    // Disabled at the end, so the splash camera costs no drawing until it is enabled.
    camera->setEnabled(false);
    return root;
}

void SceneLoadingTemplate::Register(engine::Engine& engine) {
    SplashPicture::Register(engine);
    TransitionHintPictures::Register(engine);
    SplashNoticeTemplates::Register(engine);
    engine.RegisterTemplate(kName, &SceneLoadingTemplate::Build);
}

}  // namespace game
