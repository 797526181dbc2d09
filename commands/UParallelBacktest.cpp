// The backtest on a worker per core. Each worker has a form of its own, a
// copy of this one's state, and takes the next file not yet taken; this
// form takes the finished files in file order and lists them exactly as it
// would have run them itself. That holds because a file's lines and result
// depend on the tables and the file alone once the tables read each
// problem's digit count afresh; a file whose run wanted to show a box is run
// again here, so that the box appears as it would have.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "commands/UForm1.h"
#include "commands/UKeep.h"
#include "commands/UShownName.h"

namespace {

// A worker's window: nothing to show, so a file that wants a box is noted
// and run again on the real one; a stop of the backtest stops its search.
class TWorkerHost : public TFormHost {
public:
    explicit TWorkerHost(const std::atomic<bool>& stop) : Stop(stop) {}
    bool WantedBox = false;
    void ShowMessage(const std::string&) override { WantedBox = true; }
    bool Confirm(const std::string&) override {
        WantedBox = true;
        return true;
    }
    void SetBusyCursor(bool) override {}
    std::optional<std::string> RunOpenDialog(const TOpenDialogSettings&) override {
        WantedBox = true;
        return std::nullopt;
    }
    void OpenUrl(const std::string&) override { WantedBox = true; }
    void ElementsChanged() override {}
    bool Progress(const std::string&, std::int64_t, std::int64_t) override { return !Stop; }

private:
    const std::atomic<bool>& Stop;
};

// What a worker made of one file.
struct TFileRun {
    bool Done = false;
    bool RunHere = false; // wanted a box: to be run again on this form
    std::vector<std::string> Lines;
    TProblemResult Result;
    std::exception_ptr Fault;
    // The state the file leaves behind it, as the next file would find it.
    TSearchOutcome LastSearch;
    std::vector<TPhraseVerdict> PhraseVerdicts;
    int DigitCount = 0;
};

} // namespace

bool TForm1::BacktestInParallel(const std::string& dir, const std::vector<std::string>& names,
                                TCommandResult& result) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min(
        BacktestWorkers > 0 ? static_cast<std::size_t>(BacktestWorkers) : cores, names.size());
    if (workers < 2 || !TablesLoaded) {
        return false;
    }
    // What every worker starts from, taken before any starts, so that none
    // reads this form while it lists. Tables without a digit-count section
    // leave the count of one problem to the next: then the files must follow
    // each other here. Reading the count also builds its table once for all.
    TParseState start = *this;
    start.Sentences.clear();
    start.DigitCount = -1;
    (void)start.ReadDigitCount();
    if (start.DigitCount == -1) {
        return false;
    }

    const std::string programDir = ProgramDir();
    const bool stopFirst = Stopfirst;
    const TSearchMode searchMode = SearchMode;
    const bool allWhenStated = AllSolutionsWhenAnswerStated;
    std::vector<TFileRun> runs(names.size());
    std::mutex guard;
    std::condition_variable finished;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    const auto work = [&] {
        TWorkerHost host(stop);
        TForm1 form(host, programDir);
        static_cast<TParseState&>(form) = start;
        form.TablesLoaded = true;
        form.Stopfirst = stopFirst;
        form.SearchMode = searchMode;
        form.BatchMode = true;
        form.AllSolutionsWhenAnswerStated = allWhenStated;
        for (std::size_t i = next++; i < names.size() && !stop; i = next++) {
            TFileRun run;
            host.WantedBox = false;
            form.SentenceDisplayMemo.Lines.clear();
            try {
                form.LoadProblem(dir + names[i]);
                run.Result = form.ParseAndSolve();
            } catch (...) {
                run.Fault = std::current_exception();
            }
            run.RunHere = host.WantedBox;
            run.Lines = std::move(form.SentenceDisplayMemo.Lines);
            run.LastSearch = form.LastSearch;
            run.PhraseVerdicts = form.PhraseVerdicts;
            run.DigitCount = form.DigitCount;
            const std::lock_guard<std::mutex> lock(guard);
            runs[i] = std::move(run);
            runs[i].Done = true;
            finished.notify_all();
        }
    };
    // The workers end with the backtest, however it ends.
    struct TPool {
        std::vector<std::thread> Threads;
        std::atomic<bool>& Stop;
        ~TPool() {
            Stop = true;
            for (std::thread& thread : Threads) {
                thread.join();
            }
        }
    } pool{{}, stop};
    for (std::size_t w = 0; w < workers; ++w) {
        pool.Threads.emplace_back(work);
    }

    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const TKeep<std::optional<TBacktestStep>> step(
            BacktestStep, TBacktestStep{ShownName(name), static_cast<std::int64_t>(i),
                                        static_cast<std::int64_t>(names.size())});
        // The window keeps answering while the file is worked on, and a stop
        // asked meanwhile ends the backtest before this file.
        bool going = SearchProgress(0, 1);
        TFileRun run;
        {
            std::unique_lock<std::mutex> lock(guard);
            // A file of a moment is taken without a word to the window, as
            // one by one; only a long one has it asked again, now and then.
            auto wait = std::chrono::milliseconds(500);
            while (going && !runs[i].Done) {
                finished.wait_for(lock, wait);
                if (!runs[i].Done) {
                    lock.unlock();
                    going = SearchProgress(0, 1);
                    lock.lock();
                    wait = std::chrono::milliseconds(100);
                }
            }
            if (going) {
                run = std::move(runs[i]);
            }
        }
        if (!going) {
            stop = true;
            SentenceDisplayMemo.Lines.push_back("Backtest stopped at " + ShownName(name));
            result.Stopped = true;
            break;
        }
        if (run.RunHere) {
            if (!BacktestFile(dir, names, i, result)) {
                break;
            }
            continue;
        }
        SentenceDisplayMemo.Lines.insert(SentenceDisplayMemo.Lines.end(),
                                         std::make_move_iterator(run.Lines.begin()),
                                         std::make_move_iterator(run.Lines.end()));
        result.Problems.emplace_back().Name = name;
        if (run.Fault) {
            std::rethrow_exception(run.Fault);
        }
        LastSearch = std::move(run.LastSearch);
        PhraseVerdicts = std::move(run.PhraseVerdicts);
        DigitCount = run.DigitCount;
        result.Problems.back() = std::move(run.Result);
        if (!BacktestFileDone(name, result)) {
            break;
        }
    }
    return true;
}
