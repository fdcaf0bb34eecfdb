/*
 * Builds floor traps from templates and runs each one on a single countdown. The timer drives both
 * the sprites' alpha and the trap's removal, so changing it also changes how opaque the trap
 * looks. While a frozen floor lasts, the trigger callback pushes the hero through Slip; other
 * types only fade.
 */
#include "stage/SC_Trap.h"

#include <algorithm>

#include "base/HXConfig.h"
#include "core/SCGlobal.h"
#include "core/UNIT.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/resources.h"
#include "stage/PrefabLoader.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"

SC_Trap* SC_Trap::Create(const std::string& path, int bulletType, qx::Vec2 createPos) {
    qx::Object* panel = nullptr;
    if (auto* g = SCGlobal::Ins()) panel = g->trapPanel();
    if (!qx::Resources::HasPrefab(path)) {
        qx::log::Error("[ SC_Trap ] no trap template at " + path);
        return nullptr;
    }
    qx::Object* o = qx::Resources::Instantiate(path, panel);
    if (!o) return nullptr;
    auto* trap = o->GetComponent<SC_Trap>();
    if (!trap) trap = o->AddComponent<SC_Trap>();
    o->SetActive(true);
    trap->CreateTrap(bulletType, createPos);
    return trap;
}

void SC_Trap::CreateTrap(int _bulletType, qx::Vec2 _createPos) {
    float y = _createPos.y;
    // With no run stats or no hero, the trap keeps the height it was given.
    if (auto* pd = run(scene()).stats())
        if (SC_Player* hero = pd->scPlayer.get()) y = hero->object()->position().y;
    object()->setPosition({_createPos.x, y});
    targetSprites_.clear();
    for (SC_Sprite* s : object()->GetComponentsInChildren<SC_Sprite>(true)) targetSprites_.emplace_back(s);
    if (_bulletType == BULLET_FROZON) {
        trapType_ = TRAP_TYPE::TRAP_FROZON_FLOOR;
        trapTimer_ = 5.0f;
    } else if (_bulletType == BULLET_METEOR) {
        trapType_ = TRAP_TYPE::TRAP_METEOR_FRAGMENT;
        trapTimer_ = 5.0f;
    }
}

void SC_Trap::LateUpdate() {
    trapTimer_ -= scene().clock().deltaTime();
    if (trapTimer_ < 0.0f) {
        scene().Destroy(object());
        return;
    }
    // Alpha is 0.2 per second left: 5 s gives 1.0 and 2.5 s gives 0.5. The early return above
    // keeps it from going negative.
    for (auto& r : targetSprites_)
        if (SC_Sprite* s = r.get()) s->color.a = trapTimer_ * 0.2f;
}

void SC_Trap::OnTriggerStay(qx::Collider& other) {
    if (trapType_ != TRAP_TYPE::TRAP_FROZON_FLOOR || other.object()->tag != UNIT::TAG_PLAYER_HIT_POINT) return;
    auto* pd = run(scene()).stats();
    SC_Player* hero = pd ? pd->scPlayer.get() : nullptr;
    if (!hero) return;
    // Only walking the way the hero faces builds the slide (not a turn in progress).
    float a = 0.0f;
    // Scaling by the frame time makes this a rate: walking left for one second adds up to 5,
    // walking right to -5.
    if (hero->bMoveLeft() && hero->GetCharacterDirection() == UNIT::SIDE::LEFT) a = 5.0f;
    else if (hero->bMoveRight() && hero->GetCharacterDirection() == UNIT::SIDE::RIGHT) a = -5.0f;
    else return;
    hero->Slip(scene().clock().deltaTime() * a);
}

void SC_Trap::Digest(uint64_t& h) const {
    qx::DigestValue(h, trapType_);
    qx::DigestValue(h, trapTimer_);
}
