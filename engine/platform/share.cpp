#include "engine/platform/share.h"

#include <filesystem>

#include "engine/log.h"

namespace qx {

namespace fs = std::filesystem;

bool DesktopShare::ShareText(const std::string& text, const std::string& subject) {
    if (!clipboard_) return false;
    clipboard_->SetText(subject.empty() ? text : subject + "\n" + text);
    if (notice_) notice_("copied");
    return true;
}

bool DesktopShare::ShareLink(const std::string& link, const std::string& subject) { return ShareText(link, subject); }

bool DesktopShare::ShareImage(const std::string& imagePath, const std::string& message, const std::string& subject) {
    std::error_code ec;
    if (!fs::is_regular_file(imagePath, ec)) {
        log::Warning("share: no image at " + imagePath);
        return false;
    }
    fs::path dir = fs::path(folder_.path()) / "shared";
    fs::create_directories(dir, ec);
    fs::path target = dir / fs::path(imagePath).filename();
    target.replace_extension(".png");
    fs::copy_file(imagePath, target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        log::Warning("share: cannot save " + target.string() + ": " + ec.message());
        return false;
    }
    lastSaved_ = target.string();
    if (clipboard_) clipboard_->SetText(subject.empty() ? message : subject + "\n" + message);
    if (notice_) notice_(lastSaved_);
    return true;
}

}  // namespace qx
