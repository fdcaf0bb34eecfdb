/*
 * Opens first and asks questions afterwards: the type and size checks use the open descriptor, so
 * they concern the very file that is then read, even if the path is replaced meanwhile. Each way
 * out after a successful open closes the descriptor, and each failure leaves the output empty.
 */
#include "engine/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qx {

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& why) {
    out.clear();
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return FileRead::Missing;
        why = std::strerror(errno);
        return FileRead::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        ::close(fd);
        return FileRead::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file (a pipe, a socket or a device)";
        ::close(fd);
        return FileRead::Failed;
    }
    const auto tooLarge = [&] {
        why = "it is larger than " + std::to_string(maxBytes) + " bytes";
        out.clear();
        ::close(fd);
        return FileRead::Failed;
    };
    // A file of exactly maxBytes is accepted. This early check also keeps the reserve below within
    // the limit.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            // The file may have grown since it was looked at.
            if (out.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge();
            out.append(buf, static_cast<std::size_t>(n));
        } else if (n == 0) {
            // Zero bytes means the end of the file. A read interrupted by a signal (EINTR) matches
            // none of the branches and is simply tried again.
            break;
        } else if (errno != EINTR) {
            why = std::strerror(errno);
            out.clear();
            ::close(fd);
            return FileRead::Failed;
        }
    }
    ::close(fd);
    return FileRead::Ok;
}

}  // namespace qx
