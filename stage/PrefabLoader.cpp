#include "stage/PrefabLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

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
#include "stage/StageController.h"

using qx::net::Json;

namespace prefabs {
namespace {

struct Registry {
    std::map<std::string, Json> nodes;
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
    auto json = text ? qx::net::ParseJson(*text) : std::nullopt;
    if (!json || !json->is_object()) {
        qx::log::Error("[ Prefabs ] unreadable template " + rel);
        return nullptr;
    }
    if (!json->contains("name")) (*json)["name"] = std::filesystem::path(rel).stem().string();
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
    template <class E>
    void enumIn(const char* key, E& out, int lo, int hi) const {
        auto it = f.find(key);
        if (it == f.end()) return;
        if (!it->is_number_integer()) return bad(key, "is not a whole number");
        int v = it->get<int>();
        if (v < lo || v > hi) return bad(key, "is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        out = static_cast<E>(v);
    }
    void integer(const char* key, int& out, int lo, int hi) const { enumIn(key, out, lo, hi); }
    void number(const char* key, float& out, float lo, float hi) const {
        auto it = f.find(key);
        if (it == f.end()) return;
        if (!it->is_number()) return bad(key, "is not a number");
        double v = it->get<double>();
        if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi)))
            return bad(key, "is outside the range it allows");
        out = static_cast<float>(v);
    }
    void flag(const char* key, bool& out) const {
        auto it = f.find(key);
        if (it == f.end()) return;
        if (!it->is_boolean()) return bad(key, "is not true or false");
        out = it->get<bool>();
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

void ApplyBullet(SC_Bullet* b, const Json& f, const std::string& who) {
    CellReader r{f, who};
    EnumChecked(r, "bulletType", b->bulletType, ValidBulletType);
    r.integer("iTypeBullet", b->iTypeBullet, 0, 5);
    r.number("fSpeed", b->fSpeed, 0.0f, 20.0f);
    r.integer("iDamage", b->iDamage, 0, 1000000);
    r.enumIn("bulletEffectType", b->bulletEffectType, 0, 3);
    r.integer("iEffectiveValue_A", b->iEffectiveValue_A, 0, 100);
    r.number("fEffectiveValue_B", b->fEffectiveValue_B, 0.0f, 60.0f);
    r.flag("isSplashDamage", b->isSplashDamage);
    r.number("fBulletRange", b->fBulletRange, 0.0f, 10.0f);
    r.integer("Reflection_BulletMAXLife", b->Reflection_BulletMAXLife, 0, 1000);
}

void ApplyCell(SC_Cell* c, const Json& f, const std::string& who) {
    CellReader r{f, who};
    r.enumIn("enemyType", c->enemyType, 0, 4);
    if (auto it = f.find("enemyIndex"); it != f.end()) {
        if (it->is_number_integer() && ValidEnemyIndex(it->get<int>())) c->enemyIndex = static_cast<DB_Enemy::EnemyIndex>(it->get<int>());
        else r.bad("enemyIndex", "is not a figure, block, monster or boss index");
    }
    r.enumIn("enemyDieType", c->enemyDieType, -1, 7);
    r.enumIn("enemyGradeAttack", c->enemyGradeAttack, -1, 29);
    r.enumIn("enemyGradeHP", c->enemyGradeHP, -1, 44);
    r.enumIn("enemyGradeEXP", c->enemyGradeEXP, -1, 9);
    r.flag("isHitable", c->isHitable);
    r.enumIn("hpPosType", c->hpPosType, 0, 4);

    r.flag("isFireableEnemy", c->isFireableEnemy);
    // Below 0 starts firing at the first step after the serve.
    r.number("fFiringPreDelay", c->fFiringPreDelay, -kLongest, kLongest);
    r.enumIn("phaseType", c->phaseType, 0, 4);
    r.integer("phaseValue_Count", c->phaseValue_Count, 0, 1000);
    r.number("phaseValue_Rate", c->phaseValue_Rate, 0.0f, 1.0f);
    r.number("fRestingCooltime_Max", c->fRestingCooltime_Max, 0.0f, kLongest);
    r.number("fRestingCooltime_Delay", c->fRestingCooltime_Delay, 0.0f, kLongest);
    r.number("fRestingTime_Max", c->fRestingTime_Max, 0.0f, kLongest);
    // Positive: the cell rests first; -1 is what a cell without a cycle carries.
    r.number("fRestingTime_Delay", c->fRestingTime_Delay, -1.0f, kLongest);

    if (auto it = f.find("arMovePath"); it != f.end()) {
        if (it->is_array()) {
            c->arMovePath.clear();
            for (size_t i = 0; i < it->size(); ++i) c->arMovePath.push_back(ReadPath((*it)[i], who, i));
        } else {
            r.bad("arMovePath", "is not a list");
        }
    }
    r.integer("iMovementOrderPath", c->iMovementOrderPath, -1, 63);
    r.number("fPatrolRange", c->fPatrolRange, 0.0f, 1000.0f);
    r.number("fPatrolPeriod", c->fPatrolPeriod, 0.0f, kLongest);
    if (auto it = f.find("shape"); it != f.end()) {
        if (it->is_string()) c->shape = it->get<std::string>();
        else r.bad("shape", "is not a name");
    }
    if (auto it = f.find("enemyBulletList"); it != f.end()) {
        if (it->is_array() && it->size() <= 16) {
            c->enemyBulletList.clear();
            for (size_t i = 0; i < it->size(); ++i) c->enemyBulletList.push_back(ReadPattern((*it)[i], who, i));
        } else {
            r.bad("enemyBulletList", "is not a list of up to 16 patterns");
        }
    }
}

void ApplyCollider(qx::Collider* c, const Json& f) {
    if (auto it = f.find("offset"); it != f.end()) c->setOffset(V2(*it, c->offset()));
    bool trigger = c->isTrigger();
    Bool(f, "trigger", trigger);
    c->setTrigger(trigger);
}

void ApplyComponent(qx::Object* o, const std::string& name, const Json& f) {
    if (name == "StageController") {
        auto* c = GetOrAdd<StageController>(o);
        Num(f, "iTotal_Enemy", c->iTotal_Enemy);
    } else if (name == "SC_Cell") {
        ApplyCell(GetOrAdd<SC_Cell>(o), f, o->name());
    } else if (name == "SC_Bullet") {
        ApplyBullet(GetOrAdd<SC_Bullet>(o), f, o->name());
        // A bullet meets the walls and cells (static colliders) through its trigger, which
        // needs a body on the bullet's side.
        if (!o->GetComponent<qx::Rigidbody2D>()) o->AddComponent<qx::Rigidbody2D>()->setBodyType(qx::BodyType::Kinematic);
    } else if (name == "SC_GuideLine") {
        GetOrAdd<SC_GuideLine>(o);
    } else if (name == "SC_CellHitPoint") {
        GetOrAdd<SC_CellHitPoint>(o);
    } else if (name == "HX_ID") {
        Num(f, "ID", GetOrAdd<HX_ID>(o)->ID);
    } else if (name == "BoxCollider") {
        auto* c = GetOrAdd<qx::BoxCollider>(o);
        if (auto it = f.find("size"); it != f.end()) c->setSize(V2(*it, c->size()));
        ApplyCollider(c, f);
    } else if (name == "CircleCollider") {
        auto* c = GetOrAdd<qx::CircleCollider>(o);
        float radius = c->radius();
        Num(f, "radius", radius);
        c->setRadius(radius);
        ApplyCollider(c, f);
    } else if (name == "PolygonCollider") {
        auto* c = GetOrAdd<qx::PolygonCollider>(o);
        if (auto it = f.find("points"); it != f.end() && it->is_array()) {
            std::vector<qx::Vec2> pts;
            for (const Json& p : *it) pts.push_back(V2(p, {}));
            c->SetPoints(std::move(pts));
        }
        ApplyCollider(c, f);
    } else if (name == "SC_ItemDrop") {
        GetOrAdd<SC_ItemDrop>(o);
    } else if (name == "Sprite") {
        auto* s = GetOrAdd<SC_Sprite>(o);
        if (auto it = f.find("shape"); it != f.end() && it->is_string()) s->shape = it->get<std::string>();
        if (auto it = f.find("size"); it != f.end()) s->size = V2(*it, s->size);
        if (auto it = f.find("color"); it != f.end() && it->is_array() && it->size() == 4)
            s->color = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
    } else if (auto it = Ext().readers.find(name); it != Ext().readers.end()) {
        it->second(o, f);
    } else {
        qx::log::Warning("[ Prefabs ] unknown component " + name + " on " + o->name());
    }
}

qx::Object* Build(qx::Scene& scene, const Json& node, qx::Object* parent, int depth);

// Builds under an inactive holder so no behaviour wakes before its authored fields are set.
qx::Object* BuildNode(qx::Scene& scene, const Json& node, qx::Object* parent, int depth) {
    if (depth > 16 || !node.is_object()) return nullptr;
    qx::Object* o = nullptr;
    if (auto it = node.find("use"); it != node.end() && it->is_string()) {
        const Json* used = Node(it->get<std::string>());
        if (!used) {
            qx::log::Error("[ Prefabs ] unknown template " + it->get<std::string>());
            return nullptr;
        }
        o = BuildNode(scene, *used, parent, depth + 1);
    } else {
        o = scene.CreateObject("Object", parent);
    }
    if (!o) return nullptr;
    if (auto it = node.find("name"); it != node.end() && it->is_string()) o->setName(it->get<std::string>());
    if (auto it = node.find("position"); it != node.end()) o->setLocalPosition(V2(*it, o->localPosition()));
    if (auto it = node.find("rotation"); it != node.end() && it->is_number()) o->setLocalRotation(it->get<float>());
    if (auto it = node.find("scale"); it != node.end()) o->setLocalScale(V2(*it, o->localScale()));
    if (auto it = node.find("tag"); it != node.end() && it->is_string()) o->tag = it->get<std::string>();
    if (auto it = node.find("layer"); it != node.end() && it->is_string()) {
        int l = qx::Physics2D::NameToLayer(it->get<std::string>());
        if (l >= 0) o->setLayer(l);
        else qx::log::Warning("[ Prefabs ] unknown layer " + it->get<std::string>());
    }
    if (auto it = node.find("components"); it != node.end() && it->is_object())
        for (auto c = it->begin(); c != it->end(); ++c) ApplyComponent(o, c.key(), c.value());
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const Json& child : *it) BuildNode(scene, child, o, depth + 1);
    if (auto it = node.find("active"); it != node.end() && it->is_boolean() && !it->get<bool>()) o->SetActive(false);
    return o;
}

qx::Object* Build(qx::Scene& scene, const Json& node, qx::Object* parent, int /*depth*/) {
    qx::Object* holder = scene.CreateObject("TemplateHolder");
    holder->SetActive(false);
    qx::Object* o = BuildNode(scene, node, holder, 0);
    if (!o) {
        scene.DestroyImmediate(holder);
        return nullptr;
    }
    o->SetParent(parent);
    scene.DestroyImmediate(holder);
    return o;
}

}  // namespace

int RegisterAll() {
    Registry& r = Reg();
    if (r.done) return static_cast<int>(r.paths.size());
    r.done = true;
    std::filesystem::path root = std::filesystem::path(qx::Resources::ContentDir()) / "Prefabs";
    std::error_code ec;
    if (!std::filesystem::exists(root, ec)) return 0;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::string rel = std::filesystem::relative(f, root.parent_path(), ec).generic_string();
        std::string path = rel.substr(0, rel.size() - 5);
        r.nodes.erase(path);  // the file stands over a template registered from text before
        r.unread[path] = rel;
        r.paths.push_back(path);
    }
    for (const std::string& path : r.paths) {
        qx::Resources::RegisterPrefab(path, [path](qx::Scene& scene, qx::Object* parent) -> qx::Object* {
            const Json* node = Node(path);
            return node ? Build(scene, *node, parent, 0) : nullptr;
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
    qx::Resources::RegisterPrefab(path, [path](qx::Scene& scene, qx::Object* parent) -> qx::Object* {
        const Json* node = Node(path);
        return node ? Build(scene, *node, parent, 0) : nullptr;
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
        int hp = static_cast<int>(c->enemyGradeHP), at = static_cast<int>(c->enemyGradeAttack);
        if (hp < 0 || hp > 44) problems.push_back(who + ": HP grade out of range");
        if (at < 0 || at > 29) problems.push_back(who + ": attack grade out of range");
        if (c->enemyType == DB_Enemy::EnemyType::None && c->isHitable) problems.push_back(who + ": hittable cell of kind None");
        int idx = static_cast<int>(c->enemyIndex);
        if (c->enemyType == DB_Enemy::EnemyType::Block && (idx < 3 || idx > 11)) problems.push_back(who + ": block index");
        if (c->enemyType == DB_Enemy::EnemyType::Enemy && (idx < 101 || idx > 114)) problems.push_back(who + ": monster index");
        if (c->enemyType == DB_Enemy::EnemyType::Enemy || c->enemyType == DB_Enemy::EnemyType::Boss) ++monsters;
        bool hasHit = false;
        for (SC_CellHitPoint* hpc : c->object()->GetComponentsInChildren<SC_CellHitPoint>(true)) {
            if (hpc->object()->GetComponent<qx::Collider>() && hpc->object()->layer() == qx::Physics2D::NameToLayer("Hitable"))
                hasHit = true;
        }
        if (!hasHit) problems.push_back(who + ": no hit collider on the Hitable layer");
        // The one-patrol shorthand becomes path 0 at start when no list is authored.
        bool shorthand = c->arMovePath.empty() && c->fPatrolRange > 0.0f && c->fPatrolPeriod > 0.0f;
        int paths = shorthand ? 1 : static_cast<int>(c->arMovePath.size());
        int order = c->iMovementOrderPath;
        // Fire patterns: the firing flag says whether the cell fires at all, so it and the list agree.
        // A boss fires its own patterns (its checks are the bosses' own).
        const bool boss = c->enemyType == DB_Enemy::EnemyType::Boss;
        if (c->isFireableEnemy && c->enemyBulletList.empty() && !boss) problems.push_back(who + ": isFireableEnemy without patterns");
        if (!c->isFireableEnemy && !c->enemyBulletList.empty()) problems.push_back(who + ": patterns on a cell that never fires");
        if (!c->isFireableEnemy && c->phaseType != SC_Cell::PHASE_TYPE::None) problems.push_back(who + ": a firing phase on a cell that never fires");
        for (size_t i = 0; i < c->enemyBulletList.size(); ++i) {
            const EnemyBullet& p = c->enemyBulletList[i];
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
        else if (order >= 0 && !shorthand && !c->arMovePath[static_cast<size_t>(order)].exists())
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
        if (cells.empty() && !sc->isScriptedStage) problems.push_back(path + ": no cells");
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
