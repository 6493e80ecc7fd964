/*
 * Builds the home screen as one canvas: a background, then a safe area holding a strip of pages
 * side by side with the top bar and tab bar over it, and finally the feature buttons. A page's
 * index decides its content, its place on the strip and the index its tab carries, so these stay
 * in step through kPages. The builders wire taps straight to the components they create, such as
 * MapGroup and HomeTop. Order matters: later siblings draw over earlier ones, and the feature
 * buttons need the map page to exist.
 */
#include "game/content/meta/HomePageTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "game/content/meta/FeatureButtonsTemplate.h"
#include "game/content/meta/HomeSprites.h"
#include "game/content/meta/MapLayout.h"
#include "game/content/meta/MapTemplates.h"
#include "game/content/meta/SettingsTemplates.h"
#include "game/content/meta/ShopTemplates.h"
#include "game/content/meta/SkinTemplates.h"
#include "game/content/meta/UiParts.h"
#include "game/content/shell/AvatarPictures.h"
#include "game/meta/home/ClickSetHomeIndex.h"
#include "game/meta/home/HomeManager.h"
#include "game/meta/home/HomeTop.h"
#include "game/meta/home/PageButton.h"
#include "game/meta/home/ScrollRectHor.h"
#include "game/meta/home/ScrollRectVer.h"
#include "game/meta/map/MapGroup.h"
#include "game/meta/map/MapPopAnimation.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/screen/SafeAreaPositioner.h"

namespace game {

namespace {

using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

constexpr Vector2 kCentre{0.5f, 0.5f};
// The reference canvas the pages are laid out on.
constexpr Vector2 kReference{720.f, 1280.f};
// The current level's avatar bobs up to 120 over its node and is 84 tall; a little room above it.
constexpr float kAvatarReach = 120.f + 42.f + 16.f;
const engine::Color kSoftText{0xA9 / 255.f, 0xB4 / 255.f, 0xD0 / 255.f, 1.f};

// Gives the fallback when the lookup returns nothing or just echoes the key, so an untranslated
// "strPlay" shows as "Play" and not as the raw key.
std::string Tr(const char* key, const char* fallback) {
    std::string text = TranslationHelper::Instance().GetTextValue(key);
    return text.empty() || text == key ? fallback : text;
}

// A rect that fills its parent between the bars.
RectTransform* BetweenBars(const std::string& name, Transform* parent) {
    RectTransform* rect = UiParts::Stretch(name, parent);
    rect->setPivot({0.5f, 0.f});
    // On a stretched rect a negative size delta is an inset: the height becomes the parent's less
    // both bars. With the pivot on the lower edge, moving the rect up by the tab bar's height then
    // leaves the top bar's height free above.
    rect->setSizeDelta({0.f, -(HomePageTemplate::kTopBarHeight + HomePageTemplate::kTabBarHeight)});
    rect->setAnchoredPosition({0.f, HomePageTemplate::kTabBarHeight});
    return rect;
}

// Pages lie 720 apart with higher indices further left: index 0 is centred, 1 sits at -720 and -2
// at 1440. The strip must move the opposite way to bring a page into view.
RectTransform* PageRect(const std::string& name, Transform* strip, int index) {
    RectTransform* page =
        UiParts::Rect(name, strip, kCentre, {-720.f * static_cast<float>(index), 0.f}, {720.f, 0.f});
    page->setAnchors({0.5f, 0.f}, {0.5f, 1.f});
    // The anchors now stretch from the page's foot to its top, which changes what size and
    // position mean, so both are set again: 720 wide, and a height delta of 0 for the parent's
    // full height.
    page->setSizeDelta({720.f, 0.f});
    page->setAnchoredPosition({-720.f * static_cast<float>(index), 0.f});
    // Drags anywhere on a page reach the strip.
    auto* hit = page->gameObject()->AddComponent<engine::Image>();
    hit->setColor(engine::Color::clear());
    return page;
}

// A placeholder page with a title, a large icon and a short note. The page's icon string serves
// three times: in the object's name, as the ending of the sprite's name and as the title when no
// translation is found.
void BuildEmptyPage(Transform* strip, const HomePageTemplate::Page& page) {
    RectTransform* rect = PageRect(std::string("Page_") + page.icon, strip, page.index);
    RectTransform* body = BetweenBars("Body", rect);
    const std::string title = Tr(page.titleKey, page.icon);
    UiParts::Label("Title", body, title, 48, {0.5f, 1.f}, {0.f, -80.f}, {672.f, 70.f});
    engine::Image* badge =
        UiParts::Picture("Badge", body, HomeSprites::kBadge, kCentre, {0.f, 60.f}, {280.f, 280.f});
    // The decorations take no raycasts, so touches on them go to the page's own hit image.
    badge->setRaycastTarget(false);
    UiParts::Picture("Icon", badge->transform(), std::string(HomeSprites::kTab) + page.icon, kCentre,
                     {0.f, 4.f}, {170.f, 170.f})
        ->setRaycastTarget(false);
    engine::Text* note = UiParts::Label("Note", body, Tr("strComingSoon", "Coming soon"), 28, kCentre,
                                        {0.f, -150.f}, {600.f, 44.f}, kSoftText);
    note->setFontStyle(engine::FontStyle::Normal);
}

// One of the two buttons that call MoveCurLevel on the map. The up flag turns the arrow and
// mirrors the layout: up puts the arrow at 48 and the avatar at -8, down puts them at -48 and 8.
// It also chooses which of the group's avatar fields is filled, while the caller stores the
// returned object.
engine::GameObject* ReturnButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 at,
                                 bool up, MapGroup* group) {
    RectTransform* holder = UiParts::Rect(name + "Holder", parent, anchor, at, {120.f, 120.f});
    engine::Image* face =
        UiParts::Picture(name, holder, HomeSprites::kRoundButton, kCentre, {0.f, 0.f}, {112.f, 112.f});
    face->gameObject()->AddComponent<engine::Button>()->onClick.Subscribe(group,
                                                                          [group] { group->MoveCurLevel(); });
    face->gameObject()->AddComponent<MapPopAnimation>();
    engine::Image* avatar =
        UiParts::Picture("Avatar", face->transform(), "", kCentre, {0.f, up ? -8.f : 8.f}, {78.f, 78.f});
    avatar->setSprite(AvatarPictures::Get(0));
    avatar->setRaycastTarget(false);
    UiParts::Picture("Arrow", face->transform(), up ? HomeSprites::kArrowUp : HomeSprites::kArrowDown,
                     kCentre, {0.f, up ? 48.f : -48.f}, {40.f, 27.f})
        ->setRaycastTarget(false);
    (up ? group->TopAvatar : group->Avatar) = avatar;
    // Starts hidden; nothing in this builder turns it on.
    face->gameObject()->SetActive(false);
    return face->gameObject();
}

// Nests the map as page, view and content: the view clips and scrolls, the content carries the
// MapGroup and is what moves. The return and play buttons belong to the page itself, so they
// neither scroll nor get clipped with the map.
void BuildMapPage(Transform* strip) {
    RectTransform* page = PageRect("Page_map", strip, 0);
    RectTransform* view = BetweenBars("MapView", page);
    // Keeps the tall content from drawing outside the space between the bars.
    view->gameObject()->AddComponent<engine::RectMask2D>();
    auto* hit = view->gameObject()->AddComponent<engine::Image>();
    hit->setColor(engine::Color{0.05f, 0.07f, 0.15f, 1.f});

    RectTransform* content = UiParts::Stretch("MapContent", view);
    // Pinned to the view's lower edge with the pivot there too, so the map grows upwards and its
    // start stays at the foot. The width follows the view; 4000 is the height it starts with.
    content->setAnchors({0.f, 0.f}, {1.f, 0.f});
    content->setPivot({0.5f, 0.f});
    content->setSizeDelta({0.f, 4000.f});
    content->setAnchoredPosition({0.f, 0.f});
    engine::Image* ground = UiParts::Picture("Ground", content, HomeSprites::kGround, {0.5f, 0.f}, {0.f, 0.f},
                                             {MapLayout::kWidth, MapLayout::kGroundHeight});
    // With the pivot on its lower edge and no offset, the ground stands exactly on the content's
    // foot.
    static_cast<RectTransform*>(ground->transform())->setPivot({0.5f, 0.f});
    static_cast<RectTransform*>(ground->transform())->setAnchoredPosition({0.f, 0.f});
    // Hung from the content's top edge, so it keeps to the end of the map when the content's
    // height changes.
    RectTransform* sky =
        UiParts::Rect("Sky", content, {0.5f, 1.f}, {0.f, 0.f}, {MapLayout::kWidth, MapLayout::kSkyHeight});
    sky->setPivot({0.5f, 1.f});

    auto* scroll = view->gameObject()->AddComponent<ScrollRectVer>();
    scroll->setContent(content);
    scroll->setViewport(view);
    scroll->setHorizontal(false);
    scroll->setVertical(true);

    auto* group = content->gameObject()->AddComponent<MapGroup>();
    group->firstMap = MapTemplates::kFirstMap;
    // The names are the shared prefix followed by a number from 0 to kMapTypes - 1, so the
    // templates must be registered under the same scheme.
    for (int n = 0; n < MapTemplates::kMapTypes; ++n) {
        group->MapType.push_back(MapTemplates::kMapType + std::to_string(n));
    }
    group->mask = MapTemplates::kMask;
    group->viewport = view;
    group->bottomSpace = MapLayout::kGroundHeight;
    // This comes to 178: the bob of 120, half the avatar's height of 84, and 16 to spare.
    group->avatarReach = kAvatarReach;
    // Its centre is 230 above the tab bar, so the 120 tall holder starts at 170, clear of the play
    // button, whose upper edge is at 84 + 59 = 143.
    group->BackBtn = ReturnButton("BackBtn", page, {1.f, 0.f},
                                  {-80.f, HomePageTemplate::kTabBarHeight + 230.f}, false, group);
    // The holder covers 30 to 150 below the top bar. The right feature column starts at 170, so
    // moving this button down means moving that column as well.
    group->TopBackBtn = ReturnButton("TopBackBtn", page, {1.f, 1.f},
                                     {-80.f, -HomePageTemplate::kTopBarHeight - 90.f}, true, group);

    engine::Image* play = UiParts::Picture("PlayButton", page, HomeSprites::kPlayButton, {0.5f, 0.f},
                                           {0.f, HomePageTemplate::kTabBarHeight + 84.f}, {340.f, 118.f});
    play->gameObject()->AddComponent<engine::Button>()->onClick.Subscribe(group,
                                                                          [group] { group->PlayClick(); });
    UiParts::Label("Text", play->transform(), Tr("strPlay", "Play"), 48, kCentre, {0.f, 6.f}, {300.f, 80.f});
}

// The top bar; gives its picture, which a notched screen makes taller upwards.
engine::Image* BuildTopBar(Transform* root) {
    RectTransform* bar =
        UiParts::Rect("HomeTop", root, {0.5f, 1.f}, {0.f, 0.f}, {720.f, HomePageTemplate::kTopBarHeight});
    bar->setPivot({0.5f, 1.f});
    bar->setAnchoredPosition({0.f, 0.f});
    engine::Image* picture =
        UiParts::Picture("Bar", bar, HomeSprites::kBar, kCentre, {0.f, 10.f}, {736.f, 150.f});
    auto* pictureRect = static_cast<RectTransform*>(picture->transform());
    pictureRect->setPivot({0.5f, 0.f});
    // Moves the pivot from the centre to the foot without shifting the picture: the centre was at
    // 10 and half the height is 75, so the foot lies at -65. Extra height then goes upwards only.
    pictureRect->setAnchoredPosition({0.f, 10.f - 75.f});
    auto* top = bar->gameObject()->AddComponent<HomeTop>();

    // Lives: the heart with its count, the timer in a pill, the "+" at its end.
    engine::Image* lives =
        UiParts::Picture("Lives", bar, HomeSprites::kPill, {0.f, 0.5f}, {168.f, -6.f}, {238.f, 64.f});
    auto* heartButton = lives->gameObject()->AddComponent<engine::Button>();
    heartButton->onClick.Subscribe(top, [top] { top->OnClickLife(); });
    top->HeartBtn = heartButton;
    top->HeartTime =
        UiParts::Label("HeartTime", lives->transform(), "", 28, kCentre, {14.f, 0.f}, {140.f, 48.f});
    engine::Image* heart = UiParts::Picture("Heart", lives->transform(), HomeSprites::kHeart, {0.f, 0.5f},
                                            {4.f, 2.f}, {84.f, 76.f});
    heart->setRaycastTarget(false);
    // A rect of its own around the number, with the same place and size as the infinity sign
    // below.
    RectTransform* count = UiParts::Rect("Count", heart->transform(), kCentre, {0.f, 2.f}, {70.f, 50.f});
    top->HeartText = UiParts::Label("HeartText", count, "5", 32, kCentre, {0.f, 0.f}, {70.f, 50.f});
    top->InfiniteHeart = UiParts::Label("InfiniteHeart", heart->transform(), "\xE2\x88\x9E", 40, kCentre,
                                        {0.f, 2.f}, {70.f, 50.f})
                             ->gameObject();
    // The sign occupies the same spot as the count, so it starts hidden and the number shows
    // first.
    top->InfiniteHeart->SetActive(false);
    engine::Image* plus = UiParts::Picture("HeartAdd", lives->transform(), HomeSprites::kPlus, {1.f, 0.5f},
                                           {-4.f, 0.f}, {44.f, 44.f});
    // A tap on the "+" falls through to the pill, whose button handles it.
    plus->setRaycastTarget(false);
    top->HeartAdd = plus->gameObject();

    // Coins, shown as diamonds; their icon keeps clear of the lives' "+".
    engine::Image* coins =
        UiParts::Picture("Coins", bar, HomeSprites::kPill, {0.5f, 0.5f}, {100.f, -6.f}, {200.f, 64.f});
    // On the 720 wide bar the coin pill spans 360 to 560 and its icon reaches left to 328. The
    // lives' "+" ends at 305, which leaves 23 between them; widening either pill eats into that
    // gap.
    top->DiamondText =
        UiParts::Label("DiamondText", coins->transform(), "0", 30, kCentre, {18.f, 0.f}, {130.f, 48.f});
    UiParts::Picture("Diamond", coins->transform(), HomeSprites::kDiamond, {0.f, 0.5f}, {2.f, 2.f},
                     {68.f, 64.f})
        ->setRaycastTarget(false);

    // The booster bag with the total of in-level boosters.
    engine::Image* bag =
        UiParts::Picture("Bag", bar, HomeSprites::kBag, {1.f, 0.5f}, {-72.f, -4.f}, {84.f, 84.f});
    bag->gameObject()->AddComponent<engine::Button>()->onClick.Subscribe(top, [top] { top->OnClickBag(); });
    // The badge overlaps the bag's lower right corner and takes no raycasts, so a tap there still
    // opens the bag.
    engine::Image* badge = UiParts::Picture("PropBadge", bag->transform(), HomeSprites::kPill, {1.f, 0.f},
                                            {-6.f, 8.f}, {64.f, 38.f});
    badge->setRaycastTarget(false);
    top->PropText =
        UiParts::Label("PropText", badge->transform(), "0", 24, kCentre, {0.f, 0.f}, {58.f, 34.f});
    // Returned for the safe area component, which needs the picture and not the bar around it.
    return picture;
}

void BuildTabBar(Transform* root) {
    RectTransform* bar =
        UiParts::Rect("PageButton", root, {0.5f, 0.f}, {0.f, 0.f}, {720.f, HomePageTemplate::kTabBarHeight});
    bar->setPivot({0.5f, 0.f});
    bar->setAnchoredPosition({0.f, 0.f});
    // At 736 the picture is 8 wider than the bar on either side, which pushes its side edges past
    // the 720 wide layout.
    UiParts::Picture("Bar", bar, HomeSprites::kBar, kCentre, {0.f, -10.f}, {736.f, 150.f});
    auto* tabs = bar->gameObject()->AddComponent<PageButton>();
    // Tabs are made in the order of kPages and btnList keeps that order. They are created at the
    // same x with the unselected width; nothing in this loop spreads them along the bar.
    for (const auto& page : HomePageTemplate::kPages) {
        RectTransform* tab = UiParts::Rect(std::string("Tab_") + page.icon, bar, {0.f, 0.5f}, {0.f, -4.f},
                                           {ClickSetHomeIndex::kUnselectedWidth, 136.f});
        auto* hit = tab->gameObject()->AddComponent<engine::Image>();
        hit->setColor(engine::Color::clear());
        tab->gameObject()->AddComponent<engine::Button>();
        const std::string icon = std::string(HomeSprites::kTab) + page.icon;
        // A tab holds two looks, a dimmed icon for unselected and a highlighted plate with icon
        // and title for selected. Neither takes raycasts, so the tab's clear image gets the tap
        // whichever is showing.
        engine::Image* off = UiParts::Picture("Off", tab, icon, kCentre, {0.f, 0.f}, {70.f, 70.f});
        off->setColor(engine::Color{1.f, 1.f, 1.f, 0.7f});
        off->setRaycastTarget(false);
        engine::Image* on =
            UiParts::Picture("On", tab, HomeSprites::kTabSelected, kCentre, {0.f, 0.f}, {236.f, 124.f});
        on->setRaycastTarget(false);
        UiParts::Picture("Icon", on->transform(), icon, kCentre, {0.f, 16.f}, {84.f, 84.f})
            ->setRaycastTarget(false);
        UiParts::Label("Title", on->transform(), Tr(page.titleKey, page.icon), 24, kCentre, {0.f, -40.f},
                       {220.f, 34.f});
        // No tab starts out selected, not even the map's.
        on->gameObject()->SetActive(false);
        auto* click = tab->gameObject()->AddComponent<ClickSetHomeIndex>();
        // The same index that placed the page on the strip, so the tab and its page agree.
        click->index = page.index;
        tabs->btnList.emplace_back(click);
    }
}

}  // namespace

engine::GameObject* HomePageTemplate::Build(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI(kName, parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->setRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution(kReference);
    // Zero matches the width alone, so the canvas is 720 wide on any screen and the height varies:
    // 1080 by 2400 pixels gives a scale of 1.5 and a canvas of 720 by 1600. The fixed 720 page
    // width depends on this.
    scaler->setMatchWidthOrHeight(0.f);
    root->AddComponent<engine::GraphicRaycaster>();
    root->AddComponent<HomeManager>();

    UiParts::Picture("Background", root->transform(), HomeSprites::kPageBackground, kCentre, {0.f, 0.f},
                     {0.f, 0.f});
    // The background must remain the root's first child: it is fetched by index here, and being
    // first it draws behind everything else. Anchored to the corners with a zero size delta, it
    // fills the canvas.
    static_cast<RectTransform*>(root->transform()->GetChild(0))->setAnchors({0.f, 0.f}, {1.f, 1.f});

    // The bars and the pages between them keep out of a notch; the background runs on under it.
    RectTransform* safe = UiParts::Stretch("SafeArea", root->transform());
    auto* positioner = safe->gameObject()->AddComponent<SafeAreaPositioner>();
    positioner->LongTopSprite = HomeSprites::Get(HomeSprites::kBarLong);

    RectTransform* pages = UiParts::Stretch("Pages", safe);
    // The strip is one page wide though its pages reach beyond it; they are placed by offset from
    // its centre, not by its width.
    RectTransform* strip = UiParts::Rect("Content", pages, kCentre, {0.f, 0.f}, {720.f, 0.f});
    strip->setAnchors({0.5f, 0.f}, {0.5f, 1.f});
    strip->setSizeDelta({720.f, 0.f});
    // Indices 0, 1, 2 and -2 have real content. Any other index in kPages gets the placeholder
    // page, so a new page works before its content is written.
    for (const auto& page : kPages) {
        if (page.index == 0) {
            BuildMapPage(strip);
        } else if (page.index == 2) {
            ShopTemplates::BuildView(BetweenBars("Body", PageRect("Page_shop", strip, page.index)), true,
                                     0.f);
        } else if (page.index == 1) {
            SkinTemplates::BuildHomePage(BetweenBars("Body", PageRect("Page_balls", strip, page.index)));
        } else if (page.index == -2) {
            SettingsTemplates::BuildHomePage(
                BetweenBars("Body", PageRect("Page_settings", strip, page.index)));
        } else {
            BuildEmptyPage(strip, page);
        }
    }
    auto* scroll = pages->gameObject()->AddComponent<ScrollRectHor>();
    scroll->setContent(strip);
    scroll->setViewport(pages);

    // The bars are built after the pages so that they draw over them.
    positioner->TopPanelImage = BuildTopBar(safe);
    BuildTabBar(safe);
    // The map page is found by name, so the name must match the one given in BuildMapPage. Passing
    // the root and not the safe area lets the tutorial's mask cover the strip under a notch, and
    // being added last puts it above the bars.
    FeatureButtonsTemplate::Build(root->transform(), strip->Find("Page_map"));
    return root;
}

}  // namespace game
