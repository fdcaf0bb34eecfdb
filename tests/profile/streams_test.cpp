// The seeded draw streams: the same draws after a restart from the stored seed and counts,
// the wrap points of the box streams, the supply batches and the play stream's catch-up (its
// save at a stage clear is played in the stage tests).
#include "engine/random/random.h"
#include "profile/SharedRandom.h"
#include "profile_fixture.h"
#include "profile_test_access.h"

namespace {
// The n-th value (1-based) a seed gives for a range, straight from the generator.
int NthValue(int seed, int n, int min, int max) {
    qx::Random r(seed);
    r.Discard(n - 1);
    return r.Range(min, max);
}
}  // namespace

TEST_F(ProfileTest, BoxDrawsReplayAfterARestartFromTheStoredPosition) {
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) first.push_back(profile().RandomSeed_Normal(1, 100001));
    Restart();
    // A restore rewinds the stored position; after a restart the draws follow it exactly.
    profile().GACHA_RANDOM_USING_COUNT_NORMAL(2);
    Restart();
    EXPECT_EQ(profile().RandomSeed_Normal(1, 100001), first[2]);
    EXPECT_EQ(profile().RandomSeed_Normal(1, 100001), first[3]);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("u1GACHA_RANDOM_USING_COUNT_NORMAL", -1), 4);
    int seed = DB_PlayerGameData::GetFNV1aHashCode(1, "u1");
    EXPECT_EQ(first[0], NthValue(seed, 1, 1, 100001));
}

TEST_F(ProfileTest, BoxStreamsWrapAtTheirOwnLimits) {
    // A stream's position goes up to its limit and back to 0 only once it passes it: the
    // normal stream draws its first 10,000 values, the premium stream its first 9,999.
    struct Case {
        const char* name;
        int limit;
        int (DB_PlayerGameData::*draw)(int, int);
        void (DB_PlayerGameData::*setPosition)(int);
        int (DB_PlayerGameData::*position)();
        int (DB_PlayerGameData::*seed)();
    };
    using P = DB_PlayerGameData;
    for (const Case& c : {Case{"normal", 9999, &P::RandomSeed_Normal, &P::GACHA_RANDOM_USING_COUNT_NORMAL,
                               &P::GACHA_RANDOM_USING_COUNT_NORMAL, &P::GACHA_RANDOM_SEED_NORMAL},
                          Case{"premium", 9998, &P::RandomSeed_Premium, &P::GACHA_RANDOM_USING_COUNT_PREMIUM,
                               &P::GACHA_RANDOM_USING_COUNT_PREMIUM, &P::GACHA_RANDOM_SEED_PREMIUM}}) {
        SCOPED_TRACE(c.name);
        auto& p = profile();
        int seed = (p.*c.seed)();
        // Two below the limit and one below it: the position steps up to the limit itself.
        (p.*c.setPosition)(c.limit - 2);
        EXPECT_EQ((p.*c.draw)(0, 1000), NthValue(seed, c.limit - 1, 0, 1000));
        EXPECT_EQ((p.*c.position)(), c.limit - 1);
        EXPECT_EQ((p.*c.draw)(0, 1000), NthValue(seed, c.limit, 0, 1000));
        EXPECT_EQ((p.*c.position)(), c.limit);
        // At the limit: one more value, then the position is back at 0 and the stream restarts.
        EXPECT_EQ((p.*c.draw)(0, 1000), NthValue(seed, c.limit + 1, 0, 1000));
        EXPECT_EQ((p.*c.position)(), 0);
        EXPECT_EQ((p.*c.draw)(0, 1000), NthValue(seed, 1, 0, 1000));
        EXPECT_EQ((p.*c.position)(), 1);
        // A position stored past the limit (an older limit, a hand-edited save) still draws
        // its value and wraps.
        (p.*c.setPosition)(c.limit + 5);
        EXPECT_EQ((p.*c.draw)(0, 1000), NthValue(seed, c.limit + 6, 0, 1000));
        EXPECT_EQ((p.*c.position)(), 0);
    }
}

TEST_F(ProfileTest, ANegativeBoxPositionDrawsNothingAndCountsUp) {
    profile().GACHA_RANDOM_USING_COUNT_NORMAL(-5);
    EXPECT_EQ(profile().RandomSeed_Normal(1, 100), 0);
    EXPECT_EQ(profile().GACHA_RANDOM_USING_COUNT_NORMAL(), -4);
}

TEST_F(ProfileTest, StreamDrawsLeaveThePlainGeneratorOnTheTickSeed) {
    ticks->set(4242);
    profile().RandomSeed_Premium(0, 10);
    qx::Random expected(4242);
    EXPECT_EQ(SharedRandom().NextUInt(), expected.NextUInt());
}

TEST_F(ProfileTest, SupplyBatchesWrapWithoutRestartingTheSequence) {
    auto& p = profile();
    int seed = p.GACHA_RANDOM_SEED_SUPPLY();
    p.setRndSupplyCnt(9998);
    auto batch = p.RandomSeed_Supply(0, 1000, 3);
    ASSERT_EQ(batch.size(), 3u);
    EXPECT_EQ(batch[0], NthValue(seed, 9999, 0, 1000));
    EXPECT_EQ(batch[1], NthValue(seed, 10000, 0, 1000));
    EXPECT_EQ(batch[2], NthValue(seed, 10001, 0, 1000));  // the same sequence goes on
    EXPECT_EQ(p.rndSupplyCnt(), 1);
    EXPECT_TRUE(p.RandomSeed_Supply(0, 1000, 0).empty());
    EXPECT_EQ(p.rndSupplyCnt(), 1);
    // The single draw wraps to 0 at 10,000.
    p.setRndSupplyScrollCnt(9999);
    EXPECT_EQ(p.RandomSeed_SupplyScroll(0, 6), NthValue(p.GACHA_RANDOM_SEED_SCROLL(), 10000, 0, 6));
    EXPECT_EQ(p.rndSupplyScrollCnt(), 0);
}

TEST_F(ProfileTest, APlayReplayPositionPastTheUsedCountPullsTheCountAlong) {
    auto& p = profile();
    p.setPlayRandomSeed(99);
    p.setPlayRandomUsingCount(2);
    p.setPlayRandomBeroeUsingCount(5);
    int a = p.RandomSeedPlay(0, 1'000'000);
    int b = p.RandomSeedPlay(0, 1'000'000);
    EXPECT_EQ(a, NthValue(99, 6, 0, 1'000'000));
    EXPECT_EQ(b, NthValue(99, 7, 0, 1'000'000));  // moves on instead of repeating
    EXPECT_EQ(p.getPlayRandomUsingCount(), 7);
    EXPECT_EQ(p.getPlayRandomBeforeUsingCount(), 7);
}

TEST(SeedHash, MatchesTheRuleAndItsShortIds) {
    // h = length; h = (h ^ c) * 16777619 over the id without its first KIND characters.
    uint32_t h = 2;
    for (char c : std::string("cd")) h = (h ^ static_cast<uint32_t>(c)) * 16777619u;
    EXPECT_EQ(DB_PlayerGameData::GetFNV1aHashCode(2, "abcd"), static_cast<int32_t>(h));
    EXPECT_EQ(DB_PlayerGameData::GetFNV1aHashCode(1, "xAB"), DB_PlayerGameData::GetFNV1aHashCode(1, "yAB"));
    EXPECT_EQ(DB_PlayerGameData::GetFNV1aHashCode(4, "null"), 0);
    uint32_t a = (1u ^ 'a') * 16777619u;
    EXPECT_EQ(DB_PlayerGameData::GetFNV1aHashCode(4, "abc"), static_cast<int32_t>(a));
    EXPECT_EQ(DB_PlayerGameData::GetFNV1aHashCode(4, "ab"), 0);
    EXPECT_EQ(DB_PlayerGameData::GetFNV1aHashCode(3, ""), 0);
}
