// One fixed step of the engine's physics with components, as the game has it: balls with a body and a
// circle collider among a 9x12 board of box colliders with gaps, every contact routed to a component on
// each side. Beside it the world alone stepping the same scene, so the cost of the component layer
// (syncing transforms, writing poses back, routing contacts) shows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/FrameStepper.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
constexpr int kBallLayer = 8;
constexpr int kBlockLayer = 9;

struct Counts {
    std::uint64_t enters = 0;
    std::uint64_t exits = 0;
};

class ContactCounter : public Component {
public:
    Counts* counts = nullptr;
    void OnCollisionEnter2D(const Collision2D&) override { ++counts->enters; }
    void OnCollisionExit2D(const Collision2D&) override { ++counts->exits; }
};

std::uint32_t Next(std::uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}

void Build(int balls, Counts& counts) {
    Physics2D& physics = Physics2D::Get();
    physics.IgnoreLayerCollision(kBallLayer, kBallLayer);
    auto solid = [&](Vector3 at, Vector2 size) {
        GameObject* go = GameObject::Create("solid");
        go->setLayer(kBlockLayer);
        go->transform()->setPosition(at);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->setSize(size);
        box->setSharedMaterial({0.f, 1.f});
        go->AddComponent<ContactCounter>()->counts = &counts;
    };
    solid({-3.f, 0.f, 0.f}, {0.5f, 20.f});
    solid({3.f, 0.f, 0.f}, {0.5f, 20.f});
    solid({0.f, 4.2f, 0.f}, {7.f, 0.5f});
    solid({0.f, -4.2f, 0.f}, {7.f, 0.5f});
    std::uint32_t seed = 777u;
    std::vector<Vector2> cells;
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 9; ++col) {
            const Vector2 at{-2.42f + 0.6048f * float(col), -3.1f + 0.567f * float(row) + 0.28f};
            if (Next(seed) % 4 == 0) {
                cells.push_back(at);  // a gap: balls start here
                continue;
            }
            solid({at.x, at.y, 0.f}, {0.58f, 0.54f});
        }
    }
    for (int i = 0; i < balls; ++i) {
        const Vector2 at = cells[std::size_t(i) % cells.size()];
        GameObject* go = GameObject::Create("ball");
        go->setLayer(kBallLayer);
        go->transform()->setPosition({at.x + 0.001f * float(i % 7), at.y, 0.f});
        auto* body = go->AddComponent<Rigidbody2D>();
        body->setGravityScale(0.f);
        auto* circle = go->AddComponent<CircleCollider2D>();
        circle->setRadius(0.07f);
        circle->setSharedMaterial({0.f, 1.f});
        go->AddComponent<ContactCounter>()->counts = &counts;
        const float a = float(Next(seed) % 6283) / 1000.f;
        body->setVelocity({7.f * std::cos(a), 7.f * std::sin(a)});
    }
}

void BM_ComponentStep(benchmark::State& state) {
    testing_support::FrameStepper stepper;
    Counts counts;
    Build(int(state.range(0)), counts);
    Physics2D& physics = Physics2D::Get();
    const bool worldOnly = state.range(1) != 0;
    for (int i = 0; i < 50; ++i) {
        physics.OnFixedStep(kStep);
    }
    if (worldOnly) {
        // A listener that only counts, as the raw world benchmark has.
        physics.world().SetContactListener([&counts](const ContactEvent&) { ++counts.exits; });
    }
    for (auto _ : state) {
        if (worldOnly) {
            physics.world().Step(kStep);
        } else {
            physics.OnFixedStep(kStep);
        }
    }
    state.counters["enters_per_step"] =
        benchmark::Counter(double(counts.enters) / double(state.iterations() + 50));
}
BENCHMARK(BM_ComponentStep)
    ->ArgNames({"balls", "world_only"})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Args({800, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
