// A problem file as it lies on disk: how its lines end, whether it ends in a
// line end and opens with a byte-order mark, and the bytes last read or
// written, so that a save writes it back in its own form and never over a
// change made by someone else since.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The form of a file's lines. A file with mixed line ends is written back
// with the first kind it used throughout.
struct TTextLayout {
    std::string LineEnd = "\n";
    bool FinalLineEnd = true; // the last line is followed by a line end
    bool ByteOrderMark = false;
};

// The layout of a file's bytes; a file without any line end is taken as one
// written with LF.
TTextLayout LayoutOf(std::string_view bytes);

// The lines written out in a layout: ComposeText(SplitLines(b), LayoutOf(b))
// gives b again for every file with one kind of line end.
std::string ComposeText(const std::vector<std::string>& lines, const TTextLayout& layout);

// The name of a path without its directory.
std::string FileNameOf(const std::string& path);

// The lines of a file's bytes, less a byte-order mark at its very start.
std::vector<std::string> LinesOfFile(std::string_view bytes);

// The problem file the "Problem" page came from.
struct TProblemFile {
    std::string Path; // empty: none loaded
    TTextLayout Layout;
    // The bytes as last read or written; compared with the file before a
    // save so that a change made since is never silently written over.
    std::string DiskBytes;
};

// The bytes of a file now, or nothing when it is not there. Raises
// TFileError when it is there but cannot be read.
std::optional<std::string> CurrentBytes(const std::string& path);

// Writes the bytes to the path so that the file is either wholly old or
// wholly new: a temporary file beside it is written, flushed to disk and
// renamed over it. An existing file's permission bits are kept; a link is
// followed, so that the file it names is replaced, not the link. Raises
// TFileError, with the path and the reason, and leaves no temporary file.
void WriteFileAtomically(const std::string& path, std::string_view bytes);
