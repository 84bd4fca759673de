// A yard of 1,000 static boxes with 200 or 1,000 rigid bodies on it: the cost of one physics
// step, and of one ray cast among 64 cast after a step in which the bodies moved; each beside
// raw Bullet doing the same on the same scene, set up as the physics world sets Bullet up (bodies never
// sleep, no damping).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace engine;

// The engine scene from BuildYard and the bare Bullet scene from RawYard take their positions from
// the same functions, so each pair of benchmarks runs over one layout. Both run 100 steps while
// being built, which keeps the landing out of the timed loops. The engine scene is global, so a
// benchmark that calls BuildYard ends with Engine::Shutdown, while a RawYard takes itself down in
// its destructor. The ray benchmarks push and step the crates with the timer paused and time the
// casts.
constexpr float kStep = 0.02f;
constexpr int kTiles = 1000;
constexpr int kCrates = 200;  // for the ray casts
constexpr int kRays = 64;

// 40 tiles to a row at a pitch of 2, their own width, so neighbours meet without gaps. Tile 85 is
// column 5, row 2, at (10, -0.55, 4); the tops vary between 0, -0.05 and -0.1.
Vector3 TilePosition(int i) {
    return {2.0f * static_cast<float>(i % 40), -0.5f - 0.05f * static_cast<float>(i % 3), 2.0f * static_cast<float>(i / 40)};
}
// Rows of crates over the yard; past 200 they start again one storey up, so they settle in stacks.
Vector3 CratePosition(int i) {
    // Crate 250 is storey 1, k 50: column 10, row 2, so x 41, y 1 + 2 + 2.5 = 5.5, z 11.
    const int storey = i / 200, k = i % 200;
    return {1.0f + 4.0f * static_cast<float>(k % 20), 1.0f + static_cast<float>(k % 3) + 2.5f * static_cast<float>(storey),
            1.0f + 5.0f * static_cast<float>(k / 20)};
}
// 7 shares no factor with 64, so the 64 rays get 64 different z values, up to 48.51; x stays
// within 76.7, so each ray starts above the tiles. Ray 10 starts at (13, 20, 4.62).
Vector3 RayOrigin(int i) { return {1.3f * static_cast<float>(i % 60), 20.0f, 0.77f * static_cast<float>(i * 7 % 64)}; }
// Crates slide one way, then the other, so every step moves them.
Vector3 Push(int64_t iteration) { return {iteration % 2 == 0 ? 0.5f : -0.5f, 0.0f, 0.0f}; }

std::vector<Rigidbody*> BuildYard(int crateCount) {
    Debug::SetStderrEnabled(false);
    for (int i = 0; i < kTiles; ++i) {
        GameObject* tile = GameObject::Create("Tile");
        tile->transform()->set_position(TilePosition(i));
        tile->AddComponent<BoxCollider>()->set_size({2, 1, 2});
    }
    std::vector<Rigidbody*> crates;
    for (int i = 0; i < crateCount; ++i) {
        GameObject* crate = GameObject::Create("Crate");
        crate->transform()->set_position(CratePosition(i));
        crate->AddComponent<BoxCollider>();
        crates.push_back(crate->AddComponent<Rigidbody>());
    }
    Engine::Step(100, kStep);  // everything lands and settles
    return crates;
}

// The same yard in Bullet alone.
class RawYard {
public:
    // btBoxShape takes half extents: (1, 0.5, 1) is the 2 by 1 by 2 tile that BuildYard makes.
    explicit RawYard(int crateCount)
        : dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          tileShape_(btVector3(1.0f, 0.5f, 1.0f)),
          crateShape_(btVector3(0.5f, 0.5f, 0.5f)) {
        world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        tileShape_.setMargin(0.04f);
        crateShape_.setMargin(0.04f);
        for (int i = 0; i < kTiles; ++i) {
            auto tile = std::make_unique<btCollisionObject>();
            tile->setCollisionShape(&tileShape_);
            const Vector3 p = TilePosition(i);
            tile->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            // Tiles are masked from other static objects, so the broadphase makes no pairs among
            // touching tiles, while crates and rays still meet them.
            world_.addCollisionObject(tile.get(), btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            tiles_.push_back(std::move(tile));
        }
        btVector3 inertia;
        // The inertia must be worked out before the body is built, as a zero inertia would stop it
        // from turning. A unit cube of mass 1 gets 1/6 on each axis.
        crateShape_.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < crateCount; ++i) {
            const Vector3 p = CratePosition(i);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &crateShape_, inertia);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            auto crate = std::make_unique<btRigidBody>(info);
            // Without this, crates at rest would fall asleep and drop out of the solver, and the
            // step would look cheaper than it is.
            crate->setActivationState(DISABLE_DEACTIVATION);
            world_.addRigidBody(crate.get());
            crates_.push_back(std::move(crate));
        }
        for (int i = 0; i < 100; ++i) Step();
    }
    // The world keeps raw pointers, and the vectors that own the objects are destroyed before it,
    // so everything is taken out of the world first.
    ~RawYard() {
        for (auto& crate : crates_) world_.removeRigidBody(crate.get());
        for (auto& tile : tiles_) world_.removeCollisionObject(tile.get());
    }
    // With 0 substeps Bullet advances by the whole time passed in as a single step, with no
    // accumulator or interpolation.
    void Step() { world_.stepSimulation(kStep, 0, kStep); }
    void Push(Vector3 v) {
        for (auto& crate : crates_) crate->setLinearVelocity(btVector3(v.x, v.y, v.z));
    }
    bool Raycast(Vector3 origin) {
        const btVector3 from(origin.x, origin.y, origin.z);
        // From height 20 the ray ends at -30, well below the lowest tile's underside at -1.1.
        const btVector3 to = from + btVector3(0.0f, -50.0f, 0.0f);
        btCollisionWorld::ClosestRayResultCallback closest(from, to);
        world_.rayTest(from, to, closest);
        return closest.hasHit();
    }

private:
    // The world is built from the four members above it, so they must be declared first; they then
    // also outlive it.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape tileShape_;
    btBoxShape crateShape_;
    std::vector<std::unique_ptr<btCollisionObject>> tiles_;
    std::vector<std::unique_ptr<btRigidBody>> crates_;
};

void PerRaycast(benchmark::State& state) {
    // The inverted rate is elapsed time divided by casts: 10 iterations are 640 casts, and 6.4 ms
    // over them reads as 10 microseconds each.
    state.counters["per_raycast"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRays,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PhysicsStep(benchmark::State& state) {
    BuildYard(static_cast<int>(state.range(0)));
    for (auto _ : state) Engine::Step(kStep);
    Engine::Shutdown();
}
BENCHMARK(BM_PhysicsStep)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_RawBulletStep(benchmark::State& state) {
    RawYard yard(static_cast<int>(state.range(0)));
    for (auto _ : state) yard.Step();
}
BENCHMARK(BM_RawBulletStep)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Raycast64(benchmark::State& state) {
    const std::vector<Rigidbody*> crates = BuildYard(kCrates);
    int hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (Rigidbody* crate : crates) crate->set_velocity(Push(state.iterations()));
        Engine::Step(kStep);
        state.ResumeTiming();
        // The first cast brings the world up to date with the bodies the step moved.
        for (int i = 0; i < kRays; ++i) {
            RaycastHit hit;
            hits += Physics::Raycast(RayOrigin(i), Vector3::down(), hit, 50.0f);
        }
    }
    benchmark::DoNotOptimize(hits);
    PerRaycast(state);
    Engine::Shutdown();
}
BENCHMARK(BM_Raycast64)->Unit(benchmark::kMicrosecond);

void BM_RawBulletRaycast64(benchmark::State& state) {
    RawYard yard(kCrates);
    int hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        yard.Push(Push(state.iterations()));
        yard.Step();
        state.ResumeTiming();
        for (int i = 0; i < kRays; ++i) hits += yard.Raycast(RayOrigin(i));
    }
    benchmark::DoNotOptimize(hits);
    PerRaycast(state);
}
BENCHMARK(BM_RawBulletRaycast64)->Unit(benchmark::kMicrosecond);

}  // namespace
