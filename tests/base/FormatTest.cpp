/*
 * Checks that Format follows printf conversions and throws XOException when an argument does not
 * match its conversion.
 */
#include <gtest/gtest.h>

#include "Format.h"

TEST(Format, FormatsPrintfStyleAndRejectsMismatchedArguments) {
    EXPECT_EQ(Format("%s.OpenQuery error: %s", "db", "boom"), "db.OpenQuery error: boom");
    EXPECT_EQ(Format("%d rows, %.2f", 3, 2.5), "3 rows, 2.50");
    EXPECT_THROW(Format("%d", "text"), XOException);
}
