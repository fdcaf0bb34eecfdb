// What the player is told while the saved data cannot be written during play.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/save_notice.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/store/faulty_vfs.h"
#include "engine/store/pref_database.h"
#include "engine/ui/label.h"
#include "texts/TD.h"

namespace {

namespace fs = std::filesystem;

std::string BannerText(qx::Scene& scene) {
    qx::Object* banner = scene.Find(qx::app::kSavingBannerName);
    if (!banner || banner->pendingDestroy()) return "";
    qx::Object* label = banner->FindChild("Label");
    return label ? label->GetComponent<qx::UILabel>()->text() : "?";
}

// A disk that fills during play: a notice over every screen while it lasts, folded to a tag
// after a while, "saved again" once a write works, and nothing at all while all is well.
TEST(SavingNotice, AFullDiskDuringPlayIsShownUntilAWriteWorksAgain) {
    std::string tmpl = (fs::temp_directory_path() / "qx_saving_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    qx::log::Capture quiet;
    qxtest::FaultyVfs vfs;
    {
        qx::Scene scene;
        TD* td = TD::Ins();
        td->ResetLanguage(TD::LANGUAGE_TYPE::ENG);
        auto db = std::make_shared<qx::PrefDatabase>(qx::PrefDatabase::FileIn(dir), qx::DerivePrefKey("saving test"));
        ASSERT_TRUE(db->persistent());
        scene.addEndOfFrame([db] { db->EndOfFrame(); });
        qx::app::WatchSaving(scene, db);
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                db->encrypted().SetInt("frame", static_cast<int>(scene.clock().frameCount()));
                scene.Step();
            }
        };
        frames(30);
        EXPECT_EQ(scene.Find(qx::app::kSavingBannerName), nullptr);

        qxtest::FaultyVfs::full = true;
        db->encrypted().SetString("story", std::string(40000, 's'));
        // The writer finds the disk full; the notice learns of it at the next frame's end.
        frames(1);
        db->Flush();
        frames(1);
        EXPECT_TRUE(db->writeFailing());
        EXPECT_NE(BannerText(scene).find(td->SAVE_NOTICE_WRITE_FAILING), std::string::npos) << BannerText(scene);
        frames(9 * 60);
        EXPECT_NE(BannerText(scene).find(td->SAVE_NOTICE_NOT_SAVED_TAG), std::string::npos) << BannerText(scene);

        // The store's retry interval runs on the wall clock, not on the frames.
        qxtest::FaultyVfs::full = false;
        db->SetRetryInterval(std::chrono::milliseconds(0));
        frames(1);
        db->Flush();
        frames(1);
        EXPECT_FALSE(db->writeFailing());
        EXPECT_EQ(BannerText(scene), td->SAVE_NOTICE_WRITE_WORKS);
        frames(4 * 60);
        EXPECT_EQ(BannerText(scene), "");
    }
    auto reopened = std::make_unique<qx::PrefDatabase>(qx::PrefDatabase::FileIn(dir), qx::DerivePrefKey("saving test"));
    EXPECT_EQ(reopened->encrypted().GetString("story").size(), 40000u);
    reopened.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/app.h"

namespace {

// A file-size limit (ulimit -f) stops the saves like a full disk: the game plays on and
// ends as usual, rather than being killed at the write that passes the limit.
TEST(SavingNotice, AFileSizeLimitIsAFullDiskNotAKill) {
    std::string tmpl = (fs::temp_directory_path() / "qx_fsize_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        qx::log::SetEcho(false);
        rlimit limit{64 * 1024, 64 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(90);
        std::string args[] = {"quellix", "--headless", "--autoplay", "--seed", "3", "--frames", "900", "--data-dir", tmpl};
        char* argv[9];
        for (int i = 0; i < 9; ++i) argv[i] = args[i].data();
        if (!freopen("/dev/null", "w", stdout)) _exit(91);
        _exit(qx::app::Main(9, argv));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    std::error_code ec;
    fs::remove_all(tmpl, ec);
}

}  // namespace
