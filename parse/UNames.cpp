// Name finding and number conversion. (Not yet written.)
#include "parse/UParseState.h"

bool TParseState::FindNames(int) { return false; }
void TParseState::ConvertNumbers(int) {}
