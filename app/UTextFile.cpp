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
        const int error = errno;
        ::close(fd);
        Fail(path, error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        Fail(path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    }
    if (info.st_size > static_cast<off_t>(MaxTextFileSize)) {
        ::close(fd);
        FailTooLarge(path);
    }
    std::string content;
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

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}
