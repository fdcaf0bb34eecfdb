// The share sheet. This desktop has none: text and links go to the clipboard and the game is
// told so (it shows a toast); an image is saved as a PNG file in the data folder.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/clipboard.h"
#include "engine/platform/data_folder.h"

namespace qx {

class ShareService {
public:
    virtual ~ShareService() = default;
    virtual bool ShareText(const std::string& text, const std::string& subject) = 0;
    virtual bool ShareLink(const std::string& link, const std::string& subject) = 0;
    // Shares the PNG image at `imagePath`; false when there is no such image.
    virtual bool ShareImage(const std::string& imagePath, const std::string& message, const std::string& subject) = 0;
};

class DesktopShare final : public ShareService {
public:
    // `notice` receives a short line for the player ("copied", "saved to ...").
    DesktopShare(std::shared_ptr<Clipboard> clipboard, DataFolder folder, std::function<void(const std::string&)> notice)
        : clipboard_(std::move(clipboard)), folder_(std::move(folder)), notice_(std::move(notice)) {}

    bool ShareText(const std::string& text, const std::string& subject) override;
    bool ShareLink(const std::string& link, const std::string& subject) override;
    // Copies the image to "<data folder>/shared/<name>.png" and the message to the clipboard.
    bool ShareImage(const std::string& imagePath, const std::string& message, const std::string& subject) override;
    const std::string& lastSavedImage() const { return lastSaved_; }

private:
    std::shared_ptr<Clipboard> clipboard_;
    DataFolder folder_;
    std::function<void(const std::string&)> notice_;
    std::string lastSaved_;
};

}  // namespace qx
