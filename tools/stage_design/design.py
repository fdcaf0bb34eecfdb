#!/usr/bin/env python3
"""Writes the ordinary stage templates of chapter indices 1-7 and every chapter's background
(its look) from the design tables.

    python3 tools/stage_design/design.py            # write content/Prefabs/Chapter/...
    python3 tools/stage_design/design.py --check    # exit 1 when a committed file differs

Which files exist comes from content/tables/stage_templates.txt (every path a run can load);
boss stages and the hand-drawn chapter index 0 are left alone. The output depends only on the
tables: the same tables always write the same bytes.
"""
import hashlib
import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chapters import BOSS_STAGES, CELL, CHAPTERS, KITS, MONSTERS, PATTERNS  # noqa: E402
from layouts import LAYOUTS  # noqa: E402
from looks import CAPSULE_LIGHTS, LOOKS  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
COLS = [-176 + 44 * c for c in range(9)]
TOP = 564
STEP = 44

FIXED = {"#": "Block_Square_Hard", "^": "Block_Triangle", "h": "Block_Hexagon", "c": "Block_Circle"}
BASE_HP = {"Block_Square": 0, "Block_Triangle": 0, "Block_Circle": 0, "Block_Hexagon": 1, "Block_Square_Hard": 2,
           "Block_Square_Ice": 1, "Block_Square_Fire": 1, "Block_Square_SpeedUp": 1, "Block_Square_SpeedDown": 1,
           "Block_Square_MoveTeleport": 1}
MONSTER_GRADES = {}  # template -> (attack, hp), read from the cell templates


def load_monster_grades():
    for name, (tpl, _, _) in MONSTERS.items():
        with open(os.path.join(CONTENT, "Prefabs", "InGame", "Cell", tpl + ".json")) as f:
            cell = json.load(f)["components"]["SC_Cell"]
        MONSTER_GRADES[tpl] = (cell["enemyGradeAttack"], cell["enemyGradeHP"])


def stage_paths():
    """(chapter index, number, variant or 0, relative path) of every ordinary stage to write."""
    out = []
    with open(os.path.join(CONTENT, "tables", "stage_templates.txt")) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#") or not line.startswith("Prefabs/Chapter/Chapter"):
                continue
            rel = line[len("Prefabs/Chapter/"):]
            if rel in BOSS_STAGES or "Tutorial" in rel:
                continue
            name = rel.split("/")[1]
            parts = name.split("_")  # StageController, Cxx, nnnA, [v]
            series, number = parts[1], int(parts[2][:3])
            variant = int(parts[3]) if len(parts) > 3 else 0
            chapter = next((k for k, c in CHAPTERS.items() if c["series"] == series and
                            (series != "C01" or number > 10)), None)
            if chapter is None:
                continue  # chapter index 0 (drawn by hand) or a chapter still in development
            out.append((chapter, number, variant, rel))
    return out


def grid(plan):
    rows = [r.strip() for r in plan.strip("\n").splitlines() if r.strip()]
    assert all(len(r) == 9 for r in rows), plan
    return [list(r) for r in rows]


def seeded(*parts):
    return random.Random(int(hashlib.sha256("/".join(map(str, parts)).encode()).hexdigest()[:16], 16))


def pick_plans(chapter, numbers):
    """A layout for each (number, variant): lighter plans early, heavier late, no plan twice
    in a row and the variants of one stage on three different plans."""
    table = CHAPTERS[chapter]
    plans = table["plans"]
    first, last = min(numbers), max(numbers)
    chosen = {}
    recent = []
    for n in sorted(numbers):
        t = 0.0 if last == first else (n - first) / (last - first)
        want = 1 + 2 * t  # the weight this stage leans to
        rng = seeded("plan", chapter, n)
        ranked = sorted(plans, key=lambda p: (abs(LAYOUTS[p][0] - want) + rng.random() * 0.9, p))
        picks = [p for p in ranked if p not in recent[-4:]] or ranked
        for v in range(len(numbers[n])):
            chosen[(n, numbers[n][v])] = picks[v % len(picks)]
        recent.extend(picks[:len(numbers[n])])
    return chosen


def mirror(g):
    return [list(reversed(r)) for r in g]


def pattern_list(kinds, table, t, muzzle):
    out = []
    for i, kind in enumerate(kinds):
        rec = dict(PATTERNS[kind](table["image"]))
        muzzles = rec.pop("muzzles", 1)
        rec = {"weaponIndex": i, **rec}
        rec["BULLET_START_POS"] = [muzzle] * muzzles
        pace = table["pace"] * (1.0 - 0.12 * t)
        for key in ("fTermFireBullet", "fTermRandomFireBullet"):
            rec[key] = round(rec[key] * pace, 2)
        # keep the record's field order as the chapter-0 templates write it
        order = ["weaponIndex", "enemyBulletType", "enemyBulletImageType", "enemyBulletSound", "BULLET_START_POS",
                 "BULLET_START_ANGLE", "fSpeedBullet", "fDamageRate", "iOnetimeBulletNumber", "fBulletDelaySametime",
                 "fTermFireBullet", "fTermRandomFireBullet", "fTermPreFireBullet", "fAfterShotDelay",
                 "enemyGuideBullet"]
        out.append({k: rec[k] for k in order if k in rec})
    return out


def design(chapter, number, variant, plan, t):
    table = CHAPTERS[chapter]
    rng = seeded("stage", chapter, number, variant)
    g = grid(LAYOUTS[plan][1])
    if variant in (2,):
        g = mirror(g)
    blocks = dict(table["blocks"])
    if variant == 3:
        blocks["o"], blocks["p"] = blocks["p"], blocks["o"]
    block_bump = round(table["grade"][0] * t)
    monster_bump = round(table["grade"][1] * t)

    # Monster posts: heavy posts first, then the plain ones from the top down.
    posts = [(r, c) for r, row in enumerate(g) for c, ch in enumerate(row) if ch == "B"]
    posts += [(r, c) for r, row in enumerate(g) for c, ch in enumerate(row) if ch == "M"]
    lo, hi = table["count"]
    wanted = round(lo + (hi - lo) * t)
    if variant:
        wanted += rng.choice([0, 0, 1]) if wanted < hi else 0
    # Too few posts in the plan: more monsters step into its main blocks, in mirrored pairs
    # where the plan is symmetric, never in the top or bottom row.
    extra = [(r, c) for r, row in enumerate(g) for c, ch in enumerate(row)
             if ch == "o" and 0 < r < len(g) - 1 and c <= 4 and g[r][8 - c] == "o"]
    rng.shuffle(extra)
    while len(posts) < wanted and extra:
        r, c = extra.pop()
        posts.append((r, c))
        if len(posts) < wanted and c != 4:
            posts.append((r, 8 - c))
    # Still short: any block inside the plan will do.
    rest = [(r, c) for r, row in enumerate(g) for c, ch in enumerate(row)
            if ch in "op" and 0 < r < len(g) - 1 and (r, c) not in posts]
    rng.shuffle(rest)
    while len(posts) < wanted and rest:
        posts.append(rest.pop())
    filled = posts[:wanted]
    for r, c in posts[wanted:]:
        g[r][c] = "o"

    roster = table["monsters"]
    children = []
    monsters = 0
    for r, row in enumerate(g):
        y = TOP - STEP * r
        for c, ch in enumerate(row):
            if ch == ".":
                continue
            x = COLS[c]
            if (r, c) in filled:
                heavy = g[r][c] == "B"
                kind = rng.choice(table["heavy"] if heavy else roster)
                tpl, has_muzzle, _ = MONSTERS[kind]
                first, second = KITS[kind]
                kinds = [k for k in ([first] + ([second] if t >= 0.45 or (variant == 3 and chapter >= 4) else []))
                         if k]
                at, hp = MONSTER_GRADES[tpl]
                fields = {}
                if monster_bump:
                    fields["enemyGradeAttack"] = min(23, at + monster_bump)
                    fields["enemyGradeHP"] = min(29, hp + monster_bump)
                left = c == 0 or g[r][c - 1] == "."
                right = c == 8 or g[r][c + 1] == "."
                # A monster walled in on both sides holds its post; one with room sways into it.
                reach = 30 if left and right else 12 if (left or right) else 0
                if reach:
                    fields["fPatrolRange"] = reach
                    fields["fPatrolPeriod"] = 4 + (c % 3)
                if kinds:
                    fields["isFireableEnemy"] = True
                    fields["enemyBulletList"] = pattern_list(kinds, table, t, "Muzzle")
                node = {"use": CELL + tpl, "name": f"{tpl}_{c}_{y}", "position": [x, y], "components": {"SC_Cell": fields}}
                if kinds and not has_muzzle:
                    node["children"] = [{"name": "Muzzle", "position": [0, -24]}]
                children.append(node)
                monsters += 1
                continue
            tpl = FIXED.get(ch) or blocks.get(ch) or blocks["o"]
            node = {"use": CELL + tpl, "name": f"{tpl}_{c}_{y}", "position": [x, y]}
            bump = block_bump + (1 if ch == "#" and chapter >= 4 else 0)
            if bump:
                node["components"] = {"SC_Cell": {"enemyGradeHP": min(9, BASE_HP[tpl] + bump)}}
            children.append(node)
    return monsters, children


def render(name, monsters, children):
    lines = ["{", f'  "name": "{name}",',
             '  "components": {"StageController": {"iTotal_Enemy": %d}},' % monsters, '  "children": [']
    body = ["    " + json.dumps(ch) for ch in children]
    lines.append(",\n".join(body))
    lines += ["  ]", "}", ""]
    return "\n".join(lines)


def build():
    load_monster_grades()
    paths = stage_paths()
    files = {}
    by_chapter = {}
    for chapter, number, variant, rel in paths:
        by_chapter.setdefault(chapter, {}).setdefault(number, []).append(variant)
    for chapter, numbers in by_chapter.items():
        plans = pick_plans(chapter, numbers)
        first, last = min(numbers), max(numbers)
        for chapter_, number, variant, rel in paths:
            if chapter_ != chapter:
                continue
            t = 0.0 if last == first else (number - first) / (last - first)
            if chapter == 7:
                t = 1.0
            plan = plans[(number, variant)]
            monsters, children = design(chapter, number, variant, plan, t)
            name = rel.split("/")[1]
            files[os.path.join(CONTENT, "Prefabs", "Chapter", rel + ".json")] = (render(name, monsters, children), plan)
    return files


def colour(rgb):
    return [round(v / 255.0, 3) for v in rgb] + [1]


def backgrounds():
    files = {}
    for index, (scenery, top, bottom, far, near, accent, palette) in sorted(LOOKS.items()):
        name = "Sprite_Field_%03d" % index
        look = {"scenery": scenery, "skyTop": colour(top), "skyBottom": colour(bottom), "far": colour(far),
                "near": colour(near), "accent": colour(accent), "seed": 11 + 7 * index,
                "blockPalette": {k: colour(v) for k, v in palette.items()}}
        components = {"SC_FieldBackground": look}
        lights = CAPSULE_LIGHTS.get(index)
        children = []
        if lights:
            components["SC_Field_001"] = {"light01": "Capsule_Light_01", "light02": "Capsule_Light_02"}
            for n, place in enumerate(lights["places"], 1):
                children.append({"name": "Capsule_Light_%02d" % n, "position": list(place), "components": {
                    "Sprite": {"shape": "capsule", "size": lights["size"], "color": colour(lights["colour"])},
                    "TweenAlpha": {"from": lights["glow"][0], "to": lights["glow"][1], "duration": lights["period"],
                                   "style": "pingpong"}}})
        text = "{\n" + f'  "name": "{name}",\n' + '  "components": ' + json.dumps(components)
        if children:
            text += ',\n  "children": [\n' + ",\n".join("    " + json.dumps(c) for c in children) + "\n  ]\n}\n"
        else:
            text += "\n}\n"
        files[os.path.join(CONTENT, "Prefabs", "Field_MAP", name + ".json")] = (text, scenery)
    return files


def main():
    check = "--check" in sys.argv
    files = build()
    files.update(backgrounds())
    bad = 0
    for path, (text, plan) in sorted(files.items()):
        if check:
            try:
                with open(path) as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                print("differs:", os.path.relpath(path, ROOT))
                bad += 1
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
    if not check:
        print(f"wrote {len(files)} templates")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
