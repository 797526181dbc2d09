// One subject with two predicates: where a phrase goes on after its first
// verb with "and" and a second verb or a second predicate, the tables say
// where to cut it and the new phrase takes the subject (and the verb).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "parse/UClauses.h"
#include "parse/UStringList.h"

// SharedSubjects lists the words that join a second predicate to a subject
// ("and", "but", "and also"); SharedPredicates the words a predicate begins
// with where its verb is left out ("&N more than", "less than", "twice",
// "divisible by"), "&N" standing for a numeral or a Numbers key whose value
// is one. After the first verb of a phrase (ClauseVerbs), a join followed
// by a verb cuts the phrase before the join, and the new phrase is the
// subject (the words before the first verb) and the words from that verb
// on: "the second digit is 2 more than the first and equals the sum of the
// third and fourth" gives "the second digit equals the sum ...". A join
// followed by a predicate start carries the verb too: "the first digit is
// twice the fourth and two more than the second" gives "the first digit is
// two more than the second", where no verb follows in the phrase. A phrase
// without a verb that a comma began with a join and a predicate start
// takes the subject and verb of the phrase before it. The
// join words leave the phrase. All matched on whole words, letter case
// ignored, the longest entry first.
class TSubjectCarrier {
public:
    TSubjectCarrier(const TStringList& joins, const TStringList& predicates,
                    const TStringList& verbs, const TStringList& numbers);

    bool Empty() const { return Joins.Empty() || Verbs.Empty(); }

    // The subject of a phrase: its words before the first verb, without the
    // joins it opens with, and the verb's words; false without a verb.
    struct TSubject {
        std::size_t Begin = 0;
        std::size_t VerbBegin = 0;
        std::size_t VerbEnd = 0;
    };
    bool SubjectOf(const std::vector<std::string>& folded, TSubject& subject) const;

    struct TCut {
        std::size_t Word = 0;  // the join's first word
        std::size_t Skip = 0;  // the join's words
        bool WithVerb = false; // the predicate needs the verb carried too
        std::string Entry;     // the join, as the table writes it
    };
    // The cuts after the first verb of a phrase, in order.
    std::vector<TCut> Cuts(const std::vector<std::string>& folded, const TSubject& subject) const;
    // When the phrase opens with a join and a predicate start: the join's
    // words and entry; 0 otherwise.
    std::size_t OpensWithPredicate(const std::vector<std::string>& folded,
                                   std::string& entry) const;

private:
    bool PredicateAt(const std::vector<std::string>& folded, std::size_t at) const;

    TWordRuns Joins;
    TWordRuns Verbs;
    std::vector<std::vector<std::string>> Predicates; // folded words
    std::vector<std::string> NumberWords;             // folded, sorted
};
