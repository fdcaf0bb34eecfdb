#include "engine/platform/data_folder.h"

#include <filesystem>
#include <system_error>

#include "engine/log.h"

namespace qx {

DataFolder DataFolder::Resolve(std::string_view overrideDir, const EnvLookup& env) {
    if (!overrideDir.empty()) return DataFolder(std::string(overrideDir));
    if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && xdg->front() == '/')
        return DataFolder((std::filesystem::path(*xdg) / "quellix").string());
    if (auto home = env("HOME"); home && !home->empty())
        return DataFolder((std::filesystem::path(*home) / ".local" / "share" / "quellix").string());
    return DataFolder("quellix-data");
}

bool DataFolder::EnsureExists() const {
    std::error_code ec;
    if (std::filesystem::is_directory(path_, ec)) return true;
    std::filesystem::create_directories(path_, ec);
    if (ec || !std::filesystem::is_directory(path_)) {
        log::Error("data folder: cannot create " + path_ + ": " + ec.message());
        return false;
    }
    return true;
}

std::string DataFolder::File(std::string_view name) const {
    return (std::filesystem::path(path_) / std::string(name)).string();
}

}  // namespace qx
