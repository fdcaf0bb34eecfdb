// The game's own key names, so play code never sees a platform key code.
#pragma once

#include <cstdint>

namespace qx {

enum class Key : uint8_t {
    Unknown,
    Left, Right, Up, Down,
    Space, LeftShift, RightShift, Escape, Enter, Tab, Backspace,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    // The window's full-screen switch: F11, and Alt+Enter (which is then no Enter).
    Fullscreen,
    Count
};

constexpr int kKeyCount = static_cast<int>(Key::Count);

}  // namespace qx
