// A form with the shipped tables, as a user starts the program: for tests of
// what the shipped tables read.
#pragma once

#include <string>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"

inline const std::string ShippedTablesPath =
    std::string(TARNWICK_SOURCE_DIR) + "/data/DigitProblemTables.ini";

struct TShippedForm {
    TTempDir Dir;
    TScriptedHost Host;
    TForm1 Form;
    TShippedForm()
        : Form(Host,
               (Dir.Write("DigitProblemTables.ini", ReadFile(ShippedTablesPath)), Dir.Dir())) {
        Form.FormCreate();
    }
};
