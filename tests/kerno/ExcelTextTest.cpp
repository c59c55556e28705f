#include <gtest/gtest.h>

#include "ExcelText.h"

TEST(ExcelCellText, TurnsDutchDateTextsIntoFormsReadAsDates) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"03-05-2011", "3 May 2011"},  // regional short date
        {"12-12-2011", "12 Dec 2011"},
        {"1-3-2011", "1 Mar 2011"},
        {"3 mei 2011", "3 may 2011"},  // the long table writes "may" in lower case
        {"3 januari 2011", "3 January 2011"},
        {"15 okt 2020", "15 Oct 2020"},
        {"-3 maart 2011", "-3 March 2011"},
        {"12 stuks", "12 stuks"},
        {"2011", "2011"},              // too short to be a date
        {"99-99-9999", "99-99-9999"},  // no valid date
        {"3 Mei 2011", "3 Mei 2011"},  // only the lower-case word is replaced
        {"3 mei", "3 mei"},            // no word after the month
        {"3 mei 2011a", "3 mei 2011a"},
        {"a3 mei 2011", "a3 mei 2011"},
        {"Module 1", "Module 1"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExcelCellText(c.in), c.out) << c.in;
    }
}
