// Start-up, loading problems and tables, and the command boundary.
#include "commands/UForm1.h"

#include <climits>
#include <exception>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "commands/UShownName.h"
#include "commands/UTextFile.h"

// The address the credit line opens; empty means the user's guide that
// is installed beside the program.
#ifndef TARNWICK_HOME_URL
#define TARNWICK_HOME_URL ""
#endif

namespace {
std::string WithSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') {
        dir.push_back('/');
    }
    return dir;
}

// A "file:" address for an absolute path, every byte other than the plain
// ones of a path percent-encoded.
std::string FileUrlOf(const std::string& path) {
    static const char* const hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '.' || c == '_' ||
            c == '~') {
            url.push_back(c);
        } else {
            url.push_back('%');
            url.push_back(hex[byte >> 4]);
            url.push_back(hex[byte & 0xF]);
        }
    }
    return url;
}

} // namespace

std::string ExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return WithSlash(std::filesystem::current_path(error).string());
    }
    return WithSlash(exe.parent_path().string());
}

TForm1::TForm1(TFormHost& host, std::string programDir)
    : HomeUrl(TARNWICK_HOME_URL), FormHost(host),
      ProgramDirectory(WithSlash(std::move(programDir))) {
    OpenDialog1.Title = "Select a problem";
    OpenDialog1.Filter = "Problems (*.txt)|*.txt|All files (*.*)|*.*";
    OpenDialog2.Title = "Select a \"Tables\" file to load";
    OpenDialog2.Filter = "Tables files (*.ini)|*.ini|All files (*.*)|*.*";
    OpenDialog2.DefaultExt = "ini";
    if (HomeUrl.empty()) {
        HomeUrl = FileUrlOf(ProgramDirectory + "guide.html");
    }
}

std::string TForm1::RunCommand(const std::function<void()>& command) {
    std::string faultText;
    try {
        command();
    } catch (const std::exception& fault) {
        faultText = fault.what();
        ShowMessageBox(faultText);
    }
    FormHost.ElementsChanged();
    return faultText;
}

void TForm1::ShowMessageBox(const std::string& text) {
    FormHost.ElementsChanged();
    FormHost.ShowMessage(text);
}

bool TForm1::ConfirmBox(const std::string& text) {
    FormHost.ElementsChanged();
    return FormHost.Confirm(text);
}

void TForm1::FormCreate() {
    RunCommand([this] {
        Sentences.clear();
        ProblemNames.Clear();
        const std::string tablesPath = ProgramDirectory + "DigitProblemTables.ini";
        OpenDialog1.InitialDir = ProgramDirectory;
        OpenDialog2.InitialDir = ProgramDirectory;
        TablesLoaded = LoadTables(tablesPath);
        TablesFiles.clear();
        if (TablesLoaded) {
            TablesFiles.push_back(tablesPath);
        }
        const std::string firstProblem = ProgramDirectory + "Problem00.txt";
        std::error_code error;
        if (std::filesystem::exists(firstProblem, error)) {
            LoadProblem(firstProblem);
        }
    });
}

bool TForm1::LoadTables(const std::string& path) {
    // Only a path that names nothing is missing; one that cannot be looked
    // at (a loop of links, a directory without search rights) is reported
    // with its reason by the read below.
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !error) {
        ShowMessageBox("Missing tables file " + ShownName(path));
        return false;
    }
    std::string content;
    try {
        content = ReadTextFile(path);
    } catch (const TFileError& fault) {
        // A file that is there but cannot be read loads nothing; saying so
        // beats reporting tables that are not there as loaded.
        ShowMessageBox(fault.what());
        return false;
    }
    LoadTablesContent(content);
    // An empty file, one of comments, binary bytes or UTF-16 loads without
    // a fault but leaves nothing to read a phrase with: said at once, not
    // at a solve that finds every number.
    if (DigitNames.Count() == 0) {
        ShowMessageBox("Tables file \"" + ShownName(path) + "\": " + NoDigitNamesText);
    }
    // An entry the tables cannot take is told, not dropped without a word.
    if (const std::vector<std::string> left = TableWarnings(); !left.empty()) {
        std::string text = "Tables file \"" + ShownName(path) + "\":";
        const std::size_t listed = std::min(left.size(), ErrorsListed);
        for (std::size_t i = 0; i < listed; ++i) {
            text += "\n" + left[i];
        }
        if (left.size() > listed) {
            text += "\n... and " + std::to_string(left.size() - listed) + " more";
        }
        ShowMessageBox(text);
    }
    return true;
}

void TForm1::LoadProblem(const std::string& path) {
    // The page switches and the list hides even when the read fails.
    PageControl1 = TPage::Problem;
    problem.Visible = !BatchMode;
    std::string bytes = ReadWholeFile(path);
    TTextLayout layout = LayoutOf(bytes);
    LoadProblemText(FileNameOf(path), bytes);
    ProblemFile = TProblemFile{path, std::move(layout), std::move(bytes)};
}

void TForm1::LoadProblemText(const std::string& name, const std::string& bytes) {
    PageControl1 = TPage::Problem;
    problem.Visible = !BatchMode;
    // A byte-order mark is no part of the first word; a save writes it back.
    problem.Lines = LinesOfFile(bytes);
    if (SplitOnLoad) {
        SplitSentences();
    }
    ProblemFileName = name;
    ProblemLbl = "Current problem: " + ShownName(ProblemFileName);
    // Not from a file: nothing to save to.
    ProblemFile = TProblemFile{};
}

void TForm1::SplitSentences() {
    TParseState::SplitSentences(problem.Lines);
}

std::string TForm1::OpenBtnClick() {
    return RunCommand([this] {
        BatchMode = false;
        if (const std::optional<std::string> path = FormHost.RunOpenDialog(OpenDialog1)) {
            LoadProblem(*path);
            // What the last problem left on the display and in the
            // Variables box is no part of this one.
            SentenceDisplayMemo.Lines.clear();
            LastResult = TCommandResult{};
        }
    });
}

void TForm1::LoadIniBtnClick() {
    RunCommand([this] {
        OpenDialog2.Title = "Select a tables file";
        if (const std::optional<std::string> path = FormHost.RunOpenDialog(OpenDialog2)) {
            if (LoadTables(*path)) {
                TablesLoaded = true;
                TablesFiles.push_back(*path);
            }
        }
    });
}

void TForm1::UseShippedTables() {
    RunCommand([this] {
        // Every table as at start, and the shipped file read into them
        // alone; the problem's records are made again from its lines.
        static_cast<TParseState&>(*this) = TParseState();
        const std::string tablesPath = ProgramDirectory + "DigitProblemTables.ini";
        TablesLoaded = LoadTables(tablesPath);
        TablesFiles.clear();
        if (TablesLoaded) {
            TablesFiles.push_back(tablesPath);
        }
        SplitSentences();
    });
}

void TForm1::StaticText1Click() {
    RunCommand([this] { FormHost.OpenUrl(HomeUrl); });
}
