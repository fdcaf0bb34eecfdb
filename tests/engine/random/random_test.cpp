/*
 * Checks a seeded xorshift128 generator by three routes: frozen words, a second implementation in
 * ReferenceWords, and states from StateDrawing whose next word is chosen in advance. A draw moves
 * a four-word state on by one step, and the range tests count on a Range call using up exactly one
 * word, even for an empty range. ReferenceWords starts from a seed, while EngineWords draws from
 * the caller's generator and leaves it advanced, so the order of calls within a test matters. The
 * last test reseeds from a tick source set by hand, then reads the real clock.
 */
#include "engine/random/random.h"
#include "engine/random/tick_source.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

// A second, deliberately plain xorshift128 with the documented seeding, written from the
// description rather than from the engine code, so the frozen values below are checked twice.
std::vector<uint32_t> ReferenceWords(int32_t seed, int count) {
    uint32_t s[4];
    s[0] = static_cast<uint32_t>(seed);
    // The product is formed in 64 bits and cut to its low 32. Seed 0 gives 0, 1, 1812433254 for
    // the first three words, so the + 1 keeps a zero seed from filling the state with zeros.
    for (int i = 1; i < 4; ++i) s[i] = static_cast<uint32_t>(uint64_t{s[i - 1]} * 1812433253ull + 1ull);
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i) {
        // The oldest word is mixed before the shift below overwrites it; s[3] is still the
        // previous output when the new one is formed.
        uint32_t t = s[0] ^ (s[0] << 11);
        s[0] = s[1];
        s[1] = s[2];
        s[2] = s[3];
        s[3] = (s[3] ^ (s[3] >> 19)) ^ (t ^ (t >> 8));
        out.push_back(s[3]);
    }
    return out;
}

std::vector<uint32_t> EngineWords(qx::Random& r, int count) {
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(r.NextUInt());
    return out;
}

// A state whose next word is the given value: with x = 0 the step reduces to
// w' = w ^ (w >> 19), whose inverse is w = v ^ (v >> 19).
qx::RandomState StateDrawing(uint32_t v) { return {0u, 1u, 1u, v ^ (v >> 19)}; }

TEST(Random, GoldenWordsForTwoSeeds) {
    struct Case {
        int32_t seed;
        std::vector<uint32_t> words;
    };
    const Case cases[] = {
        {7, {0x5C3EBF32u, 0x0E566F90u, 0x6C58FCF1u, 0xC4AA772Cu, 0x6DC487A4u, 0xD0534F63u}},
        {-123456789, {0x5469866Fu, 0x72F62C43u, 0x925FFE11u, 0x013D233Au, 0x197F878Cu, 0xDA2824D4u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        qx::Random r(c.seed);
        EXPECT_EQ(EngineWords(r, 6), c.words);
        EXPECT_EQ(ReferenceWords(c.seed, 6), c.words);
    }
    // Beyond the frozen prefix, engine and reference keep agreeing.
    qx::Random r(INT32_MIN);
    EXPECT_EQ(EngineWords(r, 2000), ReferenceWords(INT32_MIN, 2000));
}

TEST(Random, GoldenRangesForSeedSeven) {
    // Frozen so a change of the word-to-range mapping, which would replay stored streams
    // differently, shows up here.
    qx::Random r(7);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(r.Range(0, 100));
    // The first word, 0x5C3EBF32, is about 0.3603 of 2^32, so times 100 it gives 36; the second,
    // 0x0E566F90, is about 0.056 and gives 5.
    EXPECT_EQ(ints, (std::vector<int>{36, 5, 42, 76, 42, 81}));
    const float floats[] = {0.407807976f, 2.6242969f, 1.23149383f, 2.66932225f};
    // These draws follow the six integers, so they use words seven to ten of the stream.
    for (float f : floats) EXPECT_EQ(r.Range(-2.0f, 3.0f), f);

    // And the same mapping applied by hand to the reference words.
    qx::Random again(7);
    std::vector<uint32_t> words = ReferenceWords(7, 6);
    for (uint32_t w : words) EXPECT_EQ(again.Range(0, 100), static_cast<int>((uint64_t{w} * 100u) >> 32));
}

TEST(Random, IntRangeStaysInsideBoundsAndReachesMin) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 2}, {-5, 5}, {10, 11}, {-99999999, 99999999}, {INT_MIN, INT_MAX}, {INT_MAX - 3, INT_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max);
        qx::Random r(12345);
        bool sawMin = false;
        for (int i = 0; i < 20000; ++i) {
            int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            sawMin |= v == c.min;
        }
        // Widened first, because INT_MAX - INT_MIN overflows an int. Over wide spans 20000 draws
        // may well miss the minimum, so it is asked for on narrow ones alone.
        if (int64_t{c.max} - c.min <= 100) {
            EXPECT_TRUE(sawMin);
        }
    }
    // The extreme words land on the two ends of the range.
    qx::Random r;
    ASSERT_TRUE(r.setState(StateDrawing(0u)));
    EXPECT_EQ(r.Range(-5, 5), -5);
    ASSERT_TRUE(r.setState(StateDrawing(0xFFFFFFFFu)));
    // (0xFFFFFFFF * 10) >> 32 is 9, and -5 + 9 is 4: the maximum stays excluded.
    EXPECT_EQ(r.Range(-5, 5), 4);
    ASSERT_TRUE(r.setState(StateDrawing(0xFFFFFFFFu)));
    EXPECT_EQ(r.Range(INT_MIN, INT_MAX), INT_MAX - 1);
}

TEST(Random, FloatRangeIsInclusiveAtBothEnds) {
    qx::Random r(99);
    for (int i = 0; i < 20000; ++i) {
        float v = r.Range(-1.5f, 2.25f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.25f);
        float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    ASSERT_TRUE(r.setState(StateDrawing(0u)));
    EXPECT_EQ(r.Range(-1.5f, 2.25f), -1.5f);
    ASSERT_TRUE(r.setState(StateDrawing(0xFFFFFFFFu)));
    EXPECT_EQ(r.Range(-1.5f, 2.25f), 2.25f);
    ASSERT_TRUE(r.setState(StateDrawing(0xFFFFFFFFu)));
    EXPECT_EQ(r.value(), 1.0f);
    // Wide ranges must not round past an end either.
    ASSERT_TRUE(r.setState(StateDrawing(0xFFFFFFFFu)));
    // The width, 6.0e38, is beyond the largest float, about 3.4e38, so a plain float max - min
    // would be infinite.
    EXPECT_EQ(r.Range(-3.0e38f, 3.0e38f), 3.0e38f);
}

TEST(Random, EmptyAndReversedRangesGiveMinAndStillCountAsADraw) {
    qx::Random r(5), reference(5);
    EXPECT_EQ(r.Range(7, 7), 7);
    EXPECT_EQ(r.Range(7, 3), 7);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(r.Range(2.5f, -1.0f), 2.5f);
    // One step for each of the four Range calls above, two of integers and two of floats.
    reference.Discard(4);
    EXPECT_EQ(r.state(), reference.state());
}

TEST(Random, DiscardEqualsDrawsAndSeedRestarts) {
    qx::Random drawn(42), skipped(42);
    for (int i = 0; i < 1000; ++i) drawn.Range(0, 10);
    skipped.Discard(1000);
    EXPECT_EQ(drawn.state(), skipped.state());
    EXPECT_EQ(drawn.NextUInt(), skipped.NextUInt());
    skipped.Discard(0);
    skipped.Discard(-3);
    EXPECT_EQ(drawn.state(), skipped.state());

    qx::Random fresh(42);
    std::vector<uint32_t> first = EngineWords(fresh, 10);
    drawn.Seed(42);
    EXPECT_EQ(EngineWords(drawn, 10), first);
}

TEST(Random, StateSnapshotRestoresTheSequence) {
    qx::Random r(3);
    r.Discard(17);
    qx::RandomState snap = r.state();
    std::vector<uint32_t> after = EngineWords(r, 8);
    qx::Random other(999);
    ASSERT_TRUE(other.setState(snap));
    EXPECT_EQ(EngineWords(other, 8), after);

    qx::RandomState before = other.state();
    // A refused state must leave the generator where it was, not half replaced.
    EXPECT_FALSE(other.setState(qx::RandomState{}));
    EXPECT_EQ(other.state(), before);
}

TEST(TickSource, FakeTicksReseedDeterministicallyAndWrap) {
    qx::FakeTickSource ticks(1000);
    qx::Random a(1), b(2);
    qx::ReseedFromTicks(a, ticks);
    b.Seed(1000);
    EXPECT_EQ(a.state(), b.state());

    ticks.set(INT32_MAX);
    // Two past INT32_MAX wraps to the second lowest value.
    ticks.advance(2);
    EXPECT_EQ(ticks.Milliseconds(), INT32_MIN + 1);

    qx::MonotonicTickSource real;
    int32_t t0 = real.Milliseconds();
    EXPECT_GE(t0, 0);
    // Not strictly greater, as both reads can fall in the same millisecond.
    EXPECT_GE(real.Milliseconds(), t0);
}

}  // namespace
