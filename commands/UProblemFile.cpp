/*
 * Turns a problem file's bytes into lines plus a layout, turns them back into bytes, and replaces
 * the file on disk in one step. LayoutOf and LinesOfFile both read the same bytes, and ComposeText
 * needs the results of both to rebuild them. WriteFileAtomically first follows links to the real
 * target, then fills a temporary file in that target's directory and renames it into place. Its
 * failures end in a TFileError naming the path the caller gave, not the link's target or the
 * temporary name.
 */
#include "commands/UProblemFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "commands/UShownName.h"
#include "commands/UTextFile.h"
#include "parse/UTextOps.h"

namespace {
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void FailToWrite(const std::string& path, int error) {
    throw TFileError("Cannot save file \"" + ShownName(path) + "\". " + std::strerror(error));
}

// The file a path names once its links are followed; the path itself when
// it names nothing yet (a new file) or no link.
std::string FinalTarget(const std::string& path) {
    std::string target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return target;
        }
        // readlink adds no terminating zero, so the string is built from the count it returns.
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(target.c_str(), buffer, sizeof buffer - 1);
        if (n < 0) {
            return target;
        }
        std::string next(buffer, static_cast<std::size_t>(n));
        // A relative link is resolved from the directory holding the link, not the working
        // directory: "/data/a.txt" pointing to "b.txt" gives "/data/b.txt".
        if (!next.starts_with('/')) {
            const std::size_t slash = target.find_last_of('/');
            next =
                (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + next;
        }
        target = std::move(next);
    }
    return target; // a loop: the open below reports it
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // A slash at position 0 is the root itself; cutting before it would leave an empty directory
    // name.
    return slash == 0 ? "/" : path.substr(0, slash);
}
} // namespace

TTextLayout LayoutOf(std::string_view bytes) {
    TTextLayout layout;
    layout.ByteOrderMark = bytes.starts_with(ByteOrderMark);
    if (layout.ByteOrderMark) {
        bytes.remove_prefix(ByteOrderMark.size());
    }
    const std::size_t end = bytes.find_first_of("\r\n");
    if (end != std::string_view::npos) {
        // Only the first line end decides: "a\r\nb" gives CRLF and no final line end, while a lone
        // CR is kept as CR.
        const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
        layout.LineEnd = crlf ? "\r\n" : std::string(1, bytes[end]);
    }
    // Empty bytes count as ending in a line end, so text later added to an empty file gets one.
    layout.FinalLineEnd = bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r';
    return layout;
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> LinesOfFile(std::string_view bytes) {
    if (bytes.starts_with(ByteOrderMark)) {
        bytes.remove_prefix(ByteOrderMark.size());
    }
    return SplitLines(bytes);
}

std::string ComposeText(const std::vector<std::string>& lines, const TTextLayout& layout) {
    std::string text;
    if (layout.ByteOrderMark) {
        text += ByteOrderMark;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        // The last line gets a line end only if the layout says so: "a" and "b" without one give
        // "a\nb". No lines give no line end at all.
        if (i + 1 < lines.size() || layout.FinalLineEnd) {
            text += layout.LineEnd;
        }
    }
    return text;
}

std::optional<std::string> CurrentBytes(const std::string& path) {
    struct stat info {};
    // Only ENOENT means "not there"; after any other stat failure the read is still tried, so the
    // trouble is not taken for a missing file.
    if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) {
        return std::nullopt;
    }
    return ReadWholeFile(path);
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string target = FinalTarget(path);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    // rename would put a regular file in place of a device or pipe, so only regular files are
    // replaced.
    if (existed && !S_ISREG(old.st_mode)) {
        FailToWrite(path, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    }
    // The temporary name ends in random letters, not ".txt", so that a
    // backtest of the folder never meets a half-written file; the dot in
    // front keeps it out of listings.
    const std::size_t slash = target.find_last_of('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temporary = DirectoryOf(target) + "/." + name + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        FailToWrite(path, errno);
    }
    // The error comes in by value because close and unlink may change errno. FailToWrite throws,
    // so nothing after a call to fail runs.
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        FailToWrite(path, error);
    };
    // mkstemp makes the file for its owner alone; a saved file keeps the
    // bits it had, a new one gets those the umask allows.
    mode_t mode = old.st_mode & 07777;
    if (!existed) {
        // The umask can only be read by setting it, so it is put back at once. With 022, 0666
        // becomes 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) {
        fail(errno);
    }
    std::size_t written = 0;
    // write may take fewer bytes than asked, so each round goes on from what was written; an
    // interrupted call is repeated.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(errno);
        }
        written += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so that the new name does not come to stand for data not yet on
    // disk.
    if (::fsync(fd) != 0) {
        fail(errno);
    }
    // A failed close does not go through fail, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        FailToWrite(path, error);
    }
    // Both names lie in one directory, so the rename replaces the target in a single step.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        FailToWrite(path, error);
    }
}
