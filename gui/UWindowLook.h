// The look of the window and of every box and dialog it opens: the one font,
// the program's icon, colours as the stored layout writes them, and labels
// fitted to their text.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>

class QLabel;
class QPalette;

// The one font of the window, its dialogs and its boxes.
QFont WindowFont();
// The program's icon, from the resources built into the program.
QIcon ProgramIcon();

// A colour value as the stored layout writes it: blue in the high byte, red
// in the low one.
QColor ColorFromValue(int value);

// A label without a fixed size is as wide as its text, and never narrower
// than the layout drew it, so a font a little wider than the one of the
// layout, or a long file name, is not cut off.
void FitToText(QLabel& label, int drawnWidth);

// The paper of the Introduction: pale yellow under a light palette, and a
// dark warm tint under a dark one, where the palette's text is light.
QColor IntroductionPaper(const QPalette& palette);
// Whether a palette draws dark text on light ground.
bool IsLightPalette(const QPalette& palette);
