/*
 * Sets up an engine, a temporary data folder and a board scene, then plays levels on that one
 * board. The constructor builds the scene once; each load clears the board and fills it again, and
 * firing and stepping move it on. Hashes and row lists read the board without changing it, so two
 * runs can be compared.
 */
#include "tests/support/level/BoardSimulator.h"

#include <bit>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/framework/Constants.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BoardLayers.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/level/bricks/CBlock.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameResources.h"
#include "game/services/data/ILevelConfigHelper.h"

namespace testing_support {

namespace {

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Feeds the value in byte by byte, lowest first, with a multiply after each. The order of calls
// therefore matters, and zero bytes still change the hash.
void Mix(std::uint64_t& h, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        h ^= (v >> (i * 8)) & 0xffu;
        h *= kFnvPrime;
    }
}

}  // namespace

BoardSimulator::BoardSimulator(bool draw, int seed) : seed_(seed) {
    auto& engine = stepper_.engine();
    auto& renderer = engine.GetSystem<engine::Renderer>();
    if (draw) {
        std::string error;
        if (!renderer.CreateHeadless(405, 720, &error)) {
            throw std::runtime_error("no headless target: " + error);
        }
    } else {
        renderer.SetScreenSize(405, 720);
    }
    // Set before the scene is built, so that what the game stores goes to the temporary folder.
    game::Constants::SetPersistentDataPath(dataFolder_.path().string());
    game::GameResources::SetRoot(engine::Resources::DefaultAssetsRoot());
    game::BoardPlayerData::Bind(game::BoardPlayerData::Fresh());
    game::BoardScene::Register(engine);
    // The rig is filled only when the scene is built, so the load has to come before the board is
    // used below.
    engine.RegisterScene("BoardSimulator",
                         [this, &engine](engine::Scene&) { rig_ = game::BoardScene::Build(engine); });
    engine.LoadScene("BoardSimulator");
    stepper_.Step(kStep);
    rig_.board->SeedRandom(seed_);
    Watch(*rig_.board);
}

// Members go in reverse order of declaration, so the engine is gone before its data folder is
// removed.
BoardSimulator::~BoardSimulator() = default;

bool BoardSimulator::Load(int levelNo) {
    auto level = game::HelperLocator::LevelConfigHelper().ReadDefaultLevel(levelNo);
    if (!level) {
        return false;
    }
    Load(std::move(*level));
    return true;
}

// The old result is dropped before the new level starts, and the generator is seeded again on each
// load, so a game does not depend on how many random numbers earlier ones drew.
void BoardSimulator::Load(game::LevelData level) {
    ForgetResult();
    board().Release();
    board().SeedRandom(seed_);
    board().Init(level);
    // Let the bricks' fade-in and the pools settle.
    Step(30);
}

void BoardSimulator::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        stepper_.Step(kStep);
    }
}

bool BoardSimulator::Fire(float degrees) {
    if (State() != game::STATE::CAN_INPUT) {
        return false;
    }
    board().MoveAsJoystickUp(degrees);
    return true;
}

std::uint64_t BoardSimulator::BoardHash() const {
    std::uint64_t h = kFnvOffset;
    const auto& b = *rig_.board;
    for (const auto& block : b.Blocks()) {
        if (!block) {
            // An empty slot leaves a mark of its own, so bricks that move to other slots change
            // the hash.
            Mix(h, 0xdead);
            continue;
        }
        Mix(h, static_cast<std::uint64_t>(block->Index()));
        Mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(block->Life())));
        Mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(block->Height())));
        Mix(h, block->IsRemove() ? 1u : 0u);
    }
    // The exact bits are hashed, so even the smallest drift of the launch point shows.
    Mix(h, std::bit_cast<std::uint32_t>(b.EndPoint().x));
    Mix(h, std::bit_cast<std::uint32_t>(b.EndPoint().y));
    Mix(h, b.BallList().size());
    Mix(h, static_cast<std::uint64_t>(static_cast<int>(b.State())));
    return h;
}

// One entry per standing brick in board order, so a row of three bricks appears three times.
std::vector<int> BoardSimulator::BrickRows() const {
    std::vector<int> rows;
    for (const auto& block : rig_.board->Blocks()) {
        if (block && !block->IsRemove()) {
            rows.push_back(block->Height());
        }
    }
    return rows;
}

}  // namespace testing_support
