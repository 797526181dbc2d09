// What each equation or relation of a problem can tell the search, judged
// before any search: a side that cannot be evaluated, or a check that every
// candidate passes (such as "CC = CC"), which tells nothing about the number.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "search/USearch.h"

struct TEquationReview {
    int Sentence = 0; // the record, counted from 1
    // The error text of the first side that cannot be evaluated, as the
    // search meets it; empty when both sides give values.
    std::string Error;
    // Both sides evaluate and the check holds for every number of the digit
    // count. Decided by trying every digit of the positions the sides read
    // when they read few enough, else only for two sides of the same text.
    bool HoldsAlways = false;
};

// One review per equation or relation of request.Sentences, in record
// order; the request's StopFirst, Compiled, Pruned and LookPast do not
// matter. The conversion is the search's own, so a side reported here is
// exactly a side the search passes over. between, when given, is called
// between the equations and, through a side of megabytes, while it is
// converted, so that a caller can keep a window answering; when it returns
// false the review ends there, with the equations reviewed so far.
std::vector<TEquationReview> ReviewEquations(const TSearchRequest& request,
                                             const std::function<bool()>& between = {});
