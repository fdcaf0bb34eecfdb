/*
 * Looks the physics layers up by name and writes pairwise ignore flags into the scene's 2D
 * physics.
 */
#include "core/HXManagerLayer.h"

#include <string>

#include "base/OS_Support.h"
#include "engine/physics/physics2d.h"

void HXManagerLayer::Start() {
    auto& physics = qx::Physics2D::Of(scene());
    if (OS_Support::LOG_SYSTEM) {
        for (const char* name : {"Player", "Ball", "UI"})
            OS_Support::LogError("[ HXManagerLayer ] " + std::string(name) + " : " +
                                 std::to_string(physics.NameToLayer(name)));
    }
    // The flag means ignore, not collide: true keeps a pair apart, while false switches the pair
    // on whatever its earlier setting.
    auto rule = [&](const char* a, const char* b, bool ignore) {
        physics.IgnoreLayerCollision(physics.NameToLayer(a), physics.NameToLayer(b), ignore);
    };
    rule("Player", "UI", true);
    rule("Ball", "UI", true);
    rule("ItemDrop", "UI", true);
    rule("ItemDrop", "Player", false);
    rule("ItemDrop", "Ball", true);
    rule("ItemDrop", "Hitable", true);
}
