// The window, input and font libraries (SDL2 and SDL_ttf, with everything they pull in: the
// display, sound-server and shaping libraries, some fifty files) are opened the first time any
// of their functions is called, not by the loader at start-up: a headless run pays for them
// only once it lays text out, and a program that never does (a tool, a one-frame run) not at
// all. Each function the game calls has a stand-in here under its own name, checked against
// the library's header, that finds the real one on its first call. A function the game
// starts to call needs a line here (the link says which). Without the library the program
// stops with one line naming it and its package, as the loader would have.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/shared_library.h"
#include "engine/sdl_on_use.h"

namespace qx {

SharedLibrary& SdlLibrary() {
    static SharedLibrary library(QX_SDL_LIBRARY, "libsdl2-2.0-0");
    return library;
}

SharedLibrary& FontEngineLibrary() {
    static SharedLibrary library(QX_TTF_LIBRARY, "libsdl2-ttf-2.0-0");
    return library;
}

namespace {

void* Find(SharedLibrary& library, const char* name) {
    void* fn = nullptr;
    std::string why;
    if (!library.Bind(fn, name, &why)) {
        std::fprintf(stderr, "quellix: %s\n", why.c_str());
        std::_Exit(127);
    }
    return fn;
}

SharedLibrary& Sdl() { return SdlLibrary(); }
SharedLibrary& Ttf() { return FontEngineLibrary(); }

}  // namespace
}  // namespace qx

#define QX_ON_USE(library, ret, name, params, args)                                                  \
    extern "C" ret SDLCALL name params {                                                             \
        static const auto fn = reinterpret_cast<decltype(&name)>(qx::Find(qx::library(), #name));   \
        return fn args;                                                                              \
    }

QX_ON_USE(Sdl, SDL_Surface *, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int width, int height, int depth, Uint32 format), (flags, width, height, depth, format))
QX_ON_USE(Sdl, SDL_Renderer *, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags), (window, index, flags))
QX_ON_USE(Sdl, SDL_Renderer *, SDL_CreateSoftwareRenderer, (SDL_Surface * surface), (surface))
QX_ON_USE(Sdl, SDL_Texture *, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h), (renderer, format, access, w, h))
QX_ON_USE(Sdl, SDL_Texture *, SDL_CreateTextureFromSurface, (SDL_Renderer * renderer, SDL_Surface * surface), (renderer, surface))
QX_ON_USE(Sdl, SDL_Window *, SDL_CreateWindow, (const char *title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
QX_ON_USE(Sdl, void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
QX_ON_USE(Sdl, void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
QX_ON_USE(Sdl, void, SDL_DestroyWindow, (SDL_Window * window), (window))
QX_ON_USE(Sdl, void, SDL_DisableScreenSaver, (), ())
QX_ON_USE(Sdl, void, SDL_EnableScreenSaver, (), ())
QX_ON_USE(Sdl, void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
QX_ON_USE(Sdl, void, SDL_GameControllerClose, (SDL_GameController *gamecontroller), (gamecontroller))
QX_ON_USE(Sdl, SDL_bool, SDL_GameControllerGetAttached, (SDL_GameController *gamecontroller), (gamecontroller))
QX_ON_USE(Sdl, SDL_Joystick *, SDL_GameControllerGetJoystick, (SDL_GameController *gamecontroller), (gamecontroller))
QX_ON_USE(Sdl, const char *, SDL_GameControllerName, (SDL_GameController *gamecontroller), (gamecontroller))
QX_ON_USE(Sdl, SDL_GameController *, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
QX_ON_USE(Sdl, int, SDL_GameControllerRumble, (SDL_GameController *gamecontroller, Uint16 low_frequency_rumble, Uint16 high_frequency_rumble, Uint32 duration_ms), (gamecontroller, low_frequency_rumble, high_frequency_rumble, duration_ms))
QX_ON_USE(Sdl, char *, SDL_GetClipboardText, (), ())
QX_ON_USE(Sdl, int, SDL_GetDesktopDisplayMode, (int displayIndex, SDL_DisplayMode * mode), (displayIndex, mode))
QX_ON_USE(Sdl, int, SDL_GetDisplayDPI, (int displayIndex, float * ddpi, float * hdpi, float * vdpi), (displayIndex, ddpi, hdpi, vdpi))
QX_ON_USE(Sdl, const char *, SDL_GetError, (), ())
QX_ON_USE(Sdl, int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int *w, int *h), (renderer, w, h))
QX_ON_USE(Sdl, Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
QX_ON_USE(Sdl, int, SDL_InitSubSystem, (Uint32 flags), (flags))
QX_ON_USE(Sdl, SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index))
QX_ON_USE(Sdl, SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick *joystick), (joystick))
QX_ON_USE(Sdl, int, SDL_LockSurface, (SDL_Surface * surface), (surface))
QX_ON_USE(Sdl, int, SDL_NumJoysticks, (), ())
QX_ON_USE(Sdl, int, SDL_PollEvent, (SDL_Event * event), (event))
QX_ON_USE(Sdl, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
QX_ON_USE(Sdl, SDL_RWops *, SDL_RWFromConstMem, (const void *mem, int size), (mem, size))
QX_ON_USE(Sdl, SDL_RWops *, SDL_RWFromFile, (const char *file, const char *mode), (file, mode))
QX_ON_USE(Sdl, int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))
QX_ON_USE(Sdl, int, SDL_RenderCopy, (SDL_Renderer * renderer, SDL_Texture * texture, const SDL_Rect * srcrect, const SDL_Rect * dstrect), (renderer, texture, srcrect, dstrect))
QX_ON_USE(Sdl, int, SDL_RenderCopyExF, (SDL_Renderer * renderer, SDL_Texture * texture, const SDL_Rect * srcrect, const SDL_FRect * dstrect, const double angle, const SDL_FPoint *center, const SDL_RendererFlip flip), (renderer, texture, srcrect, dstrect, angle, center, flip))
QX_ON_USE(Sdl, int, SDL_RenderCopyF, (SDL_Renderer * renderer, SDL_Texture * texture, const SDL_Rect * srcrect, const SDL_FRect * dstrect), (renderer, texture, srcrect, dstrect))
QX_ON_USE(Sdl, int, SDL_RenderFillRect, (SDL_Renderer * renderer, const SDL_Rect * rect), (renderer, rect))
QX_ON_USE(Sdl, int, SDL_RenderFillRectF, (SDL_Renderer * renderer, const SDL_FRect * rect), (renderer, rect))
QX_ON_USE(Sdl, int, SDL_RenderFlush, (SDL_Renderer * renderer), (renderer))
QX_ON_USE(Sdl, int, SDL_RenderGeometry, (SDL_Renderer *renderer, SDL_Texture *texture, const SDL_Vertex *vertices, int num_vertices, const int *indices, int num_indices), (renderer, texture, vertices, num_vertices, indices, num_indices))
QX_ON_USE(Sdl, void, SDL_RenderGetScale, (SDL_Renderer * renderer, float *scaleX, float *scaleY), (renderer, scaleX, scaleY))
QX_ON_USE(Sdl, void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
QX_ON_USE(Sdl, int, SDL_RenderReadPixels, (SDL_Renderer * renderer, const SDL_Rect * rect, Uint32 format, void *pixels, int pitch), (renderer, rect, format, pixels, pitch))
QX_ON_USE(Sdl, int, SDL_RenderSetClipRect, (SDL_Renderer * renderer, const SDL_Rect * rect), (renderer, rect))
QX_ON_USE(Sdl, int, SDL_RenderSetLogicalSize, (SDL_Renderer * renderer, int w, int h), (renderer, w, h))
QX_ON_USE(Sdl, int, SDL_RenderSetScale, (SDL_Renderer * renderer, float scaleX, float scaleY), (renderer, scaleX, scaleY))
QX_ON_USE(Sdl, int, SDL_SetClipboardText, (const char *text), (text))
QX_ON_USE(Sdl, SDL_bool, SDL_SetHint, (const char *name, const char *value), (name, value))
QX_ON_USE(Sdl, int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * renderer, SDL_BlendMode blendMode), (renderer, blendMode))
QX_ON_USE(Sdl, int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a))
QX_ON_USE(Sdl, int, SDL_SetRenderTarget, (SDL_Renderer *renderer, SDL_Texture *texture), (renderer, texture))
QX_ON_USE(Sdl, int, SDL_SetTextureAlphaMod, (SDL_Texture * texture, Uint8 alpha), (texture, alpha))
QX_ON_USE(Sdl, int, SDL_SetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode blendMode), (texture, blendMode))
QX_ON_USE(Sdl, int, SDL_SetTextureColorMod, (SDL_Texture * texture, Uint8 r, Uint8 g, Uint8 b), (texture, r, g, b))
QX_ON_USE(Sdl, int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
QX_ON_USE(Sdl, void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))
QX_ON_USE(Sdl, void, SDL_free, (void *mem), (mem))
QX_ON_USE(Ttf, void, TTF_CloseFont, (TTF_Font *font), (font))
QX_ON_USE(Ttf, int, TTF_FontLineSkip, (const TTF_Font *font), (font))
QX_ON_USE(Ttf, int, TTF_GlyphIsProvided32, (TTF_Font *font, Uint32 ch), (font, ch))
QX_ON_USE(Ttf, int, TTF_Init, (), ())
QX_ON_USE(Ttf, TTF_Font *, TTF_OpenFont, (const char *file, int ptsize), (file, ptsize))
QX_ON_USE(Ttf, TTF_Font *, TTF_OpenFontRW, (SDL_RWops *src, int freesrc, int ptsize), (src, freesrc, ptsize))
QX_ON_USE(Ttf, SDL_Surface *, TTF_RenderUTF8_Blended, (TTF_Font *font, const char *text, SDL_Color fg), (font, text, fg))
QX_ON_USE(Ttf, void, TTF_SetFontHinting, (TTF_Font *font, int hinting), (font, hinting))
QX_ON_USE(Ttf, int, TTF_SizeUTF8, (TTF_Font *font, const char *text, int *w, int *h), (font, text, w, h))
QX_ON_USE(Ttf, int, TTF_WasInit, (), ())

namespace {
// Whether the program was linked with SDL itself (a test that drives it directly), asked before
// main, while no library is being opened.
const bool kSdlLinked = ::dlopen(QX_SDL_LIBRARY, RTLD_LAZY | RTLD_NOLOAD) != nullptr;
}  // namespace

// Asked before anything of SDL is used (is the video started?): nothing of it can have been
// started while no call of ours has opened it, and the question alone neither opens it nor
// waits for the font engine being opened beside the set-up.
extern "C" Uint32 SDLCALL SDL_WasInit(Uint32 flags) {
    if (!kSdlLinked && !qx::SdlLibrary().loaded()) return 0;
    static const auto fn = reinterpret_cast<decltype(&SDL_WasInit)>(qx::Find(qx::Sdl(), "SDL_WasInit"));
    return fn(flags);
}

#undef QX_ON_USE
