/*
 * Builds the level map as a stack of sections inside a scrolled content and keeps the view on the
 * player's level. Start runs Init once, which creates the sections, moves their pictures to a
 * shared layer behind them and sizes the content. CreateMask then adds the cap on top, places the
 * view and reports the scene as loaded; half a second later StartShopDialog starts the popup
 * chain. LateUpdate corrects the position when the view's height changes. PlayClick opens the
 * level to be played, or the more-lives window.
 */
#include "game/meta/map/MapGroup.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/level/ui/LevelManager.h"
#include "game/meta/home/AutoPopup.h"
#include "game/meta/map/Maps.h"
#include "game/meta/map/MapsLevel.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/ILevelConfigHelper.h"
#include "game/services/events/EventCenter.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/resources/GameImageResource.h"
#include "game/shell/scenes/SceneLoading.h"

namespace game {

namespace {

// Where a level's slot lands: 168 units below the view's centre (400 - 568), so the map ahead shows.
constexpr float kViewAnchor = 400.f;
constexpr float kSlotOffset = 568.f;
// Comes to -66: the content is that much shorter than its children's heights together.
constexpr float kContentExtra = 334.f - 400.f;

// A child without a UI rectangle counts as 0.
float HeightOf(engine::Transform* t) {
    auto* rect = dynamic_cast<engine::RectTransform*>(t);
    return rect ? rect->rect().height : 0.f;
}

}  // namespace

void MapGroup::Awake() {
    instance_ = this;
}

void MapGroup::OnDestroy() {
    // Another map may have registered itself in the meantime; its entry must not be cleared by
    // this one.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void MapGroup::OnEnable() {
    EventCenter::AddListener(this, EventType::UpdateAvatar, CallBack::Of(this, &MapGroup::UpdateAvatar));
}

void MapGroup::OnDisable() {
    EventCenter::RemoveListener(EventType::UpdateAvatar, CallBack::Of(this, &MapGroup::UpdateAvatar));
}

void MapGroup::Start() {
    if (!built_) {
        built_ = true;
        Init();
    }
}

void MapGroup::LateUpdate() {
    // Comes before the early returns below, so it runs on frames where the height did not change.
    PaintNeighboursAhead();
    const float view = viewport ? viewport->rect().height : 0.f;
    if (view <= 0.f || view == viewHeight_) {
        return;
    }
    const float before = viewHeight_;
    viewHeight_ = view;
    engine::RectTransform* content = Content();
    // The first height seen is only recorded. Later changes move the content by the difference
    // between two shifts, which keeps the player's own scrolling.
    if (before <= 0.f || !content) {
        return;
    }
    const float shift = ShortViewShift(view) - ShortViewShift(before);
    if (shift == 0.f) {
        return;
    }
    CurLevelY += shift;
    // A move still running aims at the position for the old height and would overwrite the one set
    // here.
    engine::Tweens::Kill(engine::TweenId(content));
    content->setAnchoredPosition({content->anchoredPosition().x, content->anchoredPosition().y + shift});
}

// Waits until StartShopDialog allows it and the renderer has drawn a frame, then prepares the
// pictures of the sections above and below, once per value of ScreenMapIndex.
void MapGroup::PaintNeighboursAhead() {
    if (!paintAhead_ || paintedAheadFor_ == ScreenMapIndex) {
        return;
    }
    const engine::Engine* engine = engine::Engine::Current();
    const auto* renderer = engine ? engine->FindSystem<engine::Renderer>() : nullptr;
    if (!renderer || renderer->framesDrawn() == 0) {
        return;
    }
    // Noted before the loop, so a neighbour without a picture is not tried again on each frame.
    paintedAheadFor_ = ScreenMapIndex;
    for (const int n : {ScreenMapIndex + 1, ScreenMapIndex - 1}) {
        if (n < 0 || n >= static_cast<int>(maps.size()) || !maps[n]) {
            continue;
        }
        // The section keeps its picture's sprite with its own drawing switched off (see LayBackdrops).
        const auto* picture = maps[n]->gameObject()->GetComponent<engine::Image>();
        if (picture && picture->sprite() && picture->sprite()->texture()) {
            picture->sprite()->texture()->PaintAhead();
        }
    }
}

// The group sits on the scrolled content itself, so its own transform is what moves.
engine::RectTransform* MapGroup::Content() const {
    return dynamic_cast<engine::RectTransform*>(transform());
}

void MapGroup::Init() {
    if (BackBtn) {
        BackBtnY = BackBtn->transform()->position().y;
    }
    if (TopBackBtn) {
        TopBackBtnY = TopBackBtn->transform()->position().y;
    }
    LogManager::Debug(LogTags::MAP, "MapGroup > BackBtnY: {0} TopBackBtnY: {1}", BackBtnY, TopBackBtnY);
    const int i = UserLevelDataHelper::GetCurrentLevelIndex();
    curLevel = i + 1;
    // The sections must exist before the heights are added up below. The backdrop holder adds
    // nothing, and the cap joins the content only later, from CreateMask.
    CreateMap();
    UpdateAvatar();
    float height = 0.f;
    engine::RectTransform* content = Content();
    for (int n = 0; n < content->childCount(); ++n) {
        height += HeightOf(content->GetChild(n));
    }
    content->setSizeDelta({0.f, height + kContentExtra});
    LogManager::Debug(LogTags::MAP, "MapGroup > sections: {0} content height: {1}", maps.size(),
                      height + kContentExtra);
    // These two hold the index i, while curLevel, which differs only in case, holds i + 1.
    OldLevel = CurLevel = i;
}

void MapGroup::CreateMap() {
    engine::Engine* engine = engine::Engine::Current();
    engine::RectTransform* content = Content();
    float bottom = bottomSpace;
    for (int n = 0; n < kSections; ++n) {
        // The first section has its own template and the others go round the list: with three
        // types, sections 1, 4 and 7 share the first. An empty list repeats the first template.
        const std::string& name = n == 0            ? firstMap
                                  : MapType.empty() ? firstMap
                                                    : MapType[(n - 1) % MapType.size()];
        engine::GameObject* section = engine ? engine->Instantiate(name, content) : nullptr;
        Maps* map = section ? section->GetComponent<Maps>() : nullptr;
        if (!map) {
            LogManager::Error(LogTags::MAP, "MapGroup > section template {0} is missing", name);
            continue;
        }
        map->MapIndex = n;
        // Sections stand on one another from the content's bottom.
        auto* rect = static_cast<engine::RectTransform*>(section->transform());
        rect->setAnchors({0.5f, 0.f}, {0.5f, 0.f});
        rect->setPivot({0.5f, 0.f});
        rect->setAnchoredPosition({0.f, bottom});
        bottom += rect->rect().height;
        maps.emplace_back(map);
    }
    // The type the loop's rule would give section 8: with three types, 7 % 3 = 1.
    LastMapIndex = MapType.empty() ? 0 : 7 % static_cast<int>(MapType.size());
    // Copies the sections' positions and sizes, so it has to follow the loop.
    LayBackdrops();
    StartCoroutine(CreateMask(), "MapGroup.CreateMask");
}

// A node near a joint reaches into the next section up (its top, its avatar, the current level's ring)
// and the one below (its stars). Drawn with its section, the neighbour's picture would cover that part,
// so the pictures are drawn first, side by side in a holder of no height under the sections; each
// section keeps its picture's sprite with its own drawing switched off.
void MapGroup::LayBackdrops() {
    engine::RectTransform* content = Content();
    if (!content || maps.empty() || !maps.front()) {
        return;
    }
    const int firstSection = maps.front()->transform()->GetSiblingIndex();
    engine::GameObject* holder = engine::GameObject::CreateUI("Backdrops", content);
    auto* rect = static_cast<engine::RectTransform*>(holder->transform());
    rect->setAnchors({0.5f, 0.f}, {0.5f, 0.f});
    rect->setPivot({0.5f, 0.f});
    rect->setSizeDelta({0.f, 0.f});
    rect->setAnchoredPosition({0.f, 0.f});
    // Takes the first section's place among the siblings and pushes the sections behind it in
    // order. Later siblings draw on top, so the pictures end up beneath all of them.
    holder->transform()->SetSiblingIndex(firstSection);
    backdrops_ = rect;
    for (const auto& map : maps) {
        auto* picture = map ? map->gameObject()->GetComponent<engine::Image>() : nullptr;
        if (!picture) {
            continue;
        }
        auto* from = static_cast<engine::RectTransform*>(map->transform());
        engine::GameObject* copy =
            engine::GameObject::CreateUI(map->gameObject()->name(), holder->transform());
        auto* to = static_cast<engine::RectTransform*>(copy->transform());
        to->setAnchors({0.5f, 0.f}, {0.5f, 0.f});
        to->setPivot(from->pivot());
        to->setSizeDelta(from->rect().size());
        // The holder is a point at the content's bottom centre, the same origin the sections are
        // anchored to, so their positions can be copied unchanged.
        to->setAnchoredPosition(from->anchoredPosition());
        auto* image = copy->AddComponent<engine::Image>();
        image->setSprite(picture->sprite());
        image->setColor(picture->color());
        // The copies are only scenery and must not take touches meant for the map.
        image->setRaycastTarget(false);
        // Only the drawing stops; the component has to stay, because CreateMask and
        // PaintNeighboursAhead still read its sprite.
        picture->setEnabled(false);
    }
}

void MapGroup::PutCapUnderTheNodes(engine::Transform* cap) {
    // Just after the holder means above the pictures and below the sections. Without a holder the
    // cap keeps its place.
    if (backdrops_) {
        cap->SetSiblingIndex(backdrops_->GetSiblingIndex() + 1);
    }
}

engine::Routine MapGroup::CreateMask() {
    co_yield engine::WaitForSeconds{0.02f};
    engine::Engine* engine = engine::Engine::Current();
    if (engine && !maps.empty() && maps.back()) {
        engine::Transform* last = maps.back()->transform();
        if (engine::GameObject* cap = engine->Instantiate(mask, last)) {
            // The cap fades in the background that would come next: the one of the sections of type
            // LastMapIndex.
            const std::size_t donor = static_cast<std::size_t>(LastMapIndex) + 1;
            // Type t first appears as section t + 1, so a LastMapIndex of 1 borrows from section
            // 2. If that section or its image is absent, the cap keeps its own sprite.
            auto* nextImage = donor < maps.size() && maps[donor]
                                  ? maps[donor]->gameObject()->GetComponent<engine::Image>()
                                  : nullptr;
            auto* capImage = cap->transform()->childCount() > 0
                                 ? cap->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()
                                 : nullptr;
            if (nextImage && capImage) {
                capImage->setSprite(nextImage->sprite());
            }
            auto* rect = static_cast<engine::RectTransform*>(cap->transform());
            rect->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
            rect->setPivot({0.5f, 1.f});
            // Hung by its top edge from the section's top and raised by its own height, so its
            // bottom edge rests on the joint.
            rect->setAnchoredPosition({0.f, rect->rect().height});
            // Placed relative to the last section first, then moved to the content with its world
            // position kept. Only as a sibling of the sections can it be ordered beneath them.
            cap->transform()->SetParent(transform(), true);
            PutCapUnderTheNodes(cap->transform());
        } else {
            LogManager::Error(LogTags::MAP, "MapGroup > cap template {0} is missing", mask);
        }
    }
    ScreenMapIndex = curLevel / kLevelsPerSection;
    CurLevelY = GetLevelPosition(curLevel);
    // A direct jump without a tween: the map should appear already at the player's level.
    Content()->setAnchoredPosition({Content()->anchoredPosition().x, CurLevelY});
    // Sent after the section index and the view are set, so listeners find both up to date.
    EventCenter::BroadCast(EventType::CheckMap);
    for (const auto& button : {BackBtn, TopBackBtn}) {
        if (button) {
            // Switched on at zero size, so they are active but can't be seen until something
            // scales them up.
            button->transform()->setLocalScale({0.f, 0.f, 1.f});
            button->SetActive(true);
        }
    }
    // Reached even when the cap's template is missing, so that failure does not hold up the
    // loading.
    SceneLoading::SceneLoaded = true;
    LogManager::Debug(LogTags::MAP, "MapGroup > map built, view on level {0}", curLevel + 1);
    co_yield engine::WaitForSeconds{0.5f};
    StartCoroutine(StartShopDialog(), "MapGroup.StartShopDialog");
}

engine::Routine MapGroup::StartShopDialog() {
    // Half a second after the map is shown: a new player's start has gone on to the board by then, and
    // paints nothing for a map it does not show.
    paintAhead_ = true;
    // Computed again because the view's height may have changed since the jump in CreateMask.
    CurLevelY = GetLevelPosition(curLevel);
    MoveContentTo(CurLevelY);
    if (AutoPopup* chain = AutoPopup::Instance()) {
        chain->StartShopDialog();
    }
    co_return;
}

void MapGroup::MoveContentTo(float y) {
    engine::RectTransform* content = Content();
    // Moves share the content's id, so a new one replaces the old instead of pulling against it.
    // LateUpdate stops them by the same id.
    engine::Tweens::Kill(engine::TweenId(content));
    engine::Tweens::AnchorPosY(content, y, kMoveSeconds).SetId(engine::TweenId(content));
}

float MapGroup::GetLevelPosition(int level) const {
    int s = level / kLevelsPerSection;
    int k = level % kLevelsPerSection;
    // Past the last level the view stays on the top slot of the top section.
    if (level > kLastLevelIndex) {
        s = kSections - 1;
        k = kLevelsPerSection - 1;
    }
    level = std::max(level, 0);
    if (s < 0 || s >= static_cast<int>(maps.size()) || !maps[s]) {
        LogManager::Warning(LogTags::MAP, "MapGroup > no section for level index {0}", level);
        // The current position is the fallback, so a missing section or slot leaves the view where
        // it is.
        return CurLevelY;
    }
    engine::Transform* section = maps[s]->transform();
    if (k >= section->childCount()) {
        return CurLevelY;
    }
    // The slot's name decides, since the section's child order may differ; the child index is used
    // only when no such name exists.
    engine::Transform* named = section->Find("Slot" + std::to_string(k));
    auto* slot = static_cast<engine::RectTransform*>(named ? named : section->GetChild(k));
    const float h = HeightOf(section);
    // Slots and sections are laid out from their centres.
    const float slotY = slot->anchoredPosition().y - slot->rect().height * 0.5f;
    // The half slot height cancels out. With h 2000, section 1 and a slot at -300: 400 - (-300 +
    // 568 + 1000 + 2000) = -2868. The sections below are counted as h * s, so all sections need
    // the same height.
    const float laidOut = kViewAnchor - (slotY + slot->rect().height * 0.5f + kSlotOffset + h * 0.5f +
                                         h * static_cast<float>(s));
    return laidOut + ShortViewShift(viewport ? viewport->rect().height : 0.f);
}

float MapGroup::ShortViewShift(float view) const {
    // An avatarReach of 0 switches the correction off, and a view not yet laid out has no height
    // to correct for.
    if (avatarReach <= 0.f || view <= 0.f) {
        return 0.f;
    }
    // The laid-out position puts the slot this far above the view's bottom.
    const float above = kViewAnchor - kSlotOffset + bottomSpace;
    // With bottomSpace 1000 and avatarReach 300, the slot is 832 above the view's bottom. A view
    // 1200 high has 68 to spare and gets 0; one 1000 high gets -132, which lowers the slot to 700
    // and leaves exactly 300 above it. The result is never positive.
    return std::min(0.f, view - avatarReach - above);
}

void MapGroup::MoveCurLevel() {
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    CurLevelY = GetLevelPosition(curLevel);
    MoveContentTo(CurLevelY);
}

void MapGroup::PlayClick() {
    if (LivesHelper::GetLifeCount() <= 0) {
        if (DialogManager* dialogs = DialogManager::Instance.get()) {
            dialogs->ShowMoreLifeDialog();
        } else {
            LogManager::Warning(LogTags::DIALOG, "MapGroup > no dialog manager for the more-lives window");
        }
    } else {
        // The level is read at the click: never a stale or locked one.
        const int level = std::min(UserLevelDataHelper::GetCurrentLevelIndex(), kLastLevelIndex);
        curLevel = level;
        // Indexes start at 0 and level numbers at 1, hence the + 1.
        OpenPrelevel(level + 1, currentLevelData);
    }
    // Sent in both cases, whether a level or the more-lives window was asked for.
    EventCenter::BroadCast(EventType::LifeUpdate);
}

bool MapGroup::OpenPrelevel(int levelNo, std::optional<LevelData>& data) {
    // The caller's data is overwritten even on failure: empty when the level can't be read, but
    // filled when only the level manager is missing. The return value tells whether the popup was
    // asked for.
    data = HelperLocator::LevelConfigHelper().ReadDefaultLevel(levelNo);
    if (!data) {
        LogManager::Error(LogTags::MAP, "MapGroup > level {0} could not be read", levelNo);
        return false;
    }
    LevelManager* manager = LevelManager::Instance();
    if (!manager) {
        LogManager::Error(LogTags::MAP, "MapGroup > no level controller to open level {0}", levelNo);
        return false;
    }
    manager->OpenPrelevelPopup(*data);
    return true;
}

engine::SpritePtr MapGroup::UserAvatarSprite() {
    LevelManager* manager = LevelManager::Instance();
    GameImageResource* images = manager ? manager->CurrentGameImageResource.get() : nullptr;
    if (!images) {
        return nullptr;
    }
    return images->GetUserAvatarSpriteByName(HelperLocator::GetIDataPersister().GetNameData().Avatar);
}

void MapGroup::UpdateAvatar() {
    engine::SpritePtr sprite = UserAvatarSprite();
    // Without a level manager or its image resource there is no sprite, and both avatars keep the
    // picture they have.
    if (!sprite) {
        return;
    }
    for (const auto& image : {Avatar, TopAvatar}) {
        if (image) {
            image->setSprite(sprite);
        }
    }
}

}  // namespace game
