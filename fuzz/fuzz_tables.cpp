// Feeds arbitrary bytes to LoadTables as a tables file, then checks what the
// word lists must look like after any load: the sorted lists in order, the
// name=value lists without repeated names or empty values, the key lists
// within the key buffer, the values within the value buffer, the digit
// variable names taken from DigitNames; that loading the same file a
// second time changes nothing; and that a parse pass over a problem that
// states its digit count and uses place names ends in a record for every
// phrase or a fault of the kind that ends a command. Any breach aborts.
// Reading a section costs about the square of its entries, so under
// libFuzzer only the first InputCap bytes and lines of an input are read:
// room for a value cut at the value buffer, not for thousands of keys (the
// committed seeds that fill the key buffer are replayed whole).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <unordered_set>

#include "commands/UForm1.h"
#include "fuzz/UInputCap.h"
#include "parse/UIniFile.h"
#include "parse/UParseErrors.h"
#include "parse/UTextOps.h"
#include "tests/UScriptedHost.h"

namespace {
constexpr TInputCap InputCap{4096, 128};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "tables invariant broken: %s\n", what);
    std::abort();
}

// One scratch file for the whole run: LoadTables reads from disk.
const std::string& ScratchFile() {
    static const std::string path = [] {
        std::string dir =
            (std::filesystem::temp_directory_path() / "tarnwick-fuzz-XXXXXX").string();
        if (mkdtemp(dir.data()) == nullptr) {
            Fail("cannot make a scratch directory");
        }
        static std::string file = dir + "/tables.ini";
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(std::filesystem::path(file).parent_path(), error);
        });
        return file;
    }();
    return path;
}

void CheckSorted(const TStringList& list, const char* what) {
    for (int i = 1; i < list.Count(); ++i) {
        if (CompareText(list[i - 1], list[i]) > 0) {
            Fail(what);
        }
    }
}

// The sections of the first tables format go through the key buffer; the
// newer ones are read whole.
void CheckKeyList(const TStringList& list, bool throughKeyBuffer = true) {
    std::size_t used = 1; // the zero that ends the key list
    for (int i = 0; i < list.Count(); ++i) {
        if (list[i].empty() || list[i].find_first_of("\r\n") != std::string::npos) {
            Fail("a key is empty or holds a line end");
        }
        used += list[i].size() + 1;
    }
    if (throughKeyBuffer && used > TIniFile::KeyBufferSize) {
        Fail("more keys than fit the key buffer");
    }
}

void CheckNameValues(const TStringList& list) {
    std::unordered_set<std::string> names; // folded, as the lists compare them
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& text = list[i];
        const std::size_t eq = text.find('=');
        if (eq == std::string::npos || eq == 0) {
            Fail("a name=value entry without a name");
        }
        const std::string value = list.ValueFromIndex(i);
        if (value.empty()) {
            Fail("a name=value entry with an empty value");
        }
        if (value.size() > TIniFile::ValueBufferSize - 1) {
            Fail("a value longer than the value buffer");
        }
        if (!names.insert(UpperCase(list.Names(i))).second) {
            Fail("two entries with the same name");
        }
    }
}

// Every word list a tables file fills.
std::vector<const TStringList*> Lists(const TForm1& form) {
    return {&form.FirstWords,  &form.UnNeeded,        &form.Capitalize, &form.Numbers,
            &form.DigitNames,  &form.Denominators,    &form.OpWords,    &form.ClauseBreaks,
            &form.ClauseVerbs, &form.DigitCountWords, &form.PlaceNames, &form.ClauseJoins};
}

struct TSnapshot {
    std::vector<std::vector<std::string>> Lists;
    decltype(TForm1::DigitVarNames) VarNames;
    bool operator==(const TSnapshot&) const = default;
};

TSnapshot Take(const TForm1& form) {
    const std::vector<const TStringList*> lists = Lists(form);
    TSnapshot s;
    s.Lists.resize(lists.size());
    for (std::size_t l = 0; l < lists.size(); ++l) {
        for (int i = 0; i < lists[l]->Count(); ++i) {
            s.Lists[l].push_back((*lists[l])[i]);
        }
    }
    s.VarNames = form.DigitVarNames;
    return s;
}

void Check(const TForm1& form) {
    CheckSorted(form.FirstWords, "FirstWords out of order");
    CheckSorted(form.Capitalize, "Capitalize out of order");
    CheckSorted(form.Numbers, "Numbers out of order");
    CheckSorted(form.DigitNames, "DigitNames out of order");
    CheckSorted(form.Denominators, "Denominators out of order");
    CheckKeyList(form.FirstWords);
    CheckKeyList(form.UnNeeded);
    CheckKeyList(form.Capitalize);
    CheckKeyList(form.ClauseBreaks, false);
    CheckKeyList(form.ClauseVerbs, false);
    CheckKeyList(form.ClauseJoins, false);
    CheckNameValues(form.Numbers);
    CheckNameValues(form.DigitNames);
    CheckNameValues(form.Denominators);
    CheckNameValues(form.OpWords);
    CheckSorted(form.DigitCountWords, "DigitCount out of order");
    CheckSorted(form.PlaceNames, "PlaceNames out of order");
    CheckNameValues(form.DigitCountWords);
    CheckNameValues(form.PlaceNames);
    static const char* const positions[] = {"first", "second",  "third",  "fourth", "fifth",
                                            "sixth", "seventh", "eighth", "ninth"};
    for (int p = 0; p < 9; ++p) {
        for (int i = 0; i < form.DigitNames.Count(); ++i) {
            if (form.DigitNames.Names(i) == positions[p] &&
                form.DigitVarNames[static_cast<std::size_t>(p + 1)] !=
                    form.DigitNames.ValueFromIndex(i)) {
                Fail("a digit variable name differs from its DigitNames entry");
            }
        }
    }
}
// A problem that gives every section something to act on: counts stated
// in several wordings (the second differing), place names, digit names.
const std::vector<std::string> Problem = {
    "I am a five-digit number. The number has 6 digits.",
    "The ten thousands digit is the units digit plus 2.",
    "The hundreds digit, the first and the last digit sum to 12.",
    "Its tens digit is twice the thousands digit. What am I?"};

// Every phrase became a record, the count is one a phrase can state, and
// each digit name came from a non-empty position name.
void CheckParse(const TForm1& form) {
    if (form.Sentences.size() < 7) { // clause boundaries may cut more
        Fail("a parse pass lost phrases");
    }
    if (form.DigitCount < 0 || form.DigitCount > 9) {
        Fail("a digit count outside 0 to 9");
    }
    for (int i = 0; i < form.ProblemNames.Count(); ++i) {
        if (form.ProblemNames[i].empty()) {
            Fail("the empty text became a name");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = CappedInput(data, size, InputCap);
    const std::string& path = ScratchFile();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
        if (!out) {
            Fail("cannot write the scratch file");
        }
    }
    TScriptedHost host;
    TForm1 form(host, std::filesystem::path(path).parent_path().string());
    // The one message a readable file may bring is that it names no digit.
    const bool loaded = form.LoadTables(path);
    const bool saidNoDigitNames = host.Messages.size() == 1 && form.DigitNames.Count() == 0 &&
                                  host.Messages[0].ends_with(NoDigitNamesText);
    if (!loaded || !(host.Messages.empty() || saidNoDigitNames)) {
        Fail("a readable file was not loaded, or a message was shown");
    }
    Check(form);
    const TSnapshot first = Take(form);
    if (!form.LoadTables(path)) {
        Fail("the second load failed");
    }
    Check(form);
    if (!(Take(form) == first)) {
        Fail("loading the same file twice changed the lists");
    }
    form.TablesLoaded = true;
    form.BatchMode = true;
    form.problem.Lines = Problem;
    try {
        form.ParseProblem();
    } catch (const TTableGrowthError&) {
        return 0; // a runaway table ends the command, as it should
    } catch (const TConvertError&) {
        return 0;
    } catch (const TDigitRangeError&) {
        return 0;
    } catch (const TListIndexError&) {
        return 0;
    } catch (const TPhraseFault&) {
        return 0;
    }
    CheckParse(form);
    return 0;
}
