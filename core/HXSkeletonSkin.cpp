#include "core/HXSkeletonSkin.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"

// ---- composer ------------------------------------------------------------------------------

qx::SkeletonAnimation* HXSkeletonSkin::skeletonAnimation() {
    if (!skeletonAnimation_) skeletonAnimation_ = object()->GetComponent<qx::SkeletonAnimation>();
    return skeletonAnimation_.get();
}

qx::Skeleton* HXSkeletonSkin::skeleton() {
    // The cached pointers live inside the figure component; once it is gone they are void.
    if (skeleton_ && !skeletonAnimation_) {
        skeleton_ = nullptr;
        skeletonData_ = nullptr;
    }
    if (!skeleton_) {
        qx::SkeletonAnimation* a = skeletonAnimation();
        if (a && a->valid()) skeleton_ = &a->skeleton();
    }
    return skeleton_;
}

const qx::SkeletonData* HXSkeletonSkin::skeletonData() {
    if (!skeleton()) return nullptr;
    if (!skeletonData_)
        if (qx::Skeleton* s = skeleton()) skeletonData_ = s->data();
    return skeletonData_;
}

void HXSkeletonSkin::SetSkin(int _Hair, int _HairAcc, int _Face, int _FaceAcc, int _Body, int _Weapon, bool _WeaponBig,
                             int _WeaponGrade) {
    iType_Character_Hair = _Hair;
    iType_Character_Hair_Acc = _HairAcc;
    iType_Character_Face = _Face;
    iType_Character_Face_Acc = _FaceAcc;
    iType_Character_Body = _Body;
    iType_Character_Weapon = _Weapon;
    iWeapon_Big = _WeaponBig;
    iWeapon_Grade = _WeaponGrade;
    ChangeSkinSet();
}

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
    std::swap(mix, mixSkin_);
    add(Skin_Hair, iType_Character_Hair);
    if (iType_Character_Hair_Acc >= 0) add(Skin_Hair_Acc, iType_Character_Hair_Acc);
    add(Skin_Face, iType_Character_Face);
    if (iType_Character_Face_Acc > 0) add(Skin_Face_Acc, iType_Character_Face_Acc);
    add(Skin_Body, iType_Character_Body);
    if (iType_Character_Weapon == -1) {
        add(Skin_Weapon_Body_Empty, iType_Character_Body);
    } else {
        const bool effect = iWeapon_Grade > 2;
        const auto& list = iWeapon_Big ? (effect ? Skin_Weapon_Big_Effect : Skin_Weapon_Big)
                                       : (effect ? Skin_Weapon_Effect : Skin_Weapon);
        add(list, iType_Character_Weapon);
    }
    qx::Skeleton* s = skeleton();
    s->SetSkin(mixSkin_.get());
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
    std::vector<std::string>* lists[] = {&Skin_Hair,   &Skin_Hair_Acc,          &Skin_Face,   &Skin_Face_Acc,
                                         &Skin_Body,   &Skin_Weapon_Body_Empty, &Skin_Weapon, &Skin_Weapon_Effect,
                                         &Skin_Weapon_Big, &Skin_Weapon_Big_Effect};
    const char* names[] = {"Skin_Hair", "Skin_Hair_Acc",          "Skin_Face",   "Skin_Face_Acc",
                           "Skin_Body", "Skin_Weapon_Body_Empty", "Skin_Weapon", "Skin_Weapon_Effect",
                           "Skin_Weapon_Big", "Skin_Weapon_Big_Effect"};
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
    composer->LoadSkinLists();
    return composer;
}

// ---- statue --------------------------------------------------------------------------------

void HXSkeletonStatueController::Start() {
    HXSkeletonSkin* c = skinComposer.get();
    if (!c) return;
    if (isRandom) {
        const int hairAcc = random.Range(0, static_cast<int>(c->Skin_Hair_Acc.size()));
        const int body = random.Range(1, static_cast<int>(c->Skin_Body.size()));
        iRnd_Weapon = random.Range(0, 6);
        bWeaponBig = false;
        iWeaponGrade = random.Range(2, 6);
        c->SetSkin(0, hairAcc, 0, 0, body, iRnd_Weapon, false, iWeaponGrade);
    } else {
        c->SetSkin(0, headSkin - 1, 0, faceSkin - 1, bodySkin - 1, iRnd_Weapon, bWeaponBig, iWeaponGrade);
    }
}

// ---- weapon dresser ------------------------------------------------------------------------

void SC_SkeletonSetSkin::SkeletonMainCharacterSetSkin(int itemCode, int itemGrade) {
    const std::string* plain[] = {&baseWeapon_01, &baseWeapon_02, &baseWeapon_03,
                                  &baseWeapon_04, &baseWeapon_05, &baseWeapon_06};
    const std::string* glow[] = {&baseWeapon_01_EFFECT, &baseWeapon_02_EFFECT, &baseWeapon_03_EFFECT,
                                 &baseWeapon_04_EFFECT, &baseWeapon_05_EFFECT, &baseWeapon_06_EFFECT};
    const std::string* const* names = itemGrade < 3 ? plain : glow;
    apply(itemCode >= 0 && itemCode <= 5 ? *names[itemCode] : baseWeapon_00);
}

void SC_SkeletonSetSkin::SkeletonMainCharacterNoneSkin() { apply(baseWeapon_00); }

void SC_SkeletonSetSkin::apply(const std::string& skinName) {
    qx::SkeletonAnimation* a = skeletonAnim_MainCharacter.get();
    skeleton_MainCharacter = a && a->valid() ? &a->skeleton() : nullptr;
    if (!skeleton_MainCharacter) return;
    skeleton_MainCharacter->SetSkin(skinName);
    skeleton_MainCharacter->SetSlotsToSetupPose();
    a->Refresh();
}

bool SC_SkeletonSetSkin::LoadSkinNames(std::string_view path) {
    auto s = ReadSection(path, "setSkin");
    if (!s) return false;
    std::pair<const char*, std::string*> fields[] = {
        {"baseWeapon_00", &baseWeapon_00}, {"baseWeapon_00_EFFECT", &baseWeapon_00_EFFECT},
        {"baseWeapon_01", &baseWeapon_01}, {"baseWeapon_01_EFFECT", &baseWeapon_01_EFFECT},
        {"baseWeapon_02", &baseWeapon_02}, {"baseWeapon_02_EFFECT", &baseWeapon_02_EFFECT},
        {"baseWeapon_03", &baseWeapon_03}, {"baseWeapon_03_EFFECT", &baseWeapon_03_EFFECT},
        {"baseWeapon_04", &baseWeapon_04}, {"baseWeapon_04_EFFECT", &baseWeapon_04_EFFECT},
        {"baseWeapon_05", &baseWeapon_05}, {"baseWeapon_05_EFFECT", &baseWeapon_05_EFFECT},
        {"baseWeapon_06", &baseWeapon_06}, {"baseWeapon_06_EFFECT", &baseWeapon_06_EFFECT}};
    for (auto& [key, field] : fields) *field = s->value(key, *field);
    return true;
}
