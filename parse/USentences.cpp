/*
 * Cuts text into words at a given set of delimiter bytes. TWordScanner::Next moves an offset over
 * a text it leaves alone, while NextWord erases what it has read from the front of the string.
 * RebuildRecord drives the scanner to refill a sentence record.
 */
#include "parse/USentences.h"

bool TWordScanner::Next(std::string_view& word, char& delimiter) {
    while (At < Text.size() && Delimiters.Has(Text[At])) {
        ++At;
    }
    if (At >= Text.size()) {
        return false;
    }
    const std::size_t start = At;
    while (At < Text.size() && !Delimiters.Has(Text[At])) {
        ++At;
    }
    // The word is a view into the scanned text, so it lasts no longer than that text does.
    word = Text.substr(start, At - start);
    // A word that runs to the end is ended by the space NextWord appends.
    delimiter = At < Text.size() ? Text[At] : ' ';
    if (At < Text.size()) {
        ++At;
    }
    return true;
}

void RebuildRecord(TSentenceRec& rec, std::string_view text, bool dropPossessive) {
    // The text must not be a view of rec.WorkText, which is emptied before the scan starts.
    rec.WorkText.clear();
    rec.Words.Clear();
    TWordScanner scanner(text, WordDelimiters);
    std::string_view piece;
    char delimiter = ' ';
    while (scanner.Next(piece, delimiter)) {
        std::string word(piece);
        // The size test keeps a bare "'s" whole, while "digit's" becomes "digit".
        if (dropPossessive && word.size() >= 3 && word.ends_with("'s")) {
            word.resize(word.size() - 2);
        }
        rec.WorkText.append(word);
        rec.WorkText.push_back(delimiter);
        rec.Words.Add(word);
    }
}

void NextWord(std::string& remainder, const TCharSet& delimiters, char& delimiter,
              std::string& word) {
    remainder.push_back(' ');
    std::size_t start = 0;
    while (start < remainder.size() && delimiters.Has(remainder[start])) {
        ++start;
    }
    if (start >= remainder.size()) {
        word.clear();
        remainder.clear();
        return;
    }
    std::size_t end = start;
    while (end < remainder.size() && !delimiters.Has(remainder[end])) {
        ++end; // the appended space stops this for every set that holds it
    }
    word = remainder.substr(start, end - start);
    if (end < remainder.size()) {
        delimiter = remainder[end];
        ++end;
    } else {
        delimiter = ' ';
    }
    // From "one, two" the word is "one", the delimiter ',' and the remainder " two ".
    remainder.erase(0, end);
}
