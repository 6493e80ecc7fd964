// One fixed step of a volley of 200 balls on a full board: our world beside Box2D 2.4 on the same scene.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::Vec2;

constexpr float kBallRadius = 0.07f;
constexpr float kBallSpeed = 7.f;
constexpr float kStep = 0.02f;
constexpr int kBalls = 200;

struct Brick {
    std::vector<Vec2> points;  // convex outline, world coordinates
};

struct Board {
    std::vector<Brick> solids;  // bricks, walls, ceiling, floor
    std::vector<Vec2> ballStarts;
    std::vector<Vec2> ballVelocities;
};

std::vector<Vec2> BoxPoints(float cx, float cy, float w, float h) {
    const float x = w * 0.5f, y = h * 0.5f;
    return {{cx - x, cy - y}, {cx + x, cy - y}, {cx + x, cy + y}, {cx - x, cy + y}};
}

// Small deterministic generator so both engines get the very same scene.
struct Lcg {
    std::uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.f;
    }
};

// Every cell of the rows above the launch area holds a brick (one in four a corner triangle); the balls
// fly below and among them.
Board MakeBoard(int columns, float scale, float widthGap, float parentY, int brickRows, int freeRows) {
    Board b;
    const float cw = 0.96f * scale, ch = 0.9f * scale;
    const float halfWidth = 2.75f;
    const float top = parentY + ch * (brickRows + 1);
    const float bottom = parentY - ch * (freeRows + 1);
    b.solids.push_back({BoxPoints(-halfWidth - 0.25f, 0.f, 0.5f, 20.f)});
    b.solids.push_back({BoxPoints(halfWidth + 0.25f, 0.f, 0.5f, 20.f)});
    b.solids.push_back({BoxPoints(0.f, top + 0.25f, 7.f, 0.5f)});
    b.solids.push_back({BoxPoints(0.f, bottom - 0.25f, 7.f, 0.5f)});
    for (int row = 0; row < brickRows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const float cx = cw * col - widthGap, cy = parentY + ch * row;
            const float w = cw * 0.96f, h = ch * 0.96f;
            if ((row * columns + col) % 4 == 3) {
                b.solids.push_back(
                    {{{cx - w / 2, cy - h / 2}, {cx + w / 2, cy - h / 2}, {cx - w / 2, cy + h / 2}}});
            } else {
                b.solids.push_back({BoxPoints(cx, cy, w, h)});
            }
        }
    }
    Lcg rng{12345u};
    const float freeTop = parentY - ch * 0.5f - kBallRadius * 2.f;
    for (int i = 0; i < kBalls; ++i) {
        const float x = (rng.Next() * 2.f - 1.f) * (halfWidth - 0.2f);
        const float y = bottom + 0.2f + rng.Next() * (freeTop - bottom - 0.2f);
        const float a = 0.1f + rng.Next() * 2.94f;
        b.ballStarts.push_back({x, y});
        b.ballVelocities.push_back({std::cos(a) * kBallSpeed, std::sin(a) * kBallSpeed});
    }
    return b;
}

Board NormalBoard() {
    return MakeBoard(9, 0.63f, 2.42f, -0.7f, 8, 4);
}
Board SmallBoard() {
    return MakeBoard(17, 0.34f, 2.61f, -1.3f, 12, 6);
}

std::unique_ptr<engine::PhysicsWorld> BuildOurs(const Board& board) {
    auto world = std::make_unique<engine::PhysicsWorld>();
    constexpr int kBallLayer = 1, kBlockLayer = 2;
    world->Matrix().SetCollision(kBallLayer, kBallLayer, false);
    for (const Brick& s : board.solids) {
        engine::PhysicsBody* body = world->CreateBody(engine::BodyType::Static);
        engine::PhysicsCollider* c = world->CreatePolygon(body, s.points);
        c->SetLayer(kBlockLayer);
        c->SetMaterial({0.f, 1.f});
    }
    for (int i = 0; i < kBalls; ++i) {
        engine::PhysicsBody* body = world->CreateBody(engine::BodyType::Dynamic, board.ballStarts[i]);
        engine::PhysicsCollider* c = world->CreateCircle(body, {}, kBallRadius);
        c->SetLayer(kBallLayer);
        c->SetMaterial({0.f, 1.f});
        body->SetVelocity(board.ballVelocities[i]);
    }
    return world;
}

std::unique_ptr<b2World> BuildBox2d(const Board& board) {
    auto world = std::make_unique<b2World>(b2Vec2(0.f, 0.f));
    for (const Brick& s : board.solids) {
        b2BodyDef def;
        b2Body* body = world->CreateBody(&def);
        std::vector<b2Vec2> pts;
        for (Vec2 p : s.points) {
            pts.push_back({p.x, p.y});
        }
        b2PolygonShape shape;
        shape.Set(pts.data(), static_cast<int>(pts.size()));
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = 0.f;
        fd.restitution = 1.f;
        fd.filter.categoryBits = 0x0001;
        body->CreateFixture(&fd);
    }
    for (int i = 0; i < kBalls; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.bullet = true;
        def.position.Set(board.ballStarts[i].x, board.ballStarts[i].y);
        def.linearVelocity.Set(board.ballVelocities[i].x, board.ballVelocities[i].y);
        b2Body* body = world->CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = kBallRadius;
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1.f;
        fd.friction = 0.f;
        fd.restitution = 1.f;
        fd.restitutionThreshold = 0.f;
        fd.filter.categoryBits = 0x0002;
        fd.filter.maskBits = 0x0001;  // balls pass through each other
        body->CreateFixture(&fd);
    }
    return world;
}

void Ours(benchmark::State& state, Board (*make)()) {
    auto world = BuildOurs(make());
    // A listener, as the game has one: every contact is reported.
    std::uint64_t contacts = 0;
    world->SetContactListener([&contacts](const engine::ContactEvent&) { ++contacts; });
    for (int i = 0; i < 50; ++i) {
        world->Step(kStep);  // let the volley spread over the board first
    }
    for (auto _ : state) {
        world->Step(kStep);
    }
    benchmark::DoNotOptimize(world->StateHash());
    state.counters["contacts_per_step"] =
        benchmark::Counter(static_cast<double>(contacts) / static_cast<double>(state.iterations() + 50));
}

void Box2d(benchmark::State& state, Board (*make)()) {
    auto world = BuildBox2d(make());
    for (int i = 0; i < 50; ++i) {
        world->Step(kStep, 8, 3);
    }
    for (auto _ : state) {
        world->Step(kStep, 8, 3);
    }
    benchmark::DoNotOptimize(world->GetBodyCount());
}

BENCHMARK_CAPTURE(Ours, NormalBoard, &NormalBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Box2d, NormalBoard, &NormalBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Ours, SmallBoard, &SmallBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Box2d, SmallBoard, &SmallBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
