// The seeded draw streams: a stream is a seed and a position kept in the store, so a draw
// replays exactly after a restart; the shared generator is reseeded from the tick count
// after every stream draw so the plain draws that follow never continue a stream.
#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "engine/log.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/SharedRandom.h"

namespace {

// UTF-16 code units of a UTF-8 text; a malformed byte counts as one unit of its own value.
std::u16string Utf16Units(const std::string& s) {
    // The length tests in the branches keep every read inside the string, and any lead byte
    // without enough bytes after it falls through to a shorter form. Continuation bytes are masked
    // to six bits without a check of their top bits.
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = c;
        size_t len = 1;
        if (c >= 0xF0 && i + 3 < s.size()) {
            len = 4;
            cp = (c & 0x07u) << 18 | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12 |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6 | (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
        } else if (c >= 0xE0 && i + 2 < s.size()) {
            len = 3;
            cp = (c & 0x0Fu) << 12 | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6 |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
        } else if (c >= 0xC0 && i + 1 < s.size()) {
            len = 2;
            cp = (c & 0x1Fu) << 6 | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
        }
        // A code point past 0xFFFF becomes a surrogate pair and so counts as two units in the
        // length the hash works with. U+1F600 gives 0xF600 after the subtraction, then 0xD83D and
        // 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

// The limits are tested after a draw, and in two ways. Normal and premium wrap when the new count
// is greater than the limit, so they use positions 0 to 9999 and 0 to 9998. Supply and scroll wrap
// on reaching kSupplyWrap, so they use 0 to 9999.
constexpr int kNormalLimit = 9999;
constexpr int kPremiumLimit = 9998;
constexpr int kSupplyWrap = 10000;

}  // namespace

// Hashes what is left of the text after its first KIND units, so one user id gives different
// default seeds for different kinds: "abcdef" hashes "cdef" for kind 2 and "def" for kind 3.
int DB_PlayerGameData::GetFNV1aHashCode(int KIND, const std::string& str) {
    std::u16string units = Utf16Units(str);
    int length = static_cast<int>(units.size());
    std::u16string input;
    if (length - KIND > 0) {
        input = units.substr(static_cast<size_t>(KIND));
    } else if (length == KIND - 1) {
        input = u"a";  // the id padded with "a" to one unit past its kind
    }
    // An id of exactly KIND units, or too short for the padding to reach, hashes to 0.
    if (input.empty()) return 0;
    // The start value is the input length, not the usual FNV offset basis, and whole 16-bit units
    // are mixed in rather than bytes. A stock FNV-1a routine would therefore give other seeds and
    // change every replayed draw. The padded input "a" gives (1 ^ 97) * 16777619 = 1610651424. The
    // arithmetic is unsigned so that overflow wraps.
    uint32_t h = static_cast<uint32_t>(input.size());
    for (char16_t c : input) h = (h ^ static_cast<uint32_t>(c)) * 16777619u;
    return static_cast<int32_t>(h);
}

// Gives the value at position skip of the stream that starts from seed. A cursor is a shortcut
// that saves discarding from the start again; the value depends on seed and skip alone, so a lost
// or replaced cursor costs time and changes no result. The draw must use the shared generator,
// because that is the one positioned here.
template <class Draw>
auto DB_PlayerGameData::SeededDraw(int seed, int64_t skip, Draw draw) -> decltype(draw()) {
    qx::Random& r = SharedRandom();
    StreamCursor* cursor = nullptr;
    for (StreamCursor& c : streamCursors_)
        if (c.valid && c.seed == seed) cursor = &c;
    // A cursor can only move forward. When the wanted position lies behind it, as after a count
    // wraps to 0, or when its state can't be restored, the stream is rebuilt from the seed.
    if (cursor && cursor->position <= skip && r.setState(cursor->state)) {
        r.Discard(skip - cursor->position);
    } else {
        r.Seed(seed);
        r.Discard(skip);
    }
    auto v = draw();
    // A seed without a cursor takes over the slots in turn, whatever stream held the slot before.
    if (!cursor) {
        cursor = &streamCursors_[nextStreamCursor_++ % std::size(streamCursors_)];
        cursor->seed = seed;
    }
    cursor->valid = true;
    // A draw is counted as one step of the generator: after skip 5 the cursor stands at 6, and a
    // following draw with skip 6 discards nothing. A draw that took more steps would leave the
    // saved state out of line with the position.
    cursor->position = (skip > 0 ? skip : 0) + 1;
    // The state has to be saved before the reseed below, which replaces it.
    cursor->state = r.state();
    ReseedSharedRandomFromTicks();
    return v;
}

// ---- stream values ---------------------------------------------------------------------------------

#define QX_STREAM_VALUE(Name, field, key, def) \
    int DB_PlayerGameData::Name() { return loadInt(field, key, def); } \
    void DB_PlayerGameData::Name(int v) { storeInt(field, key, v); }
// For the normal and premium streams the count is the position of the next draw, so 0 means the
// first value of the stream.
QX_STREAM_VALUE(GACHA_RANDOM_USING_COUNT_NORMAL, gacha_random_using_count_normal_, HXConfig::GACHA_RANDOM_USING_COUNT_NORMAL, 0)
QX_STREAM_VALUE(GACHA_RANDOM_USING_COUNT_PREMIUM, gacha_random_using_count_premium_, HXConfig::GACHA_RANDOM_USING_COUNT_PREMIUM, 0)
QX_STREAM_VALUE(GACHA_PREMIUM_OPEN_COUNT, gacha_premium_open_count_, HXConfig::GACHA_PREMIUM_OPEN_COUNT, 0)
QX_STREAM_VALUE(GACHA_RANDOM_USING_COUNT_SUPPLY, gacha_random_using_count_supply_, HXConfig::GACHA_RANDOM_USING_COUNT_SUPPLY, 0)
QX_STREAM_VALUE(GACHA_RANDOM_USING_COUNT_SCROLL, gacha_random_using_count_scroll_, HXConfig::GACHA_RANDOM_USING_COUNT_SCROLL, 0)
#undef QX_STREAM_VALUE

// A seed's default is the hash of the user id; it reaches the store only when a setter writes it.
#define QX_STREAM_SEED(Name, field, key, kind) \
    int DB_PlayerGameData::Name() { \
        if (field == -1) field = GetPrefInt(key, GetFNV1aHashCode(kind, UidText())); \
        return field; \
    } \
    void DB_PlayerGameData::Name(int v) { storeInt(field, key, v); }
QX_STREAM_SEED(GACHA_RANDOM_SEED_PREMIUM, gacha_random_seed_premium_, HXConfig::GACHA_RANDOM_SEED_PREMIUM, 2)
QX_STREAM_SEED(GACHA_RANDOM_SEED_SUPPLY, gacha_random_seed_supply_, HXConfig::GACHA_RANDOM_SEED_SUPPLY, 3)
QX_STREAM_SEED(GACHA_RANDOM_SEED_SCROLL, gacha_random_seed_scroll_, HXConfig::GACHA_RANDOM_SEED_SCROLL, 4)
#undef QX_STREAM_SEED

int DB_PlayerGameData::GACHA_RANDOM_SEED_NORMAL() {
    // -1 marks a seed not yet loaded. The hash is just the default for the lookup, so the logged
    // number can differ from the seed returned when the store already holds one.
    if (gacha_random_seed_normal_ == -1) {
        int hash = GetFNV1aHashCode(1, UidText());
        if (OS_Support::LOG)
            qx::log::Error("<Color=Yellow>[ DB_PlayerGameData ] - GetFNV1aHashCode(1, OS_Support.UID) : " +
                           std::to_string(hash) + "\n</Color>");
        gacha_random_seed_normal_ = GetPrefInt(HXConfig::GACHA_RANDOM_SEED_NORMAL, hash);
    }
    return gacha_random_seed_normal_;
}
void DB_PlayerGameData::GACHA_RANDOM_SEED_NORMAL(int v) {
    storeInt(gacha_random_seed_normal_, HXConfig::GACHA_RANDOM_SEED_NORMAL, v);
}

int DB_PlayerGameData::getPlayRandomSeed() {
    // The default is worked out before the lookup, so loading takes a draw from the shared
    // generator even when a seed is stored. That is why the seed must be fetched before SeededDraw
    // positions the generator, not inside its draw.
    if (playRandomSeed_ == -1)
        playRandomSeed_ = GetPrefInt(HXConfig::USER_GAME_PLAYING_RANDOM_SEED, SharedRandom().Range(-200000000, 200000000));
    return playRandomSeed_;
}
void DB_PlayerGameData::setPlayRandomSeed(int v) { storeInt(playRandomSeed_, HXConfig::USER_GAME_PLAYING_RANDOM_SEED, v); }
int DB_PlayerGameData::getPlayRandomUsingCount() {
    return loadInt(playRandomUsingCount_, HXConfig::USER_GAME_PLAYING_RANDOM_SEED_USING_COUNT, 0);
}
// Writes the store and leaves the member alone. RandomSeedPlay advances the members in memory, and
// the stored counts follow when these two save methods are called.
void DB_PlayerGameData::setSavePlayRandomUsingCount(int v) { SetPrefInt(HXConfig::USER_GAME_PLAYING_RANDOM_SEED_USING_COUNT, v); }
int DB_PlayerGameData::getPlayRandomBeforeUsingCount() {
    return loadInt(playRandomBeforeUsingCount_, HXConfig::USER_GAME_PLAYING_RANDOM_SEED_BEFORE_USING_COUNT, 0);
}
void DB_PlayerGameData::setSavePlayRandomBefroeUsingCount(int v) {
    SetPrefInt(HXConfig::USER_GAME_PLAYING_RANDOM_SEED_BEFORE_USING_COUNT, v);
}

// ---- draws -------------------------------------------------------------------------------------------

int DB_PlayerGameData::RandomSeed_Normal(int MIN, int MAX) {
    int seed = GACHA_RANDOM_SEED_NORMAL();
    int c = GACHA_RANDOM_USING_COUNT_NORMAL();
    if (OS_Support::LOG_SERVER) {
        qx::log::Error("<Color=Red>rndGachaSeed : " + std::to_string(seed) + "</Color>\n");
        qx::log::Error("<Color=Red>rndGachaCnt : " + std::to_string(c) + "</Color>\n");
    }
    // The sum is made in 64 bits so that a count at the top of the int range can't overflow; it
    // then exceeds the limit and wraps to 0 before the cast back. A negative count yields 0
    // without a stream draw and moves up by one.
    int64_t n = int64_t{c} + 1;
    int result = 0;
    if (n > 0) {
        // The skip equals the old count. With a count of 9999 the draw uses position 9999, n is
        // 10000, and 0 is stored, so the next call repeats the first value.
        result = SeededDraw(seed, n - 1, [&] { return SharedRandom().Range(MIN, MAX); });
        if (n > kNormalLimit) n = 0;
    } else {
        ReseedSharedRandomFromTicks();
    }
    GACHA_RANDOM_USING_COUNT_NORMAL(static_cast<int>(n));
    return result;
}

int DB_PlayerGameData::RandomSeed_Premium(int MIN, int MAX) {
    int seed = GACHA_RANDOM_SEED_PREMIUM();
    int c = GACHA_RANDOM_USING_COUNT_PREMIUM();
    int64_t n = int64_t{c} + 1;
    int result = 0;
    if (n > 0) {
        result = SeededDraw(seed, n - 1, [&] { return SharedRandom().Range(MIN, MAX); });
        // This stream wraps one draw earlier than the normal one: a count of 9998 is the last
        // position used.
        if (n > kPremiumLimit) n = 0;
    } else {
        ReseedSharedRandomFromTicks();
    }
    GACHA_RANDOM_USING_COUNT_PREMIUM(static_cast<int>(n));
    return result;
}

int DB_PlayerGameData::RandomSeed_SupplyScroll(int MIN, int MAX) {
    // The position is a member that moves here without being written to the store, unlike the
    // normal and premium counts.
    int skip = rndSupplyScrollCnt_;
    rndSupplyScrollCnt_ += 1;
    int result = SeededDraw(GACHA_RANDOM_SEED_SCROLL(), skip, [&] { return SharedRandom().Range(MIN, MAX); });
    if (rndSupplyScrollCnt_ >= kSupplyWrap) rndSupplyScrollCnt_ = 0;
    return result;
}

int DB_PlayerGameData::RandomSeed_Supply(int MIN, int MAX) {
    int skip = rndSupplyCnt_;
    rndSupplyCnt_ += 1;
    int result = SeededDraw(GACHA_RANDOM_SEED_SUPPLY(), skip, [&] { return SharedRandom().Range(MIN, MAX); });
    if (rndSupplyCnt_ >= kSupplyWrap) rndSupplyCnt_ = 0;
    return result;
}

// Draws a run of values from one seeding, without using or updating a cursor. A length of zero or
// less returns an empty list and leaves the position alone, but still reseeds the shared
// generator.
std::vector<int> DB_PlayerGameData::RandomSeed_Supply(int MIN, int MAX, int randomArrayLength) {
    std::vector<int> out;
    qx::Random& r = SharedRandom();
    r.Seed(GACHA_RANDOM_SEED_SUPPLY());
    r.Discard(rndSupplyCnt_);
    for (int i = 0; i < randomArrayLength; ++i) {
        rndSupplyCnt_ += 1;
        out.push_back(r.Range(MIN, MAX));
        // The position wraps, the sequence does not: the batch goes on where it was.
        if (rndSupplyCnt_ >= kSupplyWrap) rndSupplyCnt_ = 0;
    }
    ReseedSharedRandomFromTicks();
    return out;
}

namespace {
// The play stream's position for the next draw. A replay position past the used count
// (draws made after the last save of the count) pulls the count up with it, so the stream
// moves on instead of repeating one value until the next stage clear.
int PlayPosition(int& used, int& before) {
    // On return before is never greater than used. With used 5 and before 2 the draw replays
    // position 2 and leaves 5 and 3; with both at 5 it takes new position 5 and both become 6;
    // with used 5 and before 7 it takes 7 and both become 8.
    if (before > used) used = before;
    int k = before < used ? before : used;
    if (before == used) used = k + 1;
    before = k + 1;
    return k;
}
}  // namespace

int DB_PlayerGameData::RandomSeedPlay(int MIN, int MAX) {
    int seed = getPlayRandomSeed();
    // The two getters are called to load the members, since PlayPosition works on the members
    // directly; their results aren't needed.
    getPlayRandomUsingCount();
    getPlayRandomBeforeUsingCount();
    int k = PlayPosition(playRandomUsingCount_, playRandomBeforeUsingCount_);
    return SeededDraw(seed, k, [&] { return SharedRandom().Range(MIN, MAX); });
}

// Shares seed and position with the int version, so a replay needs the same order of int and float
// draws.
float DB_PlayerGameData::RandomSeedPlay(float MIN, float MAX) {
    int seed = getPlayRandomSeed();
    getPlayRandomUsingCount();
    getPlayRandomBeforeUsingCount();
    int k = PlayPosition(playRandomUsingCount_, playRandomBeforeUsingCount_);
    return SeededDraw(seed, k, [&] { return SharedRandom().Range(MIN, MAX); });
}
