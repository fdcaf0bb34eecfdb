// The two random sources the tables draw from: the plain uniform source (random scrolls, kill
// experience, the music pick) and the run's seeded play stream (skill offers, merchant prices).
// The plain source is the scene's shared generator. The play stream is the profile's stored
// one (DB_PlayerGameData::RandomSeedPlay) as soon as the scene has a profile, so offers and
// prices replay after a restart; a scene without a profile draws from a generator of its own
// seeded with 0, so headless runs and tests stay repeatable. SetPlay overrides both.
#pragma once

#include <functional>

class TablesRandom {
public:
    // An int from min up to maxExclusive - 1 (min when the range is empty).
    using Draw = std::function<int(int min, int maxExclusive)>;

    static int PlainRange(int min, int maxExclusive);
    static int PlayRange(int min, int maxExclusive);

    // An empty draw puts the default back (the profile's stream, else the scene's own generator).
    static void SetPlain(Draw draw);
    static void SetPlay(Draw draw);
};
