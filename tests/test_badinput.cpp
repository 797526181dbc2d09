// Bad input through the real commands of TForm1.
#include <gtest/gtest.h>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "app/UForm1.h"

TEST(BadTables, EmptyFileLoadsAndChangesNothing) {
    TTempDir dir;
    dir.Write("DigitProblemTables.ini", "");
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_TRUE(form.TablesLoaded);
    EXPECT_EQ(form.FirstWords.Count(), 0);
}
