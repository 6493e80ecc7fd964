/*
 * Builds the weekly VIP dialog and registers it by name. Build lays out one panel from the header
 * down to the buttons and stores in VIPDialog's fields the parts that change with the offer's
 * state. The parts for a bought week, such as the countdown, the claim button and its shade, are
 * made here but start hidden, so the dialog opens in its buying state until VIPDialog switches
 * them.
 */
#include "game/content/meta/VipDialogTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/content/meta/DailyParts.h"
#include "game/content/windows/DialogParts.h"
#include "game/content/windows/WindowLook.h"
#include "game/meta/vip/VIPDialog.h"

namespace game {

namespace {

using engine::Color;
using L = WindowLook;

const Color kVipGold = WindowLook::Gold;

}  // namespace

engine::GameObject* VipDialogTemplate::Build(engine::Transform* parent) {
    engine::GameObject* root = L::Root(kName, parent);
    auto* d = DailyParts::MakeDialog<VIPDialog>(root);
    // The panel goes into the root's first child, so that child must exist by now and stay first.
    engine::GameObject* panel = L::Panel(root->transform()->GetChild(0), {640.f, 980.f});
    engine::Transform* p = panel->transform();

    L::Block("Header", p, {600.f, 170.f}, {0.f, 385.f}, ShellLook::NightTop, 24.f);
    L::Icon("Crown", p, L::StarSprite(true), {0.f, 420.f}, {90.f, 90.f});
    engine::Text* title = L::Label("Title", p, DialogParts::Tr("strWeeklyVip"), L::kTitle, kVipGold,
                                   {0.f, 345.f}, {460.f, 64.f});
    title->setOutlineWidth(2.f);
    title->setOutlineColor(ShellLook::Darker(kVipGold, 0.4f));
    // Lamps along the header; every other one lit, they swap every 0.3 s.
    for (int i = 0; i < 10; ++i) {
        // Ten lamps spread evenly about the centre: the first is at -255, the last at -255 + 56.7
        // * 9 = 255.3.
        const float x = -255.f + 56.7f * static_cast<float>(i);
        L::Block("LampBase", p, {18.f, 18.f}, {x, 455.f}, Color(1.f, 1.f, 1.f, 0.25f), 9.f);
        engine::Image* lamp = L::Block("Lamp", p, {18.f, 18.f}, {x, 455.f}, kVipGold, 9.f);
        // Lamps 0, 2, 4, 6 and 8 start lit. The pale base beneath is a separate object, so an
        // unlit lamp still shows its place.
        lamp->gameObject()->SetActive(i % 2 == 0);
        // Light holds the lit faces from left to right, so the index parity tells the two
        // alternating groups apart.
        d->Light.push_back(lamp->gameObject());
    }

    engine::Image* clock = L::Block("Clock", p, {360.f, 56.f}, {0.f, 262.f}, ShellLook::Secondary, 28.f);
    d->Clock = clock->gameObject();
    d->TimeLeftText = L::Label("TimeLeftText", clock->transform(), "00:00:00", L::kBody, Color::white(),
                               {0.f, 0.f}, {340.f, 50.f});
    clock->gameObject()->SetActive(false);

    L::Label("Daily", p, DialogParts::Tr("strEveryDayOfWeek"), L::kBody, ShellLook::TextSecondary,
             {0.f, 190.f}, {520.f, 44.f}, false);
    // The tiles span -230 to -20 and 20 to 230, which leaves a gap of 40, the width of the plus
    // sign between them.
    DailyParts::Tile coins = DailyParts::RewardTile("Diamond", p, {-125.f, 55.f}, {210.f, 210.f});
    coins.icon->setSprite(L::CoinSprite());
    coins.amount->setText("200");
    d->DiamondText = coins.amount;
    DailyParts::Tile item = DailyParts::RewardTile("Item", p, {125.f, 55.f}, {210.f, 210.f});
    // The item's picture and amount are not set here and have to be filled through these fields.
    d->ItemIcon = item.icon;
    d->ItemText = item.amount;
    L::Label("Plus", p, "+", L::kTitle, ShellLook::TextSecondary, {0.f, 55.f}, {40.f, 60.f});

    const char* perks[] = {"strVipNoAds", "strVipMoreSpins"};
    for (int i = 0; i < 2; ++i) {
        const float y = -100.f - 60.f * static_cast<float>(i);
        L::Icon("Tick", p, L::Sprite("window-check"), {-230.f, y}, {40.f, 40.f});
        engine::Text* perk = L::Label("Perk", p, DialogParts::Tr(perks[i]), L::kBody, ShellLook::TextDark,
                                      {25.f, y}, {440.f, 48.f}, false);
        perk->setAlignment(engine::TextAnchor::MiddleLeft);
    }

    d->TomorrowText = L::Label("TomorrowText", p, DialogParts::Tr("strComeBackTomorrow"), L::kBody,
                               ShellLook::TextSecondary, {0.f, -255.f}, {480.f, 44.f})
                          ->gameObject();
    d->TomorrowText->SetActive(false);

    // BuyBtn and GetBtn have the same place and size, so they must not be active together; GetBtn
    // is switched off below.
    engine::Button* buy = L::Primary("BuyBtn", p, "", {0.f, -370.f}, {400.f, 110.f});
    L::Label("Label", buy->transform(), DialogParts::Tr("strBuyAWeek"), L::kButton, Color::white(),
             {-60.f, 4.f}, {240.f, 60.f})
        ->setOutlineWidth(2.f);
    d->PriceText = L::Label("PriceText", buy->transform(), "$7.99", L::kBody, Color::white(), {120.f, 4.f},
                            {130.f, 56.f});
    DialogParts::Bind(buy, d, &VIPDialog::WeekBtn);
    d->BuyBtn = buy->gameObject();

    engine::Button* get = L::Primary("GetBtn", p, DialogParts::Tr("Done"), {0.f, -370.f}, {400.f, 110.f});
    DialogParts::Bind(get, d, &VIPDialog::OnClickGet);
    // The shade is a child of the claim button and as large as it, so it greys the button and
    // disappears along with it.
    engine::Image* mask = L::Block("Mask", get->transform(), {400.f, 110.f}, {0.f, 0.f},
                                   Color(0.35f, 0.38f, 0.45f, 0.85f), 26.f);
    mask->gameObject()->SetActive(false);
    d->Mask = mask->gameObject();
    d->GetBtn = get->gameObject();
    get->gameObject()->SetActive(false);

    DailyParts::BindCancel(L::Close(p, {300.f, 470.f}), d);
    return root;
}

void VipDialogTemplate::Register(engine::Engine& engine) {
    engine.RegisterTemplate(kName, &VipDialogTemplate::Build);
}

}  // namespace game
