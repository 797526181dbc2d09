// The results of a tarnwick-cli command as one JSON document (--json): the
// result record of each problem (digit count, phrases with their verdicts
// and final texts, equations, solutions as numbers and digit maps, stated
// answer and verdict, equation sides passed over, time taken). The form is
// docs/tarnwick-result.schema.json; the guide describes it.
#pragma once

#include <string>

#include "commands/UExplain.h"
#include "commands/UProblemResult.h"

struct TJsonContext {
    std::string Command; // "solve", "backtest" or "explain"
    std::string Tables;  // the tables file read
    double Seconds = 0;  // the whole command
};

// The document of a solve or a backtest: one record per problem taken up,
// with the backtest's counts when the command is "backtest".
std::string CommandResultJson(const TJsonContext& context, const TCommandResult& result);

// The document of explain: the problem's record without a search, with the
// report's summary and lines.
std::string ExplainJson(const TJsonContext& context, const TProblemResult& problem,
                        const TExplainReport& report);

// The document of a command that ended before it had a result (missing
// tables, a file that cannot be read): no records, and the message that
// said why.
std::string FailureJson(const TJsonContext& context, const std::string& fault);

// The text as JSON may carry it: itself when it is valid UTF-8, otherwise
// its bytes read as Latin-1 (as the window shows such a file).
std::string JsonText(const std::string& bytes);
