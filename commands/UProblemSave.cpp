// "Save" and "Save As": the problem lines written back in the form their
// file was read in, and never over a change made to it since.
#include "commands/UForm1.h"

#include <filesystem>
#include <system_error>

#include "commands/UShownName.h"
#include "commands/UTextFile.h"

namespace {

// Whether two paths name one file: the same text, or the same file reached
// by other names.
bool SameFile(const std::string& a, const std::string& b) {
    if (a == b) {
        return true;
    }
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}
} // namespace

bool TForm1::SaveProblem(const std::string& path) {
    bool saved = false;
    RunCommand([&] {
        if (!ProblemFile.Path.empty() && SameFile(path, ProblemFile.Path)) {
            const std::optional<std::string> now = CurrentBytes(path);
            if (now && *now != ProblemFile.DiskBytes &&
                !ConfirmBox("The file " + ShownName(FileNameOf(path)) +
                            " has changed on disk since it was read.\n\n"
                            "OK: save over it.\nCancel: keep the file as it is.")) {
                return;
            }
        }
        // A problem typed from nothing is written with LF line ends.
        const TTextLayout layout = ProblemFile.Path.empty() ? TTextLayout{} : ProblemFile.Layout;
        std::string bytes = ComposeText(problem.Lines, layout);
        WriteFileAtomically(path, bytes);
        ProblemFile = TProblemFile{path, layout, std::move(bytes)};
        ProblemFileName = FileNameOf(path);
        ProblemLbl = "Current problem: " + ShownName(ProblemFileName);
        saved = true;
    });
    return saved;
}

void TForm1::RevertProblem() {
    problem.Lines = LinesOfFile(ProblemFile.DiskBytes);
    SplitSentences();
}
