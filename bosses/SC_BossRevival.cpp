/*
 * Runs the revival cycle on a list of hidden block copies, a window flag and two timers.
 * SaveCellObj fills the list as blocks die; BossAI times the windows and calls CreateCell, which
 * takes copies out again. MovesInWindows and WindowsIn are the two choices left to the derived
 * classes.
 */
#include "bosses/SC_BossRevival.h"

#include "bosses/BossFields.h"
#include <algorithm>

#include "engine/log.h"
#include "engine/resources.h"
#include "profile/SharedRandom.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"

// ---- New_002 and 008: the revival window ------------------------------------------------------

namespace {
// The template of a plain block by its index: the copy is built afresh from it.
const char* PlainBlockTemplate(int index) {
    switch (index) {
        case 3: return "Prefabs/InGame/Cell/Block_Square";
        case 4: return "Prefabs/InGame/Cell/Block_Triangle";
        case 5: return "Prefabs/InGame/Cell/Block_Hexagon";
        case 6: return "Prefabs/InGame/Cell/Block_Circle";
        // Null means the block is not a plain one, and SaveCellObj then keeps nothing.
        default: return nullptr;
    }
}
}  // namespace

void SC_BossRevival::Start() {
    SC_Boss::Start();
    isCellCreate_ = false;
    saveCellObj_.clear();
    // The timer starts full, so the first window opens in the first frame that gets past the
    // WindowsIn check, not a whole term later.
    specialSkillDelay_ = specialSkillTerm_;
}

void SC_BossRevival::SaveCellObj(qx::Object* cellObj) {
    SC_Cell* dying = cellObj ? cellObj->GetComponent<SC_Cell>() : nullptr;
    const char* tpl = dying ? PlainBlockTemplate(static_cast<int>(dying->enemyIndex())) : nullptr;
    if (!tpl) return;
    // Built from the block's own template: its set-up at creation registers it with the stage.
    qx::Object* copy = qx::Resources::Instantiate(tpl, object()->parent());
    if (!copy) {
        qx::log::Error(std::string("[ SC_Boss ] block template ") + tpl + " did not build; the block is not kept");
        return;
    }
    copy->setPosition(cellObj->position());
    copy->setLocalScale({1.0f, 1.0f});
    saveCellObj_.emplace_back(copy);
    copy->SetActive(false);
}

void SC_BossRevival::CreateCell() {
    // Copies that went with the stage are dropped first: they cannot come back.
    std::erase_if(saveCellObj_, [](const qx::ObjRef& r) { return r.get() == nullptr; });
    if (saveCellObj_.empty()) return;
    // The upper bound is exclusive: with three copies the draw is 0, 1 or 2, each a valid index.
    // With no copy left, no number is drawn.
    const size_t i = static_cast<size_t>(SharedRandom().Range(0, static_cast<int>(saveCellObj_.size())));
    qx::Object* o = saveCellObj_[i].get();
    // Taken off the list before it wakes, so one copy comes back once.
    saveCellObj_.erase(saveCellObj_.begin() + static_cast<std::ptrdiff_t>(i));
    o->SetActive(true);
    if (SC_Cell* c = o->GetComponent<SC_Cell>()) c->Cell_Reset();
    ++revived_;
}

void SC_BossRevival::slowBalls(bool on) {
    SC_PlayData* pd = run(scene()).stats();
    if (SC_Player* hero = pd ? pd->scPlayer.get() : nullptr) hero->Ball_SetEffectSlow(on);
}

void SC_BossRevival::BossAI() {
    const float dt = Dt();
    if (MovesInWindows() || !isCellCreate_) BossBullestController();
    NextPhaseCheck();
    // Outside the window phases neither timer moves.
    if (!WindowsIn(bossPhase_)) return;
    specialSkillDelay_ += dt;
    if (!isCellCreate_) {
        if (specialSkillDelay_ >= specialSkillTerm_) {
            specialSkillDelay_ = 0.0f;
            isCellCreate_ = true;
        }
        return;
    }
    specialSkillCreateCellDelay_ += dt;
    // One timer serves twice: closed, it counts to the next window; open, it counts the window's
    // length. With 4.5 s and a step of 1.5 s, blocks return at about 1.5 s and 3 s, and at 4.5 s
    // the window closes instead of bringing a third.
    if (specialSkillDelay_ < specialSkillRetentionTime_) {
        if (specialSkillCreateCellDelay_ >= specialSkillCreateCellTerm_) {
            CreateCell();
            // The slowdown starts with the first step, not with the opening, and comes even if no
            // copy was left.
            slowBalls(true);
            specialSkillCreateCellDelay_ = 0.0f;
        }
    } else {
        slowBalls(false);
        specialSkillDelay_ = 0.0f;
        specialSkillCreateCellDelay_ = 0.0f;
        isCellCreate_ = false;
    }
}

void SC_BossRevival::OnBossEnd() {
    // The copies end with the other cells (the template's end); the balls get their speed back.
    slowBalls(false);
}

void SC_BossRevival::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    qx::DigestValue(h, saveCellObj_.size());
    qx::DigestValue(h, isCellCreate_);
    qx::DigestValue(h, specialSkillDelay_);
    qx::DigestValue(h, specialSkillCreateCellDelay_);
}

void SC_BossRevival::ReadOwnFields(const nlohmann::ordered_json& f, const std::string& who) {
    using bosses::kLongest;
    using bosses::NumberIn;
    NumberIn(f, "specialSkillTerm", specialSkillTerm_, 0, kLongest, who);
    NumberIn(f, "specialSkillCreateCellTerm", specialSkillCreateCellTerm_, 0, kLongest, who);
    // A head start for the first step only, since each step sets this timer to zero: 1.0 against a
    // step of 1.5 brings the first block after 0.5 s.
    NumberIn(f, "specialSkillCreateCellDelay", specialSkillCreateCellDelay_, 0, kLongest, who);
    NumberIn(f, "specialSkillRetentionTime", specialSkillRetentionTime_, 0, kLongest, who);
}
