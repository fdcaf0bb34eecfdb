/*
 * Turns the argument list into Options and those Options into a listening server, giving up at the
 * first fault with its reason in the error text. ParseOptions judges the texts alone; Launch is
 * the part that touches the disk and the network. Its steps run from harmless to visible: the
 * settings file, the data folder, the merged settings and port, the database, and the socket last.
 * A fault at any step drops what was built, so the caller gets a server that listens or none.
 */
#include "tools/devserver/launch.h"

#include <filesystem>
#include <system_error>

#include "engine/file_read.h"
#include "engine/resources.h"
#include "engine/settings.h"

namespace devserver {

// The five-character cap keeps the sum at 99999 or below, so it cannot overflow before the range
// check: "65536" passes the loop and is refused after it. Leading zeros count as digits, so
// "00080" is 80.
std::optional<int> ParsePort(const std::string& text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port > 65535) return std::nullopt;
    return port;
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    o.settingsFile = qx::Resources::ContentDir() + "/config/settings.json";
    bool haveDir = false, haveSettings = false;
    auto fail = [&](const std::string& why) -> std::optional<Options> {
        if (error) *error = why;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--port" && a != "--data-dir" && a != "--settings") return fail("unknown option " + a);
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        // The next argument is the value whatever it looks like, so "--port --settings" fails as a
        // bad port and not as a missing value.
        const std::string& v = args[++i];
        if (a == "--port") {
            // The optional port doubles as its own given-twice mark. The two texts need flags,
            // since settingsFile starts with a default.
            if (o.port) return fail("--port is given twice");
            o.port = ParsePort(v);
            if (!o.port) return fail("--port " + v + " is no port: give a whole number from 0 to 65535 (0 picks a free one)");
        } else if (a == "--data-dir") {
            if (haveDir) return fail("--data-dir is given twice");
            if (v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
            haveDir = true;
        } else {
            if (haveSettings) return fail("--settings is given twice");
            o.settingsFile = v;
            haveSettings = true;
        }
    }
    return o;
}

std::unique_ptr<DevServer> Launch(const Options& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<DevServer> {
        if (error) *error = why;
        return nullptr;
    };
    namespace fs = std::filesystem;
    std::error_code ec;
    // Looked at without waiting: a pipe in its place would hold the start for good.
    {
        std::string text, why;
        const qx::FileRead r = qx::ReadRegularFile(options.settingsFile, qx::Settings::kMaxFileBytes, text, why);
        if (r != qx::FileRead::Ok)
            return fail("the settings file " + options.settingsFile + " cannot be read" +
                        (r == qx::FileRead::Missing ? std::string(" (there is no such file)") : " (" + why + ")"));
    }
    if (!options.dataDir.empty()) {
        const fs::path dir(options.dataDir);
        if (!fs::exists(dir, ec)) fs::create_directories(dir, ec);
        // One check covers both calls above: creating the folder clears or sets the code again.
        if (ec) return fail("the data folder " + options.dataDir + " cannot be made: " + ec.message());
        if (!fs::is_directory(dir, ec)) return fail("the data folder " + options.dataDir + " is not a folder");
    }
    qx::Settings settings;
    settings.Load(options.settingsFile, options.dataDir.empty() ? "" : options.dataDir + "/settings.json");
    auto config = Config::FromSettings(settings);
    if (!config) return fail("the settings hold no usable cipher pairs and addresses");
    int port = 0;
    // An option wins even when it is 0, so --port 0 gives a free port although the setting names
    // one. The setting never passed ParsePort and needs its own range check.
    if (options.port) {
        port = *options.port;
    } else if (config->port != 0) {
        if (config->port < 0 || config->port > 65535)
            return fail("the base URL setting names port " + std::to_string(config->port) + ", which is no port");
        port = config->port;
    }
    auto server = std::make_unique<DevServer>(*config, options.dataDir);
    if (!server->storeOpen()) return fail("the data folder " + options.dataDir + " cannot be used: " + server->storeError());
    if (!server->Start(port)) return fail("cannot listen on 127.0.0.1:" + std::to_string(port));
    return server;
}

}  // namespace devserver
