// Runs a program as a child process for a test and catches what it writes
// to stdout and stderr, and its exit status.
#pragma once

#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "UTempDir.h"
#include "UTestText.h"

struct TRun {
    int Status = -1; // exit status; -1 when the process did not exit normally
    std::string Out;
    std::string Err;
};

struct TRunOptions {
    std::string WorkDir; // empty: the test's own working directory
    std::string OutTo;   // when given, stdout goes to this file instead
    std::string Path;    // when given, the child's PATH
    std::string InFrom;  // when given, stdin comes from this file
};

inline TRun RunProcess(const std::string& exe, const std::vector<std::string>& args,
                       const TRunOptions& options = {}) {
    TTempDir capture;
    const std::string outPath = options.OutTo.empty() ? capture.File("out") : options.OutTo;
    const std::string errPath = capture.File("err");
    std::vector<std::string> argStore{exe};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argStore) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const std::string pathSetting = "PATH=" + options.Path;

    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = options.InFrom.empty() ? 0 : open(options.InFrom.c_str(), O_RDONLY);
        if (out < 0 || err < 0 || in < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
            (in != 0 && dup2(in, 0) < 0) ||
            (!options.WorkDir.empty() && chdir(options.WorkDir.c_str()) != 0) ||
            (!options.Path.empty() && putenv(const_cast<char*>(pathSetting.c_str())) != 0)) {
            _exit(126);
        }
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    TRun run;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.Status = WEXITSTATUS(status);
    }
    run.Out = options.OutTo.empty() ? ReadFile(outPath) : "";
    run.Err = ReadFile(errPath);
    return run;
}
