#include "engine/platform/clipboard.h"

#include <SDL.h>

#include "engine/log.h"

namespace qx {

void SdlClipboard::SetText(const std::string& text) {
    local_ = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (SDL_SetClipboardText(text.c_str()) != 0)
        log::Warning(std::string("clipboard: kept in the game only: ") + SDL_GetError());
}

std::string SdlClipboard::GetText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return local_;
    char* text = SDL_GetClipboardText();
    if (!text) return local_;
    std::string out(text);
    SDL_free(text);
    // SDL answers "" when it has no clipboard to read; what we set is still the best answer.
    return out.empty() ? local_ : out;
}

}  // namespace qx
