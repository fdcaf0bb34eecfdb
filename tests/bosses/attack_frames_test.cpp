// The mechanics' attacks frame by frame: the exact frames at which each changes its step, and a
// hash of what the boss and its pieces do in every frame (where they stand, their scale, what is
// shown, what is fired). The attacks are scripts the boss steps once a frame from its own
// LateUpdate; these pins hold them to the frames they have always played in.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

#include "boss_fixture.h"
#include "bosses/SC_BossRevival.h"
#include "bosses/SC_Boss_005.h"
#include "bosses/SC_Boss_006.h"
#include "bosses/SC_Boss_007.h"
#include "bosses/SC_Boss_009.h"
#include "bosses/SC_Boss_New_003.h"
#include "bosses/SC_Boss_New_009.h"
#include "bosses/SC_Boss_New_010.h"
#include "bosses/SC_Boss_New_012.h"
#include "bosses/SC_Boss_New_013.h"

namespace {

struct Trace {
    uint64_t h = 1469598103934665603ull;
    std::vector<int> changes;  // frames at which the followed step changed
    int last = -1;
    void Add(float v) {
        uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        h ^= b;
        h *= 1099511628211ull;
    }
    void Add(qx::Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Step(int frame, int state) {
        if (state != last) changes.push_back(frame);
        last = state;
        Add(static_cast<float>(state));
    }
    std::string Text() const {
        std::string s = "{";
        for (int f : changes) s += std::to_string(f) + ", ";
        char buf[40];
        std::snprintf(buf, sizeof buf, "} 0x%016" PRIx64, h);
        return s + buf;
    }
};

void AddObject(Trace& t, const qx::Object* o) {
    if (!o) {
        t.Add(-1.0f);
        return;
    }
    t.Add(o->activeSelf() ? 1.0f : 0.0f);
    t.Add(o->localPosition());
    t.Add(o->localScale());
}

const char* kTackleTerms = R"(, "SpecialSkillTerm": 1.0, "SpecialSkill_Idle_Term": 1.0, "SpecialSkill_Scale_Term": 1.0,
  "SpecialSkill__BodyTackleStart_Term": 1.0, "SpecialSkill__BodyTackling_Term": 1.0, "SpecialSkill__BodyTackleBack_Term": 1.0)";
const char* kTackleBox = R"(, {"name": "BodyTackle", "layer": "Ball",
  "components": {"SC_Boss_New_012_BodyTackle": {}, "CircleCollider": {"radius": 50, "trigger": true}}})";
const char* kMuzzles6 = R"(, {"name": "Muzzle0"}, {"name": "Muzzle1"}, {"name": "Muzzle2"}, {"name": "Muzzle3"}, {"name": "Muzzle4"}, {"name": "Muzzle5"})";

}  // namespace

// Two tackles and the firing between them.
TEST_F(BossTest, TackleKeepsItsFrames) {
    Load("New_012", Pattern(0, "\"fTermFireBossBullet\": 0.3"), "[]", kTackleTerms, true, kTackleBox);
    auto* b = dynamic_cast<SC_Boss_New_012*>(boss);
    ASSERT_NE(b, nullptr);
    Trace t;
    for (int i = 0; i < 700; ++i) {
        Frame();
        t.Step(frame, static_cast<int>(b->bodyTackleStatus()));
        AddObject(t, boss->object());
        AddObject(t, b->Obj_RedZone().get());
        AddObject(t, b->SpecialBullet_BodyTackle().get() ? b->SpecialBullet_BodyTackle()->object() : nullptr);
        t.Add(b->HitCollidersOn() ? 1.0f : 0.0f);
        t.Add(b->SpecialSkillDelay());
        t.Add(static_cast<float>(boss->launches()));
        t.Add(static_cast<float>(b->tackles()));
    }
    EXPECT_EQ(b->tackles(), 2);
    EXPECT_EQ(t.Text(), "{1, 121, 182, 195, 256, 269, 390, 451, 464, 525, 538, 659, } 0x70896c63432831b2");
}

// 006: the dash after phase 1 begins, twice, with the volleys it fires on the way.
TEST_F(BossTest, SideDashKeepsItsFrames) {
    Load("006", "", "[]", "", true, kMuzzles6);
    auto* b = dynamic_cast<SC_Boss_006*>(boss);
    ASSERT_NE(b, nullptr);
    Trace t;
    for (int i = 0; i < 1500; ++i) {
        if (i == 100) SC_Cell_TestAccess::iCellHP(*boss) = SC_Cell_TestAccess::iCellHPMax(*boss) / 2;
        Frame();
        t.Step(frame, static_cast<int>(b->bossStatus()));
        AddObject(t, boss->object());
        AddObject(t, b->Obj_LeftRedZone().get());
        AddObject(t, b->Obj_RightRedZone().get());
        t.Add(b->specialSkillDelay());
        t.Add(b->fDelayFireBossBullet_01());
        t.Add(static_cast<float>(b->volleys()));
        t.Add(static_cast<float>(b->iOrderBossBullet_001()));
    }
    EXPECT_EQ(b->dashes(), 2);
    EXPECT_EQ(t.Text(), "{1, 102, 163, 494, 555, 974, 1035, 1373, 1434, } 0xd5ba98bd664d95e6");
}

// 005: the markers and their aimed volleys, twice.
TEST_F(BossTest, MarkersKeepTheirFrames) {
    Load("005", "", "[]", "", true, kMuzzles6);
    auto* b = dynamic_cast<SC_Boss_005*>(boss);
    ASSERT_NE(b, nullptr);
    Trace t;
    for (int i = 0; i < 1500; ++i) {
        if (i == 100) SC_Cell_TestAccess::iCellHP(*boss) = SC_Cell_TestAccess::iCellHPMax(*boss) / 2;
        Frame();
        t.Step(frame, static_cast<int>(b->bossStatus()) * 10 + static_cast<int>(b->specialSkillStatus()));
        AddObject(t, boss->object());
        for (const qx::ObjRef& m : b->Obj_TargetTing()) AddObject(t, m.get());
        t.Add(b->fSpecialSkillDelay());
        t.Add(b->fSpecialSkillTerm());
        t.Add(b->fDelayFireBossBullet_01());
        t.Add(static_cast<float>(b->volleys()));
        t.Add(static_cast<float>(b->targetPosList().size()));
        for (float a : b->lastVolleyAngles()) t.Add(a);
    }
    EXPECT_GE(b->skills(), 2);
    EXPECT_EQ(t.Text(), "{1, 102, 150, 236, 896, 944, 1030, } 0x51ba2410b1835070");
}
