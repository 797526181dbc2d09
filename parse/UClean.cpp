// Sentence cleaning. (Not yet written.)
#include "parse/UParseState.h"

void TParseState::CleanSentence(int) {}
