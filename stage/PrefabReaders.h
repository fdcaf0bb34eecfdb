// How the template loader learns the components and checks of other files: each field class
// that templates carry registers a reader for its fields (and, where its templates have rules
// of their own, a check the validator runs) next to its own code, once at start-up:
//
//     static const prefabs::ComponentRegistration kReader("SC_Pet", [](qx::Object* o, const prefabs::Json& f) {
//         auto* pet = prefabs::GetOrAdd<SC_Pet>(o);
//         prefabs::Num(f, "fFollowDelay", pet->fFollowDelay);
//     });
//
// The helpers read a field only when it is there and of the right kind, so a template states
// just what differs from the defaults.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/net/wire_json.h"
#include "engine/scene.h"

namespace prefabs {

using Json = qx::net::Json;

// Reads a node's fields of one component onto the object (adding the component when missing).
using ComponentReader = void (*)(qx::Object* o, const Json& fields);
// Adds what is wrong with a built template (its root object) to `problems`, each line led by
// the template's path.
using TemplateCheck = void (*)(const std::string& path, qx::Object* root, std::vector<std::string>& problems);

struct ComponentRegistration {
    ComponentRegistration(const char* name, ComponentReader reader);
};
struct CheckRegistration {
    explicit CheckRegistration(TemplateCheck check);
};

// [x, y] (or one number for both); `def` when missing or malformed.
qx::Vec2 V2(const Json& j, qx::Vec2 def);
template <class T>
void Num(const Json& o, const char* key, T& out) {
    if (auto it = o.find(key); it != o.end() && it->is_number()) out = it->template get<T>();
}
inline void Bool(const Json& o, const char* key, bool& out) {
    if (auto it = o.find(key); it != o.end() && it->is_boolean()) out = it->get<bool>();
}
inline void Text(const Json& o, const char* key, std::string& out) {
    if (auto it = o.find(key); it != o.end() && it->is_string()) out = it->get<std::string>();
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

}  // namespace prefabs
