// The equation builder. (Not yet written.)
#include "parse/UParseState.h"

void TParseState::BuildEquation(int) {}
