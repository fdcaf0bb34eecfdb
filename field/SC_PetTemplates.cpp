// How pet templates are read and checked. A pet node carries "SC_NewPet" (its animation names,
// follow values and the pattern list), a child with "PetSkeleton" (the figure: a skeleton file
// and the look's skin) and children for its muzzles; a pet's beam bullet carries "SC_PetBeam".
//
//   "SC_NewPet": {"AName_Idle": "Idle", …, "fFollowSpeed": 0.9,
//                 "petBulletList": [{"petBulletType": 0, "petBulletImageType": 0,
//                                    "PET_BULLET_START_POS": ["Muzzle"], "fTermFirePetBullet": 1.2, …}]}
//
// A pattern of a kind pets cannot fire is kept as authored (it blocks its pet's queue, as the
// game does) with a warning at load; the validator reports it, and every other rule a pet's
// content must keep so that each pattern fires and shows.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "field/SC_Bullet.h"
#include "field/SC_NewPet.h"
#include "field/SC_PetBeam.h"
#include "stage/PrefabReaders.h"

namespace {

using prefabs::Json;
using BT = SC_Bullet::BULLET_TYPE;

// Upper limit for a pattern's times read through Reader::number. The limit itself passes; 3601 is
// refused and the field keeps its default.
constexpr float kLongest = 3600.0f;

// Reads optional fields of one template node, with one rule throughout: an absent key leaves out
// as it was, and a value of the wrong kind or outside its range is logged and leaves it too.
// Callers therefore put the default into the variable first. The node is held by reference and
// must outlive the reader.
struct Reader {
    const Json& f;
    std::string who;
    // Call it only for a key the node has: the message prints the value with f[key], and on a
    // const Json that lookup cannot add a missing key.
    void bad(const char* key, const std::string& why) const {
        qx::log::Warning("[ Prefabs ] " + who + ": " + key + " " + why + " (" + qx::net::DumpCompact(f[key]) + "), ignored");
    }
    void number(const char* key, float& out, float lo, float hi) const {
        auto it = f.find(key);
        if (it == f.end()) return;
        if (!it->is_number()) return bad(key, "is not a number");
        double v = it->get<double>();
        // The range is checked as a double, before narrowing, so 1e300 never reaches the float
        // cast. Both limits are allowed, and the negated form also refuses a NaN.
        if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi))) return bad(key, "is outside the range it allows");
        out = static_cast<float>(v);
    }
    void integer(const char* key, int& out, int lo, int hi) const {
        auto it = f.find(key);
        if (it == f.end()) return;
        // Asks for JSON's integer kind, so 2 is taken while 2.0, which parses as a float, is
        // refused.
        if (!it->is_number_integer()) return bad(key, "is not a whole number");
        int v = it->get<int>();
        if (v < lo || v > hi) return bad(key, "is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        out = v;
    }
    void flag(const char* key, bool& out) const {
        auto it = f.find(key);
        if (it == f.end()) return;
        if (!it->is_boolean()) return bad(key, "is not true or false");
        out = it->get<bool>();
    }
    void text(const char* key, std::string& out) const {
        auto it = f.find(key);
        if (it == f.end()) return;
        if (!it->is_string()) return bad(key, "is not a text");
        out = it->get<std::string>();
    }
};

// Builds the pattern at place i of the list. An entry that is not an object still yields a
// pattern, made of the defaults, so in [A, 5, B] pattern B keeps place 2 and its weaponIndex
// default of 2.
PetBullet ReadPattern(const Json& j, const std::string& who, size_t i) {
    using F = PetBullet::TemplateField;
    PetBullet p;
    (p.*F::weaponIndex) = static_cast<int>(i);
    std::string where = who + ": petBulletList[" + std::to_string(i) + "]";
    if (!j.is_object()) {
        qx::log::Warning("[ Prefabs ] " + where + " is not an object, a plain pattern stands in");
        return p;
    }
    Reader r{j, where};
    r.integer("weaponIndex", (p.*F::weaponIndex), 0, 63);
    int type = static_cast<int>((p.*F::petBulletType));
    // The wide range lets a kind pets can't fire through with its number intact, so CheckPet can
    // still name it; a narrow one would leave the default kind in its place.
    r.integer("petBulletType", type, -100000, 100000);
    (p.*F::petBulletType) = static_cast<BT>(type);
    if (!PetBullet::IsSupportedType((p.*F::petBulletType)))
        qx::log::Warning("[ Prefabs ] " + where + ": petBulletType " + std::to_string(type) +
                         " is not a kind pets fire; the pet's queue will stop at this pattern");
    int effect = static_cast<int>((p.*F::petbulletEffectType));
    r.integer("petbulletEffectType", effect, 0, 3);
    (p.*F::petbulletEffectType) = static_cast<SC_Bullet::BULLET_EFFECT_TYPE>(effect);
    int image = static_cast<int>((p.*F::petBulletImageType));
    r.integer("petBulletImageType", image, -100000, 100000);
    // Only warned about, like the type: the number is stored as it is, and CheckPet finds it again
    // by the same 0 to 5 test.
    if (image < 0 || image > 5)
        qx::log::Warning("[ Prefabs ] " + where + ": petBulletImageType " + std::to_string(image) +
                         " is none of the six; the first pet bullet stands in");
    (p.*F::petBulletImageType) = static_cast<PetBullet::PET_BULLET_IMAGE_TYPE>(image);
    int sound = static_cast<int>((p.*F::petBulletSound));
    r.integer("petBulletSound", sound, 0, 1003);
    (p.*F::petBulletSound) = static_cast<SC_Bullet::BULLET_SOUND>(sound);
    r.text("petBulletAnimation", (p.*F::petBulletAnimation));
    r.number("petBulletAnimationDelay", (p.*F::petBulletAnimationDelay), 0.0f, kLongest);
    if (auto it = j.find("PET_BULLET_START_POS"); it != j.end()) {
        bool ok = it->is_array() && it->size() <= 16;
        // The list is taken whole or not at all: ["Muzzle", 3] adds no names. When ok is already
        // false the loop runs over an empty array, so a value that isn't a list is not walked.
        for (const Json& n : ok ? *it : Json::array()) ok = ok && n.is_string();
        if (ok) for (const Json& n : *it) (p.*F::muzzleNames).push_back(n.get<std::string>());
        else r.bad("PET_BULLET_START_POS", "must be a list of child names");
    }
    if (auto it = j.find("fPetBulletStartDelaytime"); it != j.end() && it->is_array())
        for (const Json& v : *it)
            if (v.is_number()) (p.*F::fPetBulletStartDelaytime).push_back(v.get<float>());
    r.number("fNewScale", (p.*F::fNewScale), 0.0f, 10.0f);
    r.number("fDamageRate", (p.*F::fDamageRate), 0.0f, 100.0f);
    r.flag("bIsSplashDmamage", (p.*F::bIsSplashDmamage));
    r.number("fBulletRange", (p.*F::fBulletRange), 0.0f, 10.0f);
    r.number("fSpeedPetBullet", (p.*F::fSpeedPetBullet), 0.0f, 20.0f);
    r.number("fOnetimePetBulletDelaytime", (p.*F::fOnetimePetBulletDelaytime), 0.0f, kLongest);
    r.flag("bOnetimeSamePosition", (p.*F::bOnetimeSamePosition));
    r.number("fTermFirePetBullet", (p.*F::fTermFirePetBullet), 0.0f, kLongest);
    r.number("fTermFirePetBulletPreDelay", (p.*F::fTermFirePetBulletPreDelay), 0.0f, kLongest);
    r.number("fTermFirePetBulletAfterDelay", (p.*F::fTermFirePetBulletAfterDelay), 0.0f, kLongest);
    r.number("fDelayFirePetBullet", (p.*F::fDelayFirePetBullet), 0.0f, kLongest);
    r.number("fDelayFirePetBulletPreDelay", (p.*F::fDelayFirePetBulletPreDelay), 0.0f, kLongest);
    r.number("fDelayFirePetBulletAfterDelay", (p.*F::fDelayFirePetBulletAfterDelay), 0.0f, kLongest);
    return p;
}

const prefabs::ComponentRegistration kPetReader("SC_NewPet", [](qx::Object* o, const Json& f) {
    auto* pet = prefabs::GetOrAdd<SC_NewPet>(o);
    pet->ReadTemplate(f, o->name());
});

// The figure: {"skeleton": "Skeletons/pet", "skin": "egg"}.
const prefabs::ComponentRegistration kFigureReader("PetSkeleton", [](qx::Object* o, const Json& f) {
    auto* anim = prefabs::GetOrAdd<qx::SkeletonAnimation>(o);
    std::string path, skin;
    prefabs::Text(f, "skeleton", path);
    prefabs::Text(f, "skin", skin);
    if (!path.empty()) {
        // Every pet of a run shares one parsed skeleton; the data never changes once read.
        static std::map<std::string, std::shared_ptr<const qx::SkeletonData>> loaded;
        // The lookup adds a null entry for a new path, which the next line fills. Later pets with
        // the same path get the shared data without loading it again.
        auto& data = loaded[path];
        if (!data) data = qx::SkeletonData::Load(path);
        if (!data || !anim->Initialize(data)) {
            // Drops the entry after a failed load or Initialize, so the next pet naming this path
            // loads it afresh. The reference data dangles from here on, so nothing may use it
            // before the return. Skin, loop and Refresh are skipped.
            loaded.erase(path);
            return;
        }
    }
    // Reached with an empty path too: a skin alone is put on a skeleton the component already has,
    // and valid() skips the step when there is none.
    if (!skin.empty() && anim->valid() && !anim->skeleton().SetSkin(skin))
        qx::log::Warning("[ Prefabs ] " + o->name() + ": the skeleton " + path + " has no skin " + skin);
    anim->loop = true;
    anim->Refresh();
});

const prefabs::ComponentRegistration kBeamReader("SC_PetBeam", [](qx::Object* o, const Json& f) {
    auto* beam = prefabs::GetOrAdd<SC_PetBeam>(o);
    float showTime = beam->fShowTime();
    Reader{f, o->name()}.number("fShowTime", showTime, 0.0f, 10.0f);
    beam->SetShowTime(showTime);
});

// False for a null or invalid figure as well. CheckPet tests the figure before asking, so a pet
// without one gets the single no-figure problem and not one more for each animation name.
bool HasAnimation(const qx::SkeletonAnimation* a, const std::string& name) {
    return a && a->valid() && a->data()->FindAnimation(name) != nullptr;
}

// Appends a line to problems for each broken rule it finds and carries on, so one run lists them
// together. Beams come first, before the return for roots without SC_NewPet, because a beam sits
// on a bullet, whose template needs no pet on its root.
void CheckPet(const std::string& path, qx::Object* root, std::vector<std::string>& problems) {
    for (SC_PetBeam* beam : root->GetComponentsInChildren<SC_PetBeam>(true)) {
        SC_Bullet* b = beam->object()->GetComponent<SC_Bullet>();
        if (!b || b->bulletType() != BT::BULLET_LASER)
            problems.push_back(path + " / " + beam->object()->name() + ": SC_PetBeam on a bullet that is no laser");
    }
    SC_NewPet* pet = root->GetComponent<SC_NewPet>();
    if (!pet) return;
    const qx::SkeletonAnimation* figure = root->GetComponentInChildren<qx::SkeletonAnimation>(true);
    if (!figure || !figure->valid()) problems.push_back(path + ": no figure (PetSkeleton)");
    for (const std::string* name : {&pet->AName_Idle(), &pet->AName_Move()})
        if (figure && figure->valid() && !HasAnimation(figure, *name))
            problems.push_back(path + ": the figure has no animation " + *name);
    if (pet->petBulletList().empty()) problems.push_back(path + ": a pet without fire patterns");
    for (size_t i = 0; i < pet->petBulletList().size(); ++i) {
        const PetBullet& p = pet->petBulletList()[i];
        std::string pw = path + ": pattern " + std::to_string(i);
        if (p.weaponIndex() != static_cast<int>(i)) problems.push_back(pw + ": weaponIndex " + std::to_string(p.weaponIndex()));
        if (!PetBullet::IsSupportedType(p.petBulletType()))
            problems.push_back(pw + ": petBulletType " + std::to_string(static_cast<int>(p.petBulletType())) +
                               " is not a kind pets fire (the queue would stop there)");
        int image = static_cast<int>(p.petBulletImageType());
        if (image < 0 || image > 5) problems.push_back(pw + ": petBulletImageType " + std::to_string(image));
        const std::string tpl = SC_NewPet::PetBulletLookOf(p.petBulletImageType()).path;
        // Builds the look's bullet template to read the type from the SC_Bullet itself; a laser
        // pattern whose look builds a bullet of another kind is reported with both numbers.
        if (qx::Object* o = qx::Resources::Instantiate(tpl, nullptr)) {
            SC_Bullet* b = o->GetComponent<SC_Bullet>();
            if (!b) problems.push_back(pw + ": " + tpl + " is no bullet");
            else if (b->bulletType() != p.petBulletType())
                problems.push_back(pw + ": " + tpl + " flies as type " + std::to_string(static_cast<int>(b->bulletType())) +
                                   ", the pattern fires type " + std::to_string(static_cast<int>(p.petBulletType())));
            // The trial bullet goes at once, whether or not it matched, so that checking does not
            // fill the scene with bullets. Neither o nor b may be used after this.
            root->scene().DestroyImmediate(o);
        } else {
            problems.push_back(pw + ": no bullet template " + tpl);
        }
        // An empty list is also what ReadPattern leaves when it refuses PET_BULLET_START_POS, so a
        // malformed list ends up here.
        if (p.muzzleNames().empty()) problems.push_back(pw + ": no muzzles, so it never fires");
        for (const std::string& m : p.muzzleNames())
            if (!root->FindChild(m)) problems.push_back(pw + ": no muzzle " + m);
        if (!(p.fTermFirePetBullet() > 0.0f)) problems.push_back(pw + ": fTermFirePetBullet must be above 0");
        if (p.petBulletType() == BT::BULLET_LASER && !(p.fBulletRange() > 0.0f))
            problems.push_back(pw + ": a laser needs fBulletRange");
        if (p.petBulletType() == BT::BULEET_MINE && p.bIsSplashDmamage() && !(p.fBulletRange() > 0.0f))
            problems.push_back(pw + ": a splashing mine needs fBulletRange");
        if (!p.petBulletAnimation().empty() && figure && figure->valid() && !HasAnimation(figure, p.petBulletAnimation()))
            problems.push_back(pw + ": the figure has no animation " + p.petBulletAnimation());
    }
}

const prefabs::CheckRegistration kPetCheck(CheckPet);

}  // namespace

// The template's "SC_NewPet" node: the figure's animations, the following and the patterns.
void SC_NewPet::ReadTemplate(const nlohmann::ordered_json& f, const std::string& who) {
    Reader r{f, who};
    r.text("AName_Idle", AName_Idle_);
    r.text("AName_Beshot", AName_Beshot_);
    r.text("AName_Attack", AName_Attack_);
    r.text("AName_Move", AName_Move_);
    r.text("AName_Clear", AName_Clear_);
    r.number("fSkeletonTimeScale_Move", fSkeletonTimeScale_Move_, 0.0f, 20.0f);
    r.number("fSkeletonTimeScale_Clear", fSkeletonTimeScale_Clear_, 0.0f, 20.0f);
    r.number("fFollowDelay", fFollowDelay_, 0.0f, 10.0f);
    r.number("fFollowSpeed", fFollowSpeed_, 0.0f, 20.0f);
    if (auto it = f.find("petBulletList"); it != f.end()) {
        if (it->is_array() && it->size() <= 16) {
            // Clearing only after the size test makes the list all or nothing: 17 entries leave
            // the earlier patterns in place, while an empty list removes them and CheckPet then
            // reports a pet without patterns. Without the clear, reading a template again would
            // append to the old patterns.
            petBulletList_.clear();
            for (size_t i = 0; i < it->size(); ++i) petBulletList_.push_back(ReadPattern((*it)[i], who, i));
        } else {
            r.bad("petBulletList", "is not a list of up to 16 patterns");
        }
    }
}
