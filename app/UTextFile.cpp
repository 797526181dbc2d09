/*
 * Reads a regular file into memory through POSIX calls and turns open, stat and read failures into
 * a TFileError. The descriptor is closed by hand, so every exit after a successful open must close
 * it first. The size limit is checked twice, on the reported size and on the bytes read.
 */
#include "app/UTextFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
[[noreturn]] void Fail(const std::string& path, int error) {
    throw TFileError("Cannot open file \"" + path + "\". " + std::strerror(error));
}

[[noreturn]] void FailTooLarge(const std::string& path) {
    throw TFileError("Cannot open file \"" + path + "\". It is larger than " +
                     std::to_string(MaxTextFileSize) +
                     " bytes (1 MiB), the most a problem or tables file may hold.");
}
} // namespace

std::string ReadWholeFile(const std::string& path) {
    // Non-blocking, so that a FIFO cannot hang the open; only regular files
    // are read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        Fail(path, errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        Fail(path, error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        Fail(path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    }
    // A file of exactly MaxTextFileSize bytes still passes.
    if (info.st_size > static_cast<off_t>(MaxTextFileSize)) {
        ::close(fd);
        FailTooLarge(path);
    }
    std::string content;
    // The reported size only sets the reservation; the loop below reads to end of file whatever it
    // says.
    if (info.st_size > 0) {
        content.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            // A signal interrupted the read before any data arrived, so it is tried again.
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            Fail(path, error);
        }
        // The size may have grown since it was asked for.
        if (content.size() + static_cast<std::size_t>(n) > MaxTextFileSize) {
            ::close(fd);
            FailTooLarge(path);
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}
