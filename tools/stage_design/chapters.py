"""Per-chapter design tables: what each chapter's letters become, which monsters live there,
how they fire, and how hard the chapter grows from its first stage to its last.

Chapter index 0 is drawn by hand (its templates carry the first special bullets and are kept
as authored); the generator writes chapter indices 1 to 7.
"""

CELL = "Prefabs/InGame/Cell/"

# Monster kinds: template, whether the template has its own muzzle, heavy (fits a B post).
MONSTERS = {
    "octopus": ("Enemy_Octopus", True, False),
    "frog": ("Enemy_Frog", True, False),
    "chicken": ("Enemy_Chicken", True, False),
    "egg": ("Enemy_ChickEgg", False, False),
    "rabbit": ("Enemy_RabbitRobot", False, False),
    "bear": ("Enemy_Bear", False, True),
    "squirrel": ("Enemy_Squirrel", False, False),
    "cat": ("Enemy_Cat", False, False),
    "monkey": ("Enemy_Monkey", False, True),
    "penguin": ("Enemy_Penguin", False, True),
    "shiba": ("Enemy_Shiba", False, False),
    "chihuahua": ("Enemy_Chihuahua", False, False),
    "duck": ("Enemy_Duck", True, False),
    "lizard": ("Enemy_Lizard", False, True),
}

# Fire patterns, at chapter-0 strength; the chapter's pace and speed scale them.
def _p(kind, image, sound, **f):
    rec = {"enemyBulletType": kind, "enemyBulletImageType": image, "enemyBulletSound": sound}
    rec.update(f)
    return rec

PATTERNS = {
    # plain drops straight down, two in a row
    "drop": lambda img: _p(0, img, 0, BULLET_START_ANGLE=[270], fSpeedBullet=0.45, fDamageRate=0.5,
                           iOnetimeBulletNumber=2, fBulletDelaySametime=0.3, fTermFireBullet=4.5,
                           fTermRandomFireBullet=1.5, fAfterShotDelay=0.3),
    # three-way fan from one muzzle
    "fan": lambda img: _p(0, img, 4, muzzles=3, BULLET_START_ANGLE=[245, 270, 295], fSpeedBullet=0.4,
                          fDamageRate=0.4, iOnetimeBulletNumber=1, fTermFireBullet=5.5,
                          fTermRandomFireBullet=2.0, fTermPreFireBullet=0.3, fAfterShotDelay=0.4),
    # a scatter of random downward angles
    "spray": lambda img: _p(1, img, 2, fSpeedBullet=0.5, fDamageRate=0.5, iOnetimeBulletNumber=3,
                            fBulletDelaySametime=0.2, fTermFireBullet=5.0, fTermRandomFireBullet=2.0,
                            fAfterShotDelay=0.5),
    # aimed at the hero
    "aim": lambda img: _p(3, img, 3, fSpeedBullet=0.55, fDamageRate=0.6, iOnetimeBulletNumber=2,
                          fBulletDelaySametime=0.2, fTermFireBullet=4.2, fTermRandomFireBullet=1.5,
                          fAfterShotDelay=0.3),
    # the aiming line first, then one fast shot along it
    "sniper": lambda img: _p(2, img, 4, fSpeedBullet=0.7, fDamageRate=0.6, iOnetimeBulletNumber=1,
                             fTermFireBullet=4.5, fTermRandomFireBullet=1.5, fAfterShotDelay=0.5,
                             enemyGuideBullet=[{"guideLineWidth": 4, "fAimDelay": 1.0, "fAimWatingDelay": 0.4,
                                                "fRefireDelay": 2.5}]),
    # special bullets: the delayed bomb, the meteor with its fragments, the boomerang and the
    # freezing shot aimed at the hero
    "bomb": lambda img: _p(1000, 1000, 1000, BULLET_START_ANGLE=[250], fSpeedBullet=0.32, fDamageRate=1.2,
                           iOnetimeBulletNumber=1, fTermFireBullet=8.0, fTermRandomFireBullet=3.0,
                           fTermPreFireBullet=0.2, fAfterShotDelay=0.6),
    "meteor": lambda img: _p(1001, 1001, 1001, fSpeedBullet=0.5, fDamageRate=1.0, iOnetimeBulletNumber=1,
                             fTermFireBullet=7.5, fTermRandomFireBullet=2.5, fTermPreFireBullet=0.3,
                             fAfterShotDelay=0.5),
    "boomerang": lambda img: _p(1002, 1002, 1002, fSpeedBullet=0.5, fDamageRate=0.4, iOnetimeBulletNumber=1,
                                fTermFireBullet=7.0, fTermRandomFireBullet=3.0, fTermPreFireBullet=0.2,
                                fAfterShotDelay=1.0),
    "frost": lambda img: _p(3, 1003, 1003, fSpeedBullet=0.3, fDamageRate=0.5, iOnetimeBulletNumber=2,
                            fBulletDelaySametime=0.25, fTermFireBullet=6.5, fTermRandomFireBullet=2.0,
                            fAfterShotDelay=0.4),
}

# What each monster kind fires: its own first pattern, and the second it adds in late stages.
# None: a monster that only takes hits and hits back at the ball.
KITS = {
    "octopus": ("drop", "bomb"),
    "frog": ("aim", "meteor"),
    "chicken": ("spray", "boomerang"),
    "egg": (None, None),
    "rabbit": ("fan", "aim"),
    "bear": (None, "meteor"),
    "squirrel": ("aim", None),
    "cat": ("sniper", "frost"),
    "monkey": ("spray", "boomerang"),
    "penguin": ("frost", "fan"),
    "shiba": ("aim", "bomb"),
    "chihuahua": ("drop", "spray"),
    "duck": ("sniper", "frost"),
    "lizard": ("fan", "meteor"),
}

# One row per chapter index.
#   folder, series  where the templates live and their name stem
#   blocks          what o, p and * become (template names)
#   monsters        the chapter's roster, weighted by repetition; heavy: who takes the B posts
#   count           monsters per stage at the chapter's first and last stage
#   image           the bullet look of the plain patterns
#   pace            fire period factor (below 1 fires more often); the chapter's bullet speed
#                   and the stage index's attack already grow at run time, so this stays 1
#   grade           grade steps added to the cells at the last stage (blocks, monsters); the
#                   stage index already raises every cell's hit points and attack, so these
#                   stay small: one block grade is half the base hit points again
#   plans           the layouts the chapter builds on (weights decide early or late)
CHAPTERS = {
    1: dict(folder="Chapter001", series="C01", look="meadow at dusk",
            blocks={"o": "Block_Square", "p": "Block_Triangle", "*": "Block_Square_SpeedDown"},
            monsters=["octopus", "frog", "chicken", "octopus", "squirrel", "egg", "duck"], heavy=["bear"],
            count=(2, 4), image=0, pace=1.0, grade=(1, 1),
            plans=["lanes", "bridge", "steps", "pillars", "chevron", "tray", "twin_drops", "shelf", "diamond",
                   "checker", "hourglass", "wave", "arch", "comb", "zigzag", "gallery", "citadel", "bastions",
                   "barricade", "smile", "beams", "scales", "ladder", "windmill", "heart", "vault"]),
    2: dict(folder="Chapter003", series="C02", look="moon base",
            blocks={"o": "Block_Square", "p": "Block_Hexagon", "*": "Block_Square_Ice"},
            monsters=["rabbit", "penguin", "octopus", "frog", "rabbit", "duck"], heavy=["penguin"],
            count=(2, 4), image=5, pace=1.0, grade=(1, 1),
            plans=["lanes", "bridge", "pillars", "tray", "twin_drops", "shelf", "diamond", "fortress", "checker",
                   "cross", "towers", "ring", "comb", "gallery", "citadel", "hive", "crown", "spiral",
                   "smile", "scales", "ladder", "heart", "twin_keeps"]),
    3: dict(folder="Chapter004", series="C03", look="ice caves",
            blocks={"o": "Block_Hexagon", "p": "Block_Square_Ice", "*": "Block_Square_MoveTeleport"},
            monsters=["penguin", "cat", "rabbit", "monkey", "penguin"], heavy=["penguin", "monkey"],
            count=(2, 4), image=9, pace=1.0, grade=(1, 1),
            plans=["bridge", "chevron", "diamond", "cross", "ring", "towers", "hive", "maze", "crown", "heart",
                   "ladder"]),
    4: dict(folder="Chapter005", series="C04", look="red desert",
            blocks={"o": "Block_Square", "p": "Block_Circle", "*": "Block_Square_Fire"},
            monsters=["monkey", "lizard", "shiba", "chicken", "lizard", "squirrel"], heavy=["bear", "lizard"],
            count=(2, 5), image=7, pace=1.0, grade=(1, 2),
            plans=["steps", "chevron", "tray", "shelf", "fortress", "hourglass", "towers", "wave", "arch", "zigzag",
                   "gallery", "comb", "citadel", "maze", "bastions", "gauntlet", "spiral", "barricade",
                   "beams", "windmill", "ladder", "vault", "twin_keeps"]),
    5: dict(folder="Chapter006", series="C05", look="volcano foundry",
            blocks={"o": "Block_Square_Fire", "p": "Block_Square", "*": "Block_Square_SpeedUp"},
            monsters=["shiba", "chihuahua", "cat", "lizard", "chihuahua"], heavy=["bear", "lizard"],
            count=(3, 5), image=11, pace=1.0, grade=(1, 2),
            plans=["pillars", "twin_drops", "shelf", "diamond", "fortress", "checker", "cross", "hourglass", "ring",
                   "arch", "comb", "citadel", "hive", "bastions", "crown", "gauntlet", "barricade", "maze",
                   "scales", "heart", "windmill", "vault", "twin_keeps"]),
    6: dict(folder="Chapter007", series="C06", look="storm towers",
            blocks={"o": "Block_Circle", "p": "Block_Hexagon", "*": "Block_Square_MoveTeleport"},
            monsters=["bear", "chihuahua", "duck", "lizard", "monkey"], heavy=["bear", "monkey"],
            count=(3, 5), image=13, pace=1.0, grade=(1, 2),
            plans=["fortress", "towers", "ring", "citadel", "gauntlet", "spiral", "vault", "twin_keeps"]),
    7: dict(folder="Chapter008", series="C07", look="star fortress",
            blocks={"o": "Block_Square", "p": "Block_Triangle", "*": "Block_Square_SpeedUp"},
            monsters=["lizard", "shiba", "monkey", "cat", "chihuahua"], heavy=["bear", "lizard"],
            count=(4, 5), image=15, pace=1.0, grade=(1, 2),
            plans=["vault"]),
}

# The boss stages another designer builds: never written here.
BOSS_STAGES = {
    "Chapter001/StageController_C01_010A", "Chapter001/StageController_C01_020A",
    "Chapter001/StageController_C01_030A", "Chapter001/StageController_C01_040A",
    "Chapter003/StageController_C02_010A", "Chapter003/StageController_C02_020A",
    "Chapter003/StageController_C02_030A",
    "Chapter004/StageController_C03_005A", "Chapter004/StageController_C03_010A",
    "Chapter004/StageController_C03_015A",
    "Chapter005/StageController_C04_010A", "Chapter005/StageController_C04_020A",
    "Chapter005/StageController_C04_030A",
    "Chapter006/StageController_C05_010A", "Chapter006/StageController_C05_020A",
    "Chapter006/StageController_C05_030A",
    "Chapter007/StageController_C06_005A", "Chapter007/StageController_C06_010A",
    "Chapter007/StageController_C06_015A",
    "Chapter008/StageController_C07_001A_1", "Chapter008/StageController_C07_001A_2",
    "Chapter008/StageController_C07_001A_3", "Chapter008/StageController_C07_006A_1",
    "Chapter008/StageController_C07_006A_2", "Chapter008/StageController_C07_006A_3",
    "Chapter008/StageController_C07_006A_4", "Chapter008/StageController_C07_010A",
}
