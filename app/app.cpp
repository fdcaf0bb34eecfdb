#include "app/app.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace qx::app {

std::string Usage() {
    return "usage: quellix [--headless] [--frames N] [--seed S] [--screenshot FILE] [--data-dir DIR]\n";
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                o.error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--frames") {
            if (const char* v = value("--frames")) o.frames = std::strtol(v, nullptr, 10);
        } else if (a == "--seed") {
            if (const char* v = value("--seed")) {
                o.seed = static_cast<int>(std::strtol(v, nullptr, 10));
                o.seedGiven = true;
            }
        } else if (a == "--screenshot") {
            if (const char* v = value("--screenshot")) o.screenshot = v;
        } else if (a == "--data-dir") {
            if (const char* v = value("--data-dir")) o.dataDir = v;
        } else {
            o.error = "unknown flag: " + std::string(a);
        }
        if (!o.error.empty()) break;
    }
    return o;
}

int Main(int argc, char** argv) {
    Options o = ParseOptions(argc, argv);
    if (o.help || !o.error.empty()) {
        if (!o.error.empty()) std::fprintf(stderr, "%s\n", o.error.c_str());
        std::fputs(Usage().c_str(), o.error.empty() ? stdout : stderr);
        return o.error.empty() ? 0 : 2;
    }
    return 0;
}

}  // namespace qx::app
