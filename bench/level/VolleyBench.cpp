// A whole volley of balls on a full board, headless and without drawing: from the shot to the last
// ball home. Reports the machine time per volley and per logic frame (one fixed step each), and the
// game's frame beside the raw physics step of the very same scene at the very same moments.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/board/BoardManager.h"
#include "game/services/data/LevelData.h"
#include "tests/support/level/BoardSimulator.h"

namespace {

// Every cell of the visible rows holds a brick too tough to break, so the board stays full.
game::LevelData FullBoard(int width, int rows, int balls) {
    game::LevelData level;
    level.index = 99;
    level.width = width;
    level.ballCount = balls;
    const int columns = width > 9 ? 17 : 9;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            level.tiles.emplace_back(0, 100000, 0, 0);
        }
    }
    level.height = rows;
    return level;
}

void Volley(benchmark::State& state, int width, int rows) {
    const int balls = static_cast<int>(state.range(0));
    testing_support::BoardSimulator sim;
    long long frames = 0;
    long long volleys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sim.Load(FullBoard(width, rows, balls));
        state.ResumeTiming();
        sim.Fire(63.f);
        const auto turn = sim.RunUntilTurnEnds(600.0);
        frames += turn.frames;
        ++volleys;
        if (!turn.ended) {
            state.SkipWithError("the volley did not end");
            break;
        }
    }
    state.counters["frames_per_volley"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(volleys));
    // Seconds of machine time per logic frame.
    state.counters["frame_time"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A bare world beside the game's: its colliders copied when first seen (the board's bricks do not
// move during a volley), and before each step the game's balls as they are then, so one Step of it is
// the physics of that frame without components or board logic.
class RawPhysics {
public:
    explicit RawPhysics(const engine::PhysicsWorld& game) {
        for (int a = 0; a < engine::CollisionMatrix::kLayerCount; ++a) {
            for (int b = 0; b < engine::CollisionMatrix::kLayerCount; ++b) {
                world_.Matrix().SetCollision(a, b, game.Matrix().ShouldCollide(a, b));
            }
        }
        world_.SetContactListener([this](const engine::ContactEvent&) { ++events_; });
    }

    void Mirror(const engine::PhysicsWorld& game) {
        for (const auto& body : game.Bodies()) {
            const bool moving = body->Type() == engine::BodyType::Dynamic;
            for (engine::PhysicsCollider* c : body->Colliders()) {
                auto [it, made] = colliders_.try_emplace(c->Id(), nullptr);
                if (made) {
                    engine::PhysicsBody* mine =
                        world_.CreateBody(moving ? engine::BodyType::Dynamic : engine::BodyType::Static,
                                          body->Position(), body->Angle());
                    mine->SetGravityScale(body->GravityScale());
                    it->second = world_.CreateShape(mine, c->LocalShape());
                    it->second->SetLayer(c->Layer());
                    it->second->SetMaterial(c->Material());
                    it->second->SetTrigger(c->IsTrigger());
                }
                engine::PhysicsCollider* mine = it->second;
                mine->SetEnabled(c->Enabled());
                if (moving) {
                    mine->Body()->SetPose(body->Position(), body->Angle());
                    mine->Body()->SetVelocity(body->Velocity());
                    mine->Body()->SetSimulated(body->Simulated());
                }
            }
        }
    }
    void Step(float dt) { world_.Step(dt); }

private:
    engine::PhysicsWorld world_;
    std::unordered_map<std::uint32_t, engine::PhysicsCollider*> colliders_;
    std::uint64_t events_ = 0;
};

bool TurnOver(testing_support::BoardSimulator& sim) {
    const game::STATE s = sim.State();
    return (s == game::STATE::CAN_INPUT && !sim.board().IsLaunching()) || s == game::STATE::GAMECLEAR ||
           s == game::STATE::GAMEOVER;
}

// Each logic frame of a volley timed on its own, and the raw world stepped from the same state.
void VolleyBesideRawPhysics(benchmark::State& state, int width, int rows) {
    using Clock = std::chrono::steady_clock;
    const int balls = static_cast<int>(state.range(0));
    testing_support::BoardSimulator sim;
    double gameSeconds = 0.0, physicsSeconds = 0.0;
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sim.Load(FullBoard(width, rows, balls));
        engine::PhysicsWorld& game = engine::Physics2D::Get().world();
        RawPhysics raw(game);
        state.ResumeTiming();
        sim.Fire(63.f);
        for (int frame = 0; frame < 60 * 120 && (frame == 0 || !TurnOver(sim)); ++frame) {
            state.PauseTiming();
            raw.Mirror(game);
            const auto t0 = Clock::now();
            raw.Step(static_cast<float>(testing_support::BoardSimulator::kStep));
            const auto t1 = Clock::now();
            sim.Step(1);
            const auto t2 = Clock::now();
            state.ResumeTiming();
            physicsSeconds += std::chrono::duration<double>(t1 - t0).count();
            gameSeconds += std::chrono::duration<double>(t2 - t1).count();
            ++frames;
        }
    }
    if (frames == 0 || physicsSeconds <= 0.0) {
        state.SkipWithError("no frame was stepped");
        return;
    }
    state.counters["frame_time"] = benchmark::Counter(gameSeconds / static_cast<double>(frames));
    state.counters["physics_time"] = benchmark::Counter(physicsSeconds / static_cast<double>(frames));
    state.counters["frame_per_physics"] = benchmark::Counter(gameSeconds / physicsSeconds);
}

void BM_VolleyNormalBoard(benchmark::State& state) {
    Volley(state, 9, 8);
}
void BM_VolleySmallBoard(benchmark::State& state) {
    Volley(state, 17, 17);
}

void BM_VolleyBesideRawPhysics(benchmark::State& state) {
    VolleyBesideRawPhysics(state, 9, 8);
}

BENCHMARK(BM_VolleyNormalBoard)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VolleyBesideRawPhysics)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_VolleySmallBoard)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
