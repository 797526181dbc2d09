// The lines of a text box in and out: written in one piece and left alone
// when unchanged, read back as the same bytes, and grouped into blocks when
// there are many.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "gui/UQtText.h"

class QPlainTextEdit;

// The lines last written to a text box and how they were written: the
// form their bytes were decoded in, so that they go back the same, and
// whether lines share blocks.
struct TBoxState {
    std::vector<std::string> Lines;
    TTextForm Form = TTextForm::Utf8;
    bool Grouped = false;
};

// The bytes the lines take, each with its line end.
std::size_t TextSize(const std::vector<std::string>& lines);

// The lines of a text box as the user left them, in the form the box was
// written in.
std::vector<std::string> LinesOf(const QPlainTextEdit& box, const TBoxState& state);

// Writes lines to a box, in one piece, unless it already shows them
// untouched. True when it wrote them.
bool WriteLines(QPlainTextEdit& box, const std::vector<std::string>& lines, TBoxState& state);
