/*
 * Builds six level dialogs and the two skins that can restyle them. A dialog builder calls Begin
 * for the root, panel, ribbon and skin slots, attaches the root to its parent, adds the dialog
 * script, and then fills the panel while storing the parts the script needs in its fields. Texts
 * and images that a skin may change are also listed in the DialogSkinSetter. The skin builders
 * make objects that carry only a DialogSkin with sprites, fonts and glow settings. Register ties
 * each builder to the name it is instantiated by.
 */
#include "game/content/shell/OlderDialogTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShapePainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/DialogParts.h"
#include "game/content/windows/WindowLook.h"
#include "game/shell/leveldialogs/DialogSkin.h"
#include "game/shell/leveldialogs/DialogSkinLoader.h"
#include "game/shell/leveldialogs/DialogSkinSetter.h"
#include "game/shell/leveldialogs/LevelCompletedDialog.h"
#include "game/shell/leveldialogs/LevelFailedDialogScript.h"
#include "game/shell/leveldialogs/NoLivesLeftDialogScript.h"
#include "game/shell/leveldialogs/PrelevelDialogScript.h"
#include "game/shell/leveldialogs/RateUsDialogScript.h"
#include "game/shell/leveldialogs/RevivalDialogScript.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapePainter;
using engine::SpritePtr;
using engine::Transform;
using engine::Vector2;
using L = WindowLook;
using P = DialogParts;

const Color kDark = ShellLook::TextDark;
const Color kGrey = ShellLook::TextSecondary;
const Color kLeague = ShellLook::Violet;

// Paints the two notched tails first, in a darker shade, so that the face covers their inner ends:
// the left tail runs from x 0 to 40 and the face starts at 24.
SpritePtr Ribbon(Color face) {
    ShapePainter p(256, 64);
    p.FillPolygon({{0, 10}, {28, 32}, {0, 56}, {40, 56}, {40, 10}}, ShellLook::Darker(face, 0.7f));
    p.FillPolygon({{256, 10}, {228, 32}, {256, 56}, {216, 56}, {216, 10}}, ShellLook::Darker(face, 0.7f));
    p.FillRoundedRect({24, 4, 208, 52}, 12.f, face);
    p.FillRect({30, 8, 196, 6}, Color(1.f, 1.f, 1.f, 0.3f));
    // The side borders of 44 take in a whole tail and the face's rounded corner, which ends at 24
    // + 12 = 36. Slicing therefore stretches only the 168 units between them.
    return p.MakeSprite(100.f, {0.5f, 0.5f}, {44.f, 0.f, 44.f, 0.f});
}
SpritePtr DefaultRibbon() {
    return Ribbon(ShellLook::Secondary);
}
SpritePtr LeagueRibbon() {
    return Ribbon(WindowLook::Gold);
}
// The lighter square is painted first and the gradient 3 units inside it, which leaves a thin rim.
// The borders of 30 enclose the corner radius of 28, so a panel of any larger size keeps its
// corners round.
SpritePtr LeaguePanel() {
    ShapePainter p(128, 128);
    p.FillRoundedRect({0, 0, 128, 128}, 28.f, ShellLook::Lighter(kLeague, 0.5f));
    p.FillRoundedRectGradient({3, 3, 122, 122}, 26.f, ShellLook::Lighter(kLeague, 0.2f), kLeague);
    return p.MakeSprite(100.f, {0.5f, 0.5f}, {30.f, 30.f, 30.f, 30.f});
}
// A dialog root with its skin slots: the panel, the title ribbon with the title over it.
struct Frame {
    GameObject* root;
    Transform* panel;
    DialogSkinSetter* skin;
    engine::Text* title;
};

// Makes the part the dialogs share, with no parent yet; each builder attaches the root right
// afterwards. The glow is created before the panel so that it draws behind it, and reaches 130
// units past the panel on each side. A builder that adds a skinnable part later must list it in
// `skin` itself.
Frame Begin(const char* name, Vector2 size, const std::string& title) {
    Frame f{};
    f.root = L::Root(name, nullptr);
    engine::Image* glow = L::Icon("Glow", P::Holder(f.root), L::Sprite("window-glow"), {0.f, 0.f},
                                  {size.x + 260.f, size.y + 260.f});
    // Starts hidden, which matches the default skin's GlowEnabled of false.
    glow->gameObject()->SetActive(false);
    GameObject* panel = L::Panel(P::Holder(f.root), size);
    f.panel = panel->transform();
    f.skin = f.root->AddComponent<DialogSkinSetter>();
    f.skin->PanelSlice = panel->GetComponent<engine::Image>();
    f.skin->GlowImage = glow;
    // Centred 10 below the panel's top edge, so it straddles that edge: on a 640-high panel the
    // centre is at 310, and the ribbon runs from 262 to 358, 38 above the top.
    engine::Image* ribbon = L::Icon("TitleMid", f.panel, P::Registered("older-ribbon", DefaultRibbon),
                                    {0.f, size.y / 2.f - 10.f}, {440.f, 96.f});
    ribbon->setType(engine::Image::Type::Sliced);
    // Keeping the sprite's 256 x 64 shape would make the ribbon 384 wide at a height of 96, not
    // the 440 asked for.
    ribbon->setPreserveAspect(false);
    f.skin->TitleMidImages.emplace_back(ribbon);
    f.title =
        L::Label("Title", ribbon->transform(), title, L::kButton, Color::white(), {0.f, 6.f}, {380.f, 60.f});
    // The same outline as the default skin's TitleFont, so the title looks alike before and after
    // that skin is applied.
    f.title->setOutlineWidth(2.f);
    f.title->setOutlineColor(ShellLook::Darker(ShellLook::Secondary, 0.6f));
    f.skin->TitleFontTexts.emplace_back(f.title);
    return f;
}

template <typename T>
T* Dialog(Frame& f) {
    return P::MakeDialog<T>(f.root);
}

// Adds dark text to the panel and lists it among the description texts, so a skin's
// DescriptionFont can reach it. Text made with L::Label directly is not listed unless the caller
// does so.
engine::Text* Body(Frame& f, const char* name, const std::string& text, Vector2 pos, Vector2 box,
                   int size = L::kBody) {
    engine::Text* t = L::Label(name, f.panel, text, size, kDark, pos, box, false);
    f.skin->DescriptionFontTexts.emplace_back(t);
    return t;
}

// The level-failed dialog's texts, which the completed one shares.
template <typename T>
T* ResultDialog(Frame& f, float top) {
    // T must have the SkinSetter, LevelFailedText, LevelNoText and ScoreText fields, or the
    // template does not compile.
    T* d = Dialog<T>(f);
    d->SkinSetter = f.skin;
    d->LevelFailedText = f.title;
    d->LevelNoText = L::Label("LevelNo", f.panel, "", L::kTitle, kDark, {0.f, top}, {480.f, 70.f});
    f.skin->SmallTitleFontTexts.emplace_back(d->LevelNoText);
    // The score keeps a fixed distance of 280 below the level number: at -90 in the failed dialog
    // (top 190) and -60 in the completed one (top 220).
    d->ScoreText = Body(f, "Score", "", {0.f, top - 280.f}, {480.f, 50.f});
    return d;
}

}  // namespace

GameObject* OlderDialogTemplates::BuildLevelFailed(Transform* parent) {
    Frame f = Begin("LevelFailedDialog", {600.f, 640.f}, P::Tr("strLevelFailed"));
    // Passing false keeps the root's local placement relative to the new parent instead of
    // preserving its world position.
    f.root->transform()->SetParent(parent, false);
    auto* d = ResultDialog<LevelFailedDialogScript>(f, 190.f);
    L::Icon("Heart", f.panel, L::HeartSprite(), {0.f, 40.f}, {150.f, 140.f});
    // The flag tells the shared handler which button was pressed: true for the main action, false
    // for closing. The other builders that use BindBase keep to the same rule.
    P::BindBase(L::Primary("Retry", f.panel, P::Tr("strRetry"), {0.f, -220.f}), d, true);
    // The close button sits 30 inside the panel's top right corner: 600 / 2 - 30 = 270 and 640 / 2
    // - 30 = 290. The other panels with a close button follow this sum, so a new panel size needs
    // a new position.
    P::BindBase(L::Close(f.panel, {270.f, 290.f}), d, false);
    return f.root;
}

GameObject* OlderDialogTemplates::BuildLevelCompleted(Transform* parent) {
    Frame f = Begin("LevelCompletedDialog", {600.f, 700.f}, P::Tr("strLevelCompleted"));
    f.root->transform()->SetParent(parent, false);
    auto* d = ResultDialog<LevelCompletedDialog>(f, 220.f);
    // The one title object serves both fields, as ResultDialog has already stored it in
    // LevelFailedText; a text set through either shows in the same place.
    d->LevelWonText = f.title;
    GameObject* stars = P::Empty("StarsPanel", f.panel, {0.f, 60.f}, {520.f, 200.f});
    d->StarsPanel = stars;
    // The dialog gets both sprites, and the three star images below start with the empty one, so a
    // star is earned by swapping its sprite.
    d->FullStar = L::StarSprite(true);
    d->EmptyStar = L::StarSprite(false);
    const Vector2 at[] = {{-160.f, -10.f}, {0.f, 20.f}, {160.f, -10.f}};
    for (int i = 0; i < 3; ++i) {
        engine::Image* star = L::Icon(("Star" + std::to_string(i + 1)).c_str(), stars->transform(),
                                      d->EmptyStar, at[i], {140.f, 140.f});
        // Object names count from 1 and array slots from 0, so "Star1" is Stars[0].
        d->Stars[static_cast<std::size_t>(i)] = star;
        f.skin->StarImages.emplace_back(star);
        GameObject* sparks =
            L::Icon("StarParticle", star->transform(), L::Sprite("window-spark"), {0.f, 0.f}, {180.f, 180.f})
                ->gameObject();
        sparks->transform()->SetAsFirstSibling();
        // Each star's sparks stay off until something activates them through StarParticles.
        sparks->SetActive(false);
        d->StarParticles[static_cast<std::size_t>(i)] = sparks;
    }
    engine::Button* next = L::Primary("Continue", f.panel, P::Tr("strCont"), {0.f, -250.f});
    // Borrows the label inside the Continue button instead of making another. The button must have
    // a child named "Text" with a Text component, because neither lookup is checked.
    d->ShareButtonText = next->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
    P::BindBase(next, d, true);
    P::BindBase(L::Close(f.panel, {270.f, 320.f}), d, false);
    return f.root;
}

GameObject* OlderDialogTemplates::BuildPrelevel(Transform* parent) {
    Frame f = Begin("PrelevelDialog", {640.f, 860.f}, P::Tr("strPlay"));
    f.root->transform()->SetParent(parent, false);
    auto* d = Dialog<PrelevelDialogScript>(f);
    d->SkinSetter = f.skin;
    d->LevelText = f.title;
    GameObject* stars = P::Empty("StarsPanel", f.panel, {0.f, 250.f}, {400.f, 110.f});
    d->StarsPanel = stars;
    for (int i = 0; i < 3; ++i) {
        // An empty star lies under each full one at the same spot, so hiding the full star's
        // object uncovers it. That is why Stars holds objects here, where the completed dialog
        // holds images. The x positions are -120, 0 and 120.
        L::Icon("Empty", stars->transform(), L::StarSprite(false),
                {(static_cast<float>(i) - 1.f) * 120.f, 0.f}, {100.f, 100.f});
        engine::Image* star =
            L::Icon(("Star" + std::to_string(i + 1)).c_str(), stars->transform(), L::StarSprite(true),
                    {(static_cast<float>(i) - 1.f) * 120.f, 0.f}, {100.f, 100.f});
        d->Stars[static_cast<std::size_t>(i)] = star->gameObject();
        // Only the full star is listed for the skin; the empty one underneath keeps its own
        // sprite.
        f.skin->StarImages.emplace_back(star);
    }
    engine::Image* options =
        L::Block("Options", f.panel, {580.f, 300.f}, {0.f, 30.f}, Color::FromBytes(0xE4, 0xE9, 0xF4), 24.f);
    f.skin->PrelevelOptionBackImages.emplace_back(options);
    Body(f, "BoostersTitle", P::Tr("strBoosters"), {0.f, 145.f}, {400.f, 40.f}, L::kSmall);
    d->GreenImage = L::Sprite("window-button");
    d->BlueImage = L::Sprite("window-block");
    for (std::size_t i = 0; i < PrelevelDialogScript::kBoosters.size(); ++i) {
        // The row is laid out for three boosters, at -180, 0 and 180. A fourth would land at 360,
        // outside the panel's half width of 320.
        const float x = (static_cast<float>(i) - 1.f) * 180.f;
        engine::Button* button = L::Button(("Booster" + std::to_string(i)).c_str(), f.panel, "",
                                           ShellLook::Lighter(ShellLook::Primary, 0.55f),
                                           ShellLook::PrimaryEdge, {x, 10.f}, {150.f, 150.f});
        // The slot index is also the index into kBoosters, so Boosters needs at least as many
        // entries, and BoosterClicked gets that same number.
        auto& slot = d->Boosters[i];
        slot.Button = button;
        slot.Back = button->GetComponent<engine::Image>();
        L::Icon("Icon", button->transform(), L::ItemSprite(PrelevelDialogScript::kBoosters[i]), {0.f, 4.f},
                {110.f, 110.f});
        engine::Image* badge =
            L::Block("Badge", button->transform(), {64.f, 44.f}, {48.f, -55.f}, ShellLook::Secondary, 18.f);
        slot.Count = L::Label("Count", badge->transform(), "+", L::kSmall, Color::white(), {}, {60.f, 40.f});
        slot.Selected =
            L::Icon("Selected", button->transform(), L::Sprite("window-check"), {48.f, 48.f}, {52.f, 52.f})
                ->gameObject();
        // Created last, so the lock draws over the icon, the badge and the check mark.
        slot.Lock = L::Icon("Lock", button->transform(), L::Sprite("window-lock"), {0.f, 0.f}, {90.f, 90.f})
                        ->gameObject();
        engine::Ref<PrelevelDialogScript> self(d);
        // Copied for the handler: each button keeps its own number, whereas a reference to the
        // loop variable would outlive the loop.
        const int index = static_cast<int>(i);
        button->onClick.Subscribe(d, [self, index] {
            if (auto* dialog = self.get()) {
                dialog->BoosterClicked(index);
            }
        });
    }
    // Play and close call the script's own methods, not the shared handler with a flag.
    P::Bind(L::Primary("Play", f.panel, P::Tr("strPlay"), {0.f, -300.f}), d,
            &PrelevelDialogScript::PlayButtonClicked);
    P::Bind(L::Close(f.panel, {290.f, 400.f}), d, &PrelevelDialogScript::CloseButtonClicked);

    // The replay warning over the dialog: a dimmer and a small panel.
    engine::Image* mask =
        L::Block("WarningPanel", f.panel, {640.f, 860.f}, {}, Color(0.f, 0.f, 0.f, 0.8f), 28.f);
    // The mask is as large as the panel and takes raycasts, so the boosters and Play under it
    // cannot be pressed while the warning is up.
    mask->setRaycastTarget(true);
    GameObject* warning = L::Panel(mask->transform(), {540.f, 400.f});
    d->WarningText =
        L::Label("Text", warning->transform(), "", L::kBody, kDark, {0.f, 50.f}, {480.f, 220.f}, false);
    P::Bind(L::Primary("OK", warning->transform(), P::Tr("strOK"), {0.f, -130.f}, {240.f, 90.f}), d,
            &PrelevelDialogScript::TournamentWarningCloseButtonClicked);
    // Points at the mask, not the small panel; the panel is its child, so one switch shows or
    // hides both.
    d->WarningPanel = mask->gameObject();
    mask->gameObject()->SetActive(false);
    engine::Image* tutorial =
        L::Block("TutorialPanel", f.panel, {640.f, 860.f}, {}, Color(0.f, 0.f, 0.f, 0.8f), 28.f);
    tutorial->setRaycastTarget(true);
    GameObject* message = L::Panel(tutorial->transform(), {540.f, 260.f}, {0.f, 8.f});
    L::Label("Text", message->transform(), P::Tr("strBoosters"), L::kBody, kDark, {}, {480.f, 200.f}, false);
    d->TutorialPanel = tutorial->gameObject();
    // Hidden like the warning. It was created after it, so it would draw on top if both were
    // active, and it has no button of its own to close it.
    tutorial->gameObject()->SetActive(false);
    return f.root;
}

GameObject* OlderDialogTemplates::BuildNoLivesLeft(Transform* parent) {
    Frame f = Begin("NoLivesLeftDialog", {600.f, 680.f}, P::Tr("str123"));
    f.root->transform()->SetParent(parent, false);
    auto* d = Dialog<NoLivesLeftDialogScript>(f);
    d->TitleText = f.title;
    L::Icon("Heart", f.panel, L::HeartSprite(), {0.f, 150.f}, {170.f, 156.f});
    d->LivesText = L::Label("Lives", f.panel, "0", L::kTitle, Color::white(), {0.f, 150.f}, {120.f, 80.f});
    d->LivesText->setOutlineWidth(2.f);
    d->LivesText->setOutlineColor(ShellLook::Darker(WindowLook::Heart, 0.6f));
    // Has the same place and size as the plain heart and is created after the count, so it covers
    // both when shown.
    d->UnlimitedImage =
        L::Icon("Unlimited", f.panel, L::Sprite("window-heart-infinite"), {0.f, 150.f}, {170.f, 156.f})
            ->gameObject();
    d->TimeToNextLiveText = Body(f, "NextLife", "", {0.f, 20.f}, {480.f, 44.f});
    d->TimeText = L::Label("Time", f.panel, "", L::kTitle - 8, kDark, {0.f, -40.f}, {480.f, 60.f});
    // The button carries its label, coin and price side by side, centred at -40, 90 and 140. Only
    // the price is handed to the script, so it can change without touching the rest.
    engine::Button* buy = L::Primary("Buy", f.panel, "", {0.f, -210.f}, {340.f, 110.f});
    L::Label("Label", buy->transform(), P::Tr("strBuyLife"), L::kBody, Color::white(), {-40.f, 4.f},
             {220.f, 50.f});
    L::Icon("Coin", buy->transform(), L::CoinSprite(), {90.f, 4.f}, {44.f, 44.f});
    d->PriceText =
        L::Label("Price", buy->transform(), "", L::kBody, Color::white(), {140.f, 4.f}, {70.f, 50.f});
    P::BindBase(buy, d, true);
    P::BindBase(L::Close(f.panel, {270.f, 310.f}), d, false);
    return f.root;
}

GameObject* OlderDialogTemplates::BuildRevival(Transform* parent) {
    Frame f = Begin("RevivalDialog", {600.f, 640.f}, P::Tr("strRevive"));
    f.root->transform()->SetParent(parent, false);
    auto* d = Dialog<RevivalDialogScript>(f);
    // Here the script receives the panel, not the title or the skin setter; those remain reachable
    // on the root.
    d->ParentPanel = f.panel->gameObject();
    L::Icon("Heart", f.panel, L::HeartSprite(), {0.f, 130.f}, {150.f, 140.f});
    Body(f, "Body", P::Tr("strReviveBody"), {0.f, 0.f}, {500.f, 100.f});
    engine::Button* coins = L::Primary("Coins", f.panel, "", {0.f, -110.f}, {300.f, 96.f});
    L::Icon("Coin", coins->transform(), L::CoinSprite(), {-50.f, 4.f}, {48.f, 48.f});
    d->PriceText =
        L::Label("Price", coins->transform(), "100", L::kButton, Color::white(), {30.f, 4.f}, {120.f, 60.f});
    // The three ways out differ in their wiring: paying with coins uses the shared handler with
    // true, while the video and close buttons call methods of the revival script.
    P::BindBase(coins, d, true);
    P::Bind(L::Secondary("Video", f.panel, P::Tr("strRevive"), {0.f, -220.f}, {300.f, 96.f}), d,
            &RevivalDialogScript::OnWatchVideoClicked);
    P::Bind(L::Close(f.panel, {270.f, 290.f}), d, &RevivalDialogScript::OnEndGameClicked);
    return f.root;
}

GameObject* OlderDialogTemplates::BuildRateUs(Transform* parent) {
    Frame f = Begin("RateUsDialog", {600.f, 560.f}, P::Tr("strRateUs"));
    f.root->transform()->SetParent(parent, false);
    auto* d = Dialog<RateUsDialogScript>(f);
    GameObject* stars = P::Empty("StarsPanel", f.panel, {0.f, 110.f}, {500.f, 100.f});
    for (int i = 0; i < 5; ++i) {
        // Five stars at -184, -92, 0, 92 and 184; at 84 wide they leave gaps of 8. They are
        // pictures only, with no click handler.
        L::Icon("Star", stars->transform(), L::StarSprite(true), {(static_cast<float>(i) - 2.f) * 92.f, 0.f},
                {84.f, 84.f});
    }
    d->StarsPanel = stars;
    d->RateUsText = Body(f, "RateUsText", "", {0.f, -20.f}, {500.f, 110.f});
    P::BindBase(L::Primary("Rate", f.panel, P::Tr("strRateUs"), {-130.f, -185.f}, {230.f, 96.f}), d, true);
    // Answers with false as a close button would, and this dialog has no other way to decline. The
    // two buttons, 230 wide at -130 and 130, leave a gap of 30.
    P::BindBase(L::Secondary("Later", f.panel, P::Tr("strCancel"), {130.f, -185.f}, {230.f, 96.f}), d, false);
    return f.root;
}

GameObject* OlderDialogTemplates::BuildDefaultSkin(Transform* parent) {
    GameObject* root = GameObject::Create(DialogSkinLoader::kDefault, parent);
    auto* skin = root->AddComponent<DialogSkin>();
    skin->PanelSlice = L::Sprite("window-panel");
    // Uses the same key and painter as Begin, so the default skin's ribbon is the one a dialog
    // already starts with.
    skin->TitleMid = P::Registered("older-ribbon", DefaultRibbon);
    skin->Star = L::StarSprite(true);
    skin->PrelevelOptionBack = L::Sprite("window-block");
    // The values are the text colour, the outline colour and the outline width. The two fonts
    // below have a clear outline of width 0, which means none.
    skin->TitleFont = {Color::white(), ShellLook::Darker(ShellLook::Secondary, 0.6f), 2.f};
    skin->SmallTitleFont = {kDark, Color::clear(), 0.f};
    skin->DescriptionFont = {kDark, Color::clear(), 0.f};
    // With the glow off, its sprite and colour are left unset.
    skin->GlowEnabled = false;
    return root;
}

GameObject* OlderDialogTemplates::BuildLeagueSkin(Transform* parent) {
    GameObject* root = GameObject::Create(DialogSkinLoader::kLeague, parent);
    auto* skin = root->AddComponent<DialogSkin>();
    skin->PanelSlice = P::Registered("older-league-panel", LeaguePanel);
    skin->TitleMid = P::Registered("older-league-ribbon", LeagueRibbon);
    skin->Star = L::StarSprite(true);
    skin->PrelevelOptionBack = L::Sprite("window-block");
    skin->TitleFont = {Color::white(), ShellLook::Darker(WindowLook::Gold, 0.5f), 2.f};
    // Level numbers turn gold with a dark violet outline, while body text gets plain violet
    // without one.
    skin->SmallTitleFont = {WindowLook::Gold, ShellLook::Darker(kLeague, 0.5f), 2.f};
    skin->DescriptionFont = {kLeague, Color::clear(), 0.f};
    // The glow needs all three values here, because Begin's own glow image starts inactive.
    skin->GlowEnabled = true;
    skin->Glow = L::Sprite("window-glow");
    skin->GlowColor = WindowLook::Gold;
    return root;
}

void OlderDialogTemplates::Register(engine::Engine& engine) {
    engine.RegisterTemplate("LevelFailedDialog", &OlderDialogTemplates::BuildLevelFailed);
    engine.RegisterTemplate("LevelCompletedDialog", &OlderDialogTemplates::BuildLevelCompleted);
    engine.RegisterTemplate("PrelevelDialog", &OlderDialogTemplates::BuildPrelevel);
    engine.RegisterTemplate("NoLivesLeftDialog", &OlderDialogTemplates::BuildNoLivesLeft);
    engine.RegisterTemplate("RevivalDialog", &OlderDialogTemplates::BuildRevival);
    engine.RegisterTemplate("RateUsDialog", &OlderDialogTemplates::BuildRateUs);
    // Skins are registered under the loader's constants, which also name the objects they build,
    // so renaming one there carries through to both.
    engine.RegisterTemplate(DialogSkinLoader::kDefault, &OlderDialogTemplates::BuildDefaultSkin);
    engine.RegisterTemplate(DialogSkinLoader::kLeague, &OlderDialogTemplates::BuildLeagueSkin);
}

}  // namespace game
