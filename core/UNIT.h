// Constants and small types the whole game shares: resource path prefixes, physics layer
// masks and object tags, the elemental tint colours, the callback type and three enums.
#pragma once

#include <functional>

#include "engine/math.h"

namespace qx {
struct Material;
}

struct UNIT {
    // A callback with no arguments and no result; an empty one means there is none.
    using DELE_ACTION = std::function<void()>;

    static constexpr const char* PATH_PREFABS_UI = "Prefabs/UI/";

    static constexpr int LAYER_BALL = 256;
    static constexpr int LAYER_HITABLE = 512;
    static constexpr int LAYER_PLAYER = 2048;
    static constexpr int LAYER_PLAYER_INVINCIBILITY = 4096;
    static constexpr int LAYER_WALL = 16384;
    static constexpr int LAYER_TRAP = 65536;

    static constexpr const char* TAG_PLAYER = "Player";
    static constexpr const char* TAG_PLAYER_DASH = "PlayerDash";
    static constexpr const char* TAG_PLAYER_INVINCIBILITY = "PlayerInvincibility";
    static constexpr const char* TAG_PLAYER_HIT_POINT = "PlayerHitPoint";
    static constexpr const char* TAG_FLOOR = "Floor";
    static constexpr const char* TAG_WALL = "Wall";
    static constexpr const char* TAG_WALL_CHARACTER = "Wall_Character";
    static constexpr const char* TAG_HITABLE = "Hitable";
    static constexpr const char* TAG_ITEM_DROP = "ItemDrop";
    static constexpr const char* TAG_BUTTON_MOVE_LEFT = "ButtonMoveLeft";
    static constexpr const char* TAG_BUTTON_MOVE_RIGHT = "ButtonMoveRight";
    static constexpr const char* TAG_BUTTON_MOVE_CENTER = "ButtonMoveCenter";

    static constexpr qx::Color colorEffectFire{1.0f, 0.33f, 0.33f, 1.0f};
    static constexpr qx::Color colorEffectIce{0.49f, 0.84f, 1.0f, 1.0f};
    static constexpr qx::Color colorEffectLightning{1.0f, 0.91f, 0.0f, 1.0f};
    static constexpr qx::Color colorEffectPoison{0.93f, 0.0f, 1.0f, 1.0f};

    // The white material of the cells' hit flash: loaded on first read and kept; a missing
    // material is looked up again on every read.
    static const qx::Material* GetShaderMaterialWhite();

    enum class SIDE { LEFT = 0, RIGHT = 1, N = 2 };
    enum class DIRECTION { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3, NEUTRAL = 4 };
    enum class WHERE { IN = 0, OUT = 1, NEUTRAL = 2 };
};
