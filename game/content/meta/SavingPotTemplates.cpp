/*
 * Builds the offer windows for coins, gifts and the piggy bank from the shared WindowLook parts.
 * Each builder makes a root, adds the window's component, puts a panel into the root's first child
 * and stores the labels and pictures in the component. The two piggy bank windows share one
 * template function and differ in their component and in the bubble of the star view. Texts such
 * as "0" and "$0.99" are starting values that the components can replace through the stored
 * pointers.
 */
#include "game/content/meta/SavingPotTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/DialogParts.h"
#include "game/content/windows/WindowLook.h"
#include "game/meta/shop/GiftAds.h"
#include "game/meta/shop/SaleGift.h"
#include "game/meta/shop/SavingPot.h"
#include "game/meta/shop/SavingPotStar.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using L = WindowLook;

const Color kDark = ShellLook::TextDark;
// One colour for the pot and the level badge; the coin slot takes a darker shade of it, so all
// three change together.
const Color kPot = Color::FromBytes(0xFF, 0x8F, 0xB1);

// A root with a shop-style panel; returns the panel.
Transform* Panel(GameObject* root, Vector2 size) {
    // Counts on L::Root having put a first child under the root, and on being called after it.
    return L::Panel(root->transform()->GetChild(0), size)->transform();
}

engine::Text* Outlined(const char* name, Transform* parent, const std::string& text, int size, Color color,
                       Vector2 pos, Vector2 rect) {
    engine::Text* label = L::Label(name, parent, text, size, color, pos, rect);
    label->setOutlineWidth(2.f);
    // White text would get a grey outline from its own colour, so it takes the darkened button
    // edge instead. Any other colour is darkened to 0.6 of itself. The test is for exact white, so
    // an almost white colour counts as any other.
    label->setOutlineColor(ShellLook::Darker(color == Color::white() ? ShellLook::PrimaryEdge : color, 0.6f));
    return label;
}

// A primary button under parent; returns its label.
engine::Text* BuyLabel(Transform* parent, Vector2 pos, Vector2 size) {
    // The label is reached through the button's child named "Text", so this depends on the name
    // that L::Primary gives it.
    return L::Primary("Buy", parent, "$0.99", pos, size)
        ->transform()
        ->Find("Text")
        ->gameObject()
        ->GetComponent<engine::Text>();
}

// The piggy bank's body: the pot with its level, bar, stars, coins flying to the gift, and price.
template <typename T>
T* BuildPot(GameObject* root) {
    // T needs no common base class, but it must have each field filled below, from LevelText to
    // PriceText, or the template does not compile.
    auto* pot = root->AddComponent<T>();
    Transform* panel = Panel(root, {620.f, 760.f});
    L::Label("Title", panel, DialogParts::Tr("strPiggyBank"), L::kTitle, kDark, {0.f, 320.f}, {520.f, 64.f});
    pot->LevelText = Outlined(
        "Level", L::Block("LevelBadge", panel, {120.f, 56.f}, {-230.f, 320.f}, kPot, 24.f)->transform(),
        "LV1", L::kBody, Color::white(), {}, {110.f, 48.f});
    engine::Image* body = L::Block("Pot", panel, {260.f, 180.f}, {0.f, 170.f}, kPot, 80.f);
    L::Block("Slot", body->transform(), {90.f, 14.f}, {0.f, 62.f}, ShellLook::Darker(kPot, 0.6f), 7.f);
    engine::Image* gift = L::Icon("GiftSp", panel, L::CoinSprite(), {0.f, 165.f}, {110.f, 110.f});
    pot->GiftSp = gift->transform();
    pot->CoinText = Outlined("Coin", panel, "0", L::kTitle, kDark, {0.f, 40.f}, {300.f, 60.f});
    pot->Bar = L::Bar(panel, {0.f, -20.f}, {480.f, 44.f});
    // The text hangs beside the bar's image, under the same parent, so a change in the bar's own
    // size or scale does not stretch it.
    pot->ProgressText = Outlined("Progress", pot->Bar->transform()->parent(), "0/0", L::kSmall,
                                 Color::white(), {}, {300.f, 36.f});
    for (int n = 0; n < SavingPotTemplates::kStars; ++n) {
        // Gives x = -130, 0 and 130. The row is centred for three stars; with another kStars the 1
        // has to become half of kStars - 1.
        const float x = (static_cast<float>(n) - 1.f) * 130.f;
        engine::Image* star = L::Icon("Star", panel, L::StarSprite(true), {x, -120.f}, {96.f, 96.f});
        pot->Stars.push_back(star->gameObject());
        GameObject* coins = GameObject::CreateUI("Coins", panel);
        static_cast<engine::RectTransform*>(coins->transform())->setAnchoredPosition({x, -190.f});
        for (int c = 0; c < SavingPotTemplates::kCoinsPerStar; ++c) {
            // Positions are local to the star's own coin group: -34, 0 and 34. The icons are 40
            // wide, so neighbours overlap by 6.
            L::Icon("Coin", coins->transform(), L::CoinSprite(), {(static_cast<float>(c) - 1.f) * 34.f, 0.f},
                    {40.f, 40.f});
        }
        // Stars and CoinGroups grow in step, so CoinGroups[n] is the group 70 below Stars[n].
        pot->CoinGroups.push_back(coins);
    }
    pot->SaleText = Outlined(
        "Sale",
        L::Block("SaleBadge", panel, {110.f, 56.f}, {230.f, 320.f}, ShellLook::Red, 24.f)->transform(), "x1",
        L::kBody, Color::white(), {}, {100.f, 48.f});
    pot->PriceText = BuyLabel(panel, {0.f, -300.f}, {300.f, 100.f});
    return pot;
}

}  // namespace

GameObject* SavingPotTemplates::BuildGiftAds(Transform* parent) {
    GameObject* root = L::Root(kGiftAds, parent);
    auto* ads = root->AddComponent<GiftAds>();
    Transform* panel = Panel(root, {520.f, 460.f});
    L::Icon("DiamondSp", panel, L::CoinSprite(), {0.f, 90.f}, {150.f, 150.f});
    ads->Diamond = L::Label("Diamond", panel, "0", L::kTitle, kDark, {0.f, -30.f}, {400.f, 60.f});
    ads->Money = BuyLabel(panel, {0.f, -140.f}, {280.f, 96.f});
    return root;
}

GameObject* SavingPotTemplates::BuildSaleGift(Transform* parent) {
    GameObject* root = L::Root(kSaleGift, parent);
    auto* sale = root->AddComponent<SaleGift>();
    Transform* panel = Panel(root, {640.f, 480.f});
    for (int n = 0; n < 3; ++n) {
        // Cards stand at -190, 0 and 190. At 170 wide they leave gaps of 20 and reach from -275 to
        // 275 on the 640 wide panel.
        const float x = (static_cast<float>(n) - 1.f) * 190.f;
        engine::Image* card = L::Block("Gift", panel, {170.f, 240.f}, {x, 40.f}, Color::white(), 24.f);
        sale->Pictures.push_back(
            L::Icon("Picture", card->transform(), L::CoinSprite(), {0.f, 30.f}, {110.f, 110.f}));
        sale->Texts.push_back(
            L::Label("Amount", card->transform(), "0", L::kBody, kDark, {0.f, -80.f}, {150.f, 40.f}));
    }
    // The price goes last into the same list as the amounts: Texts[0] to Texts[2] belong to the
    // pictures of the same index, and Texts[3] is the price.
    sale->Texts.push_back(BuyLabel(panel, {0.f, -170.f}, {280.f, 96.f}));
    return root;
}

GameObject* SavingPotTemplates::BuildSavingPot(Transform* parent) {
    GameObject* root = L::Root(kSavingPot, parent);
    BuildPot<SavingPot>(root);
    return root;
}

GameObject* SavingPotTemplates::BuildSavingPotStar(Transform* parent) {
    GameObject* root = L::Root(kSavingPotStar, parent);
    auto* pot = BuildPot<SavingPotStar>(root);
    // GiftSp sits directly on the panel, so its parent gives the panel back without BuildPot
    // having to return it. As the last child the bubble draws over the pot.
    engine::Image* bubble =
        L::Block("Bubble", pot->GiftSp->parent(), {220.f, 70.f}, {200.f, 230.f}, Color::white(), 30.f);
    L::Label("Text", bubble->transform(), DialogParts::Tr("strPiggyBankFull"), L::kBody, kDark, {},
             {200.f, 60.f});
    // The bubble starts hidden and is shown through pot->Bubble.
    bubble->gameObject()->SetActive(false);
    pot->Bubble = bubble->gameObject();
    return root;
}

// The same constants name the root objects, so the template name and the object name cannot drift
// apart.
void SavingPotTemplates::Register(engine::Engine& engine) {
    engine.RegisterTemplate(kGiftAds, &BuildGiftAds);
    engine.RegisterTemplate(kSaleGift, &BuildSaleGift);
    engine.RegisterTemplate(kSavingPot, &BuildSavingPot);
    engine.RegisterTemplate(kSavingPotStar, &BuildSavingPotStar);
}

}  // namespace game
