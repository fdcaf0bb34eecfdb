// Shared set-up for the collision-world tests: a fresh scene, its world, and helpers that
// place colliders and run whole physics steps through the scene's own frame loop.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/physics2d.h"
#include "engine/scene.h"

namespace qx::test {

class PhysicsTest : public ::testing::Test {
protected:
    Scene scene;
    Physics2D& world = Physics2D::Of(scene);

    Object* Make(const std::string& name, Vec2 pos, int layer = 0, Object* parent = nullptr) {
        Object* o = scene.CreateObject(name, parent);
        o->setLocalPosition(pos);
        o->setLayer(layer);
        return o;
    }
    BoxCollider* Box(const std::string& name, Vec2 pos, Vec2 size, int layer = 0, Object* parent = nullptr) {
        return Make(name, pos, layer, parent)->AddComponent<BoxCollider>(size);
    }
    CircleCollider* Circle(const std::string& name, Vec2 pos, float r, int layer = 0, Object* parent = nullptr) {
        return Make(name, pos, layer, parent)->AddComponent<CircleCollider>(r);
    }
    // Frames until exactly one more physics step has run.
    void StepPhysics(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            int64_t n = scene.clock().fixedStepCount();
            while (scene.clock().fixedStepCount() == n) scene.Step();
        }
    }
};

inline void ExpectNear(Vec2 got, Vec2 want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
}

}  // namespace qx::test
