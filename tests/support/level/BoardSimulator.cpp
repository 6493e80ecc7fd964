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
    game::Constants::SetPersistentDataPath(dataFolder_.path().string());
    game::GameResources::SetRoot(engine::Resources::DefaultAssetsRoot());
    game::BoardPlayerData::Bind(game::BoardPlayerData::Fresh());
    game::BoardScene::Register(engine);
    engine.RegisterScene("BoardSimulator",
                         [this, &engine](engine::Scene&) { rig_ = game::BoardScene::Build(engine); });
    engine.LoadScene("BoardSimulator");
    stepper_.Step(kStep);
    rig_.board->SeedRandom(seed_);
    rig_.board->OnGameResult.Subscribe([this](bool won, int) {
        won_ = won;
        ++results_;
    });
}

BoardSimulator::~BoardSimulator() = default;

game::BoardManager& BoardSimulator::board() {
    return *rig_.board;
}

bool BoardSimulator::Load(int levelNo) {
    auto level = game::HelperLocator::LevelConfigHelper().ReadDefaultLevel(levelNo);
    if (!level) {
        return false;
    }
    Load(std::move(*level));
    return true;
}

void BoardSimulator::Load(game::LevelData level) {
    won_.reset();
    results_ = 0;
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

game::STATE BoardSimulator::State() const {
    return rig_.board ? rig_.board->State() : game::STATE::NONE;
}

bool BoardSimulator::Fire(float degrees) {
    if (State() != game::STATE::CAN_INPUT) {
        return false;
    }
    board().MoveAsJoystickUp(degrees);
    return true;
}

BoardSimulator::Turn BoardSimulator::RunUntilTurnEnds(double maxSeconds, bool checkInsideBricks) {
    Turn turn;
    const int maxFrames = static_cast<int>(maxSeconds / kStep);
    const float wall = 2.75f + 0.01f;
    for (; turn.frames < maxFrames; ++turn.frames) {
        Step();
        for (const auto& ball : board().BallList()) {
            if (!ball) {
                continue;
            }
            const auto p = ball->transform()->position();
            if (std::fabs(p.x) > wall || p.y < -3.7f || p.y > 3.9f) {
                turn.leftBoard = true;
            }
            if (checkInsideBricks && ball->IsMove() &&
                engine::Physics2D::Get().OverlapCircle({p.x, p.y}, 0.001f,
                                                       game::BoardLayers::Mask(game::BoardLayers::block))) {
                turn.insideBrick = true;
            }
        }
        const game::STATE s = State();
        if ((s == game::STATE::CAN_INPUT && !board().IsLaunching()) || s == game::STATE::GAMECLEAR ||
            s == game::STATE::GAMEOVER) {
            turn.ended = true;
            ++turn.frames;
            break;
        }
    }
    // Let the turn-end routine finish its last frame.
    Step(2);
    return turn;
}

std::uint64_t BoardSimulator::BoardHash() const {
    std::uint64_t h = kFnvOffset;
    const auto& b = *rig_.board;
    for (const auto& block : b.Blocks()) {
        if (!block) {
            Mix(h, 0xdead);
            continue;
        }
        Mix(h, static_cast<std::uint64_t>(block->Index()));
        Mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(block->Life())));
        Mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(block->Height())));
        Mix(h, block->IsRemove() ? 1u : 0u);
    }
    Mix(h, std::bit_cast<std::uint32_t>(b.EndPoint().x));
    Mix(h, std::bit_cast<std::uint32_t>(b.EndPoint().y));
    Mix(h, b.BallList().size());
    Mix(h, static_cast<std::uint64_t>(static_cast<int>(b.State())));
    return h;
}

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
