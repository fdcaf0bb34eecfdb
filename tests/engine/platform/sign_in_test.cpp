// The desktop game service's refusals: reports while nobody is signed in, on ids the game did
// not register, partial or impossible progress, out-of-range scores, and a local player id
// too long to be one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/sign_in.h"

namespace {

using qx::DesktopSignIn;

struct Fixture {
    std::string records;
    DesktopSignIn service{"p1", "One"};
    Fixture() {
        service.Keep({[this] { return records; }, [this](const std::string& t) { records = t; }});
        service.Define({{"a1", "A", ""}, {"a2", "B", ""}}, {{"board", "Board"}});
    }
    bool progress(const std::string& id, double value) {
        bool answer = false;
        service.ReportProgress(id, value, [&](bool ok) { answer = ok; });
        return answer;
    }
    bool score(int64_t value, const std::string& board = "board") {
        bool answer = false;
        service.ReportScore(value, board, [&](bool ok) { answer = ok; });
        return answer;
    }
    int unlocked() {
        int n = 0;
        for (const auto& a : service.Achievements()) n += a.unlocked;
        return n;
    }
};

TEST(DesktopGameService, RefusesWhatARealServiceWould) {
    Fixture f;
    EXPECT_FALSE(f.progress("a1", 100.0));  // nobody signed in
    EXPECT_FALSE(f.score(10));
    EXPECT_TRUE(f.records.empty());
    f.service.RequestSignIn(nullptr);
    ASSERT_TRUE(f.service.IsSignedIn());

    EXPECT_FALSE(f.progress("unknown", 100.0));
    EXPECT_FALSE(f.progress("a1", std::nan("")));
    EXPECT_FALSE(f.progress("a1", -1.0));
    EXPECT_TRUE(f.progress("a1", 50.0));  // taken, but unlocks nothing
    EXPECT_EQ(f.unlocked(), 0);
    EXPECT_TRUE(f.progress("a1", 100.0));
    EXPECT_TRUE(f.progress("a1", 100.0));  // again: still one
    EXPECT_EQ(f.unlocked(), 1);

    EXPECT_FALSE(f.score(-1));
    EXPECT_FALSE(f.score(DesktopSignIn::kMaxScore + 1));
    EXPECT_FALSE(f.score(5, "other"));
    EXPECT_TRUE(f.score(DesktopSignIn::kMaxScore));
    EXPECT_EQ(f.service.Scores("board").at(0).score, DesktopSignIn::kMaxScore);
    EXPECT_TRUE(f.service.Scores("board").at(0).self);

    // Signed out: the records stay, shown as nobody's own.
    f.service.SignOut();
    EXPECT_EQ(f.unlocked(), 0);
    EXPECT_FALSE(f.service.Scores("board").at(0).self);
    EXPECT_TRUE(f.service.IdToken().empty());

    DesktopSignIn tooLong(std::string(DesktopSignIn::kMaxIdLength + 1, 'x'), "Long");
    bool answered = true;
    tooLong.RequestSignIn([&](bool ok, const std::string&) { answered = ok; });
    EXPECT_FALSE(answered);
    EXPECT_FALSE(tooLong.IsSignedIn());
}

TEST(DesktopGameService, TokenIsThreeUrlSafeParts) {
    Fixture f;
    f.service.SetAudience("game");
    f.service.RequestSignIn(nullptr);
    const std::string token = f.service.IdToken();
    ASSERT_EQ(std::count(token.begin(), token.end(), '.'), 2);
    EXPECT_EQ(token.back(), '.');  // unsigned: the stand-in has no key
    EXPECT_EQ(token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_."),
              std::string::npos);
}

}  // namespace
