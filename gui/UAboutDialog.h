// Help > About Tarnwick: the program's name, its version and licence as
// the build writes them, and where the user's guide lies.
#pragma once

#include <memory>
#include <string>

class QMessageBox;
class QWidget;

// The lines the box shows: name and version, what the program does, the
// licence, the guide's path.
std::string AboutText(const std::string& guidePath);

std::unique_ptr<QMessageBox> MakeAboutBox(const std::string& guidePath, QWidget* parent);
