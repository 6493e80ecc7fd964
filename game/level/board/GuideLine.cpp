/*
 * Builds the aiming line from pooled objects kept in two lists that Release hands back.
 * UpdateGuideLine casts to the wall, SetGuide places the marker and the dots before it, and
 * SetLastGuide adds the bounce. With the power ball armed, SetBoosterGuide searches along those
 * dots for the first brick and marks what the hit would reach. An update only appends, so the
 * caller has to call Release between two updates.
 */
#include "game/level/board/GuideLine.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/level/board/BoardLayers.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoosterGuide.h"
#include "game/level/board/BoosterHandler.h"
#include "game/level/board/Guide.h"
#include "game/level/bricks/CBlock.h"
#include "game/level/bricks/TxTBlock.h"
#include "game/level/ui/TutorialHandler.h"
#include "game/services/data/GameConstants.h"
#include "game/services/pool/ObjectPoolDicManager.h"

namespace game {

namespace {

// With the default gap of 0.1 this lets the wall cast reach 20 units.
constexpr int kMaxDots = 200;
constexpr int kBounceDots = 10;
constexpr float kZ = 20.f;

bool TutorialOn() {
    BoardManager* board = BoardManager::Instance();
    return board && board->tutorialHandler && board->tutorialHandler->IsTutorial() &&
           board->tutorialHandler->ChangeGuideLayer();
}

}  // namespace

void GuideLine::Awake() {
    if (camera) {
        // Shrinks the dots for a small camera view but does not enlarge them: a quotient of 0.8 is
        // kept, while 1.3 becomes 1.
        ratio = std::min(camera->orthographicSize() / GameConstants::DisignWidth, 1.f);
    }
}

void GuideLine::Init() {
    Release();
    isGoldenAim = false;
}

void GuideLine::Release() {
    for (auto& g : guides) {
        if (g) {
            BoardManager::ReleaseEffect(g->gameObject());
        }
    }
    for (auto& g : boosterGuides) {
        if (g) {
            BoardManager::ReleaseEffect(g->gameObject());
        }
    }
    // Emptied after the hand-back, so a second Release does not return the same objects again.
    guides.clear();
    boosterGuides.clear();
}

// Returns null and adds nothing to the list when the board, its pool or a pooled object is
// missing.
Guide* GuideLine::TakeGuide(engine::Vector3 position, bool isBall) {
    BoardManager* board = BoardManager::Instance();
    ObjectPoolDicManager* effects = board ? board->EffectPool() : nullptr;
    Guide* guide = effects ? effects->GetObject<Guide>("Guide") : nullptr;
    if (!guide) {
        return nullptr;
    }
    guide->transform()->SetParent(transform(), false);
    guide->transform()->setPosition(position);
    guide->transform()->setLocalScale({ratio, ratio, ratio});
    guide->SetImage(isBall);
    // Has to follow SetImage, which sets the normal sorting order and would undo the tutorial one.
    guide->SetTutorial(TutorialOn());
    guides.push_back(guide);
    return guide;
}

// The cast sweeps a circle of the given radius and looks only at the BG layer, which is why bricks
// do not stop the line. The direction should have length 1, because dots are spaced by gap times
// the direction.
void GuideLine::UpdateGuideLine(engine::Vector3 b, engine::Vector3 d) {
    auto& physics = engine::Physics2D::Get();
    const engine::RaycastHit2D hit = physics.CircleCast({b.x, b.y}, radius, {d.x, d.y}, gap * kMaxDots,
                                                        BoardLayers::Mask(BoardLayers::BG));
    if (!hit) {
        return;
    }
    engine::Vector3 reflected;
    SetGuide(hit, {b.x, b.y, kZ}, d, reflected);
    if (guides.empty()) {
        return;
    }
    // Reads the marker after SetGuide has shifted it, so the bounce starts from the shifted place.
    SetLastGuide(guides.front()->transform()->position(), reflected);
    BoardManager* board = BoardManager::Instance();
    if (board && board->boosterHandler && board->boosterHandler->useBooster) {
        SetBoosterGuide();
    }
}

void GuideLine::UpdateGuideLineGoldenAim(engine::Vector3 b, engine::Vector3 d) {
    // The golden aim is never switched on in play; it draws the plain guide.
    UpdateGuideLine(b, d);
}

void GuideLine::SetGuide(const engine::RaycastHit2D& hit, engine::Vector3 b, engine::Vector3 d,
                         engine::Vector3& reflected) {
    // Taken before any dot, so it becomes the first entry of guides, where UpdateGuideLine and
    // SetBoosterGuide expect it.
    Guide* marker = TakeGuide({hit.point.x, hit.point.y, kZ}, true);
    const engine::Vector3 hitPoint{hit.point.x, hit.point.y, kZ};
    const float hitDistance = engine::Vector3::Distance({b.x, b.y, kZ}, hitPoint);
    for (int i = 1; i <= kMaxDots; ++i) {
        const engine::Vector3 p{b.x + d.x * gap * static_cast<float>(i),
                                b.y + d.y * gap * static_cast<float>(i), kZ};
        // Dots stop short of the contact point: with a gap of 0.1 and a distance of 0.35 they
        // stand at 0.1, 0.2 and 0.3.
        if (engine::Vector3::Distance({b.x, b.y, kZ}, p) >= hitDistance) {
            break;
        }
        TakeGuide(p, false);
    }
    const engine::Vector3 n{hit.normal.x, hit.normal.y, 0.f};
    // Mirrors the direction on the wall normal. For d (0.6, 0.8) and a right-hand wall with n (-1,
    // 0), dn is -0.6 and the result is (-0.6, 0.8): x turns round and y stays.
    const float dn = d.x * n.x + d.y * n.y;
    reflected = {d.x - 2.f * dn * n.x, d.y - 2.f * dn * n.y, 0.f};
    if (marker) {
        engine::Vector3 m = marker->transform()->position();
        // Only y moves; in the example above the marker rises by 0.1 * 0.8 = 0.08.
        m.y += gap * reflected.y;
        marker->transform()->setPosition(m);
    }
}

void GuideLine::SetLastGuide(engine::Vector3 m, engine::Vector3 r) {
    // Starts at 1 so that the first bounce dot lies one gap away from the marker, not on it.
    for (int k = 1; k <= kBounceDots; ++k) {
        TakeGuide({m.x + static_cast<float>(k) * gap * r.x, m.y + static_cast<float>(k) * gap * r.y, kZ},
                  false);
    }
}

// Goes through the dots from the launch point outward and then along the bounce, skipping the
// marker at index 0. The first solid brick ends the search, even when UpdateBoosterGuide then
// draws no mark for it.
void GuideLine::SetBoosterGuide() {
    auto& physics = engine::Physics2D::Get();
    for (std::size_t i = 1; i < guides.size(); ++i) {
        if (!guides[i]) {
            continue;
        }
        const engine::Vector3 p = guides[i]->transform()->position();
        for (engine::Collider2D* c :
             physics.OverlapCircleAll({p.x, p.y}, radius, BoardLayers::Mask(BoardLayers::block))) {
            if (!c || c->isTrigger()) {
                continue;
            }
            // A four-cell brick is reached only through its active quarter; the others let the
            // guide pass as the ball would bounce off them unhurt.
            auto* four = c->gameObject()->GetComponent<TxTBlock>();
            if (four && four->TT() == TileType::TXT && !four->IsActiveCollider(c)) {
                continue;
            }
            UpdateBoosterGuide(c->gameObject());
            return;
        }
    }
}

// The cell x, y matters only for a TXT brick, which counts when its IsHit accepts that cell. A
// null or removed brick and the types listed under false get no mark.
bool GuideLine::CanShowBoosterGuide(const CBlock* brick, int x, int y) {
    if (!brick || brick->IsRemove()) {
        return false;
    }
    switch (brick->TT()) {
        case TileType::TXT: {
            const auto* four = dynamic_cast<const TxTBlock*>(brick);
            return four && four->IsHit(x, y);
        }
        case TileType::ROWHIT:
        case TileType::COLUMNHIT:
        case TileType::MOVEUP:
        case TileType::FIXED:
        case TileType::FCC:
        case TileType::BALLADD:
        case TileType::BOOSTER:
        case TileType::GC:
            return false;
        default:
            return true;
    }
}

void GuideLine::UpdateBoosterGuide(const engine::GameObject* hitObject) {
    BoardManager* board = BoardManager::Instance();
    if (!board) {
        return;
    }
    const CBlock* brick = nullptr;
    const auto& blocks = board->Blocks();
    const int w = board->Width();
    // The list runs row by row, so the index yields the cell: with a width of 9, index 20 is
    // column 2, row 2.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (!blocks[i] || blocks[i]->gameObject() != hitObject) {
            continue;
        }
        // The brick met is judged where it stands now; a four-cell brick by its active quarter,
        // which the guide has just touched.
        std::array<int, 2> cell{static_cast<int>(i) % w, static_cast<int>(i) / w};
        if (const auto* four = dynamic_cast<const TxTBlock*>(blocks[i].get())) {
            cell = four->QuarterCell(four->CurIndex());
        }
        if (CanShowBoosterGuide(blocks[i].get(), cell[0], cell[1])) {
            brick = blocks[i].get();
        }
        // The object was found, so the search ends even if its brick takes no mark.
        break;
    }
    if (!brick) {
        return;
    }
    MakeBoosterGuide(brick, hitObject->transform()->position());
    const engine::Vector3 size = CBlock::GetSize();
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            if (board->State() == STATE::UNDO) {
                return;
            }
            const int c = brick->X() + i;
            const int r = brick->Height() + j;
            // Cells beyond the board edge are dropped, so a brick in a corner checks four cells
            // instead of nine.
            if (c < 0 || c >= w || r - CBlock::GAMEOVER_HEIGHT < 0 || r >= board->Height()) {
                continue;
            }
            // Slots begin at row GAMEOVER_HEIGHT: with a width of 9, column 2 and a row three
            // above that give 2 + 9 * 3 = 29.
            const std::size_t cell = static_cast<std::size_t>(c + w * (r - CBlock::GAMEOVER_HEIGHT));
            if (cell >= board->Slots().size()) {
                continue;
            }
            const CBlock* occupant = board->Slots()[cell].Occupant();
            if (!CanShowBoosterGuide(occupant, c, r)) {
                continue;
            }
            const engine::Vector3 p = occupant->transform()->position();
            MakeBoosterGuide(occupant, p);
            // A four-cell brick is marked on each quarter: its own position, then one size up, up
            // and right, and right.
            if (occupant->TT() == TileType::TXT) {
                MakeBoosterGuide(occupant, p + engine::Vector3{0.f, size.y, 0.f});
                MakeBoosterGuide(occupant, p + engine::Vector3{size.x, size.y, 0.f});
                MakeBoosterGuide(occupant, p + engine::Vector3{size.x, 0.f, 0.f});
            }
        }
    }
}

// The brick must not be null, since its rotation and type are read; callers check it with
// CanShowBoosterGuide first. Copying the rotation keeps the mark aligned with a turned brick.
void GuideLine::MakeBoosterGuide(const CBlock* brick, engine::Vector3 position) {
    BoardManager* board = BoardManager::Instance();
    ObjectPoolDicManager* effects = board ? board->EffectPool() : nullptr;
    BoosterGuide* mark = effects ? effects->GetObject<BoosterGuide>("BoosterGuide") : nullptr;
    if (!mark) {
        return;
    }
    mark->transform()->SetParent(transform(), false);
    mark->transform()->setPosition(position);
    const float s = GameConstants::BlockScale;
    mark->transform()->setLocalScale({s, s, s});
    mark->transform()->setEulerAngles(brick->transform()->eulerAngles());
    mark->SetImage(brick->TT());
    boosterGuides.push_back(mark);
}

}  // namespace game
