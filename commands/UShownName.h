// File names and quoted texts as messages show them: the helpers live with
// the text helpers, so that the stages can quote a phrase in their faults.
#pragma once

#include <string>
#include <string_view>

#include "parse/UShownText.h"

// An evaluator's error text as a message shows it. The evaluator puts the
// side it could not read after a carriage return, which on a terminal would
// write the side over the message: the side is quoted short after the
// message instead.
inline std::string ShownErrorText(std::string_view text) {
    const std::size_t cut = text.find('\r');
    if (cut == std::string_view::npos) {
        return ShownQuote(text);
    }
    return ShownQuote(text.substr(0, cut)) + ": \"" + ShownQuote(text.substr(cut + 1)) + "\"";
}
