// The Solve and Backtest commands and the digit search. (Not yet written.)
#include "app/UForm1.h"

bool TForm1::ParseAndSolve() { return false; }
bool TForm1::SearchSolutions() { return false; }
void TForm1::SolvebtnClick() {}
void TForm1::BacktestBtnClick() {}
