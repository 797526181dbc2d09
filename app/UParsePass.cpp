// The parse pass and its trace. (Not yet written.)
#include "app/UForm1.h"

bool TForm1::ParseProblem() { return false; }
void TForm1::ShowLine(const std::string&) {}
void TForm1::ShowSentence(int, const std::string&, bool) {}
