// File names and quoted texts as messages show them: the helpers live with
// the text helpers, so that the stages can quote a phrase in their faults.
#pragma once

#include "parse/UShownText.h"
