// Links: the one way code calls up the folder order (docs/architecture.md gives the order), and
// the seams the lobby's hub keeps to its panels (lobby/LobbyHooks.h).
//
// A folder that must reach a folder above it declares what it needs as a struct of slots,
// <Folder>Links, in a header of its own: each slot a std::function whose initial value is
// what it answers where the folder above is not part of the program (a harmless default:
// nothing happens, a plain value, or a record a test can read).
//
// The folder that serves a slot fills it once, at start-up, with a LinkFill next to the code
// it calls:
//
//     static const qx::LinkFill<CoreLinks> kFill([](CoreLinks& l) {
//         l.RunWeaponType = [] { ... look the run stats up in the current scene ... };
//     });
//
// and the lower folder calls it like a function: qx::Links<CoreLinks>(scene).RunWeaponType().
// Every scene starts with the slots as the program's folders fill them, each scene with its
// own copy, so a test may replace a slot to watch or stub a call without touching any other
// scene. A fill looks what it needs up when it is called (the scene's service, a weak
// reference), never a pointer taken at start-up.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene.h"

namespace qx {

namespace detail {
template <class T>
std::vector<void (*)(T&)>& LinkFills() {
    static std::vector<void (*)(T&)> fills;
    return fills;
}
template <class T>
struct LinkState {
    T links;
    LinkState() {
        for (auto fill : LinkFills<T>()) fill(links);
    }
};
}  // namespace detail

// The scene's links of one kind, filled as the program's folders fill them.
template <class T>
T& Links(Scene& scene) {
    return scene.State<detail::LinkState<T>>().links;
}

// Registers, at start-up, the slots a folder serves. One folder serves each slot.
template <class T>
struct LinkFill {
    explicit LinkFill(void (*fill)(T&)) { detail::LinkFills<T>().push_back(fill); }
};

}  // namespace qx
