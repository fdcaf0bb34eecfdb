#include "tables/TablesRandom.h"

#include "engine/random/random.h"
#include "engine/scene.h"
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
    return s.play ? s.play(min, maxExclusive) : s.ownPlay.Range(min, maxExclusive);
}

void TablesRandom::SetPlain(Draw draw) { sources().plain = std::move(draw); }
void TablesRandom::SetPlay(Draw draw) { sources().play = std::move(draw); }
