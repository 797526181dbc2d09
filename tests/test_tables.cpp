#include <gtest/gtest.h>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UShippedForm.h"
#include "UTestText.h"
#include "commands/UForm1.h"
#include "parse/UIniFile.h"
#include "parse/UParseState.h"

namespace {} // namespace

TEST(IniFile, ReadsSectionsKeysAndValuesByTheFormatRules) {
    const TIniFile ini("[ opwords ]\r\n"
                       "  &V is  =  &V =  \r\n"
                       "quoted=\" &V + 1\"\n"
                       "single=' x '\r"
                       "mixed=\"abc'\n"
                       "no entry line\n"
                       "; comment=ignored\n"
                       "eq=a=b\n"
                       "Quoted=second value is not read\n"
                       "[Other]\n"
                       "k=v\n");
    EXPECT_EQ(ini.ReadSectionKeys("OpWords"),
              (TLines{"&V is", "quoted", "single", "mixed", "eq", "Quoted"}));
    EXPECT_EQ(ini.ReadValue("OPWORDS", "&v IS"), "&V =");
    EXPECT_EQ(ini.ReadValue("OpWords", "quoted"), " &V + 1");
    EXPECT_EQ(ini.ReadValue("OpWords", "single"), " x ");
    EXPECT_EQ(ini.ReadValue("OpWords", "mixed"), "\"abc'");
    EXPECT_EQ(ini.ReadValue("OpWords", "eq"), "a=b");
    EXPECT_EQ(ini.ReadValue("OpWords", "absent"), "");
    EXPECT_TRUE(ini.ReadSectionKeys("Missing").empty());
}

TEST(IniFile, KeyListAndValuesAreCutToTheirBuffers) {
    // 16,384 bytes hold keys with a zero each and one more zero at the end.
    const std::string key(999, 'k'); // 1,000 bytes with its zero
    std::string text = "[S]\n";
    for (int i = 0; i < 20; ++i) {
        text += key + std::to_string(i % 10) + "=1\n"; // keys of 1,000 characters
    }
    text += "[V]\nlong=" + std::string(5000, 'v') + "\n";
    const TIniFile ini(text);
    const TLines keys = ini.ReadSectionKeys("S");
    ASSERT_EQ(keys.size(), 17u) << "16 whole keys and a cut one";
    EXPECT_EQ(keys[15].size(), 1000u);
    EXPECT_EQ(keys[16].size(), 16384u - 16u * 1001u - 2u);
    EXPECT_EQ(ini.ReadValue("V", "long").size(), 2047u);
}

TEST(LoadTables, KeyListsReplaceNameValueListsMergeAndSort) {
    TParseState state;
    state.LoadTablesContent("[FirstWords]\nthe=\na=\nthe=\n"
                            "[UnNeeded]\nthe=\na=\nthe=\n"
                            "[Capitalize]\nZed=\nalf=\n"
                            "[Numbers]\none=1\ntwo=2\ntwice=2*\n"
                            "[OpWords]\nzz=1\naa=2\n");
    EXPECT_EQ(Items(state.FirstWords), (TLines{"a", "the", "the"}));
    EXPECT_EQ(Items(state.UnNeeded), (TLines{"the", "a", "the"}));
    EXPECT_EQ(Items(state.Capitalize), (TLines{"alf", "Zed"}));
    EXPECT_EQ(Items(state.Numbers), (TLines{"one=1", "twice=2*", "two=2"}));

    state.LoadTablesContent("[UnNeeded]\nof=\n"
                            "[Numbers]\nONE=7\ntwo=\nthree=3\n"
                            "[OpWords]\naa=changed\nmm=3\nZZ=\n"
                            "[FirstWords]\n");
    EXPECT_EQ(Items(state.UnNeeded), (TLines{"of"})) << "a key list present is replaced";
    EXPECT_EQ(Items(state.FirstWords), (TLines{"a", "the", "the"}))
        << "a section with no entries leaves its list alone";
    EXPECT_EQ(Items(state.Capitalize), (TLines{"alf", "Zed"})) << "absent section";
    EXPECT_EQ(Items(state.Numbers), (TLines{"ONE=7", "three=3", "twice=2*"}))
        << "replaced in the case of the new file, deleted by an empty value, sorted";
    EXPECT_EQ(Items(state.OpWords), (TLines{"aa=changed", "mm=3"}))
        << "OpWords keeps entries in place and appends new keys";
}

// A first load builds its lists straight from the file; it must give what
// setting each entry's value in turn gives: a repeated key (in any letter
// case) keeps its place and takes the last spelling, a key whose value is
// empty is no entry, and the key cut by the key buffer is looked up as it
// stands (the key of an entry before it, of one past the buffer, or none).
TEST(LoadTables, AFirstLoadMergesAsSettingEachValueInTurn) {
    // Keys that fill the key buffer up to `used` bytes (keys and their
    // zeros), after the `before` bytes of the keys already there; the next
    // key is then cut to two characters.
    const auto padding = [](std::size_t before) {
        std::string lines;
        std::size_t used = before;
        const std::size_t full = TIniFile::KeyBufferSize - 2 - 2;
        for (int i = 0; used < full; ++i) {
            const std::size_t length = std::min<std::size_t>(1000, full - used - 1);
            lines += std::string(length, static_cast<char>('a' + i % 26)) + "=x\n";
            used += length + 1;
        }
        return lines;
    };
    const std::string contents[] = {
        "[Numbers]\none=1\nONE=2\ntwo=\nthree=3\nTwo=5\nthRee=9\nfour=4\n",
        "[Numbers]\nz=1\n[Other]\nq=1\n[numbers]\nA=2\nZ=3\n",
        // the last listed key cut to the key of an entry before it, of one
        // past the buffer, or of none
        "[DigitNames]\nAB=early\n" + padding(3) + "ab" + std::string(3000, 'c') + "=z\n",
        "[DigitNames]\n" + padding(0) + "sh" + std::string(3000, 's') + "=z\nSH=late\n",
        "[DigitNames]\n" + padding(0) + "zz" + std::string(3000, 'z') + "=z\n",
    };
    for (const std::string& content : contents) {
        SCOPED_TRACE(content.substr(0, 60));
        TParseState state;
        state.LoadTablesContent(content);
        const TIniFile ini(content);
        for (const auto& [section, list] :
             {std::pair<const char*, const TStringList*>{"Numbers", &state.Numbers},
              {"DigitNames", &state.DigitNames}}) {
            TStringList expected;
            for (const auto& [name, value] : ini.ReadSectionValues(section, false)) {
                expected.SetValue(name, value);
            }
            expected.Sort();
            EXPECT_EQ(Items(*list), Items(expected)) << section;
        }
    }
    TParseState late;
    late.LoadTablesContent(contents[3]);
    EXPECT_EQ(late.DigitNames.Value("sh"), "late");
    EXPECT_EQ(late.DigitNames.Value("ab"), "");
    TParseState early;
    early.LoadTablesContent(contents[2]);
    EXPECT_EQ(early.DigitNames.IndexOfName("AB"), early.DigitNames.IndexOfName("ab"));
    EXPECT_EQ(early.DigitNames.Value("ab"), "early");
}

TEST(LoadTables, DigitVarNamesComeOnlyFromExactLowerCaseKeys) {
    TParseState state;
    state.LoadTablesContent("[DigitNames]\nfirst=AA\nsecond=BB\nsixth=FF\n");
    EXPECT_EQ(state.DigitVarNames[1], "AA");
    EXPECT_EQ(state.DigitVarNames[6], "FF");
    EXPECT_EQ(state.DigitVarNames[3], "");

    state.LoadTablesContent("[DigitNames]\nFirst=XX\nthird=CC\n");
    EXPECT_EQ(state.DigitVarNames[1], "AA") << "First with a capital is no position key";
    EXPECT_EQ(state.DigitVarNames[3], "CC");
    EXPECT_EQ(state.DigitNames.Value("first"), "XX") << "but the entry itself is merged";
    EXPECT_EQ(state.DigitVarNames[2], "BB") << "left from the first file";

    state.LoadTablesContent("[Numbers]\none=1\n");
    EXPECT_EQ(state.DigitVarNames[3], "CC") << "no DigitNames section, no change";

    state.LoadTablesContent("[DigitNames]\nseventh=GG\neighth=HH\nninth=II\ntenth=JJ\n");
    EXPECT_EQ(state.DigitVarNames[7], "GG");
    EXPECT_EQ(state.DigitVarNames[8], "HH");
    EXPECT_EQ(state.DigitVarNames[9], "II");
}

// The two optional sections merge and sort like Numbers; tables without
// them leave their lists empty.
TEST(LoadTables, DigitCountAndPlaceNamesMergeLikeNumbers) {
    TParseState state;
    state.LoadTablesContent("[Numbers]\none=1\n");
    EXPECT_TRUE(state.DigitCountWords.Empty());
    EXPECT_TRUE(state.PlaceNames.Empty());
    state.LoadTablesContent("[digitcount]\nsix digit=6\nfive digit=5\n"
                            "[PlaceNames]\ntens=2\nunits=1\n");
    EXPECT_EQ(Items(state.DigitCountWords), (TLines{"five digit=5", "six digit=6"}));
    EXPECT_EQ(Items(state.PlaceNames), (TLines{"tens=2", "units=1"}));
    state.LoadTablesContent("[DigitCount]\nSIX DIGIT=\nhas 7 digits=7\n");
    EXPECT_EQ(Items(state.DigitCountWords), (TLines{"five digit=5", "has 7 digits=7"}));
    EXPECT_EQ(Items(state.PlaceNames), (TLines{"tens=2", "units=1"}));
}

TEST(LoadTables, MatchingSaysHowOpWordsTakeTurns) {
    TParseState state;
    state.LoadTablesContent("[OpWords]\n&V is=&V =\n");
    EXPECT_FALSE(state.OpWordsLongestFirst);
    const struct {
        const char* Content;
        bool LongestFirst;
    } loads[] = {
        {"[matching]\nopwords=  Longest First \n", true},
        {"[Numbers]\none=1\n", true}, // a file without the section keeps the order
        {"[Matching]\nOpWords=shortest first\n", true}, // no order we know
        {"[Matching]\nOpWords=file order\n", false},
        {"[Matching]\nUnNeeded=longest first\n", false}, // only OpWords has an order
    };
    for (const auto& load : loads) {
        SCOPED_TRACE(load.Content);
        state.LoadTablesContent(load.Content);
        EXPECT_EQ(state.OpWordsLongestFirst, load.LongestFirst);
    }
    EXPECT_FALSE(state.SymbolsApart);
    state.LoadTablesContent("[Matching]\nSymbols=apart\n");
    EXPECT_TRUE(state.SymbolsApart);
    EXPECT_FALSE(state.OpWordsLongestFirst); // each key of the section on its own
    state.LoadTablesContent("[Matching]\nSymbols=in words\n");
    EXPECT_FALSE(state.SymbolsApart);
}

TEST(LoadTables, OpWordsPastTheKeyBufferAreKeptWhereTheMatchingIsDeclared) {
    std::string opWords = "[OpWords]\n";
    int entries = 0;
    for (; opWords.size() < TIniFile::KeyBufferSize + 1000; ++entries) {
        opWords +=
            "a pattern written out at some length number " + std::to_string(entries) + "=x\n";
    }
    TParseState plain;
    plain.LoadTablesContent(opWords);
    EXPECT_LT(plain.OpWords.Count(), entries); // the key buffer, as always
    TParseState declared;
    declared.LoadTablesContent(opWords + "[Matching]\nOpWords=longest first\n");
    EXPECT_EQ(declared.OpWords.Count(), entries);
}

TEST(LoadTables, FilesWithoutUsableSectionsChangeNothing) {
    const std::string binary("\x00\x01[\xff]\x00=\x00\n\x89PNG\r\n", 16);
    for (const std::string& content :
         {std::string(), binary, std::string("no sections=1\n"), std::string(1 << 20, 'x')}) {
        TParseState state;
        state.LoadTablesContent("[Numbers]\none=1\n");
        state.LoadTablesContent(content);
        EXPECT_EQ(Items(state.Numbers), (TLines{"one=1"}));
    }
}

TEST(LoadTables, MissingAndUnreadableFilesAreReported) {
    TTempDir dir;
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    const std::string good = dir.Write("good.ini", "[UnNeeded]\nthe=\n[DigitNames]\nfirst=AA\n");

    EXPECT_FALSE(form.LoadTables(dir.File("absent.ini")));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0], "Missing tables file " + dir.File("absent.ini"));

    EXPECT_TRUE(form.LoadTables(good));
    EXPECT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(Items(form.UnNeeded), (TLines{"the"}));

    std::filesystem::create_directory(dir.File("folder.ini"));
    EXPECT_FALSE(form.LoadTables(dir.File("folder.ini")));
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_NE(host.Messages[1].find(dir.File("folder.ini")), std::string::npos);
    EXPECT_EQ(Items(form.UnNeeded), (TLines{"the"}));
}

// A pattern that spells out more wordings than its word table takes is
// left out whole; the load says which, in which section, and why. The
// shipped tables load without a word.
TEST(LoadTables, PatternsLeftOutForTheirSizeAreTold) {
    // Seven groups of four words spell out 16,384 wordings; six spell out
    // 4,096, of which eight fill a section's 32,768.
    const auto groups = [](int n, const std::string& word) {
        std::string key;
        for (int g = 0; g < n; ++g) {
            key += std::string(g == 0 ? "" : " ") + "(" + word + "a|" + word + "b|" + word + "c|" +
                   word + "d)";
        }
        return key;
    };
    std::string tables = "[DigitNames]\nfirst=AA\n[DigitCount]\n" + groups(7, "w") +
                         " &COUNT digit=&COUNT\nthe &COUNT digit number=&COUNT\n[PlaceNames]\n";
    for (int i = 0; i < 9; ++i) {
        tables += groups(6, std::string(1, static_cast<char>('p' + i))) + "=1\n";
    }
    TTempDir dir;
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    const std::string path = dir.Write("big.ini", tables);
    EXPECT_TRUE(form.LoadTables(path));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0],
              "Tables file \"" + path + "\":\nDigitCount entry \"" + groups(7, "w") +
                  " &COUNT digit\" spells out more than 4096 wordings; it is left out\n"
                  "PlaceNames entry \"" + groups(6, "x") +
                  "\" would take the section's patterns past 32768 wordings or a megabyte of "
                  "text in all; it is left out");
    // What is told left out does not act; the rest of its section does.
    form.problem.Lines = {"wa wb wc wd wa wb wc 4 digit. The 5 digit number."};
    form.SplitSentences();
    form.ReadDigitCount();
    EXPECT_EQ(form.DigitCount, 5);

    TShippedForm shipped;
    EXPECT_TRUE(shipped.Host.Messages.empty());
}

// A lookup of each header among all the sections before it made a file of
// many sections quadratic: this one took minutes, more than the test's
// timeout allows. A repeated header, in any letter case, still continues
// its section.
TEST(IniFile, ManySectionsReadInLinearTime) {
    std::string content;
    for (int i = 0; i < 400000; ++i) {
        content += "[S" + std::to_string(i) + "]\n";
    }
    content += "[OpWords]\nfirst=1\n[s7]\nx=y\n[OPWORDS]\nsecond=2\n";
    const TIniFile ini(content);
    EXPECT_EQ(ini.ReadSectionKeys("OpWords"), (TLines{"first", "second"}));
    EXPECT_EQ(ini.ReadValue("S7", "x"), "y");
}
