#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ReportModule.h"

// Expects two results to be the same report: title, criteria lines, and every table's columns (caption and
// kind) and cells (text and typed value), cell by cell, so that a failure names the first cell that differs.
inline void ExpectSameResult(const TReportResult& expected, const TReportResult& actual,
                             const std::string& what) {
    EXPECT_EQ(actual.Title, expected.Title) << what;
    EXPECT_EQ(actual.Criteria, expected.Criteria) << what;
    ASSERT_EQ(actual.Tables.size(), expected.Tables.size()) << what;
    for (std::size_t t = 0; t < expected.Tables.size(); ++t) {
        const TResultTable& e = expected.Tables[t];
        const TResultTable& a = actual.Tables[t];
        ASSERT_EQ(a.ColumnCount(), e.ColumnCount()) << what << " table " << t;
        for (int c = 0; c < e.ColumnCount(); ++c) {
            EXPECT_EQ(a.Columns[c].Caption, e.Columns[c].Caption) << what << " column " << c;
            EXPECT_EQ(a.Columns[c].Kind, e.Columns[c].Kind) << what << " column " << c;
        }
        ASSERT_EQ(a.RowCount(), e.RowCount()) << what << " table " << t;
        for (int r = 0; r < e.RowCount(); ++r) {
            for (int c = 0; c < e.ColumnCount(); ++c) {
                EXPECT_EQ(a.At(r, c).Text, e.At(r, c).Text) << what << " row " << r << " column " << c;
                EXPECT_EQ(a.At(r, c).Value, e.At(r, c).Value) << what << " row " << r << " column " << c;
            }
        }
    }
}
