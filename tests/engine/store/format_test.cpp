// The stored form's version and its steps: an older save is carried forward one version at
// a time and written together with its new version; a newer save is never written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/store/pref_database.h"
#include "engine/store/pref_format.h"

namespace fs = std::filesystem;

namespace {

// Each Open uses this one key, so encrypted values saved by one database object can be read by the
// next.
const qx::PrefKey kKey = qx::DerivePrefKey("format test key");

// Each test gets its own temporary folder, and a test may open the same file several times in turn
// to see what a later start would find. The steps built by Format append to the fixture's ran, so
// a test that loops over cases clears it before checking the next one.
class FormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX inside the buffer it is given, so the template must be a
        // writable string, and tmpl holds the real folder name only after the call.
        std::string tmpl = (fs::temp_directory_path() / "qx_format_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        file_ = qx::PrefDatabase::FileIn(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload does not throw on a file system error, so a failed removal
        // cannot fail a test.
        fs::remove_all(dir_, ec);
    }
    std::unique_ptr<qx::PrefDatabase> Open() { return std::make_unique<qx::PrefDatabase>(file_, kKey); }
    // SQLite may still hold commits in the -wal file, so both files are read; comparing the main
    // file alone could miss a write. A file that does not exist adds nothing.
    std::string Bytes() const {
        std::string all;
        for (const fs::path& p : {file_, fs::path(file_.string() + "-wal")}) {
            std::ifstream in(p, std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return all;
    }

    // Version 1 kept the coins as text; version 2 as a number; version 3 renamed the key.
    // Each step records that it ran, in order.
    qx::PrefFormat Format(int current) {
        qx::PrefFormat f;
        f.versionKey = "FORMAT";
        f.current = current;
        // The step at index i carries version i + 1 to version i + 2, so the order of the
        // push_back calls matters.
        f.steps.push_back([this](qx::PrefDatabase& db, std::string& why) {
            ran.push_back("1->2");
            std::string text = db.encrypted().GetString("COINS", "0");
            char* end = nullptr;
            long n = std::strtol(text.c_str(), &end, 10);
            // strtol leaves end at the first character it did not use: "40" ends at the terminator
            // and passes, while "forty" stops at its first letter and the step refuses.
            if (*end != '\0') {
                why = "coins are not a number";
                return false;
            }
            // The key stays the same and only its type changes, from text to integer.
            db.encrypted().SetInt("COINS", static_cast<int>(n));
            return true;
        });
        f.steps.push_back([this](qx::PrefDatabase& db, std::string&) {
            ran.push_back("2->3");
            // This reads an integer, so it relies on the step before having replaced the text; a
            // text value would give the default 0. The copy has to come before the delete.
            db.encrypted().SetInt("USER_COIN", db.encrypted().GetInt("COINS", 0));
            db.encrypted().DeleteKey("COINS");
            return true;
        });
        // Reaching version n takes n - 1 steps: Format(1) keeps none and Format(3) keeps both.
        f.steps.resize(static_cast<size_t>(current - 1));
        return f;
    }

    fs::path dir_, file_;
    std::vector<std::string> ran;
};

TEST_F(FormatTest, ASaveWithoutAVersionIsTheFirstFormAndGetsTheCurrentOneWrittenWithTheNextCommit) {
    {
        auto db = Open();
        db->encrypted().SetString("COINS", "40");
        ASSERT_TRUE(db->Save());
    }
    auto db = Open();
    auto out = qx::ApplyFormat(*db, Format(1));
    EXPECT_EQ(out.kind, qx::FormatOutcome::Kind::Current);
    EXPECT_EQ(out.stored, 1);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(db->dirty());  // the version waits for the next commit, as any change does
    EXPECT_TRUE(db->CommitIfDirty());
    EXPECT_TRUE(db->Flush());
    // A second database object reads the file itself, so this shows that the version was committed
    // and not just held in db's memory.
    EXPECT_EQ(Open()->plain().GetInt("FORMAT", -1), 1);
    EXPECT_EQ(db->encrypted().GetString("COINS", "?"), "40");
}

TEST_F(FormatTest, AnOlderSaveIsCarriedForwardStepByStepFromItsOwnVersion) {
    struct Case {
        int stored;  // 0: no version written
        std::vector<std::string> steps;
    };
    // A save with no version counts as version 1 and runs both steps, a save at 2 runs only the
    // second, and one at 3 runs none.
    for (const Case& c : {Case{0, {"1->2", "2->3"}}, Case{2, {"2->3"}}, Case{3, {}}}) {
        SCOPED_TRACE(c.stored);
        ran.clear();
        std::error_code ec;
        fs::remove_all(dir_, ec);
        {
            auto db = Open();
            if (c.stored >= 1) db->plain().SetInt("FORMAT", c.stored);
            // The coins are stored in the shape their version used: text, then a number, then a
            // number under the new key.
            if (c.stored <= 1) db->encrypted().SetString("COINS", "40");
            else if (c.stored == 2) db->encrypted().SetInt("COINS", 40);
            else db->encrypted().SetInt("USER_COIN", 40);
            ASSERT_TRUE(db->Save());
        }
        {
            auto db = Open();
            auto out = qx::ApplyFormat(*db, Format(3));
            EXPECT_EQ(out.kind, c.steps.empty() ? qx::FormatOutcome::Kind::Current : qx::FormatOutcome::Kind::CarriedForward);
            EXPECT_EQ(ran, c.steps);
            EXPECT_TRUE(db->persistent());
            // Written at once, steps and version together.
            EXPECT_FALSE(db->dirty());
        }
        auto db = Open();
        EXPECT_EQ(db->plain().GetInt("FORMAT", -1), 3);
        // For the first case the value travels from text "40" to the number 40 under COINS, then
        // to USER_COIN.
        EXPECT_EQ(db->encrypted().GetInt("USER_COIN", -1), 40);
        EXPECT_FALSE(db->encrypted().HasKey("COINS"));
        // Carried forward once: a second start runs no step.
        ran.clear();
        qx::ApplyFormat(*db, Format(3));
        EXPECT_TRUE(ran.empty());
    }
}

TEST_F(FormatTest, ASaveAStepFailsOnOrOfANewerVersionIsLeftAsItWas) {
    struct Case {
        const char* name;
        int stored;
        const char* coins;
        qx::FormatOutcome::Kind kind;
        qx::PrefDatabase::ReadOnly readOnly;
    };
    // The first save is old enough to be carried forward but its text stops step 1->2; the second
    // is at 4, past the current version 3.
    const Case cases[] = {
        {"a step fails", 1, "forty", qx::FormatOutcome::Kind::NotCarriedForward, qx::PrefDatabase::ReadOnly::NotCarriedForward},
        {"a newer save", 4, "40", qx::FormatOutcome::Kind::Newer, qx::PrefDatabase::ReadOnly::NewerSave},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove_all(dir_, ec);
        {
            auto db = Open();
            db->plain().SetInt("FORMAT", c.stored);
            db->encrypted().SetString("COINS", c.coins);
            ASSERT_TRUE(db->Save());
        }
        // Taken once the writing database is closed, so its closing work on the file and log is
        // already in the bytes.
        const std::string bytes = Bytes();
        {
            // The capture starts before the open, so the single expected line covers both opening
            // the file and applying the format.
            qx::log::Capture capture;
            auto db = Open();
            auto out = qx::ApplyFormat(*db, Format(3));
            EXPECT_EQ(out.kind, c.kind);
            EXPECT_EQ(out.stored, c.stored);
            EXPECT_EQ(db->readOnly(), c.readOnly);
            EXPECT_FALSE(db->readOnlyReason().empty());
            EXPECT_FALSE(db->persistent());
            EXPECT_EQ(capture.lines(), 1) << capture.text();
            // The game goes on in memory; nothing reaches the file, at a commit or at the close.
            db->encrypted().SetString("COINS", "41");
            EXPECT_FALSE(db->Save());
            EXPECT_EQ(db->encrypted().GetString("COINS", "?"), "41");
        }
        // This runs after the block has destroyed db, so a write made while closing would show up
        // here too.
        EXPECT_EQ(Bytes(), bytes);
    }
}

}  // namespace
