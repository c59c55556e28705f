/*
 * Tests NormalizePostcodeString on Dutch postcodes of four digits and two letters. Lenient mode
 * keeps what it can and returns the parts through out-pointers; strict mode throws XOException
 * with a Dutch message for anything but a full postcode. The second argument picks strict mode,
 * and the third picks a blank between digits and letters.
 */
#include <gtest/gtest.h>

#include "Postcode.h"
#include "XOException.h"

TEST(Postcode, LenientKeepsFourDigitsAndTwoLetters) {
    const struct {
        const char* input;
        const char* digits;
        const char* letters;
        const char* withBlank;
        const char* without;
    } cases[] = {
        {"1234ab", "1234", "AB", "1234 AB", "1234AB"},
        {"1234 AB", "1234", "AB", "1234 AB", "1234AB"},
        {"  1234ab  ", "1234", "AB", "1234 AB", "1234AB"},
        {"12345 abc", "1234", "AB", "1234 AB", "1234AB"},
        {"ab", "", "AB", " AB", "AB"},
        {"12", "12", "", "12 ", "12"},
        {"", "", "", "", ""},
        {"1234  ab", "", "", "", ""},  // two blanks: not a postcode
        {"ab12", "", "", "", ""},
        {"12-34", "", "", "", ""},
    };
    for (const auto& c : cases) {
        // Filled with "junk" so a rejected input must overwrite each output with an empty string
        // rather than leave it as it was.
        std::string d = "junk", l = "junk", f = "junk";
        NormalizePostcodeString(c.input, false, true, &d, &l, &f);
        EXPECT_EQ(d, c.digits) << c.input;
        EXPECT_EQ(l, c.letters) << c.input;
        EXPECT_EQ(f, c.withBlank) << c.input;
        EXPECT_EQ(NormalizePostcodeString(c.input, false, false), c.without) << c.input;
    }
}

TEST(Postcode, StrictAcceptsOnlyFullPostcodes) {
    EXPECT_EQ(NormalizePostcodeString("1234AB", true, false), "1234AB");
    EXPECT_EQ(NormalizePostcodeString("1234 ab", true, true), "1234 AB");
    for (const char* bad : {"123AB", "12345AB", "1234A", "1234  AB", ""}) {
        EXPECT_THROW(NormalizePostcodeString(bad, true, true), XOException) << bad;
    }
    try {
        NormalizePostcodeString("123AB", true, true);
        FAIL();
    } catch (const XOException& e) {
        EXPECT_STREQ(e.what(), "NormalizePostcodeString: input is geen geldige postcode (123AB)");
    }
}

TEST(Postcode, VeryLongTextsAreHandledWithoutRecursion) {
    // Digits beyond four are dropped, as with "12345 abc". The defaults are lenient with a blank,
    // since all 'x' gives " XX".
    EXPECT_EQ(NormalizePostcodeString(std::string(100000, '1') + "ab"), "1111 AB");
    EXPECT_EQ(NormalizePostcodeString(std::string(100000, 'x')), " XX");
    EXPECT_THROW(NormalizePostcodeString(std::string(100000, '1'), true), XOException);
}
