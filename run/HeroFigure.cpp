#include "run/HeroFigure.h"

#include <algorithm>

#include "core/UNIT.h"
#include "engine/anim/skeleton_animation.h"
#include "profile/DB_PlayerGameData.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"

HeroFigure* HeroFigure::Attach(SC_Player* hero) {
    if (!hero) return nullptr;
    qx::Object* owner = hero->object();
    HXSkeletonSkin* composer = HXSkeletonSkin::MakeHero(owner->scene(), owner, "Figure");
    qx::Object* o = composer->object();
    o->setLocalPosition({0.0f, kFeetY});
    o->setLocalScale(kScale);
    auto* figure = o->AddComponent<HeroFigure>();
    figure->hero = hero;
    figure->composer = composer;
    return figure;
}

int HeroFigure::WeaponSkinIndex(int weaponType) {
    return weaponType >= 1 && weaponType <= 6 ? weaponType - 1 : -1;
}

void HeroFigure::Dress() {
    HXSkeletonSkin* c = composer.get();
    if (!c || !c->skeletonData()) return;
    const Look look = Wanted();
    const int weapon = WeaponSkinIndex(look.weaponType);
    const int grade = std::max(0, look.grade);
    // The worn costume codes are zero-based, like the composer's lists; a stored code beyond
    // a list (an older or damaged profile) falls back to the first entry or to none.
    const int head = look.head;
    const int face = look.face;
    const int body = std::max(0, look.body);
    const int heads = static_cast<int>(c->Skin_Hair_Acc.size());
    const int faces = static_cast<int>(c->Skin_Face_Acc.size());
    const int bodies = static_cast<int>(c->Skin_Body.size());
    c->SetSkin(0, head < heads ? head : -1, 0, face < faces ? face : -1, body < bodies ? body : 0, weapon, weapon >= 0 && look.big,
               weapon < 0 ? 1 : grade);
    dressed_ = look;
}

HeroFigure::Look HeroFigure::Wanted() const {
    Look l;
    if (const SC_PlayData* stats = SC_PlayData::Ins()) l.weaponType = stats->WEAPON_TYPE;
    if (const SC_Player* h = hero.get()) l.big = h->isBigSmashSkin;
    if (const DB_PlayerGameData* p = DB_PlayerGameData::Ins()) {
        l.grade = p->Equip_Item_Weapon_Grade;
        l.head = p->Equip_Item_Head_Skin_Type;
        l.face = p->Equip_Item_FaceAcc_Skin_Type;
        l.body = p->Equip_Item_Body_Skin_Type;
    }
    return l;
}

void HeroFigure::LateUpdate() {
    SC_Player* h = hero.get();
    qx::SkeletonAnimation* anim = animation();
    if (!h || !anim || !anim->valid()) return;
    // A new run can bring another weapon or costume.
    if (!dressed_ || !(*dressed_ == Wanted())) Dress();

    facingLeft_ = h->GetCharacterDirection() == UNIT::SIDE::LEFT;

    const float dt = object()->scene().clock().deltaTime();
    if (h->shotCount != seenShots_) {
        seenShots_ = h->shotCount;
        strikeLeft_ = kStrikePoseSeconds;
        anim->state().SetAnimation(0, "attack", false);
    } else if (strikeLeft_ > 0.0f) {
        strikeLeft_ -= dt;
    } else {
        const bool walking = !h->isPlayerDead && (h->bMoveLeft != h->bMoveRight || h->bSlidingDoing);
        const char* pose = walking ? "run" : "idle";
        if (anim->AnimationName() != pose) anim->state().SetAnimation(0, pose, true);
    }

    qx::Skeleton& s = anim->skeleton();
    s.flipX = facingLeft_;
    // A fallen hero greys out; an invincible one flickers.
    const bool blink = h->idInvincibility_On && static_cast<int>(object()->scene().clock().time() * 12.0f) % 2 == 0;
    s.color = h->isPlayerDead ? qx::Color{0.55f, 0.55f, 0.6f, 0.5f}
                              : qx::Color{1.0f, 1.0f, 1.0f, blink ? 0.45f : 1.0f};
}
