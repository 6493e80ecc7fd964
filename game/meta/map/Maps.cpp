/*
 * Fills a section of the map with pooled level nodes while it is near the view and gives them back
 * when it is not. Each frame a section tests whether its middle lies in the viewport; if so it
 * writes its index to the map group and broadcasts CheckMap, and every enabled section then fills
 * or empties itself against that index. The first fill waits 0.1 s after Start and goes by the
 * player's current level instead.
 */
#include "game/meta/map/Maps.h"

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/level/ui/LevelManager.h"
#include "game/meta/map/MapGroup.h"
#include "game/meta/map/MapsLevel.h"
#include "game/services/events/EventCenter.h"
#include "game/services/pool/ObjectPool.h"
#include "game/services/progress/UserLevelDataHelper.h"

namespace game {

namespace {

ObjectPool* NodePool() {
    LevelManager* manager = LevelManager::Instance();
    ObjectPool* pool = manager ? manager->MapPool.get() : nullptr;
    if (!pool) {
        LogManager::Error(LogTags::MAP, "Maps > no pool of level nodes");
    }
    return pool;
}

}  // namespace

void Maps::OnEnable() {
    EventCenter::AddListener(this, EventType::CheckMap, CallBack::Of(this, &Maps::CheckMapIndexSetInit));
}

void Maps::OnDisable() {
    EventCenter::RemoveListener(EventType::CheckMap, CallBack::Of(this, &Maps::CheckMapIndexSetInit));
}

void Maps::Start() {
    StartCoroutine(InitLater(), "Maps.Init");
}

engine::Routine Maps::InitLater() {
    co_yield engine::WaitForSeconds{0.1f};
    Init();
}

void Maps::Init() {
    // Integer division gives the current level's section: index 60 is in section 2, so sections 1,
    // 2 and 3 go on to the check.
    if (std::abs(MapIndex - UserLevelDataHelper::GetCurrentLevelIndex() / kLevels) < 2) {
        CheckMapIndexSetInit();
    }
}

void Maps::Release() {
    ObjectPool* pool = NodePool();
    for (const auto& node : LevelList) {
        if (!node) {
            continue;
        }
        if (pool) {
            pool->Recycle(node->gameObject(), true);
        } else {
            // Without a pool the nodes are only hidden.
            node->gameObject()->SetActive(false);
        }
    }
    LevelList.clear();
    // Lets the section fill again when it comes back near the view.
    isInit = false;
}

void Maps::CheckMapIndexSetInit() {
    MapGroup* group = MapGroup::Instance();
    const int screen = group ? group->ScreenMapIndex : UserLevelDataHelper::GetCurrentLevelIndex() / kLevels;
    // With section 3 on screen, 2 to 4 hold nodes; a filled one is left as it is.
    if (std::abs(MapIndex - screen) > 1) {
        Release();
    } else if (!isInit) {
        InitLevelMap();
    }
}

void Maps::InitLevelMap() {
    ObjectPool* pool = NodePool();
    if (!pool) {
        return;
    }
    const int slots = transform()->childCount();
    if (slots != kLevels) {
        LogManager::Warning(LogTags::MAP, "Maps > section {0} has {1} slots instead of {2}", MapIndex, slots,
                            kLevels);
    }
    for (int n = 0; n < slots && n < kLevels; ++n) {
        engine::GameObject* object = pool->GetPooledObject();
        auto* node = object ? object->GetComponent<MapsLevel>() : nullptr;
        if (!node) {
            LogManager::Error(LogTags::MAP, "Maps > the pool gave no level node");
            // A skipped slot adds nothing to LevelList, so an index in that list need not equal
            // the slot number.
            continue;
        }
        // Enabled again once placed, so its delayed set-up reads this level (a pooled copy may already be
        // active).
        object->SetActive(false);
        // Zero-based across the map: slot 3 of section 2 gets 53, which the node shows as 54.
        node->curLevel = n + kLevels * MapIndex;
        node->parent = this;
        // Slots are found by name: they are drawn from the top of the road down.
        engine::Transform* slot = transform()->Find("Slot" + std::to_string(n));
        if (!slot) {
            slot = transform()->GetChild(n);
        }
        object->transform()->SetParent(slot, false);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(object->transform())) {
            rect->setAnchoredPosition({0.f, 0.f});
        }
        object->transform()->setLocalPosition({0.f, 0.f, 0.f});
        object->transform()->setLocalScale({1.f, 1.f, 1.f});
        object->SetActive(true);
        if (!LevelList.empty()) {
            LevelList.back()->nextLevel = node;
        }
        LevelList.emplace_back(node);
    }
    isInit = true;
    StartCoroutine(LevelSetNext(), "Maps.LevelSetNext");
}

// Sets the links again after a second. A release during the wait leaves the list empty, and
// writing the test as i + 1 < size keeps the unsigned arithmetic from wrapping there.
engine::Routine Maps::LevelSetNext() {
    co_yield engine::WaitForSeconds{1.f};
    for (std::size_t i = 0; i + 1 < LevelList.size(); ++i) {
        if (LevelList[i]) {
            LevelList[i]->nextLevel = LevelList[i + 1];
        }
    }
}

void Maps::Update() {
    MapGroup* group = MapGroup::Instance();
    // The section already on screen stops here, so CheckMap goes out on a change and not every
    // frame.
    if (!group || !group->viewport || group->ScreenMapIndex == MapIndex) {
        return;
    }
    // The section's middle, whatever its pivot.
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    const engine::Rect box = rect ? rect->worldRect() : engine::Rect{};
    if (rect && group->viewport->worldRect().Contains({box.x + box.width / 2.f, box.y + box.height / 2.f})) {
        // Must be set before the broadcast, because the listeners read it to decide what to keep.
        group->ScreenMapIndex = MapIndex;
        EventCenter::BroadCast(EventType::CheckMap);
    }
}

}  // namespace game
