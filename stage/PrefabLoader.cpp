#include "stage/PrefabLoader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

#include "core/UNIT.h"
#include "engine/log.h"
#include "engine/net/wire_json.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources.h"
#include "field/SC_Bullet.h"
#include "field/SC_GuideLine.h"
#include "field/HX_ID.h"
#include "field/SC_Cell.h"
#include "field/SC_CellHitPoint.h"
#include "stage/SC_ItemDrop.h"
#include "stage/PrefabReaders.h"
#include "stage/Run.h"
#include "stage/StageController.h"
#include "stage/TemplatePack.h"

using qx::net::Json;

namespace prefabs {
namespace {

struct CompiledNode;
struct Registry {
    std::map<std::string, Json> nodes;
    // The templates built so far, in the form they are built from (see Compile).
    std::map<std::string, std::unique_ptr<CompiledNode>> compiled;
    std::set<std::string> compiling;
    // Template files found at start-up and not read yet (path -> file under the content
    // folder): a file is read and parsed the first time something builds from it, so a start
    // costs a walk of the folder, not the parse of every stage of every chapter.
    std::map<std::string, std::string> unread;
    std::vector<std::string> paths;
    bool done = false;
};
Registry& Reg() {
    static Registry r;
    return r;
}

// The template at `path`, read on first use; null when it is unknown, or cannot be read
// (which is logged once).
const Json* Node(const std::string& path) {
    Registry& r = Reg();
    if (auto it = r.nodes.find(path); it != r.nodes.end()) return &it->second;
    auto file = r.unread.find(path);
    if (file == r.unread.end()) return nullptr;
    const std::string rel = file->second;
    r.unread.erase(file);
    auto text = qx::Resources::ReadText(rel, {""});
    // The build's pack of these very bytes, when there is one, else the text itself.
    auto json = text ? PackedTemplate(path, *text) : std::nullopt;
    if (!json && text) json = qx::net::ParseJson(*text);
    if (!json || !json->is_object()) {
        qx::log::Error("[ Prefabs ] unreadable template " + rel);
        return nullptr;
    }
    if (!json->contains("name")) {
        // The file's name without its extension.
        std::string stem = rel.substr(rel.find_last_of('/') + 1);
        if (const size_t dot = stem.find_last_of('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
        (*json)["name"] = stem;
    }
    return &(r.nodes[path] = std::move(*json));
}

struct Extensions {
    std::map<std::string, ComponentReader> readers;
    std::vector<TemplateCheck> checks;
};
Extensions& Ext() {
    static Extensions e;
    return e;
}


// ---- the cell's authored fields, each checked against its range --------------------------
// A value of the wrong type or outside its range is reported and left out, so the cell keeps
// the value it had (its default, or what a used template set).
struct CellReader {
    const Json& f;
    const std::string& who;
    void bad(const char* key, const std::string& why) const {
        qx::log::Warning("[ Prefabs ] " + who + ": " + key + " " + why + " (" + qx::net::DumpCompact(f[key]) + "), ignored");
    }
    // Each reader sets `out` and answers true when the field is there and good.
    template <class E>
    bool enumIn(const char* key, E& out, int lo, int hi) const {
        auto it = f.find(key);
        if (it == f.end()) return false;
        if (!it->is_number_integer()) return bad(key, "is not a whole number"), false;
        int v = it->get<int>();
        if (v < lo || v > hi) return bad(key, "is outside " + std::to_string(lo) + ".." + std::to_string(hi)), false;
        out = static_cast<E>(v);
        return true;
    }
    bool integer(const char* key, int& out, int lo, int hi) const { return enumIn(key, out, lo, hi); }
    bool number(const char* key, float& out, float lo, float hi) const {
        auto it = f.find(key);
        if (it == f.end()) return false;
        if (!it->is_number()) return bad(key, "is not a number"), false;
        double v = it->get<double>();
        if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi)))
            return bad(key, "is outside the range it allows"), false;
        out = static_cast<float>(v);
        return true;
    }
    bool flag(const char* key, bool& out) const {
        auto it = f.find(key);
        if (it == f.end()) return false;
        if (!it->is_boolean()) return bad(key, "is not true or false"), false;
        out = it->get<bool>();
        return true;
    }
};

constexpr float kLongest = 3600.0f;  // no authored time of a stage runs for an hour

bool ValidEnemyIndex(int v) { return v == -1 || (v >= 0 && v <= 11) || (v >= 101 && v <= 114) || v >= 10100; }

// One movement path: {"range", "period"} sweeps side to side; {"points", "period", "yoyo"}
// walks the points. A bad entry stays in the list as a path that does not play, so the indices
// of the others keep their meaning.
SC_MovePath ReadPath(const Json& j, const std::string& who, size_t i) {
    SC_MovePath path;
    std::string where = who + ": arMovePath[" + std::to_string(i) + "]";
    if (!j.is_object()) {
        qx::log::Warning("[ Prefabs ] " + where + " is not an object, the path will not play");
        return path;
    }
    CellReader r{j, where};
    r.number("range", path.range, 0.0f, 1000.0f);
    r.number("period", path.period, 0.0f, kLongest);
    r.flag("yoyo", path.yoyo);
    if (auto it = j.find("points"); it != j.end()) {
        bool ok = it->is_array() && it->size() >= 2;
        for (const Json& p : ok ? *it : Json::array())
            ok = ok && p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number() &&
                 std::abs(p[0].get<double>()) <= 2000.0 && std::abs(p[1].get<double>()) <= 2000.0;
        if (ok) {
            for (const Json& p : *it) path.points.push_back(V2(p, {}));
        } else {
            qx::log::Warning("[ Prefabs ] " + where + ": points must be two or more [x, y] pairs, the path will not play");
            path.period = 0.0f;
        }
    }
    if (!path.exists()) qx::log::Warning("[ Prefabs ] " + where + " needs a period and a range or points, it will not play");
    return path;
}

bool ValidBulletType(int v) { return (v >= 0 && v <= 10) || (v >= 1000 && v <= 1004); }
bool ValidImageType(int v) { return (v >= 0 && v <= 17) || v == 24 || (v >= 1000 && v <= 1003); }
bool ValidSound(int v) { return (v >= 0 && v <= 20) || (v >= 1000 && v <= 1003); }

template <class E>
void EnumChecked(const CellReader& r, const char* key, E& out, bool (*valid)(int)) {
    auto it = r.f.find(key);
    if (it == r.f.end()) return;
    if (!it->is_number_integer() || !valid(it->get<int>())) return r.bad(key, "is not one of its values");
    out = static_cast<E>(it->get<int>());
}

// One fire pattern. A bad value is reported and the field keeps its default, so the pattern
// still fires in a plain form and its index in the list keeps its meaning.
EnemyBullet ReadPattern(const Json& j, const std::string& who, size_t i) {
    EnemyBullet p;
    p.weaponIndex = static_cast<int>(i);
    std::string where = who + ": enemyBulletList[" + std::to_string(i) + "]";
    if (!j.is_object()) {
        qx::log::Warning("[ Prefabs ] " + where + " is not an object, a plain pattern stands in");
        return p;
    }
    CellReader r{j, where};
    r.integer("weaponIndex", p.weaponIndex, 0, 63);
    EnumChecked(r, "enemyBulletType", p.enemyBulletType, ValidBulletType);
    r.enumIn("bulletEffectType", p.bulletEffectType, 0, 3);
    EnumChecked(r, "enemyBulletImageType", p.enemyBulletImageType, ValidImageType);
    EnumChecked(r, "enemyBulletSound", p.enemyBulletSound, ValidSound);
    r.flag("bBulletPositionInOrder", p.bBulletPositionInOrder);
    r.number("fNewScale", p.fNewScale, 0.0f, 10.0f);
    r.number("fDamageRate", p.fDamageRate, 0.0f, 100.0f);
    r.number("fSpeedBullet", p.fSpeedBullet, 0.0f, 20.0f);
    r.integer("iOnetimeBulletNumber", p.iOnetimeBulletNumber, 0, 64);
    r.number("fBulletDelaySametime", p.fBulletDelaySametime, 0.0f, 10.0f);
    r.number("fTermFireBullet", p.fTermFireBullet, 0.0f, kLongest);
    r.number("fTermRandomFireBullet", p.fTermRandomFireBullet, 0.0f, kLongest);
    r.number("fTermPreFireBullet", p.fTermPreFireBullet, 0.0f, kLongest);
    r.number("fAfterShotDelay", p.fAfterShotDelay, 0.0f, kLongest);
    if (auto it = j.find("BULLET_START_POS"); it != j.end()) {
        bool ok = it->is_array() && it->size() <= 16;
        for (const Json& n : ok ? *it : Json::array()) ok = ok && n.is_string();
        if (ok) for (const Json& n : *it) p.muzzleNames.push_back(n.get<std::string>());
        else r.bad("BULLET_START_POS", "must be a list of child names");
    }
    if (auto it = j.find("BULLET_START_ANGLE"); it != j.end()) {
        bool ok = it->is_array() && it->size() <= 16;
        for (const Json& a : ok ? *it : Json::array()) ok = ok && a.is_number() && std::abs(a.get<double>()) <= 720.0;
        if (ok) for (const Json& a : *it) p.BULLET_START_ANGLE.push_back(a.get<float>());
        else r.bad("BULLET_START_ANGLE", "must be a list of angles in degrees");
    }
    if (auto it = j.find("enemyGuideBullet"); it != j.end()) {
        if (it->is_array()) {
            for (size_t k = 0; k < it->size(); ++k) {
                const Json& g = (*it)[k];
                EnemyGuideBullet e;
                CellReader gr{g, where + ".enemyGuideBullet[" + std::to_string(k) + "]"};
                if (!g.is_object()) {
                    qx::log::Warning("[ Prefabs ] " + where + ": enemyGuideBullet entries must be objects, ignored");
                    continue;
                }
                gr.integer("guideLineWidth", e.guideLineWidth, 1, 64);
                gr.number("fAimDelay", e.fAimDelay, 0.0f, kLongest);
                gr.number("fAimWatingDelay", e.fAimWatingDelay, 0.0f, kLongest);
                gr.number("fRefireDelay", e.fRefireDelay, 0.0f, kLongest);
                p.enemyGuideBullet.push_back(e);
            }
        } else {
            r.bad("enemyGuideBullet", "is not a list");
        }
    }
    return p;
}

// ---- the compiled form ----------------------------------------------------------------------
// A template's JSON is read once, the first time it is built: what each node sets becomes a
// compiled node (its transform, its components' checked values as setters, its children, the
// used template compiled in place), and every placement builds from that. Problems with the
// authored values are reported when the template is compiled, once.

using Op = std::function<void(qx::Object*)>;

// The fields of one component that a node sets, each read and checked once: a value of the
// wrong type or outside its range is reported and left out, so the component keeps the value
// it had (its default, or what a used template set).
template <class C>
struct Fields {
    const Json& f;
    const std::string& who;
    std::vector<std::function<void(C*)>> sets;

    CellReader reader() const { return CellReader{f, who}; }
    template <class T>
    void set(T C::*member, T value) {
        sets.push_back([member, value](C* c) { c->*member = value; });
    }
    template <class E>
    void enumIn(const char* key, E C::*member, int lo, int hi) {
        E v{};
        if (reader().enumIn(key, v, lo, hi)) set(member, v);
    }
    void integer(const char* key, int C::*member, int lo, int hi) { enumIn(key, member, lo, hi); }
    void number(const char* key, float C::*member, float lo, float hi) {
        float v = 0.0f;
        if (reader().number(key, v, lo, hi)) set(member, v);
    }
    void flag(const char* key, bool C::*member) {
        bool v = false;
        if (reader().flag(key, v)) set(member, v);
    }
    template <class E>
    void checked(const char* key, E C::*member, bool (*valid)(int)) {
        auto it = f.find(key);
        if (it == f.end()) return;
        if (!it->is_number_integer() || !valid(it->get<int>())) return reader().bad(key, "is not one of its values");
        set(member, static_cast<E>(it->get<int>()));
    }
    Op onto() && {
        return [sets = std::move(sets)](qx::Object* o) {
            C* c = GetOrAdd<C>(o);
            for (const auto& s : sets) s(c);
        };
    }
};

Fields<SC_Bullet> BulletFields(const Json& f, const std::string& who) {
    Fields<SC_Bullet> b{f, who, {}};
    b.checked("bulletType", SC_Bullet::TemplateField::bulletType, ValidBulletType);
    b.integer("iTypeBullet", SC_Bullet::TemplateField::iTypeBullet, 0, 5);
    b.number("fSpeed", SC_Bullet::TemplateField::fSpeed, 0.0f, 20.0f);
    b.integer("iDamage", SC_Bullet::TemplateField::iDamage, 0, 1000000);
    b.enumIn("bulletEffectType", SC_Bullet::TemplateField::bulletEffectType, 0, 3);
    b.integer("iEffectiveValue_A", SC_Bullet::TemplateField::iEffectiveValue_A, 0, 100);
    b.number("fEffectiveValue_B", SC_Bullet::TemplateField::fEffectiveValue_B, 0.0f, 60.0f);
    b.flag("isSplashDamage", SC_Bullet::TemplateField::isSplashDamage);
    b.number("fBulletRange", SC_Bullet::TemplateField::fBulletRange, 0.0f, 10.0f);
    b.integer("Reflection_BulletMAXLife", SC_Bullet::TemplateField::Reflection_BulletMAXLife, 0, 1000);
    return b;
}

Fields<SC_Cell> CellFields(const Json& f, const std::string& who) {
    Fields<SC_Cell> c{f, who, {}};
    c.enumIn("enemyType", SC_Cell::TemplateField::enemyType, 0, 4);
    if (auto it = f.find("enemyIndex"); it != f.end()) {
        if (it->is_number_integer() && ValidEnemyIndex(it->get<int>()))
            c.set(SC_Cell::TemplateField::enemyIndex, static_cast<DB_Enemy::EnemyIndex>(it->get<int>()));
        else
            c.reader().bad("enemyIndex", "is not a figure, block, monster or boss index");
    }
    c.enumIn("enemyDieType", SC_Cell::TemplateField::enemyDieType, -1, 7);
    c.enumIn("enemyGradeAttack", SC_Cell::TemplateField::enemyGradeAttack, -1, 29);
    c.enumIn("enemyGradeHP", SC_Cell::TemplateField::enemyGradeHP, -1, 44);
    c.enumIn("enemyGradeEXP", SC_Cell::TemplateField::enemyGradeEXP, -1, 9);
    c.flag("isHitable", SC_Cell::TemplateField::isHitable);
    c.enumIn("hpPosType", SC_Cell::TemplateField::hpPosType, 0, 4);

    c.flag("isFireableEnemy", SC_Cell::TemplateField::isFireableEnemy);
    // Below 0 starts firing at the first step after the serve.
    c.number("fFiringPreDelay", SC_Cell::TemplateField::fFiringPreDelay, -kLongest, kLongest);
    c.enumIn("phaseType", SC_Cell::TemplateField::phaseType, 0, 4);
    c.integer("phaseValue_Count", SC_Cell::TemplateField::phaseValue_Count, 0, 1000);
    c.number("phaseValue_Rate", SC_Cell::TemplateField::phaseValue_Rate, 0.0f, 1.0f);
    c.number("fRestingCooltime_Max", SC_Cell::TemplateField::fRestingCooltime_Max, 0.0f, kLongest);
    c.number("fRestingCooltime_Delay", SC_Cell::TemplateField::fRestingCooltime_Delay, 0.0f, kLongest);
    c.number("fRestingTime_Max", SC_Cell::TemplateField::fRestingTime_Max, 0.0f, kLongest);
    // Positive: the cell rests first; -1 is what a cell without a cycle carries.
    c.number("fRestingTime_Delay", SC_Cell::TemplateField::fRestingTime_Delay, -1.0f, kLongest);

    if (auto it = f.find("arMovePath"); it != f.end()) {
        if (it->is_array()) {
            std::vector<SC_MovePath> paths;
            for (size_t i = 0; i < it->size(); ++i) paths.push_back(ReadPath((*it)[i], who, i));
            c.set(SC_Cell::TemplateField::arMovePath, std::move(paths));
        } else {
            c.reader().bad("arMovePath", "is not a list");
        }
    }
    c.integer("iMovementOrderPath", SC_Cell::TemplateField::iMovementOrderPath, -1, 63);
    c.number("fPatrolRange", SC_Cell::TemplateField::fPatrolRange, 0.0f, 1000.0f);
    c.number("fPatrolPeriod", SC_Cell::TemplateField::fPatrolPeriod, 0.0f, kLongest);
    if (auto it = f.find("shape"); it != f.end()) {
        if (it->is_string()) c.set(SC_Cell::TemplateField::shape, it->get<std::string>());
        else c.reader().bad("shape", "is not a name");
    }
    if (auto it = f.find("enemyBulletList"); it != f.end()) {
        if (it->is_array() && it->size() <= 16) {
            std::vector<EnemyBullet> patterns;
            for (size_t i = 0; i < it->size(); ++i) patterns.push_back(ReadPattern((*it)[i], who, i));
            c.set(SC_Cell::TemplateField::enemyBulletList, std::move(patterns));
        } else {
            c.reader().bad("enemyBulletList", "is not a list of up to 16 patterns");
        }
    }
    return c;
}

// A collider's offset and trigger flag: the offset when given, the flag set either way.
template <class C>
Op ColliderOp(const Json& f, std::function<void(C*)> shape) {
    std::optional<qx::Vec2> offset;
    bool hasOffset = false;
    if (auto it = f.find("offset"); it != f.end()) {
        hasOffset = true;
        if ((it->is_array() && it->size() >= 2 && (*it)[0].is_number() && (*it)[1].is_number()) || it->is_number())
            offset = V2(*it, {});
    }
    std::optional<bool> trigger;
    if (auto it = f.find("trigger"); it != f.end() && it->is_boolean()) trigger = it->get<bool>();
    return [shape = std::move(shape), hasOffset, offset, trigger](qx::Object* o) {
        C* c = GetOrAdd<C>(o);
        if (shape) shape(c);
        if (hasOffset) c->setOffset(offset.value_or(c->offset()));
        c->setTrigger(trigger.value_or(c->isTrigger()));
    };
}

// [x, y] (or one number for both) when well formed.
std::optional<qx::Vec2> WellFormedV2(const Json& j) {
    if ((j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number()) || j.is_number()) return V2(j, {});
    return std::nullopt;
}

template <class T>
std::optional<T> NumberOf(const Json& o, const char* key) {
    if (auto it = o.find(key); it != o.end() && it->is_number()) return it->template get<T>();
    return std::nullopt;
}

template <class C>
Op Add() {
    return [](qx::Object* o) { GetOrAdd<C>(o); };
}

Op CompileComponent(const std::string& name, const Json& f, const std::string& who) {
    if (name == "StageController") {
        std::optional<int> total = NumberOf<int>(f, "iTotal_Enemy");
        return [total](qx::Object* o) {
            auto* c = GetOrAdd<StageController>(o);
            if (total) c->iTotal_Enemy = *total;
        };
    }
    if (name == "SC_Cell") return CellFields(f, who).onto();
    if (name == "SC_Bullet") {
        Op fields = BulletFields(f, who).onto();
        return [fields = std::move(fields)](qx::Object* o) {
            fields(o);
            // A bullet meets the walls and cells (static colliders) through its trigger, which
            // needs a body on the bullet's side.
            if (!o->GetComponent<qx::Rigidbody2D>()) o->AddComponent<qx::Rigidbody2D>()->setBodyType(qx::BodyType::Kinematic);
        };
    }
    if (name == "SC_GuideLine") return Add<SC_GuideLine>();
    if (name == "SC_CellHitPoint") return Add<SC_CellHitPoint>();
    if (name == "HX_ID") {
        std::optional<int> id = NumberOf<int>(f, "ID");
        return [id](qx::Object* o) {
            auto* c = GetOrAdd<HX_ID>(o);
            if (id) c->ID = *id;
        };
    }
    if (name == "BoxCollider") {
        std::function<void(qx::BoxCollider*)> size;
        if (auto it = f.find("size"); it != f.end()) {
            std::optional<qx::Vec2> v = WellFormedV2(*it);
            size = [v](qx::BoxCollider* c) { c->setSize(v.value_or(c->size())); };
        }
        return ColliderOp<qx::BoxCollider>(f, std::move(size));
    }
    if (name == "CircleCollider") {
        std::optional<float> radius = NumberOf<float>(f, "radius");
        return ColliderOp<qx::CircleCollider>(f, [radius](qx::CircleCollider* c) { c->setRadius(radius.value_or(c->radius())); });
    }
    if (name == "PolygonCollider") {
        std::function<void(qx::PolygonCollider*)> points;
        if (auto it = f.find("points"); it != f.end() && it->is_array()) {
            std::vector<qx::Vec2> pts;
            for (const Json& p : *it) pts.push_back(V2(p, {}));
            points = [pts](qx::PolygonCollider* c) { c->SetPoints(pts); };
        }
        return ColliderOp<qx::PolygonCollider>(f, std::move(points));
    }
    if (name == "SC_ItemDrop") return Add<SC_ItemDrop>();
    if (name == "Sprite") {
        std::optional<std::string> shape;
        if (auto it = f.find("shape"); it != f.end() && it->is_string()) shape = it->get<std::string>();
        bool hasSize = false;
        std::optional<qx::Vec2> size;
        if (auto it = f.find("size"); it != f.end()) {
            hasSize = true;
            size = WellFormedV2(*it);
        }
        std::optional<qx::Color> color;
        if (auto it = f.find("color"); it != f.end() && it->is_array() && it->size() == 4 &&
            std::all_of(it->begin(), it->end(), [](const Json& v) { return v.is_number(); }))
            color = qx::Color{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
        return [shape, hasSize, size, color](qx::Object* o) {
            auto* s = GetOrAdd<SC_Sprite>(o);
            if (shape) s->shape = *shape;
            if (hasSize) s->size = size.value_or(s->size);
            if (color) s->color = *color;
        };
    }
    if (auto it = Ext().readers.find(name); it != Ext().readers.end()) {
        // The components of other files read their own fields, from the JSON kept here.
        return [reader = it->second, fields = f](qx::Object* o) { reader(o, fields); };
    }
    qx::log::Warning("[ Prefabs ] unknown component " + name + " on " + who);
    return {};
}

struct CompiledNode {
    bool builds = true;      // false: nothing is built (not an object, too deep, or see missingUse)
    std::string missingUse;  // a used template that does not exist, reported at each build
    // The used template: the one compiled for itself, shared by all that use it, or, where
    // it would reach deeper than a build goes (a template that uses itself), a copy compiled
    // at this depth.
    const CompiledNode* usedShared = nullptr;
    std::unique_ptr<CompiledNode> used;
    int height = 0;          // how many levels below this node its build reaches
    std::string name;        // what the object is called once this node has named it
    bool named = false;
    bool hasPosition = false, hasScale = false;
    std::optional<qx::Vec2> position, scale;  // empty when given malformed: kept as they are
    std::optional<float> rotation;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::vector<Op> components;
    std::vector<CompiledNode> children;
    bool inactive = false;
};

constexpr int kDeepest = 16;  // a build goes no deeper (a template that uses itself stops there)

const CompiledNode* Compiled(const std::string& path);

CompiledNode Compile(const Json& node, int depth) {
    CompiledNode out;
    if (depth > kDeepest || !node.is_object()) {
        out.builds = false;
        return out;
    }
    out.name = "Object";
    if (auto it = node.find("use"); it != node.end() && it->is_string()) {
        const std::string path = it->get<std::string>();
        const Json* used = Node(path);
        if (!used) {
            out.builds = false;
            out.missingUse = path;
            return out;
        }
        const bool compiling = Reg().compiling.count(path) > 0;
        const CompiledNode* shared = compiling ? nullptr : Compiled(path);
        if (shared && depth + 1 + shared->height <= kDeepest) {
            out.usedShared = shared;
        } else {
            out.used = std::make_unique<CompiledNode>(Compile(*used, depth + 1));
        }
        const CompiledNode& u = out.used ? *out.used : *out.usedShared;
        out.name = u.name;
        out.height = 1 + u.height;
    }
    if (auto it = node.find("name"); it != node.end() && it->is_string()) {
        out.named = true;
        out.name = it->get<std::string>();
    }
    if (auto it = node.find("position"); it != node.end()) {
        out.hasPosition = true;
        out.position = WellFormedV2(*it);
    }
    if (auto it = node.find("rotation"); it != node.end() && it->is_number()) out.rotation = it->get<float>();
    if (auto it = node.find("scale"); it != node.end()) {
        out.hasScale = true;
        out.scale = WellFormedV2(*it);
    }
    if (auto it = node.find("tag"); it != node.end() && it->is_string()) out.tag = it->get<std::string>();
    if (auto it = node.find("layer"); it != node.end() && it->is_string()) {
        int l = qx::Physics2D::NameToLayer(it->get<std::string>());
        if (l >= 0) out.layer = l;
        else qx::log::Warning("[ Prefabs ] unknown layer " + it->get<std::string>());
    }
    if (auto it = node.find("components"); it != node.end() && it->is_object())
        for (auto c = it->begin(); c != it->end(); ++c)
            if (Op op = CompileComponent(c.key(), c.value(), out.name)) out.components.push_back(std::move(op));
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const Json& child : *it) {
            out.children.push_back(Compile(child, depth + 1));
            out.height = std::max(out.height, 1 + out.children.back().height);
        }
    if (auto it = node.find("active"); it != node.end() && it->is_boolean() && !it->get<bool>()) out.inactive = true;
    return out;
}

qx::Object* BuildNode(qx::Scene& scene, const CompiledNode& node, qx::Object* parent) {
    if (!node.builds) {
        if (!node.missingUse.empty()) qx::log::Error("[ Prefabs ] unknown template " + node.missingUse);
        return nullptr;
    }
    const CompiledNode* used = node.used ? node.used.get() : node.usedShared;
    qx::Object* o = used ? BuildNode(scene, *used, parent) : scene.CreateObject("Object", parent);
    if (!o) return nullptr;
    if (node.named) o->setName(node.name);
    if (node.hasPosition) o->setLocalPosition(node.position.value_or(o->localPosition()));
    if (node.rotation) o->setLocalRotation(*node.rotation);
    if (node.hasScale) o->setLocalScale(node.scale.value_or(o->localScale()));
    if (node.tag) o->tag = *node.tag;
    if (node.layer) o->setLayer(*node.layer);
    for (const Op& op : node.components) op(o);
    for (const CompiledNode& child : node.children) BuildNode(scene, child, o);
    if (node.inactive) o->SetActive(false);
    return o;
}

// The compiled template at `path`, compiled on first use; null when it is unknown.
const CompiledNode* Compiled(const std::string& path) {
    Registry& r = Reg();
    if (auto it = r.compiled.find(path); it != r.compiled.end()) return it->second.get();
    const Json* node = Node(path);
    if (!node) return nullptr;
    r.compiling.insert(path);
    auto compiled = std::make_unique<CompiledNode>(Compile(*node, 0));
    r.compiling.erase(path);
    return (r.compiled[path] = std::move(compiled)).get();
}

// Builds under an inactive holder so no behaviour wakes before its authored fields are set.
qx::Object* Build(qx::Scene& scene, const CompiledNode& node, qx::Object* parent) {
    qx::Object* holder = scene.CreateObject("TemplateHolder");
    holder->SetActive(false);
    qx::Object* o = BuildNode(scene, node, holder);
    if (!o) {
        scene.DestroyImmediate(holder);
        return nullptr;
    }
    // Cells, bullets and drops are handed the run they play in before any of them wakes.
    HandRun(scene, o);
    o->SetParent(parent);
    scene.DestroyImmediate(holder);
    return o;
}

qx::Object* BuildTemplate(qx::Scene& scene, const std::string& path, qx::Object* parent) {
    const CompiledNode* node = Compiled(path);
    return node ? Build(scene, *node, parent) : nullptr;
}

}  // namespace

namespace {

// The template files under the folder `path` names (the content folder's path, then the
// folder's below it from `relFrom` on), each as its path relative to the content folder,
// appended to `out`. A plain walk of names into one growing path: the start of the first run
// pays for reading the folders, not for path objects.
void FindTemplateFiles(std::string& path, size_t relFrom, std::vector<std::string>& out) {
    DIR* d = opendir(path.c_str());
    if (!d) return;
    const size_t at = path.size();
    while (const dirent* e = readdir(d)) {
        const char* name = e->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        path.resize(at);
        path += '/';
        path += name;
        // A link to a file counts as the file; a link to a folder is not followed.
        bool folder = e->d_type == DT_DIR, file = e->d_type == DT_REG;
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            struct stat st {};
            if (lstat(path.c_str(), &st) != 0) continue;
            folder = S_ISDIR(st.st_mode);
            file = S_ISREG(st.st_mode) || (S_ISLNK(st.st_mode) && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode));
        }
        if (folder) FindTemplateFiles(path, relFrom, out);
        else if (file && path.size() - at > 6 && path.compare(path.size() - 5, 5, ".json") == 0)
            out.emplace_back(path, relFrom);
    }
    path.resize(at);
    closedir(d);
}

// Sorts paths in the order of the folders' tree: a folder's name before its name with more
// after it ("A/x" before "A-b/x"), as paths compare part by part. The separator stands in as
// the lowest character for the sort.
void SortInTreeOrder(std::vector<std::string>& paths) {
    for (std::string& p : paths) std::replace(p.begin(), p.end(), '/', '\1');
    std::sort(paths.begin(), paths.end());
    for (std::string& p : paths) std::replace(p.begin(), p.end(), '\1', '/');
}

}  // namespace

int RegisterAll() {
    Registry& r = Reg();
    if (r.done) return static_cast<int>(r.paths.size());
    r.done = true;
    std::string folder = qx::Resources::ContentDir() + "/";
    const size_t relFrom = folder.size();
    folder += "Prefabs";
    std::vector<std::string> files;
    files.reserve(512);
    FindTemplateFiles(folder, relFrom, files);
    SortInTreeOrder(files);
    r.paths.reserve(files.size());
    for (std::string& rel : files) {
        std::string path = rel.substr(0, rel.size() - 5);
        r.nodes.erase(path);  // the file stands over a template registered from text before
        r.unread.emplace_hint(r.unread.end(), path, std::move(rel));
        r.paths.push_back(std::move(path));
    }
    r.compiled.clear();
    for (const std::string& path : r.paths) {
        qx::Resources::RegisterPrefab(path, [path](qx::Scene& scene, qx::Object* parent) -> qx::Object* {
            return BuildTemplate(scene, path, parent);
        });
    }
    return static_cast<int>(r.paths.size());
}

bool RegisterJson(const std::string& path, const std::string& text) {
    auto json = qx::net::ParseJson(text);
    if (!json || !json->is_object()) {
        qx::log::Error("[ Prefabs ] unreadable template " + path);
        return false;
    }
    if (!json->contains("name")) (*json)["name"] = path.substr(path.find_last_of('/') + 1);
    Reg().unread.erase(path);
    Reg().nodes[path] = *json;
    // Any compiled template may use this one.
    Reg().compiled.clear();
    qx::Resources::RegisterPrefab(path, [path](qx::Scene& scene, qx::Object* parent) -> qx::Object* {
        return BuildTemplate(scene, path, parent);
    });
    return true;
}

const std::vector<std::string>& Paths() { return Reg().paths; }

std::vector<std::string> Validate(const std::string& path) {
    std::vector<std::string> problems;
    qx::Scene scene;
    qx::Object* o = qx::Resources::Instantiate(path, nullptr);
    if (!o) return {"does not build"};
    auto cells = o->GetComponentsInChildren<SC_Cell>(true);
    int monsters = 0;
    for (SC_Cell* c : cells) {
        std::string who = path + " / " + c->object()->name();
        int hp = static_cast<int>(c->enemyGradeHP()), at = static_cast<int>(c->enemyGradeAttack());
        if (hp < 0 || hp > 44) problems.push_back(who + ": HP grade out of range");
        if (at < 0 || at > 29) problems.push_back(who + ": attack grade out of range");
        if (c->enemyType() == DB_Enemy::EnemyType::None && c->isHitable()) problems.push_back(who + ": hittable cell of kind None");
        int idx = static_cast<int>(c->enemyIndex());
        if (c->enemyType() == DB_Enemy::EnemyType::Block && (idx < 3 || idx > 11)) problems.push_back(who + ": block index");
        if (c->enemyType() == DB_Enemy::EnemyType::Enemy && (idx < 101 || idx > 114)) problems.push_back(who + ": monster index");
        if (c->enemyType() == DB_Enemy::EnemyType::Enemy || c->enemyType() == DB_Enemy::EnemyType::Boss) ++monsters;
        bool hasHit = false;
        for (SC_CellHitPoint* hpc : c->object()->GetComponentsInChildren<SC_CellHitPoint>(true)) {
            if (hpc->object()->GetComponent<qx::Collider>() && hpc->object()->layer() == qx::Physics2D::NameToLayer("Hitable"))
                hasHit = true;
        }
        if (!hasHit) problems.push_back(who + ": no hit collider on the Hitable layer");
        // The one-patrol shorthand becomes path 0 at start when no list is authored.
        bool shorthand = c->arMovePath().empty() && c->fPatrolRange() > 0.0f && c->fPatrolPeriod() > 0.0f;
        int paths = shorthand ? 1 : static_cast<int>(c->arMovePath().size());
        int order = c->iMovementOrderPath();
        // Fire patterns: the firing flag says whether the cell fires at all, so it and the list agree.
        // A boss fires its own patterns (its checks are the bosses' own).
        const bool boss = c->enemyType() == DB_Enemy::EnemyType::Boss;
        if (c->isFireableEnemy() && c->enemyBulletList().empty() && !boss) problems.push_back(who + ": isFireableEnemy without patterns");
        if (!c->isFireableEnemy() && !c->enemyBulletList().empty()) problems.push_back(who + ": patterns on a cell that never fires");
        if (!c->isFireableEnemy() && c->phaseType() != SC_Cell::PHASE_TYPE::None) problems.push_back(who + ": a firing phase on a cell that never fires");
        for (size_t i = 0; i < c->enemyBulletList().size(); ++i) {
            const EnemyBullet& p = c->enemyBulletList()[i];
            std::string pw = who + ": pattern " + std::to_string(i);
            if (p.weaponIndex != static_cast<int>(i)) problems.push_back(pw + ": weaponIndex " + std::to_string(p.weaponIndex));
            if (p.iOnetimeBulletNumber < 1) problems.push_back(pw + ": fires no bullets");
            std::string tpl = SC_Cell::ENEMY_BULLET_NAME(p.enemyBulletImageType);
            if (!qx::Resources::HasPrefab(tpl)) problems.push_back(pw + ": no bullet template " + tpl);
            if (p.enemyBulletType == SC_Bullet::BULLET_TYPE::BULLET_TARGETING_GUIDELINE_ANGLE && p.enemyGuideBullet.empty())
                problems.push_back(pw + ": aimed along a line without enemyGuideBullet");
            for (const std::string& m : p.muzzleNames)
                if (!c->object()->FindChild(m)) problems.push_back(pw + ": no muzzle " + m);
        }
        if (order >= paths) problems.push_back(who + ": iMovementOrderPath " + std::to_string(order) + " past its paths");
        else if (order >= 0 && !shorthand && !c->arMovePath()[static_cast<size_t>(order)].exists())
            problems.push_back(who + ": movement path " + std::to_string(order) + " cannot play");
    }
    for (SC_Bullet* b : o->GetComponentsInChildren<SC_Bullet>(true)) {
        bool trigger = false;
        for (qx::Collider* col : b->object()->GetComponents<qx::Collider>()) trigger = trigger || col->isTrigger();
        if (!trigger) problems.push_back(path + " / " + b->object()->name() + ": bullet without a trigger collider");
        if (b->object()->layer() != qx::Physics2D::NameToLayer("Ball"))
            problems.push_back(path + " / " + b->object()->name() + ": bullet off the Ball layer");
    }
    for (SC_CellHitPoint* hpc : o->GetComponentsInChildren<SC_CellHitPoint>(true))
        if (!hpc->object()->GetComponentInParent<SC_Cell>()) problems.push_back(path + " / " + hpc->object()->name() + ": hit collider outside a cell");
    if (auto* sc = o->GetComponent<StageController>()) {
        if (monsters > 0 && sc->iTotal_Enemy != monsters)
            problems.push_back(path + ": iTotal_Enemy " + std::to_string(sc->iTotal_Enemy) + " for " +
                               std::to_string(monsters) + " monsters");
        if (cells.empty() && !sc->isScriptedStage()) problems.push_back(path + ": no cells");
    }
    for (TemplateCheck check : Ext().checks) check(path, o, problems);
    return problems;
}

ComponentRegistration::ComponentRegistration(const char* name, ComponentReader reader) { Ext().readers[name] = reader; }
CheckRegistration::CheckRegistration(TemplateCheck check) { Ext().checks.push_back(check); }

qx::Vec2 V2(const Json& j, qx::Vec2 def) {
    if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number())
        return {j[0].get<float>(), j[1].get<float>()};
    if (j.is_number()) return {j.get<float>(), j.get<float>()};
    return def;
}

}  // namespace prefabs
