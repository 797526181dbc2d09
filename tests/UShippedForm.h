// A form with the shipped tables, as a user starts the program: for tests of
// what the shipped tables read.
#pragma once

#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

// A short problem, what it shows, and the one number it has.
struct TWordedProblem {
    const char* Kind;
    const char* Problem;
    const char* Answer;
};

// Each problem read whole by the shipped tables (no phrase left out, no
// fault) and solved with exactly its number, with no box shown on the way.
inline void ExpectReadWholeAndSolved(std::span<const TWordedProblem> problems) {
    TShippedForm shipped;
    ASSERT_TRUE(shipped.Form.TablesLoaded);
    shipped.Form.Stopfirst = false;
    for (const TWordedProblem& p : problems) {
        SCOPED_TRACE(p.Kind);
        shipped.Form.problem.Lines = SplitLines(p.Problem);
        const TExplainReport report = shipped.Form.ExplainProblem();
        EXPECT_TRUE(report.LeftOut.empty()) << report.Summary;
        EXPECT_TRUE(report.Fault.empty()) << report.Fault;
        const TCommandResult solved = shipped.Form.SolvebtnClick();
        ASSERT_EQ(solved.Problems.size(), 1u);
        EXPECT_EQ(solved.Problems[0].Solutions, std::vector<std::string>{p.Answer});
    }
    EXPECT_TRUE(shipped.Host.Messages.empty());
}

// The shipped tables with one section (its header and entries) taken out.
inline std::string ShippedTablesWithout(const std::string& section) {
    std::string tables = ReadFile(ShippedTablesPath);
    const std::size_t from = tables.find("[" + section + "]");
    EXPECT_NE(from, std::string::npos) << section;
    if (from == std::string::npos) {
        return tables;
    }
    const std::size_t to = tables.find("\n[", from + 1);
    return tables.erase(from, to == std::string::npos ? std::string::npos : to + 1 - from);
}

// No problem is solved with just its number by the shipped tables without
// the section: each fails without what the section reads.
inline void ExpectNoneSolvedWithout(const std::string& section,
                                    std::span<const TWordedProblem> problems) {
    TTempDir dir;
    dir.Write("DigitProblemTables.ini", ShippedTablesWithout(section));
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    form.Stopfirst = false;
    for (const TWordedProblem& p : problems) {
        SCOPED_TRACE(p.Kind);
        form.problem.Lines = SplitLines(p.Problem);
        const TCommandResult solved = form.SolvebtnClick();
        ASSERT_EQ(solved.Problems.size(), 1u);
        EXPECT_NE(solved.Problems[0].Solutions, std::vector<std::string>{p.Answer});
    }
}
