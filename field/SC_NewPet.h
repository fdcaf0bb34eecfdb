// A pet: the small animated companion a worn pet item brings into the run. It hovers at the
// hero's pet anchor on its side, follows the hero after a short reaction delay, and while the
// ball is in play fires its authored patterns at the cells: each pattern is queued when its
// period comes round and the queue fires one pattern at a time, with a wait before and after
// each volley. Its bullets are hero-side projectiles from pools it builds at set-up, so firing
// makes no objects; shots and animation changes that wait are kept in small lists rather than
// routines, so a volley allocates nothing either.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/UNIT.h"
#include "engine/math.h"
#include "engine/scene.h"
#include "stage/Run.h"
#include "field/PetBullet.h"
#include "profile/SC_EquipmentItem.h"

class SC_Bullet;
class SC_Player;
namespace qx {
class SkeletonAnimation;
struct TrackEntry;
}  // namespace qx

class SC_NewPet : public qx::Behaviour, public RunBound {
public:
    enum class PetLocation { Left = 0, RIght = 1 };
    static constexpr int kPoolSize = 40;

    const qx::Ref<qx::SkeletonAnimation>& skeletonAnim_Character() const { return skeletonAnim_Character_; }
    const std::string& AName_Idle() const { return AName_Idle_; }
    const std::string& AName_Move() const { return AName_Move_; }

    PetLocation petLocation() const { return petLocation_; }
    const qx::ObjRef& targetTransform() const { return targetTransform_; }
    float fFollowDelay() const { return fFollowDelay_; }
    float fFollowTimer() const { return fFollowTimer_; }
    qx::Vec2 beforePos() const { return beforePos_; }
    bool isMove() const { return isMove_; }
    UNIT::SIDE side() const { return _side_; }

    // ---- firing ----
    const std::vector<PetBullet>& petBulletList() const { return petBulletList_; }
    int iAttackPower() const { return iAttackPower_; }
    int petBullet() const { return petBullet_; }
    bool isAllBulletEndFire() const { return isAllBulletEndFire_; }
    const std::vector<std::vector<qx::Ref<SC_Bullet>>>& arPetBullet() const { return arPetBullet_; }
    const std::vector<int>& iOrderPetBullet() const { return iOrderPetBullet_; }
    const std::vector<int>& PET_BULLET_FIRE_QUEUE() const { return PET_BULLET_FIRE_QUEUE_; }

    // Set-up, right after the pet object is made: the reaction delay, the item, the hero and
    // its anchor, the damage and the pools.
    void Init(const SC_EquipmentItem& item, bool isLeft);
    // Set-ups of the pet as it stands: its reaction delay, whether it follows the hero, and
    // the pool slot a pattern's next shot takes.
    void SetFollowDelay(float seconds) { fFollowDelay_ = seconds; }
    void SetFollowing(bool on) { isMove_ = on; }
    void SetNextShot(size_t pattern, int slot) { iOrderPetBullet_[pattern] = slot; }
    // Reads the template's "SC_NewPet" node onto the pet (field/SC_PetTemplates.cpp).
    void ReadTemplate(const nlohmann::ordered_json& f, const std::string& who);
    bool isFiring() const { return IsFire_; }
    // Off also takes the pet's bullets off the field (the beams excepted) and lets it follow
    // again; shots already waiting still leave.
    void setFiring(bool B);

    // The bullet template of an image type; stores that type's fire sound in the pet.
    std::string PET_BULLET_NAME(PetBullet::PET_BULLET_IMAGE_TYPE type);
    // The template, fire sound and volume of an image type; an unknown type gets the first
    // template and no sound of its own.
    struct PetBulletLook {
        const char* path;
        const char* sound;
        float volume;
        bool known;
    };
    static PetBulletLook PetBulletLookOf(PetBullet::PET_BULLET_IMAGE_TYPE type);

    void Skeleton_SetAnimation(int track, const std::string& name, bool loop);
    void Skeleton_AddAnimation(int track, const std::string& name, bool loop, float delay);
    void SetSkeletonFlip(UNIT::SIDE side);
    // The figure is presentation only and is posed when it is looked at, not every frame:
    // the pet counts the play time its figure has not yet been advanced by (a change of
    // animation first advances it that far), and this brings the pose up to date; the
    // drawing calls it.
    void PoseFigure();

    // Shots and animation changes waiting on their delay.
    size_t pendingShots() const { return shots_.size(); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Digest(uint64_t& h) const override;

private:
    // ---- the item and the figure ----
    std::unique_ptr<SC_EquipmentItem> petItem_;
    qx::Ref<qx::SkeletonAnimation> skeletonAnim_Character_;
    std::shared_ptr<qx::TrackEntry> trackEnty_;
    std::string AName_Idle_ = "Idle", AName_Beshot_ = "Beshot", AName_Attack_ = "Attack", AName_Move_ = "Move",
                AName_Clear_ = "Clear";
    float fSkeletonTimeScale_Move_ = 1.5f;
    float fSkeletonTimeScale_Clear_ = 2.5f;
    // ---- following ----
    bool IsFire_ = false;
    PetLocation petLocation_ = PetLocation::Left;
    qx::ObjRef targetTransform_;  // the hero's anchor on this side
    qx::Ref<SC_Player> targetPlayer_;
    float fFollowDelay_ = 0.1f;
    float fFollowTimer_ = 0.0f;
    float fFollowSpeed_ = 0.9f;
    bool isMoveAni_ = false;
    qx::Vec2 beforePos_{0.0f, 0.0f};
    bool isMove_ = true;
    UNIT::SIDE _side_ = UNIT::SIDE::N;
    // ---- firing ----
    std::vector<PetBullet> petBulletList_;
    int iAttackPower_ = -1;
    int petBullet_ = -1;  // the pattern at the head of the queue being fired; -1 none
    bool isAllBulletEndFire_ = false;
    std::vector<std::vector<qx::Ref<SC_Bullet>>> arPetBullet_;
    std::vector<int> iOrderPetBullet_, iOrderPetBulletLimite_;
    std::vector<int> PET_BULLET_FIRE_QUEUE_;  // pattern indices, in the order they came due
    std::string SOUND_FIRING_CLIP_NAME_;
    float SOUND_FIRING_CLIP_VOLUME_ = 1.0f;

    struct PendingShot {
        int pattern = 0;
        int muzzle = 0;
        float angle = 90.0f;
        bool special = false;
        double target = 0.0;
        int64_t frame = 0;
    };
    struct PendingAnimation {
        const std::string* name = nullptr;
        double target = 0.0;
        int64_t frame = 0;
    };

    void fireControl(float dt);
    void follow(float dt);
    void firePattern(int p);
    void scheduleShot(int pattern, int muzzle, float angle, bool special, float delay);
    void shoot(const PendingShot& s);
    void requestAnimation(const std::string& name, float delay);
    void runDue();
    bool inQueue(int p) const;
    void advanceFigure();

    std::vector<PendingShot> shots_;
    std::vector<PendingAnimation> animations_;
    float figureTime_ = 0.0f;
};
