#!/usr/bin/env python3
"""Writes the generated sprite rows of the item icons: content/Atlas/Atlas_UI.items.json and
content/Atlas/Atlas_UI_02.items.json, one row per icon the item catalogue names (and the few
icons of the character screen), skipping names the hand-made tables already hold.

Each kind has its own outline shape, each grade its colour (grey, green, blue, purple, red,
orange, as the grade frames) and each subtype its inner shape and letter, so kind, grade and
subtype read at a glance. --check compares with the committed files instead of writing."""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CATALOGUE = os.path.join(ROOT, "content", "items", "VIDItemListsV32.json")
ATLAS_DIR = os.path.join(ROOT, "content", "Atlas")

GRADES = [("#b8c0c8", "#7d8690"), ("#6fe07a", "#2f9c3e"), ("#5fb0ff", "#2468c8"),
          ("#c58cff", "#7a3fc8"), ("#ff6b6b", "#c42c2c"), ("#ffc15a", "#e07a12")]
INNERS = ["circle", "rect", "star", "diamond", "triangle", "cross"]

# kind prefix -> (outline shape, radius, subtype names in code order, letters)
KINDS = {
    "item_weapon": ("diamond", 0, ["racket", "hammer", "wand", "lightsaber", "woodenbat", "dragonblade"], "RHWSBD"),
    "item_armor": ("hexagon", 0, ["battlesuit", "lightarmor", "heavyarmor", "nanosuit"], "BLHN"),
    "item_acc": ("ring", 0, ["energecore", "controlmodule", "highbooster", "generator"], "ECHG"),
    "item_pet": ("circle", 0, ["egg", "cactus", "robot", "bear", "penguin", "dolphin"], "ECRBPD"),
    "item_watch": ("round", 18, ["heartgear", "atomicradar", "wavewatch", "watchdragon"], "HAWD"),
    "item_ball": ("star", 0, ["fire", "ice", "light", "poison"], "FILP"),
}
BALL_COLOURS = {"fire": "#ff7a3a", "ice": "#8fe3ff", "light": "#fff27a", "poison": "#a6f06a"}


def equipment_row(icon):
    prefix, rest = icon.rsplit("_", 2)[0], icon.rsplit("_", 2)[1:]
    sub, grade = rest[0], int(rest[1])
    shape, radius, subs, letters = KINDS[prefix]
    code = subs.index(sub) if sub in subs else 0
    top, bottom = GRADES[min(grade, 5)]
    row = {"shape": shape, "w": 100, "h": 100, "color": top, "gradient": bottom, "outline": "#20242c",
           "outlineWidth": 5, "gloss": 0.3, "shadow": "#00000040", "shadowOffset": 4}
    if radius:
        row["radius"] = radius
    if shape == "ring":
        row["ringWidth"] = 16
    inner_colour = BALL_COLOURS.get(sub, "#fff8e8")
    row["inner"] = {"shape": INNERS[code % len(INNERS)], "w": 100, "h": 100, "color": inner_colour, "outline": "#20242c",
                    "outlineWidth": 3, "scale": 0.46, "glyph": letters[code], "glyphColor": "#20242c", "glyphScale": 0.7}
    return row


def costume_row(icon):
    kind, number = icon.split("_")[1], int(icon.split("_")[2])
    hue = (number * 47) % 360
    colour = hsl(hue, 0.6, 0.6)
    dark = hsl(hue, 0.6, 0.35)
    if kind == "head":
        return {"shape": "circle", "w": 90, "h": 90, "color": "#ffd9b8", "outline": "#5a3a22", "outlineWidth": 4,
                "inner": {"shape": "capsule", "w": 120, "h": 56, "color": colour, "gradient": dark, "scale": 0.9,
                          "glyph": str(number), "glyphColor": "#ffffff", "glyphScale": 0.6}}
    if kind == "body":
        return {"shape": "round", "w": 90, "h": 110, "radius": 30, "color": colour, "gradient": dark,
                "outline": "#20242c", "outlineWidth": 4, "gloss": 0.25,
                "inner": {"shape": "diamond", "w": 60, "h": 60, "color": "#ffffff", "scale": 0.4,
                          "glyph": str(number), "glyphColor": dark, "glyphScale": 0.8}}
    return {"shape": "capsule", "w": 110, "h": 50, "color": colour, "gradient": dark, "outline": "#20242c",
            "outlineWidth": 4, "glyph": str(number), "glyphColor": "#ffffff", "glyphScale": 0.7}


def hsl(h, s, l):
    c = (1 - abs(2 * l - 1)) * s
    x = c * (1 - abs((h / 60) % 2 - 1))
    m = l - c / 2
    r, g, b = [(c, x, 0), (x, c, 0), (0, c, x), (0, x, c), (x, 0, c), (c, 0, x)][int(h // 60) % 6]
    return "#%02x%02x%02x" % tuple(int(round((v + m) * 255)) for v in (r, g, b))


def badge(shape, top, bottom, glyph="", w=100, h=100, inner=None, glyph_colour="#ffffff"):
    row = {"shape": shape, "w": w, "h": h, "color": top, "gradient": bottom, "outline": "#20242c", "outlineWidth": 4,
           "gloss": 0.3}
    if glyph:
        row.update({"glyph": glyph, "glyphColor": glyph_colour, "glyphScale": 0.5})
    if inner:
        row["inner"] = inner
    return row


SCROLLS = {"weapon": ("#ff9a5a", "W"), "armor": ("#6fb6ff", "A"), "accessory": ("#ffd75a", "C"),
           "pet": ("#8be07a", "P"), "smartwatch": ("#c58cff", "T"), "ball": ("#ff7ab8", "B"),
           "random": ("#e0e0e0", "?"), "all_random": ("#ffffff", "??"), "piece": ("#d0d0d0", "+")}
# A random item's card shows the outline of its kind (as the kind's own icons have it) with a
# question mark on it; "equipment" is any kind.
RANDOM_KINDS = {"equipment": "round", "weapon": "diamond", "armor": "hexagon", "accessory": "circle", "pet": "circle",
                "smartwatch": "round", "starball": "star"}


def etc_row(icon):
    if icon.startswith("main_icon_scroll_"):
        colour, letter = SCROLLS.get(icon[len("main_icon_scroll_"):], ("#e0e0e0", "?"))
        return badge("capsule", "#fff4d6", "#e8c98a", w=70, h=100,
                     inner={"shape": "round", "w": 80, "h": 80, "radius": 20, "color": colour, "scale": 0.6,
                            "glyph": letter, "glyphColor": "#20242c", "glyphScale": 0.7})
    if icon.startswith("main_icon_random_"):
        kind, grade = icon[len("main_icon_random_"):].rsplit("_", 1)
        top, bottom = GRADES[min(int(grade) + 1, 5)]
        inner = {"shape": RANDOM_KINDS.get(kind, "round"), "w": 100, "h": 100, "radius": 18, "color": "#fff8e8",
                 "outline": "#20242c", "outlineWidth": 3, "scale": 0.66, "glyph": "?", "glyphColor": bottom,
                 "glyphScale": 0.75}
        return badge("round", top, bottom, inner=inner) | {"radius": 24}
    table = {
        "main_icon_revive_kit": badge("round", "#ff8a8a", "#d23a3a", "+", inner=None) | {"radius": 22},
        "main_icon_gem_piece": badge("triangle", "#9ff3ff", "#36b8e0", w=90, h=80),
        "main_icon_energy": badge("hexagon", "#9dff7a", "#3cb83a", "E", w=88, h=100),
        "main_icon_key_silver_piece": badge("triangle", "#eef2f6", "#9aa6b2", w=90, h=80),
        "main_icon_box_normal": badge("round", "#c98a4a", "#8a5424", "", w=110, h=90) | {"radius": 14},
        "main_icon_box_premium": badge("round", "#b06aff", "#5a2aa8", "", w=110, h=90) | {"radius": 14},
    }
    return table.get(icon)


SCREEN = {
    # The kind marks of the item views.
    "icon_s_weapon": badge("diamond", "#ffffff", "#d8d8d8", "W", 40, 40, glyph_colour="#20242c"),
    "icon_s_armor": badge("hexagon", "#ffffff", "#d8d8d8", "A", 40, 44, glyph_colour="#20242c"),
    "icon_s_accessory": badge("circle", "#ffffff", "#d8d8d8", "C", 40, 40, glyph_colour="#20242c"),
    "icon_s_pet": badge("circle", "#ffffff", "#d8d8d8", "P", 40, 40, glyph_colour="#20242c"),
    "icon_s_smart_watch": badge("round", "#ffffff", "#d8d8d8", "T", 40, 40, glyph_colour="#20242c") | {"radius": 8},
    "icon_s_starball": badge("star", "#ffffff", "#d8d8d8", "", 40, 40),
    "icon_s_skin": badge("capsule", "#ffffff", "#d8d8d8", "S", 48, 32, glyph_colour="#20242c"),
    "main_icon_weapon_power": badge("diamond", "#ffb45a", "#d86a12", "", 44, 44),
    "main_icon_ball_01": badge("circle", "#fff6c8", "#e8c860", "", 80, 80),
    "main_icon_mix_bg_box": {"shape": "round", "w": 120, "h": 120, "radius": 20, "color": "#00000000"},
    "main_icon_check": badge("circle", "#6fe07a", "#2f9c3e", "V", 60, 60),
    "main_icon_lock": badge("round", "#d8dde4", "#8a939e", "", 60, 60,
                            inner={"shape": "circle", "w": 40, "h": 40, "color": "#3a4048", "scale": 0.35}) | {"radius": 12},
    "main_menu_tap_box_yellow": badge("round", "#ffd75a", "#f0a020", "", 200, 70) | {"radius": 24},
    "main_menu_tap_box_gray": badge("round", "#c8ccd2", "#8e949c", "", 200, 70) | {"radius": 24},
    "main_icon_coin": badge("circle", "#ffe27a", "#e0a820", "G", 60, 60, glyph_colour="#8a5a00"),
    "main_icon_dia": badge("diamond", "#9ff3ff", "#36b8e0", "", 60, 60),
    "main_icon_package": badge("round", "#ff9ab8", "#d8487a", "P", 90, 90) | {"radius": 20},
    "main_icon_first_gift": badge("round", "#ffd75a", "#e07a12", "1", 90, 90) | {"radius": 20},
    "main_icon_attendance": badge("round", "#8fe3ff", "#2468c8", "7", 90, 90) | {"radius": 20},
    "main_icon_ad_free": badge("round", "#c8ccd2", "#5a626c", "AD", 90, 90) | {"radius": 20},
    # The talent icons.
    "main_icon_skill_health": badge("circle", "#ff8a8a", "#c42c2c", "HP"),
    "main_icon_skill_strength": badge("circle", "#ffb45a", "#d86a12", "AT"),
    "main_icon_skill_recovery": badge("circle", "#9dff7a", "#3cb83a", "+"),
    "main_icon_skill_speed": badge("circle", "#8fe3ff", "#2468c8", ">>"),
    "main_icon_skill_vitalspot": badge("circle", "#ff7ab8", "#b82a6a", "!"),
}
SCREEN_02 = {
    "main_icon_evation": badge("circle", "#c8f0ff", "#5aa0d8", "EV"),
    "main_icon_tool_stat": badge("circle", "#d8dde4", "#6a747e", "R"),
    "main_icon_hour_reward": badge("circle", "#ffe27a", "#c89010", "S"),
    "main_icon_bless": badge("star", "#fff6c8", "#f0c020", ""),
}
FRAMES = ["grey", "green", "blue", "pupple", "red", "orange"]
for (top, bottom), name in zip(GRADES, FRAMES):
    SCREEN["main_icon_mix_box_" + name] = {"shape": "round", "w": 120, "h": 120, "radius": 22, "color": top,
                                           "gradient": bottom, "outline": "#20242c", "outlineWidth": 4,
                                           "shadow": "#00000040", "shadowOffset": 4}


def build():
    cat = json.load(open(CATALOGUE, encoding="utf-8"))
    out = {"Atlas_UI": {}, "Atlas_UI_02": {}}
    for key, rows in cat.items():
        if not key.startswith("autoItem"):
            continue
        for item in rows:
            atlas = item["itemAtlas"].split("/")[-1]
            icon = item["itemIcon"]
            if icon.startswith("item_"):
                row = equipment_row(icon)
            elif icon.startswith("skin_"):
                row = costume_row(icon)
            else:
                row = etc_row(icon)
            if row is not None and atlas in out:
                out[atlas][icon] = row
    out["Atlas_UI"].update(SCREEN)
    out["Atlas_UI_02"].update(SCREEN_02)
    for atlas, rows in out.items():
        hand = os.path.join(ATLAS_DIR, atlas + ".json")
        if os.path.exists(hand):
            for name in json.load(open(hand, encoding="utf-8"))["sprites"]:
                rows.pop(name, None)
    return {a: json.dumps({"sprites": dict(sorted(r.items()))}, indent=1, ensure_ascii=False) + "\n" for a, r in out.items()}


def main():
    check = "--check" in sys.argv
    bad = 0
    for atlas, text in build().items():
        path = os.path.join(ATLAS_DIR, atlas + ".items.json")
        if check:
            current = open(path, encoding="utf-8").read() if os.path.exists(path) else None
            if current != text:
                print("out of date: " + path)
                bad += 1
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            print("wrote " + path)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
