// Where the programs find their tables file and sample problems: beside the
// executable (a build tree, or a program kept together with its data), or
// else in the data directory of the installed tree.
#pragma once

#include <string>

// programDir when it holds DigitProblemTables.ini; otherwise programDir
// followed by installedRelative (normalised) when that holds it; otherwise
// programDir, so that the missing tables are reported where they were
// first looked for. The result ends in "/".
std::string FindDataDirectory(const std::string& programDir, const std::string& installedRelative);

// FindDataDirectory for the running executable and the install layout the
// build was configured for.
std::string DataDirectory();
