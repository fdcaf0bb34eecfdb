// Libraries the game needs for only some of what it does (the sound mixer, the picture
// writer, the network transport) are opened the first time they are needed rather than by
// the loader at start-up, so a headless run or a test that plays no sound, writes no picture
// and talks to no server does not pay for loading them and everything they pull in. The
// build still finds each one (and its headers) as it finds any other, and names the file it
// found; a machine without it gets one clear line when the feature is first used.
#pragma once

#include <string>

namespace qx {

class SharedLibrary {
public:
    // A library opened by its file name (searched for as the loader does), with what to
    // install when it is missing. It stays loaded until the process ends.
    SharedLibrary(const char* fileName, const char* package);

    // Opens the library on the first call and binds `fn` to its `symbol`; false (and the
    // reason in `why`) when either is missing. Safe to call from any thread.
    template <class F>
    bool Bind(F*& fn, const char* symbol, std::string* why) {
        fn = reinterpret_cast<F*>(Symbol(symbol, why));
        return fn != nullptr;
    }
    // Opens it now; false with the reason in `why` when it cannot be.
    bool Load(std::string* why);
    bool loaded() const { return handle_ != nullptr; }
    // Whether the library is in the process already, opened here or by the loader (a program
    // linked with it); asking opens nothing.
    bool InProcess();
    const char* fileName() const { return fileName_; }

private:
    void* Symbol(const char* symbol, std::string* why);
    const char* fileName_;
    const char* package_;
    void* handle_ = nullptr;
    std::string error_;  // why the open failed, once tried
    bool tried_ = false;
};

}  // namespace qx
