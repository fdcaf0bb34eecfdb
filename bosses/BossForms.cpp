#include "bosses/BossForms.h"

#include <array>

namespace {
using V = BossForm::Version;
using S = BossForm::Scheduler;
using F = BossForm::Firing;
using PF = BossForm::PerFrame;
using P = BossForm::Path;
using C = BossClass;

// One row per class, as the roster's two tables give them. The mechanic column is true where
// the class needs nothing beyond its form (patterns and phases only) or its mechanic is built.
constexpr std::array<BossForm, 19> kRows{{
    {C::Base, "Base", V::Second, S::Clone, false, false, F::T, false, false, false, PF::Template, P::P, 200, 70, 400, 15, "Boss_Base_Bullet_", true, true, true},
    {C::New_001, "New_001", V::Second, S::ContainsBursts, false, true, F::O, false, false, false, PF::Phases0To4, P::New001, 200, 70, 400, 15, "Boss_New_001_Bullet_", false, true, true},
    {C::New_002, "New_002", V::Second, S::ContainsBursts, false, true, F::O, false, true, false, PF::Own, P::New002, 200, 70, 400, 15, "Boss_New_002_Bullet_", false, true, true},
    {C::New_003, "New_003", V::Second, S::Clone, false, true, F::M, true, false, false, PF::Phases0To4, P::P, 100, 70, 400, 15, "Boss_New_003_Bullet_", false, true, true},
    {C::New_004, "New_004", V::Second, S::Contains, false, false, F::M, false, false, false, PF::Template, P::P, 200, 70, 400, 15, "Boss_004_Bullet_", false, true, true},
    {C::New_009, "New_009", V::Second, S::Contains, true, false, F::O, false, false, false, PF::Phases0To4, P::P, 130, 100, 500, 30, "Boss_New_009_Bullet_", false, true, true},
    {C::New_010, "New_010", V::Second, S::Contains, true, false, F::O, false, false, false, PF::Phases0To4, P::P, 200, 70, 400, 30, "Boss_New_010_Bullet_", false, true, true},
    {C::New_011, "New_011", V::Second, S::Contains, true, false, F::O, false, false, false, PF::Phases0To4, P::P, 200, 70, 400, 15, "Boss_Base_Bullet_", false, true, true},
    {C::New_012, "New_012", V::Second, S::Contains, true, false, F::O, false, false, false, PF::Own, P::P, 200, 70, 400, 30, "Boss_New_012_Bullet_", false, true, true},
    {C::New_013, "New_013", V::Second, S::Contains, false, false, F::O, false, false, false, PF::Template, P::New013, 0, 70, 400, 30, "Boss_Base_Bullet_", false, true, true},
    {C::New_014, "New_014", V::Second, S::Clone, false, false, F::T, true, false, false, PF::Template, P::P, 200, 70, 400, 15, "Boss_Base_Bullet_", false, true, true},
    {C::New_015, "New_015", V::Second, S::Clone, false, false, F::T, false, false, true, PF::Template, P::P, 200, 70, 400, 15, "Boss_Base_Bullet_", true, true, true},
    {C::New_016, "New_016", V::Second, S::Clone, false, false, F::T, false, false, false, PF::Template, P::P, 200, 70, 400, 15, "Boss_Base_Bullet_", true, true, true},
    {C::B004, "004", V::First, S::FirstBursts, true, false, F::O, false, false, false, PF::Template, P::B004, 200, 70, 400, 15, "Boss_004_Bullet_", false, true, true},
    {C::B005, "005", V::HandCoded, S::None, false, false, F::None, false, false, false, PF::Own, P::None, 100, 70, 400, 100, "", false, true, true},
    {C::B006, "006", V::HandCoded, S::None, false, false, F::None, false, false, false, PF::Own, P::None, 100, 70, 400, 30, "", false, true, true},
    {C::B007, "007", V::First, S::First, true, false, F::O, false, false, false, PF::Own, P::B007, 100, 70, 330, 30, "Boss_007_Bullet_", false, true, true},
    {C::B008, "008", V::First, S::First, true, false, F::O, false, false, false, PF::Own, P::B008, 100, 70, 400, 21, "Boss_008_Bullet_", false, false, true},
    {C::B009, "009", V::First, S::First, true, false, F::O, false, false, false, PF::Template, P::B009, 100, 70, 400, 15, "Boss_009_Bullet_", false, true, true},
}};
}  // namespace

namespace bossforms {

const BossForm& Of(BossClass c) { return kRows[static_cast<size_t>(c)]; }

std::optional<BossClass> FromName(std::string_view name) {
    for (const BossForm& f : kRows)
        if (name == f.name) return f.cls;
    return std::nullopt;
}

const BossForm* All(int& count) {
    count = static_cast<int>(kRows.size());
    return kRows.data();
}

}  // namespace bossforms
