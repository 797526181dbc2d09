// Finding the relation of a record and cutting the record there.
#include "search/UEquationText.h"

#include <string_view>

#include "parse/UTextOps.h"

namespace {

// Where a text is cut: the left side ends before At and the right side starts at At + Length.
// "CC<=12" gives At 2 and Length 2, leaving "CC" and "12".
struct TCut {
    std::size_t At;
    std::size_t Length;
    TRelation Relation;
};

// The first relation of a text that holds "<" or ">".
std::optional<TCut> FirstRelation(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The zero stands for the end of the text, so a "<" or ">" in last place is read as a
        // one-character relation.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (text[i]) {
        case '=':
            return TCut{i, 1, TRelation::Equal};
        case '<':
            // The two-character forms are tested before the bare sign; otherwise "<=" would be cut
            // as "<" and leave "=" at the head of the right side.
            if (next == '=') {
                return TCut{i, 2, TRelation::LessEqual};
            }
            if (next == '>') {
                return TCut{i, 2, TRelation::NotEqual};
            }
            return TCut{i, 1, TRelation::Less};
        case '>':
            if (next == '=') {
                return TCut{i, 2, TRelation::GreaterEqual};
            }
            return TCut{i, 1, TRelation::Greater};
        default:
            break;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<TEquationText> SplitEquation(const std::string& workText, int sentence) {
    const std::string_view text(workText);
    std::optional<TCut> cut;
    if (text.find_first_of("<>") == std::string_view::npos) {
        // Read exactly as before relations were known: the first "=".
        const std::size_t at = text.find('=');
        if (at != std::string_view::npos) {
            cut = TCut{at, 1, TRelation::Equal};
        }
    } else {
        cut = FirstRelation(text);
    }
    if (!cut) {
        return std::nullopt;
    }
    // A side may come out empty, as the left one does for "=5"; it is passed on like any other.
    return TEquationText{Trim(text.substr(0, cut->At)), Trim(text.substr(cut->At + cut->Length)),
                         cut->Relation, sentence};
}

std::vector<TEquationText> CollectEquations(const std::vector<TSentenceRec>& sentences) {
    std::vector<TEquationText> equations;
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        if (!sentences[i].NotRead.empty()) {
            continue; // a reading the guard set aside
        }
        // Numbered by place among all records, skipped ones included: equations in the first and
        // third records get 1 and 3.
        if (std::optional<TEquationText> equation =
                SplitEquation(sentences[i].WorkText, static_cast<int>(i) + 1)) {
            equations.push_back(std::move(*equation));
        }
    }
    return equations;
}
