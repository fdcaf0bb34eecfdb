#include "engine/platform/sign_in.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/settings.h"

namespace qx {

namespace {

std::string Base64Url(const std::string& bytes) {
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t n = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) | uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(n >> s) & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        if (rest == 2) out += kAlphabet[(n >> 6) & 63];
    }
    return out;  // unpadded, as tokens carry it
}

bool UsableId(const std::string& id) { return !id.empty() && id.size() <= DesktopSignIn::kMaxIdLength; }

// Text that is not UTF-8 (a name from a hand-edited settings file) is replaced, not thrown on.
std::string Text(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

}  // namespace

DesktopSignIn DesktopSignIn::FromSettings() {
    auto& s = Settings::Current();
    return DesktopSignIn(s.GetString("signin.local_player_id"), s.GetString("signin.local_player_name"));
}

bool DesktopSignIn::RequestSignIn(Answer answer) {
    signedIn_ = UsableId(id_);
    ++revision_;
    if (answer) answer(signedIn_, signedIn_ ? std::string() : std::string("no game service on this device"));
    return true;
}

std::string DesktopSignIn::IdToken() {
    if (!signedIn_) return {};
    const double now = clock_ ? std::floor(clock_->UtcSecondsSince1970()) : 0.0;
    const nlohmann::json header = {{"alg", "none"}, {"typ", "JWT"}};
    const nlohmann::json payload = {{"iss", kIssuer}, {"aud", audience_}, {"sub", id_},
                                    {"name", name_},  {"iat", now},       {"exp", now + kTokenSeconds}};
    return Base64Url(Text(header)) + "." + Base64Url(Text(payload)) + ".";
}

bool DesktopSignIn::knownAchievement(const std::string& id) const {
    return std::any_of(achievements_.begin(), achievements_.end(), [&](const AchievementInfo& a) { return a.id == id; });
}

const LeaderboardInfo* DesktopSignIn::Leaderboard(const std::string& id) const {
    for (const auto& b : leaderboards_)
        if (b.id == id) return &b;
    return nullptr;
}

void DesktopSignIn::ReportProgress(const std::string& achievementId, double progress, Reported done) {
    // A real service refuses reports while nobody is signed in, and on ids it does not know.
    const bool ok = signedIn_ && knownAchievement(achievementId) && std::isfinite(progress) && progress >= 0.0;
    if (ok && progress >= 100.0) {
        load();
        PlayerRecord& p = players_[id_];
        p.name = name_;
        if (p.unlocked.insert(achievementId).second) save();
    }
    if (done) done(ok);
}

void DesktopSignIn::ReportScore(int64_t score, const std::string& leaderboardId, Reported done) {
    const bool ok = signedIn_ && Leaderboard(leaderboardId) && score >= 0 && score <= kMaxScore;
    if (ok) {
        load();
        PlayerRecord& p = players_[id_];
        p.name = name_;
        auto [it, fresh] = p.best.emplace(leaderboardId, score);
        if (fresh || score > it->second) {
            it->second = score;
            save();
        }
    }
    if (done) done(ok);
}

std::vector<DesktopSignIn::AchievementState> DesktopSignIn::Achievements() {
    load();
    const PlayerRecord* p = nullptr;
    if (signedIn_)
        if (auto it = players_.find(id_); it != players_.end()) p = &it->second;
    std::vector<AchievementState> out;
    out.reserve(achievements_.size());
    for (const auto& a : achievements_) out.push_back({a, p && p->unlocked.count(a.id) > 0});
    return out;
}

std::vector<DesktopSignIn::ScoreEntry> DesktopSignIn::Scores(const std::string& leaderboardId) {
    load();
    std::vector<ScoreEntry> out;
    for (const auto& [id, p] : players_)
        if (auto it = p.best.find(leaderboardId); it != p.best.end())
            out.push_back({p.name, it->second, signedIn_ && id == id_});
    std::stable_sort(out.begin(), out.end(), [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
    return out;
}

// {"players": {"<id>": {"name": "...", "achievements": ["<id>", ...], "scores": {"<board>": n}}}}
void DesktopSignIn::load() {
    if (loaded_) return;
    loaded_ = true;
    players_.clear();
    if (!store_.load) return;
    const std::string text = store_.load();
    if (text.empty()) return;
    const auto j = nlohmann::json::parse(text, nullptr, false);
    const auto players = j.is_object() ? j.find("players") : j.end();
    if (!j.is_object() || players == j.end() || !players->is_object()) {
        log::Warning("game service stand-in: its records are unreadable and start empty");
        return;
    }
    for (const auto& [id, e] : players->items()) {
        if (players_.size() >= kMaxPlayers) break;
        if (!UsableId(id) || !e.is_object()) continue;
        PlayerRecord p;
        if (auto n = e.find("name"); n != e.end() && n->is_string()) p.name = n->get<std::string>().substr(0, kMaxIdLength);
        if (auto a = e.find("achievements"); a != e.end() && a->is_array())
            for (const auto& v : *a)
                if (v.is_string() && knownAchievement(v.get<std::string>())) p.unlocked.insert(v.get<std::string>());
        if (auto s = e.find("scores"); s != e.end() && s->is_object())
            for (const auto& [board, v] : s->items())
                if (Leaderboard(board) && v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= kMaxScore)
                    p.best[board] = v.get<int64_t>();
        players_.emplace(id, std::move(p));
    }
}

void DesktopSignIn::save() {
    ++revision_;
    if (!store_.save) return;
    nlohmann::json players = nlohmann::json::object();
    for (const auto& [id, p] : players_) {
        nlohmann::json scores = nlohmann::json::object();
        for (const auto& [board, v] : p.best) scores[board] = v;
        players[id] = {{"name", p.name}, {"achievements", p.unlocked}, {"scores", scores}};
    }
    store_.save(Text(nlohmann::json{{"players", players}}));
}

bool ScriptedSignIn::RequestSignIn(Answer answer) {
    ++requests;
    if (requestFails) return false;
    if (answerSuccess) alreadySignedIn = true;
    if (holdAnswers) {
        held_ = std::move(answer);
        return true;
    }
    if (answer) answer(answerSuccess, answerSuccess ? "" : "declined");
    return true;
}

void ScriptedSignIn::Deliver() {
    auto a = std::move(held_);
    held_ = nullptr;
    if (a) a(answerSuccess, answerSuccess ? "" : "declined");
}

}  // namespace qx
