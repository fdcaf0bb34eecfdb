// Links: the one way code calls up the folder order (docs/architecture.md gives the order).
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
//
// Each struct names its slots for the start-up check, in a static Slots() after them:
//
//     static constexpr auto Slots() {
//         return std::tuple{qx::SlotOf{"CoreLinks::RunWeaponType", &CoreLinks::RunWeaponType}, ...};
//     }
//
// A slot no fill sets (left empty, or as its struct starts) is an error: UnfilledSlots() names
// each, and the test programs and the app's start run it. A call down the order has no place
// here (it is a plain call); the few kept as seams for a folder's tests are listed as
// qx::DownwardSeam{...} and not checked. A test that stubs a slot in its scene
// is unaffected: the check reads a fresh copy of every struct, filled as the program fills it.
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene.h"

namespace qx {

// One slot of a struct, by name, for the start-up check.
template <class T, class F>
struct SlotOf {
    const char* name;
    F T::*member;
};
// Spelled out for compilers without deduction for aggregates.
template <class T, class F>
SlotOf(const char*, F T::*) -> SlotOf<T, F>;

// A call down the order that the struct's own default makes, kept as a slot so the tests of
// the folder can watch it: listed with the slots, and not asked to be filled.
template <class T, class F>
struct DownwardSeam {
    const char* name;
    F T::*member;
};
template <class T, class F>
DownwardSeam(const char*, F T::*) -> DownwardSeam<T, F>;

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

template <class S>
struct IsSeam : std::false_type {};
template <class T, class F>
struct IsSeam<DownwardSeam<T, F>> : std::true_type {};

// The checks of the structs that have fills, one each.
using LinkCheck = void (*)(std::vector<std::string>&);
inline std::vector<LinkCheck>& LinkChecks() {
    static std::vector<LinkCheck> checks;
    return checks;
}

// The slots of T that its fills leave as the struct starts: empty, or holding the very
// callable the struct's own initialiser put there.
template <class T>
void AddUnfilled(std::vector<std::string>& out) {
    const T plain{};
    LinkState<T> filled;
    auto check = [&](const auto& s) {
        if constexpr (!IsSeam<std::decay_t<decltype(s)>>::value) {
            const auto& before = plain.*(s.member);
            const auto& after = filled.links.*(s.member);
            if (!after || (before && after.target_type() == before.target_type())) out.emplace_back(s.name);
        }
    };
    std::apply([&](const auto&... slot) { (check(slot), ...); }, T::Slots());
}

template <class T>
void RegisterLinkCheck() {
    static const bool registered = (LinkChecks().push_back(&AddUnfilled<T>), true);
    (void)registered;
}
}  // namespace detail

// Every slot, of every struct the program fills, that no fill sets ("CoreLinks::RunWeaponType").
inline std::vector<std::string> UnfilledSlots() {
    std::vector<std::string> out;
    for (detail::LinkCheck check : detail::LinkChecks()) check(out);
    return out;
}

// The scene's links of one kind, filled as the program's folders fill them.
template <class T>
T& Links(Scene& scene) {
    return scene.State<detail::LinkState<T>>().links;
}

// Registers, at start-up, the slots a folder serves. One folder serves each slot.
template <class T>
struct LinkFill {
    explicit LinkFill(void (*fill)(T&)) {
        detail::LinkFills<T>().push_back(fill);
        detail::RegisterLinkCheck<T>();
    }
};

}  // namespace qx
