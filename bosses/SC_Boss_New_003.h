// New_003: side walls. In phase 1 a shot of weapon 1 from the left half raises the left wall,
// one of weapon 0 from the right half the right wall; from phase 1 on each wall sinks by a
// fifth of its height per second.
#pragma once

#include "bosses/SC_Boss.h"

class SC_Boss_New_003 : public SC_Boss {
public:
    std::string templateLeftWall = "Prefabs/Boss/Boss_New_003_WallL";
    std::string templateRightWall = "Prefabs/Boss/Boss_New_003_WallR";
    qx::ObjRef leftWall, rightWall;

    void BossAI() override;
    void ReadOwnFields(const nlohmann::ordered_json& f, const std::string& who) override;
    void CheckOwn(const std::string& who, std::vector<std::string>& problems) const override;
    void Digest(uint64_t& h) const override;
    // A wall shows while it stands out of the floor.
    void SkillPieces(std::vector<qx::Object*>& /*under*/, std::vector<qx::Object*>& over) const override {
        for (const qx::ObjRef* w : {&leftWall, &rightWall})
            if (qx::Object* o = w->get(); o && o->localScale().y > 0.0f) over.push_back(o);
    }
    void RaiseWall(int targetIndex);

protected:
    void OnBossEnd() override;
    void BeforeVolley(int targetIndex) override { RaiseWall(targetIndex); }
};
