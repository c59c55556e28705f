#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ReportModule.h"

// Expects two report results to be the same: title and criteria, every table cell by cell (captions, kinds,
// texts, typed values, bold rows) and every chart point by point (titles, axis titles, series names, X, Y
// and labels). For the tests that compute a module through its frame and through batch mode's call of its
// computation with the same settings.
inline void ExpectSameResult(const TReportResult& a, const TReportResult& b, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(a.Title, b.Title);
    EXPECT_EQ(a.Criteria, b.Criteria);
    ASSERT_EQ(a.Tables.size(), b.Tables.size());
    for (std::size_t t = 0; t < a.Tables.size(); ++t) {
        const TResultTable& x = a.Tables[t];
        const TResultTable& y = b.Tables[t];
        EXPECT_EQ(x.Title, y.Title);
        EXPECT_EQ(x.SheetName, y.SheetName);
        ASSERT_EQ(x.ColumnCount(), y.ColumnCount());
        for (int c = 0; c < x.ColumnCount(); ++c) {
            EXPECT_EQ(x.Columns[c].Caption, y.Columns[c].Caption);
            EXPECT_EQ(x.Columns[c].Kind, y.Columns[c].Kind);
        }
        ASSERT_EQ(x.RowCount(), y.RowCount());
        for (int r = 0; r < x.RowCount(); ++r) {
            EXPECT_EQ(x.Rows[r].Bold, y.Rows[r].Bold);
            for (int c = 0; c < x.ColumnCount(); ++c) {
                EXPECT_EQ(x.At(r, c).Text, y.At(r, c).Text) << r << "," << c;
                EXPECT_EQ(x.At(r, c).Value, y.At(r, c).Value) << r << "," << c;
            }
        }
    }
    ASSERT_EQ(a.Charts.size(), b.Charts.size());
    for (std::size_t k = 0; k < a.Charts.size(); ++k) {
        const TChart& x = a.Charts[k];
        const TChart& y = b.Charts[k];
        EXPECT_EQ(x.Title, y.Title);
        EXPECT_EQ(x.BottomAxis.Title, y.BottomAxis.Title);
        EXPECT_EQ(x.LeftAxis.Title, y.LeftAxis.Title);
        ASSERT_EQ(x.SeriesCount(), y.SeriesCount());
        for (int s = 0; s < x.SeriesCount(); ++s) {
            EXPECT_EQ(x.Series(s).Title, y.Series(s).Title);
            ASSERT_EQ(x.Series(s).Count(), y.Series(s).Count());
            for (int i = 0; i < x.Series(s).Count(); ++i) {
                EXPECT_EQ(x.Series(s).Point(i).X, y.Series(s).Point(i).X) << s << "," << i;
                EXPECT_EQ(x.Series(s).Point(i).Y, y.Series(s).Point(i).Y) << s << "," << i;
                EXPECT_EQ(x.Series(s).Point(i).Label, y.Series(s).Point(i).Label) << s << "," << i;
            }
        }
    }
}
