// New_002 and 008: the plain blocks that die on their stage are kept as hidden copies; from the
// first skill phase on (New_002: every later phase too; 008: phase 1 only) a revival window opens
// every `specialSkillTerm` seconds, bringing one kept block back per step and slowing the balls.
// New_002 stands still while a window is open; 008 keeps moving and firing.
#pragma once

#include "bosses/SC_Boss.h"

class SC_BossRevival : public SC_Boss {
public:
    const std::vector<qx::ObjRef>& saveCellObj() const { return saveCellObj_; }
    bool isCellCreate() const { return isCellCreate_; }
    float specialSkillDelay() const { return specialSkillDelay_; }
    int revived() const { return revived_; }

    void Start() override;
    void BossAI() override;
    void SaveCellObj(qx::Object* cell) override;
    void ReadOwnFields(const nlohmann::ordered_json& f, const std::string& who) override;
    void CreateCell();
    void Digest(uint64_t& h) const override;

protected:
    void OnBossEnd() override;
    // Whether the boss moves and fires on while a window is open.
    virtual bool MovesInWindows() const = 0;
    // Whether windows open in this phase.
    virtual bool WindowsIn(BOSS_PHASE phase) const = 0;

private:
    std::vector<qx::ObjRef> saveCellObj_;
    bool isCellCreate_ = false;
    float specialSkillTerm_ = 8.0f, specialSkillDelay_ = 0.0f;
    float specialSkillCreateCellTerm_ = 1.5f, specialSkillCreateCellDelay_ = 0.0f;
    float specialSkillRetentionTime_ = 4.5f;
    int revived_ = 0;

    void slowBalls(bool on);
};

// New_002 stands still while a window is open; its windows open in every phase from 1 on.
class SC_Boss_New_002 final : public SC_BossRevival {
protected:
    bool MovesInWindows() const override { return false; }
    bool WindowsIn(BOSS_PHASE phase) const override { return static_cast<int>(phase) >= 1; }
};

// 008 keeps moving and firing through its windows, which open in phase 1 only.
class SC_Boss_008 final : public SC_BossRevival {
protected:
    bool MovesInWindows() const override { return true; }
    bool WindowsIn(BOSS_PHASE phase) const override { return phase == BOSS_PHASE::PHASE_1; }
};
