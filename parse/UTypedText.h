// The "&" a person types in a problem is text. Only the tables put builder
// tokens into a phrase ("&V", "&N", "&SUMALL", "&SWAP(...)", "&THEY"), so a
// typed "&SUMALL" must not be expanded: it is read as the word it is and
// ends as a name no variable has. The cleaning of a phrase therefore turns
// each typed "&" into TypedAmpersand, a byte that no token holds,
// before any table value comes in; the trace shows it as "&" again, and the
// records are given back their "&" once the stages are through.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "parse/USentences.h"

// DEL: above the blank, so that trimming keeps it, and in no delimiter set.
inline constexpr char TypedAmpersand = '\x7f';

// The text with each "&" as TypedAmpersand. A TypedAmpersand byte typed
// as such, which no problem has a use for, reads as a blank, so that
// nothing typed comes back as an "&" it was not.
inline std::string HideTypedTokens(std::string text) {
    for (char& c : text) {
        if (c == TypedAmpersand) {
            c = ' ';
        } else if (c == '&') {
            c = TypedAmpersand;
        }
    }
    return text;
}

// The text as typed: each TypedAmpersand an "&" again.
inline std::string ShowTypedTokens(std::string text) {
    std::replace(text.begin(), text.end(), TypedAmpersand, '&');
    return text;
}

inline bool HoldsTypedTokens(std::string_view text) {
    return text.find(TypedAmpersand) != std::string_view::npos;
}

// The record with its typed "&" back, in the words, the working text and
// the notes of the stages.
inline void ShowTypedTokens(TSentenceRec& rec) {
    if (HoldsTypedTokens(rec.WorkText)) {
        rec.WorkText = ShowTypedTokens(std::move(rec.WorkText));
    }
    for (int i = 0; i < rec.Words.Count(); ++i) {
        if (HoldsTypedTokens(rec.Words[i])) {
            rec.Words.Put(i, ShowTypedTokens(rec.Words[i]));
        }
    }
    for (TExplainEntry& entry : rec.Explain) {
        entry.Key = ShowTypedTokens(std::move(entry.Key));
        entry.Value = ShowTypedTokens(std::move(entry.Value));
    }
}
