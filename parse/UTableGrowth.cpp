// Counting what the table values add to the phrases of a problem, so that
// runaway tables end a phrase instead of exhausting the memory.
#include "parse/UParseErrors.h"
#include "parse/UParseState.h"
#include "parse/UTextOps.h"

void TParseState::AddTableGrowth(int index, std::size_t from, std::size_t to, const char* table) {
    if (to <= from) {
        return;
    }
    if (to - from > MaxTableGrowth - TableGrowth) {
        throw TTableGrowthError(index, table);
    }
    TableGrowth += to - from;
}

std::string TParseState::ReplaceTableValue(int index, const std::string& text,
                                           const std::string& name, const std::string& value,
                                           const char* table) {
    if (value.size() > name.size()) {
        AddTableGrowth(index, text.size(),
                       ReplacedSize(text, name, value, rfReplaceAll | rfIgnoreCase), table);
    }
    return StringReplace(text, name, value, rfReplaceAll | rfIgnoreCase);
}
