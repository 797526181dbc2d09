// The records that state an equation or a relation, each split into its two
// sides and the relation between them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "parse/USentences.h"

enum class TRelation : std::uint8_t { Equal, Less, Greater, LessEqual, GreaterEqual, NotEqual };

struct TEquationText {
    std::string Left;
    std::string Right;
    TRelation Relation = TRelation::Equal;
    int Sentence = 0; // the record, counted from 1
};

// A text without "<" and ">" is an equation when it holds "=", split at the
// first "=". A text with "<" or ">" is split at its first relation from the
// left, where "<=", ">=" and "<>" are taken before "<", ">" and "=".
std::optional<TEquationText> SplitEquation(const std::string& workText, int sentence);

// The equations and relations of the records, in record order; a record
// the guard set aside (its NotRead set) gives none.
std::vector<TEquationText> CollectEquations(const std::vector<TSentenceRec>& sentences);

// The relation between two single-precision values, compared exactly.
inline bool RelationHolds(TRelation relation, float left, float right) {
    switch (relation) {
    case TRelation::Equal:
        return left == right;
    case TRelation::Less:
        return left < right;
    case TRelation::Greater:
        return left > right;
    case TRelation::LessEqual:
        return left <= right;
    case TRelation::GreaterEqual:
        return left >= right;
    default:
        return left != right;
    }
}
