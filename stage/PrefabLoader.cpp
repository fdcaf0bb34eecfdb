#include "stage/PrefabLoader.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "core/UNIT.h"
#include "engine/log.h"
#include "engine/net/wire_json.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/resources.h"
#include "field/HX_ID.h"
#include "field/SC_Cell.h"
#include "field/SC_CellHitPoint.h"
#include "stage/SC_ItemDrop.h"
#include "stage/StageController.h"

using qx::net::Json;

namespace prefabs {
namespace {

struct Registry {
    std::map<std::string, Json> nodes;
    std::vector<std::string> paths;
    bool done = false;
};
Registry& Reg() {
    static Registry r;
    return r;
}

qx::Vec2 V2(const Json& j, qx::Vec2 def) {
    if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number())
        return {j[0].get<float>(), j[1].get<float>()};
    if (j.is_number()) return {j.get<float>(), j.get<float>()};
    return def;
}
template <class T>
void Num(const Json& o, const char* key, T& out) {
    if (auto it = o.find(key); it != o.end() && it->is_number()) out = it->get<T>();
}
void Bool(const Json& o, const char* key, bool& out) {
    if (auto it = o.find(key); it != o.end() && it->is_boolean()) out = it->get<bool>();
}
template <class E>
void Enum(const Json& o, const char* key, E& out) {
    if (auto it = o.find(key); it != o.end() && it->is_number_integer()) out = static_cast<E>(it->get<int>());
}
template <class C>
C* GetOrAdd(qx::Object* o) {
    if (auto* c = o->GetComponent<C>()) return c;
    return o->AddComponent<C>();
}

void ApplyCollider(qx::Collider* c, const Json& f) {
    if (auto it = f.find("offset"); it != f.end()) c->offset = V2(*it, c->offset);
    Bool(f, "trigger", c->isTrigger);
}

void ApplyComponent(qx::Object* o, const std::string& name, const Json& f) {
    if (name == "StageController") {
        auto* c = GetOrAdd<StageController>(o);
        Num(f, "iTotal_Enemy", c->iTotal_Enemy);
    } else if (name == "SC_Cell") {
        auto* c = GetOrAdd<SC_Cell>(o);
        Enum(f, "enemyType", c->enemyType);
        Enum(f, "enemyIndex", c->enemyIndex);
        Enum(f, "enemyDieType", c->enemyDieType);
        Enum(f, "enemyGradeAttack", c->enemyGradeAttack);
        Enum(f, "enemyGradeHP", c->enemyGradeHP);
        Enum(f, "enemyGradeEXP", c->enemyGradeEXP);
        Bool(f, "isHitable", c->isHitable);
        Bool(f, "isFireableEnemy", c->isFireableEnemy);
        Num(f, "fFiringPreDelay", c->fFiringPreDelay);
        Num(f, "fPatrolRange", c->fPatrolRange);
        Num(f, "fPatrolPeriod", c->fPatrolPeriod);
        if (auto it = f.find("shape"); it != f.end() && it->is_string()) c->shape = it->get<std::string>();
    } else if (name == "SC_CellHitPoint") {
        GetOrAdd<SC_CellHitPoint>(o);
    } else if (name == "HX_ID") {
        Num(f, "ID", GetOrAdd<HX_ID>(o)->ID);
    } else if (name == "BoxCollider") {
        auto* c = GetOrAdd<qx::BoxCollider>(o);
        if (auto it = f.find("size"); it != f.end()) c->size = V2(*it, c->size);
        ApplyCollider(c, f);
    } else if (name == "CircleCollider") {
        auto* c = GetOrAdd<qx::CircleCollider>(o);
        Num(f, "radius", c->radius);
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
        auto found = Reg().nodes.find(it->get<std::string>());
        if (found == Reg().nodes.end()) {
            qx::log::Error("[ Prefabs ] unknown template " + it->get<std::string>());
            return nullptr;
        }
        o = BuildNode(scene, found->second, parent, depth + 1);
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
        if (l >= 0) o->layer = l;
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
        auto text = qx::Resources::ReadText(rel, {""});
        auto json = text ? qx::net::ParseJson(*text) : std::nullopt;
        if (!json || !json->is_object()) {
            qx::log::Error("[ Prefabs ] unreadable template " + rel);
            continue;
        }
        if (!json->contains("name")) (*json)["name"] = f.stem().string();
        r.nodes[path] = *json;
        r.paths.push_back(path);
    }
    for (const std::string& path : r.paths) {
        qx::Resources::RegisterPrefab(path, [path](qx::Scene& scene, qx::Object* parent) -> qx::Object* {
            return Build(scene, Reg().nodes[path], parent, 0);
        });
    }
    return static_cast<int>(r.paths.size());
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
            if (hpc->object()->GetComponent<qx::Collider>() && hpc->object()->layer == qx::Physics2D::NameToLayer("Hitable"))
                hasHit = true;
        }
        if (!hasHit) problems.push_back(who + ": no hit collider on the Hitable layer");
    }
    for (SC_CellHitPoint* hpc : o->GetComponentsInChildren<SC_CellHitPoint>(true))
        if (!hpc->object()->GetComponentInParent<SC_Cell>()) problems.push_back(path + " / " + hpc->object()->name() + ": hit collider outside a cell");
    if (auto* sc = o->GetComponent<StageController>()) {
        if (monsters > 0 && sc->iTotal_Enemy != monsters)
            problems.push_back(path + ": iTotal_Enemy " + std::to_string(sc->iTotal_Enemy) + " for " +
                               std::to_string(monsters) + " monsters");
        if (cells.empty()) problems.push_back(path + ": no cells");
    }
    return problems;
}

}  // namespace prefabs
