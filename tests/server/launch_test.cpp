// The qx_devserver program's options and start: a port that is no port, a data folder or
// database that cannot be used, and a port already taken are refused before anything listens,
// with a message that says what is wrong; port 0 listens on a free port and reports it.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/devserver/launch.h"

namespace {

namespace fs = std::filesystem;

bool Listening(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "qx_devserver_launch_XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(DevServerLaunch, OptionsAreCheckedWholly) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> port;  // when parsing succeeds
        const char* errorHas;     // when it fails
    };
    const std::vector<Case> cases = {
        {{}, std::nullopt, nullptr},
        {{"--port", "0"}, 0, nullptr},
        {{"--port", "65535"}, 65535, nullptr},
        {{"--port", "08080", "--data-dir", "/tmp/x"}, 8080, nullptr},
        {{"--port", "99999"}, std::nullopt, "--port 99999 is no port"},
        {{"--port", "65536"}, std::nullopt, "is no port"},
        {{"--port", "abc"}, std::nullopt, "--port abc is no port"},
        {{"--port", "-1"}, std::nullopt, "is no port"},
        {{"--port", "+80"}, std::nullopt, "is no port"},
        {{"--port", "80x"}, std::nullopt, "is no port"},
        {{"--port", ""}, std::nullopt, "is no port"},
        {{"--port", "4294967296"}, std::nullopt, "is no port"},
        {{"--port"}, std::nullopt, "--port needs a value"},
        {{"--port", "1", "--port", "2"}, std::nullopt, "given twice"},
        {{"--data-dir", ""}, std::nullopt, "--data-dir needs a folder"},
        {{"--verbose"}, std::nullopt, "unknown option --verbose"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += "[" + a + "]";
        SCOPED_TRACE(joined);
        std::string error;
        auto options = devserver::ParseOptions(c.args, &error);
        if (c.errorHas) {
            EXPECT_FALSE(options.has_value());
            EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        } else {
            ASSERT_TRUE(options.has_value()) << error;
            EXPECT_EQ(options->port, c.port);
        }
    }
}

TEST(DevServerLaunch, PortZeroListensOnTheFreePortItReportsAndATakenPortIsRefused) {
    devserver::Options options = *devserver::ParseOptions({"--port", "0"}, nullptr);
    std::string error;
    auto server = devserver::Launch(options, &error);
    ASSERT_NE(server, nullptr) << error;
    ASSERT_GT(server->port(), 0);
    EXPECT_TRUE(Listening(server->port()));
    EXPECT_EQ(server->baseUrl(), "http://127.0.0.1:" + std::to_string(server->port()));

    options.port = server->port();
    EXPECT_EQ(devserver::Launch(options, &error), nullptr);
    EXPECT_NE(error.find("cannot listen on 127.0.0.1:" + std::to_string(server->port())), std::string::npos) << error;
}

TEST(DevServerLaunch, ADataFolderThatCannotBeUsedStopsTheStart) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const fs::path file = tmp.path / "plain-file";
    std::ofstream(file) << "not a folder";
    const fs::path dirAsDb = tmp.path / "db-is-a-folder";
    fs::create_directories(dirAsDb / "devserver.sqlite");
    const fs::path garbage = tmp.path / "garbage";
    fs::create_directories(garbage);
    std::ofstream(garbage / "devserver.sqlite") << std::string(4096, 'x');

    struct Case {
        fs::path dir;
        const char* errorHas;
    };
    for (const Case& c : {Case{file / "sub", "cannot be made"}, Case{file, "is not a folder"},
                          Case{dirAsDb, "cannot open the database"}, Case{garbage, "cannot be used"}}) {
        SCOPED_TRACE(c.dir.string());
        auto options = *devserver::ParseOptions({"--port", "0", "--data-dir", c.dir.string()}, nullptr);
        std::string error;
        auto server = devserver::Launch(options, &error);
        EXPECT_EQ(server, nullptr);
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        EXPECT_NE(error.find(c.dir.string()), std::string::npos) << error;
    }

    // A database another program holds a write lock on takes no write: refused too.
    const fs::path locked = tmp.path / "locked";
    {
        auto options = *devserver::ParseOptions({"--port", "0", "--data-dir", locked.string()}, nullptr);
        ASSERT_NE(devserver::Launch(options, nullptr), nullptr);  // a missing folder is made
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((locked / "devserver.sqlite").string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    auto options = *devserver::ParseOptions({"--port", "0", "--data-dir", locked.string()}, nullptr);
    std::string error;
    EXPECT_EQ(devserver::Launch(options, &error), nullptr);
    EXPECT_NE(error.find("cannot be used"), std::string::npos) << error;
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_NE(devserver::Launch(options, &error), nullptr) << error;
}

TEST(DevServerLaunch, AMissingSettingsFileIsNamed) {
    auto options = *devserver::ParseOptions({"--port", "0", "--settings", "/nonexistent/settings.json"}, nullptr);
    std::string error;
    EXPECT_EQ(devserver::Launch(options, &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/settings.json"), std::string::npos) << error;
}

// A pipe or a device where a settings file should be is refused at once: opening a pipe for
// reading would wait for a writer, and a device would be read without end.
TEST(DevServerLaunch, SettingsThatAreNoFileAreRefusedWithoutWaiting) {
    TempDir dir;
    const fs::path fifo = dir.path / "fifo.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& settings : {fifo.string(), std::string("/dev/zero")}) {
        SCOPED_TRACE(settings);
        auto options = *devserver::ParseOptions({"--port", "0", "--settings", settings}, nullptr);
        std::string error;
        EXPECT_EQ(devserver::Launch(options, &error), nullptr);
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    // The data folder's own settings.json as a pipe is passed over, as a broken one is.
    const fs::path data = dir.path / "data";
    fs::create_directories(data);
    ASSERT_EQ(mkfifo((data / "settings.json").c_str(), 0600), 0);
    auto options = *devserver::ParseOptions({"--port", "0", "--data-dir", data.string()}, nullptr);
    std::string error;
    EXPECT_NE(devserver::Launch(options, &error), nullptr) << error;
}

}  // namespace
