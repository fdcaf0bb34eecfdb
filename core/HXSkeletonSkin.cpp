/*
 * Dresses skeleton figures from skin names that are read out of JSON content files. The composer
 * turns part indices into list entries, merges those part skins into one skin it owns and puts
 * that on its figure. The statue only stores a choice when told how to dress and hands it to the
 * composer in Start, so the choice has to be made before then. The weapon dresser works without
 * the composer, setting one whole skin by name. Both loaders go through ReadSection, each with its
 * own section, and names must be loaded before dressing has any effect worth seeing.
 */
#include "core/HXSkeletonSkin.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"

// ---- composer ------------------------------------------------------------------------------

qx::SkeletonAnimation* HXSkeletonSkin::skeletonAnimation() {
    // Looked up again whenever the reference is empty, so a figure component added later is still
    // found.
    if (!skeletonAnimation_) skeletonAnimation_ = object()->GetComponent<qx::SkeletonAnimation>();
    return skeletonAnimation_.get();
}

qx::Skeleton* HXSkeletonSkin::skeleton() {
    // The cached pointers live inside the figure component; once it is gone they are void.
    if (skeleton_ && !skeletonAnimation_) {
        // Both pointers are dropped together, because skeletonData() fetches the data again only
        // when its own pointer is null.
        skeleton_ = nullptr;
        skeletonData_ = nullptr;
    }
    if (!skeleton_) {
        qx::SkeletonAnimation* a = skeletonAnimation();
        // A figure that is not valid yet leaves the pointer null, so the next call tries again.
        if (a && a->valid()) skeleton_ = &a->skeleton();
    }
    return skeleton_;
}

const qx::SkeletonData* HXSkeletonSkin::skeletonData() {
    // This call comes first because it may clear a stale skeletonData_; only after it does the
    // null test below mean anything.
    if (!skeleton()) return nullptr;
    if (!skeletonData_)
        if (qx::Skeleton* s = skeleton()) skeletonData_ = s->data();
    return skeletonData_;
}

// The choice is stored even when there is no figure to dress; a later ChangeSkinSet() then builds
// from it. Indices are not checked here but in add().
void HXSkeletonSkin::SetSkin(int _Hair, int _HairAcc, int _Face, int _FaceAcc, int _Body, int _Weapon, bool _WeaponBig,
                             int _WeaponGrade) {
    iType_Character_Hair_ = _Hair;
    iType_Character_Hair_Acc_ = _HairAcc;
    iType_Character_Face_ = _Face;
    iType_Character_Face_Acc_ = _FaceAcc;
    iType_Character_Body_ = _Body;
    iType_Character_Weapon_ = _Weapon;
    iWeapon_Big_ = _WeaponBig;
    iWeapon_Grade_ = _WeaponGrade;
    ChangeSkinSet();
}

// Call it only from ChangeSkinSet, after skeletonData() has succeeded and the new mixSkin_ is in
// place, since neither pointer is tested here.
void HXSkeletonSkin::add(const std::vector<std::string>& list, int index) {
    // An index past the authored list names no skin, so that part is left out like an
    // unknown name.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
    mixSkin_->AddSkin(skeletonData_->FindSkin(list[static_cast<size_t>(index)]));
}

void HXSkeletonSkin::ChangeSkinSet() {
    if (!skeletonData()) return;
    // The skeleton keeps a pointer to its skin, so the old one lives until the new one is on.
    auto mix = std::make_unique<qx::Skin>(kMixSkinName);
    // After the swap the local holds the previous skin, which is destroyed on return, later than
    // the SetSkin call below.
    std::swap(mix, mixSkin_);
    add(Skin_Hair_, iType_Character_Hair_);
    if (iType_Character_Hair_Acc_ >= 0) add(Skin_Hair_Acc_, iType_Character_Hair_Acc_);
    add(Skin_Face_, iType_Character_Face_);
    // The two accessories mark "none" differently: index 0 is a real hair accessory, but here it
    // means no face accessory.
    if (iType_Character_Face_Acc_ > 0) add(Skin_Face_Acc_, iType_Character_Face_Acc_);
    add(Skin_Body_, iType_Character_Body_);
    if (iType_Character_Weapon_ == -1) {
        // Empty hands are picked by body, not by weapon: body 3 takes entry 3, so this list must
        // run parallel to Skin_Body_.
        add(Skin_Weapon_Body_Empty_, iType_Character_Body_);
    } else {
        // Grades 0 to 2 use the plain lists and 3 upward the effect lists. Weapon 4 of grade 3
        // that is not big is therefore entry 4 of Skin_Weapon_Effect_.
        const bool effect = iWeapon_Grade_ > 2;
        const auto& list = iWeapon_Big_ ? (effect ? Skin_Weapon_Big_Effect_ : Skin_Weapon_Big_)
                                       : (effect ? Skin_Weapon_Effect_ : Skin_Weapon_);
        add(list, iType_Character_Weapon_);
    }
    // Cannot be null here, as skeletonData() has already succeeded above.
    qx::Skeleton* s = skeleton();
    s->SetSkin(mixSkin_.get());
    // The slots are reset only once the new skin is on, and the figure is refreshed after both.
    s->SetSlotsToSetupPose();
    skeletonAnimation()->Refresh();
}

namespace {

std::optional<nlohmann::json> ReadSection(std::string_view path, const char* section) {
    auto text = qx::Resources::ReadText(path, {".json"});
    if (!text) {
        qx::log::Warning("[Skins] no skin list file '" + std::string(path) + "'");
        return std::nullopt;
    }
    try {
        nlohmann::json j = nlohmann::json::parse(*text);
        // A missing section throws as well, so it ends in the same warning and empty result as
        // text that does not parse.
        return j.at(section);
    } catch (const nlohmann::json::exception& e) {
        qx::log::Warning("[Skins] broken skin list file '" + std::string(path) + "': " + e.what());
        return std::nullopt;
    }
}

}  // namespace

bool HXSkeletonSkin::LoadSkinLists(std::string_view path) {
    auto c = ReadSection(path, "composer");
    if (!c) return false;
    // The two arrays are matched by position, so a new list must be added at the same place in
    // both.
    std::vector<std::string>* lists[] = {&Skin_Hair_,   &Skin_Hair_Acc_,          &Skin_Face_,   &Skin_Face_Acc_,
                                         &Skin_Body_,   &Skin_Weapon_Body_Empty_, &Skin_Weapon_, &Skin_Weapon_Effect_,
                                         &Skin_Weapon_Big_, &Skin_Weapon_Big_Effect_};
    const char* names[] = {"Skin_Hair", "Skin_Hair_Acc",          "Skin_Face",   "Skin_Face_Acc",
                           "Skin_Body", "Skin_Weapon_Body_Empty", "Skin_Weapon", "Skin_Weapon_Effect",
                           "Skin_Weapon_Big", "Skin_Weapon_Big_Effect"};
    // Everything is read into this buffer first, so a failure at the last name still leaves all
    // ten lists untouched.
    std::vector<std::vector<std::string>> read;
    try {
        for (const char* n : names) read.push_back(c->at(n).get<std::vector<std::string>>());
    } catch (const nlohmann::json::exception& e) {
        qx::log::Warning("[Skins] skin lists of '" + std::string(path) + "': " + e.what());
        return false;
    }
    for (size_t i = 0; i < read.size(); ++i) *lists[i] = std::move(read[i]);
    return true;
}

HXSkeletonSkin* HXSkeletonSkin::MakeHero(qx::Scene& scene, qx::Object* parent, std::string name) {
    qx::Object* o = scene.CreateObject(std::move(name), parent);
    auto* anim = o->AddComponent<qx::SkeletonAnimation>();
    anim->Load(kHeroSkeleton);
    anim->loop = true;
    auto* composer = o->AddComponent<HXSkeletonSkin>();
    // The result is not passed on: if loading fails, the lists stay empty and add() skips every
    // part. The figure also stays undressed until SetSkin is called.
    composer->LoadSkinLists();
    return composer;
}

// ---- statue --------------------------------------------------------------------------------

void HXSkeletonStatueController::DressAs(HXSkeletonSkin* composer, int headSkin, int bodySkin, int faceSkin,
                                         int weapon, int weaponGrade, bool weaponBig) {
    skinComposer_ = composer;
    isRandom_ = false;
    headSkin_ = headSkin;
    bodySkin_ = bodySkin;
    faceSkin_ = faceSkin;
    iRnd_Weapon_ = weapon;
    iWeaponGrade_ = weaponGrade;
    bWeaponBig_ = weaponBig;
}

void HXSkeletonStatueController::DressAtRandom(HXSkeletonSkin* composer, int32_t seed) {
    skinComposer_ = composer;
    isRandom_ = true;
    // Start makes its draws in a fixed order, so the same seed with lists of the same sizes gives
    // the same dress.
    random_.Seed(seed);
}

void HXSkeletonStatueController::Start() {
    HXSkeletonSkin* c = skinComposer_.get();
    if (!c) return;
    if (isRandom_) {
        const int hairAcc = random_.Range(0, static_cast<int>(c->Skin_Hair_Acc().size()));
        // Starts at 1, so body entry 0 is not drawn. Changing the order of these draws would
        // change the look that belongs to a seed.
        const int body = random_.Range(1, static_cast<int>(c->Skin_Body().size()));
        iRnd_Weapon_ = random_.Range(0, 6);
        bWeaponBig_ = false;
        // Grade 2 still gives a plain weapon, while 3 and above give the effect version.
        iWeaponGrade_ = random_.Range(2, 6);
        c->SetSkin(0, hairAcc, 0, 0, body, iRnd_Weapon_, false, iWeaponGrade_);
    } else {
        // Costume codes count from 1 and list entries from 0: body code 3 is entry 2, and head
        // code 0 becomes -1, no accessory. Weapon and grade are passed unshifted.
        c->SetSkin(0, headSkin_ - 1, 0, faceSkin_ - 1, bodySkin_ - 1, iRnd_Weapon_, bWeaponBig_, iWeaponGrade_);
    }
}

// ---- weapon dresser ------------------------------------------------------------------------

void SC_SkeletonSetSkin::SkeletonMainCharacterSetSkin(int itemCode, int itemGrade) {
    const std::string* plain[] = {&baseWeapon_01_, &baseWeapon_02_, &baseWeapon_03_,
                                  &baseWeapon_04_, &baseWeapon_05_, &baseWeapon_06_};
    const std::string* glow[] = {&baseWeapon_01_EFFECT_, &baseWeapon_02_EFFECT_, &baseWeapon_03_EFFECT_,
                                 &baseWeapon_04_EFFECT_, &baseWeapon_05_EFFECT_, &baseWeapon_06_EFFECT_};
    const std::string* const* names = itemGrade < 3 ? plain : glow;
    // Item codes start at the first real weapon, so code 2 is baseWeapon_03_, which weaponSkinName
    // knows as index 3. A code outside 0 to 5 gives the plain empty-handed skin, whatever the
    // grade.
    apply(itemCode >= 0 && itemCode <= 5 ? *names[itemCode] : baseWeapon_00_);
}

const std::string& SC_SkeletonSetSkin::weaponSkinName(int index, bool effect) const {
    const std::string* plain[] = {&baseWeapon_00_, &baseWeapon_01_, &baseWeapon_02_, &baseWeapon_03_,
                                  &baseWeapon_04_, &baseWeapon_05_, &baseWeapon_06_};
    const std::string* glow[] = {&baseWeapon_00_EFFECT_, &baseWeapon_01_EFFECT_, &baseWeapon_02_EFFECT_,
                                 &baseWeapon_03_EFFECT_, &baseWeapon_04_EFFECT_, &baseWeapon_05_EFFECT_,
                                 &baseWeapon_06_EFFECT_};
    // An index out of range falls back to 0, still in the plain or glowing set that was asked for.
    const int i = index >= 0 && index <= 6 ? index : 0;
    return *(effect ? glow : plain)[i];
}

void SC_SkeletonSetSkin::SkeletonMainCharacterNoneSkin() { apply(baseWeapon_00_); }

void SC_SkeletonSetSkin::apply(const std::string& skinName) {
    qx::SkeletonAnimation* a = skeletonAnim_MainCharacter_.get();
    // Fetched anew at each dressing, so a figure that was replaced or has gone does not leave an
    // old skeleton in use.
    skeleton_MainCharacter_ = a && a->valid() ? &a->skeleton() : nullptr;
    if (!skeleton_MainCharacter_) return;
    skeleton_MainCharacter_->SetSkin(skinName);
    skeleton_MainCharacter_->SetSlotsToSetupPose();
    a->Refresh();
}

bool SC_SkeletonSetSkin::LoadSkinNames(std::string_view path) {
    auto s = ReadSection(path, "setSkin");
    if (!s) return false;
    std::pair<const char*, std::string*> fields[] = {
        {"baseWeapon_00", &baseWeapon_00_}, {"baseWeapon_00_EFFECT", &baseWeapon_00_EFFECT_},
        {"baseWeapon_01", &baseWeapon_01_}, {"baseWeapon_01_EFFECT", &baseWeapon_01_EFFECT_},
        {"baseWeapon_02", &baseWeapon_02_}, {"baseWeapon_02_EFFECT", &baseWeapon_02_EFFECT_},
        {"baseWeapon_03", &baseWeapon_03_}, {"baseWeapon_03_EFFECT", &baseWeapon_03_EFFECT_},
        {"baseWeapon_04", &baseWeapon_04_}, {"baseWeapon_04_EFFECT", &baseWeapon_04_EFFECT_},
        {"baseWeapon_05", &baseWeapon_05_}, {"baseWeapon_05_EFFECT", &baseWeapon_05_EFFECT_},
        {"baseWeapon_06", &baseWeapon_06_}, {"baseWeapon_06_EFFECT", &baseWeapon_06_EFFECT_}};
    // A key absent from the section keeps the name the field already had.
    for (auto& [key, field] : fields) *field = s->value(key, *field);
    return true;
}
