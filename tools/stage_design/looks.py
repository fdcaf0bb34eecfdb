"""Each chapter index's look: the scenery behind its field and the colours of its blocks.
design.py writes them to content/Prefabs/Field_MAP/Sprite_Field_NNN.json (the chapter's
background template). Colours are 0-255 here and 0-1 in the templates.

Palette kinds: square, triangle, hexagon, circle, ice, fire, speedup, speeddown, teleport and
armour (the hard square). A chapter names the kinds its stages use; the others keep the
block template's own colour.
"""

LOOKS = {
    # index: scenery, sky top, sky bottom, far, near, accent, palette
    0: ("hills", (64, 132, 214), (168, 214, 240), (92, 170, 120), (60, 130, 84), (255, 255, 255),
        {"square": (90, 180, 250), "triangle": (250, 208, 76), "hexagon": (140, 230, 115), "circle": (205, 128, 242),
         "armour": (238, 112, 88), "ice": (150, 228, 255), "fire": (255, 128, 52)}),
    1: ("hills", (40, 34, 92), (236, 128, 96), (92, 64, 120), (54, 38, 78), (255, 220, 170),
        {"square": (250, 160, 110), "triangle": (255, 222, 120), "hexagon": (190, 120, 220), "circle": (120, 200, 240),
         "armour": (170, 60, 90), "speeddown": (130, 110, 230)}),
    2: ("craters", (8, 10, 28), (30, 36, 70), (150, 160, 190), (84, 88, 110), (230, 236, 255),
        {"square": (170, 180, 205), "hexagon": (110, 220, 210), "triangle": (230, 230, 160), "circle": (200, 170, 240),
         "armour": (96, 104, 136), "ice": (170, 230, 255)}),
    3: ("caves", (14, 36, 62), (40, 92, 128), (40, 74, 104), (70, 120, 150), (170, 250, 255),
        {"hexagon": (120, 200, 230), "ice": (200, 244, 255), "square": (90, 150, 200), "triangle": (160, 220, 240),
         "circle": (140, 170, 250), "armour": (50, 90, 140), "teleport": (60, 60, 110)}),
    4: ("dunes", (120, 40, 36), (240, 150, 80), (150, 60, 40), (196, 96, 52), (255, 220, 140),
        {"square": (226, 150, 92), "circle": (250, 200, 110), "triangle": (255, 226, 150), "hexagon": (200, 120, 80),
         "armour": (130, 50, 40), "fire": (255, 100, 40)}),
    5: ("forge", (20, 8, 10), (70, 20, 14), (48, 24, 24), (90, 30, 20), (255, 140, 40),
        {"fire": (255, 110, 30), "square": (120, 100, 96), "triangle": (255, 190, 70), "circle": (230, 80, 60),
         "hexagon": (180, 90, 60), "armour": (120, 96, 92), "speedup": (255, 230, 90)}),
    6: ("storm", (22, 26, 44), (70, 84, 110), (36, 42, 60), (90, 100, 124), (200, 230, 255),
        {"circle": (140, 190, 240), "hexagon": (120, 230, 200), "square": (170, 180, 210), "triangle": (240, 240, 150),
         "armour": (70, 80, 110), "teleport": (90, 70, 150)}),
    7: ("fortress", (6, 4, 18), (38, 18, 60), (70, 60, 100), (52, 40, 80), (255, 90, 200),
        {"square": (150, 120, 230), "triangle": (255, 120, 200), "hexagon": (120, 240, 220), "circle": (250, 200, 120),
         "armour": (90, 60, 130), "speedup": (255, 240, 120)}),
    # chapters still in development keep a plain field
    8: ("plain", (22, 26, 60), (44, 40, 90), (40, 40, 80), (50, 50, 90), (255, 255, 255), {}),
    9: ("plain", (24, 30, 58), (46, 50, 92), (40, 40, 80), (50, 50, 90), (255, 255, 255), {}),
    10: ("plain", (26, 24, 56), (52, 44, 88), (40, 40, 80), (50, 50, 90), (255, 255, 255), {}),
}


# Capsule lights standing in a chapter's scenery (SC_Field_001): two lit capsules that glow back
# and forth, the second starting 0.3 s after the first. Places from the screen's centre, y up.
CAPSULE_LIGHTS = {
    1: {"size": [22, 64], "colour": (255, 220, 170), "glow": [0.25, 1.0], "period": 0.9,
        "places": [(-282, 262), (282, 262)]},
}
