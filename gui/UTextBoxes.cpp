// Text boxes written and read back line by line.
#include "gui/UTextBoxes.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

namespace {
// A run of characters without a blank longer than this makes its box wrap
// anywhere rather than at word boundaries (see LongestRunWithoutBlank).
constexpr qsizetype LongRun = 1000;

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string joined;
    joined.reserve(TextSize(lines));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            joined.push_back('\n');
        }
        joined += lines[i];
    }
    return joined;
}

// A document of half a million blocks takes seconds to fill, one of a few
// thousand a moment. So a box of many lines holds them in groups, one
// block each, its lines kept apart by line separators; reading it back
// splits them again. Text that holds a line separator of its own is
// written line by line, so that it comes back as it was.
constexpr std::size_t GroupAbove = 4096; // lines
constexpr qsizetype LinesPerBlock = 64;

bool GroupInto(QString& text) {
    if (text.contains(QChar::LineSeparator)) {
        return false;
    }
    qsizetype line = 0;
    for (QChar& c : text) {
        if (c == QLatin1Char('\n') && ++line % LinesPerBlock != 0) {
            c = QChar::LineSeparator;
        }
    }
    return true;
}
} // namespace

std::size_t TextSize(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) {
        size += line.size() + 1;
    }
    return size;
}

// The lines of a text box as the user left them, in the form the box was
// written in. The blocks' own text is taken, not toPlainText(), which would
// turn a no-break space into a space.
std::vector<std::string> LinesOf(const QPlainTextEdit& box, const TBoxState& state) {
    std::vector<std::string> lines;
    const QTextDocument* document = box.document();
    if (document->isEmpty()) {
        return lines;
    }
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!state.Grouped) {
            lines.push_back(FromQt(block.text(), state.Form));
            continue;
        }
        for (const QString& line : block.text().split(QChar::LineSeparator)) {
            lines.push_back(FromQt(line, state.Form));
        }
    }
    return lines;
}

// Writes lines to a box, in one piece, unless it already shows them
// untouched.
bool WriteLines(QPlainTextEdit& box, const std::vector<std::string>& lines, TBoxState& state) {
    if (lines == state.Lines && !box.document()->isModified()) {
        return false;
    }
    const std::string joined = JoinLines(lines);
    state.Form = TextFormOf(joined);
    QString text = ToQt(joined, state.Form);
    box.setWordWrapMode(LongestRunWithoutBlank(text) > LongRun
                            ? QTextOption::WrapAnywhere
                            : QTextOption::WrapAtWordBoundaryOrAnywhere);
    state.Grouped = lines.size() > GroupAbove && GroupInto(text);
    box.setPlainText(text);
    state.Lines = lines;
    return true;
}
