/*
 * Opens a library once and looks up symbols in it. Bind goes through Symbol, which calls Load
 * first, so callers need no separate open. The first attempt settles the outcome: later calls get
 * the stored handle or the stored reason without another dlopen.
 */
#include "engine/shared_library.h"

#include <dlfcn.h>

#include <mutex>

namespace qx {

// Keeps the pointers, not copies, so both strings must outlive the object, as literals do.
SharedLibrary::SharedLibrary(const char* fileName, const char* package) : fileName_(fileName), package_(package) {}

bool SharedLibrary::Load(std::string* why) {
    std::lock_guard<std::mutex> opening(openMutex_);
    {
        std::lock_guard<std::mutex> state(stateMutex_);
        if (tried_) {
            if (!handle_ && why) *why = error_;
            return handle_ != nullptr;
        }
    }
    // Symbols stay local to the library: nothing else in the process binds to them.
    void* handle = ::dlopen(fileName_, RTLD_NOW | RTLD_LOCAL);
    std::string error;
    if (!handle) {
        const char* e = ::dlerror();
        error = std::string("the library ") + fileName_ + " could not be loaded (" + (e ? e : "unknown error") +
                "); the Debian package " + package_ + " provides it";
    }
    // Taken only once dlopen has returned, so loaded() answers false during a slow open instead of
    // waiting for it.
    std::lock_guard<std::mutex> state(stateMutex_);
    tried_ = true;
    handle_ = handle;
    error_ = std::move(error);
    if (!handle_ && why) *why = error_;
    return handle_ != nullptr;
}

void* SharedLibrary::Symbol(const char* symbol, std::string* why) {
    if (!Load(why)) return nullptr;
    void* handle = nullptr;
    {
        // The handle is never closed or replaced once set, so it stays usable after the lock is
        // released.
        std::lock_guard<std::mutex> state(stateMutex_);
        handle = handle_;
    }
    // dlsym keeps its error per thread: the reason read is this lookup's.
    ::dlerror();
    void* p = ::dlsym(handle, symbol);
    if (!p && why) *why = std::string("the library ") + fileName_ + " has no " + symbol + " (an older version?)";
    return p;
}

}  // namespace qx
