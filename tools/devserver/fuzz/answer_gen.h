// The answer objects the client-side fuzz targets feed the game: an input is turned into a
// start-check answer of known and unknown members with odd values (texts that are no numbers,
// numbers out of range, nested JSON, inventories of records outside the tables).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "engine/net/wire_json.h"

namespace fuzzanswer {

using Json = qx::net::Json;

// Member names the client reads from an answer object.
inline const char* const kNames[] = {
    "gsv", "noticeOrder", "notice", "fct", "cro", "tpn", "tcs", "asavec", "aprs", "cmsp", "bwcm", "eg01", "eg10",
    "gars", "sbms", "normalChapterCnt", "cst0001", "cpr0001", "cbd0011", "cdhb0011", "cst0012", "pt001u", "pt060k",
    "pt019j", "sha001t", "sha001c", "sha018t", "sbd001t", "sbd011c", "sfa002t", "sfa003t", "bp_sn", "bp_pt", "bp_et",
    "bp_dt", "bp_nd", "bp_nr01", "bp_pr30", "npdi", "adfp", "plcl", "uid", "uidGPGS", "nickname", "inventory",
    "level", "exp", "levelTalent", "gold", "diamond", "timeActionPoint", "timeBoxNormal", "timeSupply",
    "timeDailyReward", "gachaRndSeedNormal", "gachaRndUsingCntSupply", "bpSeasonNo", "bpPassOn", "bpDestory",
    "pieceKeyGold", "specialRouletteCnt", "d1", "d6", "dp2", "dailyR3", "tuReward", "save", "nup", "lk",
    "actionPoint", "clearChapterMax", "clearStageMax", "timeBoxPremium", "timeAttendance", "gachaRndUsingCntNormal",
    "gachaRndUsingCntPremium", "gachaRndUsingCntScroll", "keySilver", "scrollWeapon", "kitResurrection", "playCnt",
    "bpRwdN", "bpRwdP", "cbs0001", "cbsf0001", "cgbx0001", "cdr0005", "sbms", "sdcb", "hhin", "npsc", "bp_pt"};
inline const char* const kValues[] = {"0",    "1",     "-1",        "2147483647", "2147483648", "-2147483649",
                               "12.5", "1e309", "nan",       "",           "null",       "true",
                               " 7 ",  "0x10",  "1/2//x",    "9999-99-99 99:99:99",     "2024-02-30 00:00:00",
                               "1970-01-01 00:00:00", "player-1", "../x", "a\nb", "[]", "[{}]",
                               "-2147483648", "100000000", "9223372036854775807", "-99999999999", "1e30", "0.0001"};

// The input read a byte at a time, over and over, so that the few bytes of libFuzzer's first
// inputs already make a whole answer; a text takes the bytes that follow, wrapping too.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    unsigned next() { return size_ ? data_[at_++ % size_] : 0u; }
    int small(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<unsigned>(hi - lo + 1)); }
    std::string text(size_t maxLength) {
        std::string out;
        for (size_t n = next() % (maxLength + 1); n > 0 && size_; --n) out.push_back(static_cast<char>(next()));
        return out;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// An inventory text: records near and past the edges of the tables, or any bytes.
inline std::string Inventory(Bytes& in) {
    if (in.next() < 40) return in.text(80);
    std::string out = "[";
    const int records = in.small(0, 8);
    for (int r = 0; r < records; ++r) {
        if (r) out += ",";
        out += "{";
        const char* fields[] = {"T", "E", "G", "C", "U"};
        bool first = true;
        for (const char* f : fields) {
            if (in.next() < 20) continue;  // a missing field
            int v = 0;
            if (f[0] == 'T') v = 100000 + in.small(-2, 10);
            else if (f[0] == 'E') v = in.small(-5, 25);
            else v = in.small(-3, 70);
            out += std::string(first ? "" : ",") + "\"" + f + "\":" + std::to_string(v);
            first = false;
        }
        out += "}";
    }
    return out + "]";
}

inline Json Value(Bytes& in, const std::string& name) {
    if (name == "inventory") return Inventory(in);
    const unsigned kind = in.next();
    if (kind < 150) return kValues[kind % std::size(kValues)];
    if (kind < 200) return in.text(48);
    if (kind < 225) {
        auto json = qx::net::ParseJson(in.text(48), 4096, 8);
        return json ? *json : Json(nullptr);
    }
    int64_t v = 0;
    for (int i = 0; i < 8; ++i) v = static_cast<int64_t>((static_cast<uint64_t>(v) << 8) | in.next());
    return v;
}

// A whole answer: a settings version and up to 40 members.
inline Json MakeAnswer(Bytes& in, size_t size) {
    Json answer = Json::object();
    answer["gsv"] = std::to_string(in.small(-1, 3));
    const int members = size == 0 ? 0 : in.small(0, 40);
    for (int m = 0; m < members; ++m) {
        const unsigned pick = in.next();
        const std::string name = pick < 230 ? kNames[pick % std::size(kNames)] : in.text(16);
        answer[name] = Value(in, name);
    }
    return answer;
}

}  // namespace fuzzanswer
