"""The block layouts stages are drawn from, as a level designer sketches them: nine columns,
row 0 at the top of the field. Each layout is a floor plan; the chapter tables decide what
the letters become.

    .  empty            o  the chapter's main block     p  its second block
    #  armoured block   ^  triangle                     h  hexagon
    c  circle           *  the chapter's special block (ice, fire, speed, teleport ...)
    M  monster post     B  post for a heavy monster (a plain post where none is allowed)

Weight grows from 1 (an opener) to 3 (a late, crowded stage); the generator keeps early
stages of a chapter to the lighter plans and late stages to the heavier ones.
"""

LAYOUTS = {
    # ---- weight 1: openers, few rows, wide lanes --------------------------------------------
    "lanes": (1, """
        ooooooooo
        .........
        o.M.o.M.o
        ooooooooo
    """),
    "bridge": (1, """
        ..ooooo..
        .o.....o.
        o..M.M..o
        o.......o
    """),
    "steps": (1, """
        o........
        oo.....M.
        ooo...ooo
        oooo.oooo
    """),
    "pillars": (1, """
        o.o.o.o.o
        o.o.M.o.o
        o.o.o.o.o
        ^.^.^.^.^
    """),
    "chevron": (1, """
        oo.....oo
        .oo.M.oo.
        ..oo.oo..
        ...ooo...
        ....^....
    """),
    "tray": (1, """
        .........
        p.M...M.p
        pp.....pp
        ooooooooo
    """),
    "twin_drops": (1, """
        .ooo.ooo.
        .oMo.oMo.
        .ooo.ooo.
        ..^...^..
    """),
    "shelf": (1, """
        ^^^^^^^^^
        .........
        ..M...M..
        ooo...ooo
        ccc...ccc
    """),
    "smile": (1, """
        .o.....o.
        .M.....M.
        .........
        o.......o
        .oo...oo.
        ..ooooo..
    """),
    "beams": (1, """
        ppppppppp
        ....M....
        ooo...ooo
        .........
        ccccccccc
    """),
    "scales": (1, """
        ....^....
        ...^M^...
        ..ooooo..
        .o..o..o.
        pp..o..pp
    """),
    # ---- weight 2: the body of a chapter ------------------------------------------------------
    "diamond": (2, """
        ....o....
        ...ooo...
        ..ooMoo..
        .ppp#ppp.
        ..ooMoo..
        ...ooo...
        ....o....
    """),
    "fortress": (2, """
        #.#####.#
        #.......#
        #.M.*.M.#
        #oooooo.#
        ppppppppp
    """),
    "checker": (2, """
        o.o.o.o.o
        .p.p.p.p.
        o.o.M.o.o
        .p.p.p.p.
        o.o.o.o.o
    """),
    "cross": (2, """
        ...ooo...
        ...oMo...
        ooo#*#ooo
        oMo#*#oMo
        ooo.o.ooo
        ...ppp...
    """),
    "hourglass": (2, """
        ooooooooo
        .ppMpMpp.
        ..ooooo..
        ...###...
        ..ooooo..
        .ppp.ppp.
    """),
    "towers": (2, """
        oo.....oo
        Mo..*..oM
        oo.ppp.oo
        ##.ppp.##
        oo.....oo
        ^^.....^^
    """),
    "wave": (2, """
        o.......o
        oo.....oo
        .oo.M.oo.
        ..ooooo..
        p..ppp..p
        pp.....pp
    """),
    "arch": (2, """
        .#######.
        #ooooooo#
        #o.M.M.o#
        #o.....o#
        .p.....p.
        cc.....cc
    """),
    "ring": (2, """
        ..ooooo..
        .o.....o.
        o..#M#..o
        o..#*#..o
        .o.....o.
        ..ppppp..
    """),
    "comb": (2, """
        ooooooooo
        p.p.p.p.p
        p.M.p.M.p
        p.p.p.p.p
        h.h.h.h.h
    """),
    "zigzag": (2, """
        oo.......
        .oo....M.
        ..oo..oo.
        .M.oooo..
        ......ppp
        .....pp..
    """),
    "gallery": (2, """
        hhhhhhhhh
        h.M.h.M.h
        hhh.h.hhh
        .........
        ooo*o*ooo
    """),
    "ladder": (2, """
        o#.....#o
        oooMoMooo
        o#.....#o
        ooo*o*ooo
        o#.....#o
        ppppppppp
    """),
    "windmill": (2, """
        oo..p....
        .oo.p.M..
        ..o.p.ooo
        pppp*pppp
        ooo.p.o..
        ..M.p.oo.
        ....p..oo
    """),
    "heart": (2, """
        .oo...oo.
        ooMo.oMoo
        ooooooooo
        .ppp*ppp.
        ..ooooo..
        ...ooo...
        ....o....
    """),
    # ---- weight 3: late stages, walls and crowded posts ----------------------------------------
    "citadel": (3, """
        #########
        #ooMoMoo#
        #o#####o#
        #oo*B*oo#
        ##.ppp.##
        ooooooooo
        ^^^...^^^
    """),
    "maze": (3, """
        ooooooooo
        #...#...#
        #.M.#.M.#
        #.###.#.#
        #...B...#
        #######.#
        ppppppppp
    """),
    "hive": (3, """
        .h.h.h.h.
        hMhhhhhMh
        .hhh*hhh.
        hhhBhBhhh
        .hhhhhhh.
        ##.....##
        ppp...ppp
    """),
    "bastions": (3, """
        ###...###
        #M#...#M#
        ###.B.###
        oo.*.*.oo
        ooo#o#ooo
        ppppppppp
        c.c.c.c.c
    """),
    "crown": (3, """
        #.#.#.#.#
        #o#o#o#o#
        #ooMBMoo#
        ooo***ooo
        .ppppppp.
        ..#####..
        ...ooo...
    """),
    "gauntlet": (3, """
        ##.....##
        #M.ooo.M#
        ##.o*o.##
        .oo.B.oo.
        oo##.##oo
        ppp...ppp
        ^^^^^^^^^
    """),
    "spiral": (3, """
        ooooooooo
        #.......o
        #.#####.o
        #.#MB.#.o
        #.#.*.#.o
        #...#...o
        pppp#pppp
    """),
    "barricade": (3, """
        .M.....M.
        #########
        ooo*o*ooo
        p.p.B.p.p
        ooooooooo
        ##.....##
        ccc...ccc
    """),
    "vault": (3, """
        #########
        #ppppppp#
        #p#M*M#p#
        #p#.B.#p#
        #p##.##p#
        #ooooooo#
        ###...###
    """),
    "twin_keeps": (3, """
        ###...###
        #M#...#M#
        #o#.*.#o#
        #o#ooo#o#
        #B#ooo#o#
        ooo...ooo
        ppppppppp
    """),
}
