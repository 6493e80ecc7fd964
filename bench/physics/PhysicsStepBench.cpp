// One fixed step of a volley on a full board, of balls flying among bricks with gaps, and of balls
// flying through corridors a little wider than a ball (the hardest cases: every ball is near bricks all
// the time): our world beside Box2D 2.4 on the same scene. Both count the contacts that begin.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::Aabb;
using engine::Vec2;

constexpr float kBallRadius = 0.07f;
constexpr float kBallSpeed = 7.f;
constexpr float kStep = 0.02f;
constexpr int kVolleyBalls = 200;

struct Brick {
    std::vector<Vec2> points;  // convex outline, world coordinates
};

struct Board {
    float ballRadius = kBallRadius;
    std::vector<Brick> solids;  // bricks, walls, ceiling, floor
    std::vector<Vec2> ballStarts;
    std::vector<Vec2> ballVelocities;
};

std::vector<Vec2> BoxPoints(float cx, float cy, float w, float h) {
    const float x = w * 0.5f, y = h * 0.5f;
    return {{cx - x, cy - y}, {cx + x, cy - y}, {cx + x, cy + y}, {cx - x, cy + y}};
}

// The side walls, the ceiling and the floor around the board.
void AddWalls(Board& b, float halfWidth, float top, float bottom) {
    b.solids.push_back({BoxPoints(-halfWidth - 0.25f, 0.f, 0.5f, 20.f)});
    b.solids.push_back({BoxPoints(halfWidth + 0.25f, 0.f, 0.5f, 20.f)});
    b.solids.push_back({BoxPoints(0.f, top + 0.25f, 7.f, 0.5f)});
    b.solids.push_back({BoxPoints(0.f, bottom - 0.25f, 7.f, 0.5f)});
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
    AddWalls(b, halfWidth, top, bottom);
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
    for (int i = 0; i < kVolleyBalls; ++i) {
        const float x = (rng.Next() * 2.f - 1.f) * (halfWidth - 0.2f);
        const float y = bottom + 0.2f + rng.Next() * (freeTop - bottom - 0.2f);
        const float a = 0.1f + rng.Next() * 2.94f;
        b.ballStarts.push_back({x, y});
        b.ballVelocities.push_back({std::cos(a) * kBallSpeed, std::sin(a) * kBallSpeed});
    }
    return b;
}

// A 9x12 board where about one cell in four is empty, and the balls start anywhere clear of the
// bricks: in the gaps, between the rows and below them, so most of them are among bricks every step.
Board AmongBricks(int balls) {
    Board b;
    constexpr int kColumns = 9, kRows = 12;
    const float cw = 0.6048f, ch = 0.567f, halfWidth = 2.75f;
    const float left = -2.42f, base = -2.8f;
    const float top = base + ch * kRows, bottom = base - ch * 2.f;
    AddWalls(b, halfWidth, top, bottom);
    std::vector<Aabb> boxes;
    Lcg cells{777u};
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const float pick = cells.Next();
            if (pick < 0.25f) {
                continue;  // a gap
            }
            const float cx = left + cw * col, cy = base + ch * row + ch * 0.5f;
            const float w = cw * 0.96f, h = ch * 0.96f;
            if (pick > 0.9f) {
                b.solids.push_back(
                    {{{cx - w / 2, cy - h / 2}, {cx + w / 2, cy - h / 2}, {cx - w / 2, cy + h / 2}}});
            } else {
                b.solids.push_back({BoxPoints(cx, cy, w, h)});
            }
            boxes.push_back({{cx - w / 2, cy - h / 2}, {cx + w / 2, cy + h / 2}});
        }
    }
    Lcg rng{4242u};
    while (static_cast<int>(b.ballStarts.size()) < balls) {
        const Vec2 p{(rng.Next() * 2.f - 1.f) * (halfWidth - 0.1f),
                     bottom + 0.1f + rng.Next() * (top - bottom - 0.2f)};
        const Aabb me = Aabb{p, p}.Expanded(kBallRadius + 0.01f);
        const float a = rng.Next() * 6.2831853f;
        if (std::any_of(boxes.begin(), boxes.end(), [&](const Aabb& o) { return o.Overlaps(me); })) {
            continue;
        }
        b.ballStarts.push_back(p);
        b.ballVelocities.push_back({std::cos(a) * kBallSpeed, std::sin(a) * kBallSpeed});
    }
    return b;
}

// Every cell of a 9x12 board holds a brick, 0.25 apart: balls of radius 0.1 start on the corridors'
// middle lines and fly along and across them, a whisker from a wall all the time.
Board Corridors(int balls) {
    Board b;
    b.ballRadius = 0.1f;
    constexpr int kColumns = 9, kRows = 12;
    constexpr float kGap = 0.25f;
    const float cw = 0.6048f, ch = 0.567f, halfWidth = 2.75f;
    const float left = -2.42f, base = -2.8f;
    const float top = base + ch * kRows, bottom = base - ch * 2.f;
    AddWalls(b, halfWidth, top, bottom);
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            b.solids.push_back(
                {BoxPoints(left + cw * col, base + ch * row + ch * 0.5f, cw - kGap, ch - kGap)});
        }
    }
    Lcg rng{4242u};
    for (int i = 0; i < balls; ++i) {
        Vec2 p;
        if (rng.Next() < 0.5f) {  // between two columns
            const int col = static_cast<int>(rng.Next() * (kColumns - 1));
            p = {left + cw * (col + 0.5f), base + rng.Next() * ch * kRows};
        } else {  // between two rows
            const int row = static_cast<int>(rng.Next() * (kRows - 1));
            p = {left + rng.Next() * cw * (kColumns - 1), base + ch * (row + 1)};
        }
        const float a = rng.Next() * 6.2831853f;
        b.ballStarts.push_back(p);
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
    for (std::size_t i = 0; i < board.ballStarts.size(); ++i) {
        engine::PhysicsBody* body = world->CreateBody(engine::BodyType::Dynamic, board.ballStarts[i]);
        engine::PhysicsCollider* c = world->CreateCircle(body, {}, board.ballRadius);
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
    for (std::size_t i = 0; i < board.ballStarts.size(); ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.bullet = true;
        def.position.Set(board.ballStarts[i].x, board.ballStarts[i].y);
        def.linearVelocity.Set(board.ballVelocities[i].x, board.ballVelocities[i].y);
        b2Body* body = world->CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = board.ballRadius;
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

void StepOurs(benchmark::State& state, const Board& board) {
    auto world = BuildOurs(board);
    // A listener, as the game has one: every contact is reported.
    std::uint64_t begins = 0;
    world->SetContactListener([&begins](const engine::ContactEvent& e) {
        begins += e.type == engine::ContactEventType::CollisionEnter;
    });
    for (int i = 0; i < 50; ++i) {
        world->Step(kStep);  // let the volley spread over the board first
    }
    for (auto _ : state) {
        world->Step(kStep);
    }
    benchmark::DoNotOptimize(world->StateHash());
    state.counters["begins_per_step"] =
        benchmark::Counter(static_cast<double>(begins) / static_cast<double>(state.iterations() + 50));
}

struct Box2dBegins : b2ContactListener {
    std::uint64_t begins = 0;
    void BeginContact(b2Contact*) override { ++begins; }
};

void StepBox2d(benchmark::State& state, const Board& board) {
    auto world = BuildBox2d(board);
    Box2dBegins listener;
    world->SetContactListener(&listener);
    for (int i = 0; i < 50; ++i) {
        world->Step(kStep, 8, 3);
    }
    for (auto _ : state) {
        world->Step(kStep, 8, 3);
    }
    benchmark::DoNotOptimize(world->GetBodyCount());
    state.counters["begins_per_step"] = benchmark::Counter(static_cast<double>(listener.begins) /
                                                           static_cast<double>(state.iterations() + 50));
}

void Ours(benchmark::State& state, Board (*make)()) {
    StepOurs(state, make());
}
void Box2d(benchmark::State& state, Board (*make)()) {
    StepBox2d(state, make());
}
// Per ball, so a cost that grows faster than the ball count shows as a rising figure.
void PerBall(benchmark::State& state) {
    state.counters["per_ball"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void OursAmongBricks(benchmark::State& state) {
    StepOurs(state, AmongBricks(static_cast<int>(state.range(0))));
    PerBall(state);
}
void Box2dAmongBricks(benchmark::State& state) {
    StepBox2d(state, AmongBricks(static_cast<int>(state.range(0))));
    PerBall(state);
}

void OursCorridors(benchmark::State& state) {
    StepOurs(state, Corridors(static_cast<int>(state.range(0))));
    PerBall(state);
}
void Box2dCorridors(benchmark::State& state) {
    StepBox2d(state, Corridors(static_cast<int>(state.range(0))));
    PerBall(state);
}

BENCHMARK_CAPTURE(Ours, NormalBoard, &NormalBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Box2d, NormalBoard, &NormalBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Ours, SmallBoard, &SmallBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Box2d, SmallBoard, &SmallBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(OursAmongBricks)->RangeMultiplier(2)->Range(25, 800)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(Box2dAmongBricks)->RangeMultiplier(2)->Range(25, 800)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(OursCorridors)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(Box2dCorridors)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
