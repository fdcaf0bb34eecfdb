// Links: the one way code calls up the folder order (docs/architecture.md gives the order).
//
// A folder that must reach a folder above it declares what it needs as a struct of slots,
// <Folder>Links, in a header of its own: each slot a std::function whose initial value is
// what it answers while nothing above has filled it (a harmless default: nothing happens, a
// plain value, or a record a test can read). The folder that serves a slot fills it when it is
// set up in a scene, on the scene's one instance:
//
//     qx::Links<CoreLinks>(scene).RunWeaponType = [] { ... };
//
// and the lower folder calls it like a function: qx::Links<CoreLinks>(scene).RunWeaponType().
// Each scene starts with every slot at its default, so nothing leaks from one test to the
// next. A slot that reaches an object looks it up when called (or holds a weak reference),
// never a raw pointer that could outlive it.
#pragma once

#include <functional>

#include "engine/scene.h"

namespace qx {

template <class T>
T& Links(Scene& scene) {
    return scene.State<T>();
}

}  // namespace qx
