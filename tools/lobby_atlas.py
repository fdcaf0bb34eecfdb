#!/usr/bin/env python3
"""Writes content/Atlas/Atlas_UI_02.json: the item pictures of the catalogue's second atlas
(equipment by kind and grade, costumes) and the pictures of the shop and the reward popups
(box bodies and lids, cards, ribbons, badges, stamps, glows), plus the consumable icons and grade
frames the first atlas lacks (the shop's panels look their sprites up here when the first atlas
has none).

Every picture is drawn from a shape, colours and a glyph, in one palette: a grade keeps its
colour wherever it shows (frames, item icons), a currency keeps its colour (gems cyan, gold
amber, keys silver and gold), and the premium box is the violet counterpart of the brown one.

  python3 tools/lobby_atlas.py          # rewrite the atlas
  python3 tools/lobby_atlas.py --check  # exit 1 when the committed atlas differs from the script
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "Atlas", "Atlas_UI_02.json")
CATALOGUE = os.path.join(ROOT, "content", "items", "VIDItemListsV32.json")

# Grade colours (top, bottom, outline), index = zero-based grade.
GRADES = [
    ("#c9ced6", "#9aa1ad", "#6b7280"),  # basic
    ("#8fe07a", "#42b84a", "#257a2e"),  # advanced
    ("#7cc7ff", "#2f86e8", "#1c4f9c"),  # rare
    ("#d39bff", "#9b4ee6", "#5e2a99"),  # epic
    ("#ff8f8f", "#e23b3b", "#8f1f1f"),  # unique
    ("#ffd27a", "#ff9a1f", "#a85a06"),  # legend
]
FRAME_NAMES = ["grey", "green", "blue", "pupple", "red", "orange"]

# Kind glyphs and shapes of the equipment pictures.
KINDS = {
    "weapon": ("diamond", "\u2694"),   # crossed swords
    "armor": ("hexagon", "\u25c6"),
    "acc": ("ring", "\u2726"),
    "pet": ("circle", "\u2665"),
    "watch": ("round", "\u231a"),
    "ball": ("circle", "\u2605"),
}


def sprite(shape, w, h, color, gradient=None, outline=None, width=0, **extra):
    d = {"shape": shape, "w": w, "h": h, "color": color}
    if gradient:
        d["gradient"] = gradient
    if outline:
        d["outline"] = outline
        d["outlineWidth"] = width or 4
    d.update(extra)
    return d


def glyph(d, text, color="#ffffff", scale=0.6):
    d["glyph"] = text
    d["glyphColor"] = color
    d["glyphScale"] = scale
    return d


def card(w, h, top, bottom, outline, radius=28):
    return sprite("round", w, h, top, bottom, outline, 5, radius=radius, shadow="#00000040", shadowOffset=8,
                  border=[radius + 4] * 4)


def item_icons():
    with open(CATALOGUE, encoding="utf-8") as f:
        text = f.read()
    out = {}
    for part in text.split('"itemIcon"')[1:]:
        name = part.split('"')[1]
        if name in out:
            continue
        bits = name.split("_")
        if name.startswith("item_") and len(bits) >= 4 and bits[1] in KINDS:
            grade = int(bits[-1]) if bits[-1].isdigit() else 0
            top, bottom, line = GRADES[min(grade, 5)]
            shape, g = KINDS[bits[1]]
            d = sprite(shape, 96, 96, top, bottom, line, 5, gloss=0.3)
            if shape == "ring":
                d["ringWidth"] = 18
            out[name] = glyph(d, g, "#ffffff", 0.5)
        elif name.startswith("skin_"):
            kind = bits[1]
            n = int(bits[2]) if bits[2].isdigit() else 1
            hue = ["#ff9ab8", "#8fd4ff", "#ffd36e", "#a6f08a", "#c7a0ff", "#ffb07a"][n % 6]
            mark = {"head": "\u265b", "body": "\u2663", "face": "\u263a"}.get(kind, "\u2605")
            out[name] = glyph(sprite("round", 96, 96, hue, "#ffffff", "#8a5a8c", 4, radius=30, gloss=0.25), mark,
                              "#5a3a5c", 0.55)
    return out


def consumables():
    gem = ("#9ff3ff", "#2ab8e8", "#136f96")
    gold = ("#ffe48a", "#f0a81e", "#9c6508")
    d = {
        "main_icon_gem_piece": glyph(sprite("triangle", 72, 64, gem[0], gem[1], gem[2], 4), "\u2726", "#ffffff", 0.4),
        "main_icon_key_silver_piece": glyph(sprite("triangle", 72, 64, "#eef2f7", "#a9b3c2", "#6b7686", 4), "K",
                                            "#4b5563", 0.4),
        "main_icon_scroll_piece": glyph(sprite("triangle", 72, 64, "#fff1c9", "#e9c87a", "#a5782b", 4), "\u00a7",
                                        "#7a4f12", 0.45),
        "main_icon_revive_kit": glyph(sprite("round", 80, 80, "#ffffff", "#ffd9d9", "#d83a3a", 5, radius=18), "\u271a",
                                      "#e03131", 0.6),
        "main_icon_energy": glyph(sprite("circle", 80, 80, "#fff28a", "#ffc41f", "#b07b00", 4), "\u26a1", "#ffffff", 0.6),
        "main_icon_box_normal": glyph(sprite("round", 84, 72, "#d59b5b", "#9c6330", "#5b3718", 4, radius=12), "\u2605",
                                      "#ffe08a", 0.45),
        "main_icon_box_premium": glyph(sprite("round", 84, 72, "#b58cff", "#6b3fd1", "#3b1f7a", 4, radius=12), "\u2605",
                                       "#ffe08a", 0.45),
        "main_icon_ball_01": glyph(sprite("circle", 80, 80, "#ffe27a", "#ffb21f", "#b36b00", 4, gloss=0.4), "\u2605",
                                   "#ffffff", 0.55),
        "main_icon_coin_stack": glyph(sprite("circle", 80, 80, gold[0], gold[1], gold[2], 4), "$", "#8a5200", 0.6),
    }
    scrolls = {"weapon": "#ff8f6b", "armor": "#6bb8ff", "accessory": "#c78bff", "pet": "#7ee07e",
               "smartwatch": "#ffd45e", "ball": "#ff7fc8", "random": "#9aa6b8", "all_random": "#ffffff"}
    for kind, c in scrolls.items():
        d["main_icon_scroll_" + kind] = glyph(sprite("capsule", 84, 60, c, "#fff7e0", "#8a6a3a", 4), "\u00a7", "#5a3a12",
                                              0.5)
    for kind in ["weapon", "armor", "accessory", "pet", "smartwatch", "starball", "equipment"]:
        for g in range(4):
            top, bottom, line = GRADES[[0, 2, 3, 5][g]]
            d["main_icon_random_%s_%d" % (kind, g)] = glyph(sprite("hexagon", 84, 92, top, bottom, line, 5), "?",
                                                            "#ffffff", 0.55)
    for i, (top, bottom, line) in enumerate(GRADES):
        d["main_icon_mix_box_" + FRAME_NAMES[i]] = sprite("round", 120, 120, top, bottom, line, 6, radius=22,
                                                          border=[26] * 4)
    d["main_icon_mix_bg_box"] = sprite("round", 120, 120, "#e9eef5", "#c9d2de", "#9aa6b8", 4, radius=22, border=[26] * 4)
    for kind, g in [("weapon", "\u2694"), ("armor", "\u25c6"), ("accessory", "\u2726"), ("pet", "\u2665"),
                    ("smart_watch", "\u231a"), ("starball", "\u2605"), ("skin", "\u265b")]:
        d["icon_s_" + kind] = glyph(sprite("circle", 36, 36, "#33415c", None, "#ffffff", 3), g, "#ffffff", 0.6)
    return d


def shop_and_rewards():
    wood = ("#d89a55", "#9b5e2b", "#5a3414")
    violet = ("#b78cff", "#6a3bd4", "#351a78")
    d = {
        "bg_shop": sprite("rect", 720, 1280, "#2b3f7a", "#172554"),
        "bg_gacha": sprite("rect", 720, 1280, "#1b1145", "#3b1d7a"),
        "bg_pass": sprite("rect", 720, 1280, "#13345c", "#0b1d38"),
        "fx_rays": sprite("circle", 256, 256, "#ffe9a855", "#ffffff00"),
        "fx_epic_glow": sprite("circle", 128, 128, "#e7b3ffcc", "#9b4ee600"),
        "fx_cash_glow": sprite("round", 128, 128, "#fff0a0aa", "#ffb81f00", radius=34),
        "fx_sparkle": glyph(sprite("circle", 96, 96, "#fff7c444", "#ffffff00"), "\u2727", "#fff3a0", 0.35),
        "card_event": card(660, 290, "#fff4dd", "#ffd9a0", "#e08a1e"),
        "card_daily": card(600, 200, "#fffaf0", "#ffe7c2", "#d98a2b"),
        "card_adfree": card(600, 200, "#f0fff4", "#c9f5d6", "#2f9e57"),
        "card_box_normal": card(320, 520, "#fff2dc", "#f3d2a6", wood[2]),
        "card_box_premium": card(320, 520, "#f3e9ff", "#d8c4ff", violet[2]),
        "card_box_ten": card(650, 260, "#f7eeff", "#e0cbff", violet[2]),
        "card_pack": card(200, 320, "#ffffff", "#e4f1ff", "#4b8ad9", radius=24),
        "card_exchange": card(650, 108, "#fffaf0", "#f3e3c6", "#b98a4a", radius=22),
        "row_pass": card(620, 140, "#f5f8ff", "#d9e4ff", "#5b7bd6", radius=24),
        "ribbon_sale": glyph(sprite("round", 160, 56, "#ff6b6b", "#d62f2f", "#8f1717", 4, radius=14), "", "#ffffff", 0.4),
        "badge_level": sprite("hexagon", 96, 108, "#ffd76a", "#f29f1a", "#9c5a00", 5, gloss=0.35),
        "bubble": sprite("round", 520, 64, "#ffffff", "#eef4ff", "#8fb4e8", 3, radius=30),
        "icon_lock": glyph(sprite("round", 54, 60, "#8b95a7", "#5b6475", "#2f3542", 3, radius=10), "\u2229", "#e5e7eb", 0.7),
        "icon_check": glyph(sprite("circle", 64, 64, "#6ee36e", "#2ea043", "#1a6b2a", 4), "\u2714", "#ffffff", 0.6),
        "icon_video": glyph(sprite("round", 40, 40, "#ff5a5a", "#d42a2a", "#7a1010", 3, radius=10), "\u25b6", "#ffffff",
                            0.55),
        "icon_adfree": glyph(sprite("circle", 120, 120, "#ffffff", "#d9fbe3", "#2f9e57", 6), "AD", "#d42a2a", 0.45),
        "icon_supply": glyph(sprite("hexagon", 180, 150, "#9fd0ff", "#3c7fd9", "#1d4a8a", 6, gloss=0.3), "\u2692",
                             "#ffffff", 0.5),
        "stamp_claimed": glyph(sprite("ring", 120, 120, "#e03131cc", ringWidth=10), "\u2714", "#e03131", 0.6),
        "ui_attendance_bg_on": card(146, 230, "#fffdf6", "#ffe6b3", "#e89a2c", radius=20),
        "ui_attendance_bg_off": card(146, 230, "#e9edf3", "#c7cfdb", "#8a94a6", radius=20),
        "pack_gold_0": glyph(sprite("circle", 110, 90, "#ffe48a", "#f0a81e", "#9c6508", 4), "$", "#8a5200", 0.5),
        "pack_gold_1": glyph(sprite("round", 110, 90, "#ffe48a", "#f0a81e", "#9c6508", 4, radius=30), "$$", "#8a5200", 0.45),
        "pack_gold_2": glyph(sprite("round", 110, 90, wood[0], wood[1], wood[2], 5, radius=16), "$$$", "#ffe48a", 0.4),
    }
    for part, (top, bottom, line), lid in (("normal", wood, "#e9b26a"), ("premium", violet, "#cfa8ff")):
        d["box_%s_body" % part] = glyph(sprite("round", 260, 190, top, bottom, line, 7, radius=26, gloss=0.2), "\u2605",
                                        "#ffd86a", 0.35)
        d["box_%s_lid" % part] = sprite("round", 290, 90, lid, top, line, 7, radius=30, gloss=0.35)
    sizes = ["\u2726", "\u2726\u2726", "\u2726\u2726\u2726", "\u25c6", "\u25c6\u25c6", "\u25c6\u25c6\u25c6"]
    for i, g in enumerate(sizes):
        d["pack_gem_%d" % i] = glyph(sprite("diamond", 130, 110, "#9ff3ff", "#2ab8e8", "#136f96", 5, gloss=0.35), g,
                                     "#ffffff", 0.3)
    return d


def play_screen():
    """The run's own pictures in this atlas (the skill icons and the merchant's goods), drawn by
    hand and kept beside this script."""
    with open(os.path.join(ROOT, "tools", "lobby_atlas_play.json"), encoding="utf-8") as f:
        return json.load(f)["sprites"]


def build():
    sprites = {}
    for part in (item_icons(), consumables(), shop_and_rewards(), play_screen()):
        for k, v in part.items():
            sprites.setdefault(k, v)
    return json.dumps({"sprites": dict(sorted(sprites.items()))}, indent=2, ensure_ascii=False) + "\n"


def main():
    text = build()
    if "--check" in sys.argv:
        try:
            with open(OUT, encoding="utf-8") as f:
                return 0 if f.read() == text else 1
        except OSError:
            return 1
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
