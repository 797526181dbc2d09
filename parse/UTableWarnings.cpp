// What a tables file asks for that the program leaves out when it loads:
// the patterns that spell out past the limits of their word table. Each is
// told at load, naming its section and entry, not dropped without a word.
#include "parse/UParseState.h"
#include "parse/UShownText.h"

std::vector<std::string> TParseState::TableWarnings() const {
    const struct {
        const char* Section;
        const TStringList& List;
        const TStringList* Places;
    } tables[] = {
        {"DigitCount", DigitCountWords, nullptr}, {"PlaceNames", PlaceNames, &PlaceNames},
        {"CountHints", CountHints, &PlaceNames},  {"Respellings", Respellings, nullptr},
        {"Requests", Requests, nullptr},
    };
    std::vector<std::string> warnings;
    for (const auto& table : tables) {
        for (const TWordTable::TLeftOut& left :
             TWordTable::LeftOutEntries(table.List, table.Places)) {
            const std::string& entry = table.List.Get(left.Entry);
            const std::string why =
                left.Reason == TWordTable::TLeftOutReason::TooManyWordings
                    ? "spells out more than " + std::to_string(TWordTable::MaxWordings) +
                          " wordings"
                    : "would take the section's patterns past " +
                          std::to_string(TWordTable::MaxTableWordings) +
                          " wordings or a megabyte of text in all";
            warnings.push_back(std::string(table.Section) + " entry \"" +
                               ShownQuote(entry.substr(0, entry.find('='))) + "\" " + why +
                               "; it is left out");
        }
    }
    return warnings;
}
