// Run > Write a puzzle...: asks for the answer, the level, the seed and the
// most clues, and hands them on as a request to the puzzle writer.
#pragma once

#include <optional>

#include "commands/UPuzzleWriter.h"

class QWidget;

// The request the user gave, or nothing when cancelled.
std::optional<TPuzzleRequest> AskForPuzzle(QWidget* parent);
