#include "commands/UTextFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "commands/UShownName.h"

namespace {
// An open file descriptor, closed when the holder goes, whichever way the
// reader is left.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd) : Fd(fd) {}
    ~TFileDescriptor() {
        if (Fd >= 0) {
            ::close(Fd);
        }
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    int Get() const { return Fd; }

private:
    int Fd;
};

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
    throw TFileError("Cannot open file \"" + ShownName(path) + "\". " + reason);
}

[[noreturn]] void Fail(const std::string& path, int error) {
    Fail(path, std::strerror(error));
}

[[noreturn]] void FailTooLarge(const std::string& path) {
    Fail(path, "It is larger than " + std::to_string(MaxTextFileSize) +
                   " bytes (1 MiB), the most a problem or tables file may hold.");
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The size of the open file, which must be a regular file no larger than a
// problem or tables file may be.
std::size_t RegularFileSize(const TFileDescriptor& fd, const std::string& path) {
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        Fail(path, errno);
    }
    if (S_ISDIR(info.st_mode)) {
        Fail(path, EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        // A FIFO, a device or a socket: "Invalid argument" would say nothing.
        Fail(path, "It is not a regular file");
    }
    if (info.st_size > static_cast<off_t>(MaxTextFileSize)) {
        FailTooLarge(path);
    }
    return info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

// The bytes of the open file up to its end, expected to be about size.
// fail is called, and must raise, with the errno of a failed read, or with
// 0 when the bytes would pass MaxTextFileSize.
template <typename TFail> std::string ReadAll(int fd, std::size_t size, TFail fail) {
    std::string content;
    content.reserve(size);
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
            fail(errno);
        }
        // The size may have grown since it was asked for.
        if (content.size() + static_cast<std::size_t>(n) > MaxTextFileSize) {
            fail(0);
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return content;
}
} // namespace

std::string ReadWholeFile(const std::string& path) {
    // Non-blocking, so that a FIFO cannot hang the open; only regular files
    // are read.
    const TFileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        const int error = errno;
        // A socket cannot be opened at all ("No such device or address"):
        // it is no more a file to read than a FIFO or a device is.
        struct stat info {};
        if (error == ENXIO && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) &&
            !S_ISDIR(info.st_mode)) {
            Fail(path, "It is not a regular file");
        }
        Fail(path, error);
    }
    return ReadAll(fd.Get(), RegularFileSize(fd, path),
                   [&](int error) { error == 0 ? FailTooLarge(path) : Fail(path, error); });
}

std::string ReadStandardInput() {
    return ReadAll(STDIN_FILENO, 0, [](int error) {
        throw TFileError("Cannot read standard input. " +
                         (error == 0 ? "It holds more than " + std::to_string(MaxTextFileSize) +
                                           " bytes (1 MiB), the most a problem may hold."
                                     : std::string(std::strerror(error))));
    });
}

std::string ReadTextFile(const std::string& path) {
    std::string text = ReadWholeFile(path);
    if (text.starts_with(ByteOrderMark)) {
        text.erase(0, ByteOrderMark.size());
    }
    return text;
}
