#include <gtest/gtest.h>

#include "engine/routine.h"
#include "engine/scene.h"

TEST(SceneSmoke, Builds) {
    qx::Scene s;
    auto* o = s.CreateObject("a");
    EXPECT_EQ(s.Find("a"), o);
}
