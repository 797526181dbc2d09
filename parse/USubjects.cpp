// Cutting a phrase where one subject has two predicates, and carrying the
// subject into the second.
#include "parse/USubjects.h"

#include <algorithm>

#include "parse/UTextOps.h"

// Folds the tables once, so that the matching methods can compare words by plain equality; the
// phrases passed to them must be folded already.
TSubjectCarrier::TSubjectCarrier(const TStringList& joins, const TStringList& predicates,
                                 const TStringList& verbs, const TStringList& numbers)
    : Joins(joins) {
    // Without joins nothing can be cut or carried, so the other tables stay unfilled and Empty()
    // holds.
    if (Joins.Empty()) {
        return;
    }
    Verbs = TWordRuns(verbs);
    for (int i = 0; i < predicates.Count(); ++i) {
        std::vector<std::string> words = FoldedWords(predicates.Get(i));
        // An entry without words would match at every position in PredicateAt, even at the end of
        // a phrase.
        if (!words.empty()) {
            Predicates.push_back(std::move(words));
        }
    }
    for (int i = 0; i < numbers.Count(); ++i) {
        const std::string value = numbers.ValueFromIndex(i);
        // A key can stand for "&N" only if its value starts with a digit: "two=2" gives "two".
        if (!value.empty() && value[0] >= '0' && value[0] <= '9') {
            NumberWords.push_back(LowerCase(numbers.Names(i)));
        }
    }
    // PredicateAt looks words up by binary search, which needs this order.
    std::sort(NumberWords.begin(), NumberWords.end());
}

// One predicate that fits within the remaining words is enough. "&n more than" fits "2 more than",
// since "&n" takes a word that starts with a digit or is in NumberWords.
bool TSubjectCarrier::PredicateAt(const std::vector<std::string>& folded, std::size_t at) const {
    for (const std::vector<std::string>& predicate : Predicates) {
        if (at + predicate.size() > folded.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t k = 0; k < predicate.size() && same; ++k) {
            const std::string& word = folded[at + k];
            same = predicate[k] == "&n"
                       ? (!word.empty() && word[0] >= '0' && word[0] <= '9') ||
                             std::binary_search(NumberWords.begin(), NumberWords.end(), word)
                       : predicate[k] == word;
        }
        if (same) {
            return true;
        }
    }
    return false;
}

// The ranges are half open: "and the sum is 9", with join "and" and verb "is", gives 1, 3, 4. On
// false, subject is left as it was.
bool TSubjectCarrier::SubjectOf(const std::vector<std::string>& folded,
                                TSubject& subject) const {
    std::size_t begin = 0;
    while (const TWordRuns::TEntry* join = Joins.MatchAt(folded, begin)) {
        begin += join->Words.size();
    }
    for (std::size_t i = begin; i < folded.size(); ++i) {
        if (const TWordRuns::TEntry* verb = Verbs.MatchAt(folded, i)) {
            if (i == begin) {
                return false; // no subject of its own
            }
            subject = {begin, i, i + verb->Words.size()};
            return true;
        }
    }
    return false;
}

std::vector<TSubjectCarrier::TCut>
TSubjectCarrier::Cuts(const std::vector<std::string>& folded, const TSubject& subject) const {
    std::vector<TCut> cuts;
    // Starting one past VerbEnd keeps at least one word between the verb and the first join.
    for (std::size_t j = subject.VerbEnd + 1; j < folded.size(); ++j) {
        const TWordRuns::TEntry* join = Joins.MatchAt(folded, j);
        if (join == nullptr) {
            continue;
        }
        const std::size_t next = j + join->Words.size();
        if (next >= folded.size()) {
            break;
        }
        if (Verbs.MatchAt(folded, next) != nullptr) {
            cuts.push_back({j, join->Words.size(), false, join->Text});
        } else if (PredicateAt(folded, next) && !Verbs.AnyFrom(folded, next)) {
            // A later verb rules this cut out, because WithVerb would then carry a second one into
            // the part.
            cuts.push_back({j, join->Words.size(), true, join->Text});
        } else {
            continue;
        }
        j = next; // the next part begins there
    }
    return cuts;
}

// The entry is written only on success.
std::size_t TSubjectCarrier::OpensWithPredicate(const std::vector<std::string>& folded,
                                                std::string& entry) const {
    const TWordRuns::TEntry* join = Joins.MatchAt(folded, 0);
    if (join == nullptr || !PredicateAt(folded, join->Words.size()) || Verbs.AnyFrom(folded, 0)) {
        return 0;
    }
    entry = join->Text;
    return join->Words.size();
}
