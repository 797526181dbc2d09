// Arithmetic written in symbols: "3+4=the tens digit", "2/3 of the first
// digit", "the sum is $41$". Where the tables ask for it, each run of the
// symbols + * / = < > ^ $ stands apart as a word of its own, so that the
// numbers and words it touched are read as always; a lone "=" becomes the
// word "equals", since no table key can hold it.
#include "parse/UParseState.h"
#include "parse/UTextOps.h"

namespace {
bool IsSymbol(char c) {
    switch (c) {
    case '+':
    case '*':
    case '/':
    case '=':
    case '<':
    case '>':
    case '^':
    case '$':
        return true;
    default:
        return false;
    }
}
} // namespace

std::string TParseState::SetSymbolsApart(int index, std::string text) {
    if (!SymbolsApart) {
        return text;
    }
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    std::size_t at = 0;
    bool changed = false;
    while (at < text.size()) {
        if (!IsSymbol(text[at])) {
            out += text[at++];
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && IsSymbol(text[end])) {
            ++end;
        }
        const std::string_view run = std::string_view(text).substr(at, end - at);
        const bool blankBefore = at == 0 || WordDelimiters.Has(text[at - 1]);
        const bool blankAfter = end == text.size() || WordDelimiters.Has(text[end]);
        if (run == "=") {
            out += blankBefore ? "equals" : " equals";
            changed = true;
        } else {
            if (!blankBefore) {
                out += ' ';
                changed = true;
            }
            out += run;
        }
        if (!blankAfter) {
            out += ' ';
            changed = true;
        }
        at = end;
    }
    if (!changed) {
        return text;
    }
    Sentences.at(static_cast<std::size_t>(index))
        .Explain.push_back({"symbols", Trim(text), Trim(out)});
    return out;
}
