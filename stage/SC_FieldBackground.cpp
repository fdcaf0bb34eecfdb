/*
 * Keeps track of which chapter look is live in a scene and answers which colour a block should
 * wear. Enabling a background makes it the scene's current one, and disabling or destroying it
 * withdraws it. BlockKind turns a cell into a palette slot and BlockColour looks that slot up. The
 * reader at the end fills the look from the template and collects what it could not take in
 * readProblems, which the check then reports.
 */
#include "stage/SC_FieldBackground.h"

#include <algorithm>

#include "field/SC_Cell.h"
#include "stage/PrefabReaders.h"

// The order is fixed: a name's position is the slot BlockKind returns and the reader writes to, so
// both change together.
const std::array<const char*, SC_FieldBackground::kBlockKinds>& SC_FieldBackground::BlockKindNames() {
    static const std::array<const char*, kBlockKinds> names{"square",    "triangle", "hexagon", "circle",   "ice",
                                                            "fire",      "speedup",  "speeddown", "teleport", "armour"};
    return names;
}

// Must follow the order of the Scenery enum, because the reader casts a name's position straight
// to it.
const std::array<const char*, SC_FieldBackground::kSceneryCount>& SC_FieldBackground::SceneryNames() {
    static const std::array<const char*, kSceneryCount> names{"plain", "hills", "craters", "caves",
                                                              "dunes", "forge", "storm",   "fortress"};
    return names;
}

namespace {
struct LiveBackground {
    const SC_FieldBackground* current = nullptr;
};
}  // namespace

const SC_FieldBackground* SC_FieldBackground::Current(qx::Scene& scene) { return scene.State<LiveBackground>().current; }

// The background enabled last wins.
void SC_FieldBackground::OnEnable() { scene().State<LiveBackground>().current = this; }

void SC_FieldBackground::OnDisable() {
    auto& live = scene().State<LiveBackground>();
    // If a new background was enabled before the old one goes, the old one must not wipe the newer
    // entry.
    if (live.current == this) live.current = nullptr;
}

// Repeating the withdrawal is harmless thanks to that test, and it keeps the scene from holding a
// pointer to a destroyed background.
void SC_FieldBackground::OnDestroy() { OnDisable(); }

// Block indices 3 to 11 map to slots 0 to 8, so index 7 gives 4, "ice". Index 3 with an attack
// grade of 1 or more takes the last slot, 9, instead of 0. Anything else gives -1.
int SC_FieldBackground::BlockKind(const SC_Cell& cell) {
    if (cell.enemyType() != DB_Enemy::EnemyType::Block) return -1;
    const int index = static_cast<int>(cell.enemyIndex());
    if (index < 3 || index > 11) return -1;
    if (index == 3 && static_cast<int>(cell.enemyGradeAttack()) >= 1) return kBlockKinds - 1;
    return index - 3;
}

bool SC_FieldBackground::BlockColour(const SC_Cell& cell, qx::Color& out) const {
    const int kind = BlockKind(cell);
    // On false the caller's colour is left as it was.
    if (kind < 0 || blockPalette[static_cast<size_t>(kind)].a <= 0.0f) return false;
    out = blockPalette[static_cast<size_t>(kind)];
    return true;
}

namespace {

using prefabs::Json;

// Takes three or four numbers from 0 to 1; with three the alpha is 1, so [0.2, 0.4, 0.6] is opaque
// and [255, 0, 0] is refused. The result is written only after every number passed, so a bad entry
// leaves the old colour whole.
bool ReadColour(const Json& j, qx::Color& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        v[i] = j[i].get<float>();
        if (!(v[i] >= 0.0f && v[i] <= 1.0f)) return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

const prefabs::ComponentRegistration kReader("SC_FieldBackground", [](qx::Object* o, const Json& f) {
    auto* bg = prefabs::GetOrAdd<SC_FieldBackground>(o);
    // A bad value is noted and reading goes on, so one pass can report several problems.
    auto reject = [&](const std::string& why) { bg->readProblems.push_back(why); };
    if (auto it = f.find("scenery"); it != f.end()) {
        const auto& names = SC_FieldBackground::SceneryNames();
        // A value that is not a string is treated like an unknown name.
        auto at = it->is_string() ? std::find(names.begin(), names.end(), it->get<std::string>()) : names.end();
        if (at == names.end()) reject("unknown scenery");
        else bg->scenery = static_cast<SC_FieldBackground::Scenery>(at - names.begin());
    }
    const std::pair<const char*, qx::Color*> colours[] = {{"skyTop", &bg->skyTop}, {"skyBottom", &bg->skyBottom},
                                                          {"far", &bg->far},       {"near", &bg->near},
                                                          {"accent", &bg->accent}};
    for (auto [key, out] : colours)
        if (auto it = f.find(key); it != f.end() && !ReadColour(*it, *out)) reject(std::string(key) + " is not a colour");
    prefabs::Num(f, "seed", bg->seed);
    if (auto it = f.find("blockPalette"); it != f.end()) {
        if (!it->is_object()) return reject("blockPalette is not an object");
        const auto& names = SC_FieldBackground::BlockKindNames();
        for (auto e = it->begin(); e != it->end(); ++e) {
            auto at = std::find(names.begin(), names.end(), e.key());
            if (at == names.end()) {
                reject("blockPalette has no kind " + e.key());
                continue;
            }
            // A refused colour leaves the slot at alpha 0, so that block kind keeps its template's
            // own colour.
            if (!ReadColour(e.value(), bg->blockPalette[static_cast<size_t>(at - names.begin())]))
                reject("blockPalette " + e.key() + " is not a colour");
        }
    }
});

// A chapter's background template carries the look, and every look reads whole.
const prefabs::CheckRegistration kCheck([](const std::string& path, qx::Object* root, std::vector<std::string>& problems) {
    for (SC_FieldBackground* bg : root->GetComponentsInChildren<SC_FieldBackground>(true))
        for (const std::string& why : bg->readProblems) problems.push_back(path + " / " + bg->object()->name() + ": " + why);
    // For paths that start with this folder the component must sit on the root itself; one on a
    // child does not count.
    if (path.rfind("Prefabs/Field_MAP/", 0) == 0 && !root->GetComponent<SC_FieldBackground>())
        problems.push_back(path + ": a chapter background without SC_FieldBackground");
});

}  // namespace
