// Libraries the game needs for only some of what it does (the sound mixer, the picture
// writer, the network transport) are opened the first time they are needed rather than by
// the loader at start-up, so a headless run or a test that plays no sound, writes no picture
// and talks to no server does not pay for loading them and everything they pull in. The
// build still finds each one (and its headers) as it finds any other, and names the file it
// found; a machine without it gets one clear line when the feature is first used.
#pragma once

#include <mutex>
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
    // Opened here already; asking waits for no open under way in another thread.
    bool loaded() const {
        std::lock_guard<std::mutex> lock(stateMutex_);
        return handle_ != nullptr;
    }
    const char* fileName() const { return fileName_; }

private:
    void* Symbol(const char* symbol, std::string* why);
    const char* fileName_;
    const char* package_;
    // The open runs under openMutex_ (so one thread opens while others wait for it); the
    // fields are read and written under stateMutex_ too, which an open holds only briefly.
    std::mutex openMutex_;
    mutable std::mutex stateMutex_;
    void* handle_ = nullptr;
    std::string error_;  // why the open failed, once tried
    bool tried_ = false;
};

}  // namespace qx
