// Reading a whole small file that comes from outside (a settings file, a run's record): only
// a regular file is opened, and only up to a size limit, so a pipe, a device (/dev/zero) or a
// huge file in its place neither hangs the reader nor fills the memory.
#pragma once

#include <cstddef>
#include <string>

namespace qx {

enum class FileRead { Ok, Missing, Failed };

// The whole file into `out`. Missing: nothing is at the path. Failed: something is there but
// is not a regular file, is larger than maxBytes, or cannot be read; `why` says which.
FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& why);

}  // namespace qx
