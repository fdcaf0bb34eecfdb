#include "engine/shared_library.h"

#include <dlfcn.h>

#include <mutex>

namespace qx {
namespace {
std::mutex& OpenMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

SharedLibrary::SharedLibrary(const char* fileName, const char* package) : fileName_(fileName), package_(package) {}

bool SharedLibrary::Load(std::string* why) {
    std::lock_guard<std::mutex> lock(OpenMutex());
    if (!tried_) {
        tried_ = true;
        // Symbols stay local to the library: nothing else in the process binds to them.
        handle_ = ::dlopen(fileName_, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* e = ::dlerror();
            error_ = std::string("the library ") + fileName_ + " could not be loaded (" + (e ? e : "unknown error") +
                     "); the Debian package " + package_ + " provides it";
        }
    }
    if (!handle_ && why) *why = error_;
    return handle_ != nullptr;
}

bool SharedLibrary::InProcess() {
    {
        std::lock_guard<std::mutex> lock(OpenMutex());
        if (handle_) return true;
        if (!tried_) {
            // Taken as opened when it is there: the answer then stays the same.
            handle_ = ::dlopen(fileName_, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
            if (handle_) tried_ = true;
        }
    }
    return handle_ != nullptr;
}

void* SharedLibrary::Symbol(const char* symbol, std::string* why) {
    if (!Load(why)) return nullptr;
    std::lock_guard<std::mutex> lock(OpenMutex());
    ::dlerror();
    void* p = ::dlsym(handle_, symbol);
    if (!p && why) *why = std::string("the library ") + fileName_ + " has no " + symbol + " (an older version?)";
    return p;
}

}  // namespace qx
