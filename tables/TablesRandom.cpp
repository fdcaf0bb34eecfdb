#include "tables/TablesRandom.h"

#include "engine/random/random.h"
#include "engine/scene.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/SharedRandom.h"

namespace {

struct Sources {
    TablesRandom::Draw plain, play;
    qx::Random ownPlay{0};
};

Sources& sources() { return qx::Scene::Get().State<Sources>(); }

}  // namespace

int TablesRandom::PlainRange(int min, int maxExclusive) {
    Sources& s = sources();
    return s.plain ? s.plain(min, maxExclusive) : SharedRandom().Range(min, maxExclusive);
}

int TablesRandom::PlayRange(int min, int maxExclusive) {
    Sources& s = sources();
    if (s.play) return s.play(min, maxExclusive);
    // The profile is looked up, not created: a scene that never made one (a table test, a tool)
    // keeps drawing from its own generator.
    if (auto* profile = qx::Scene::Get().service<DB_PlayerGameData>()) return profile->RandomSeedPlay(min, maxExclusive);
    return s.ownPlay.Range(min, maxExclusive);
}

void TablesRandom::SetPlain(Draw draw) { sources().plain = std::move(draw); }
void TablesRandom::SetPlay(Draw draw) { sources().play = std::move(draw); }
