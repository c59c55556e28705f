// The events calendar exported from the scale-1 demo database of the day, read back and compared with the
// events that a query of this test selects for the week.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DemoFixture.h"
#include "EvenementenWeek.h"
#include "Format.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "evenementenkalender.h"
#include "modExcel.h"
#include "uFbBaseDatabase.h"

namespace fs = std::filesystem;

namespace {

// The line of a detail text that starts with the prefix, without the prefix.
std::string Line(const std::string& details, const std::string& prefix) {
    std::size_t pos = 0;
    while (pos < details.size()) {
        std::size_t end = details.find('\n', pos);
        if (end == std::string::npos) {
            end = details.size();
        }
        const std::string line = details.substr(pos, end - pos);
        if (line.rfind(prefix, 0) == 0) {
            return line.substr(prefix.size());
        }
        pos = end + 1;
    }
    return "<geen regel " + prefix + ">";
}

}  // namespace

TEST(EvenementenDemoTest, TheExportHoldsTheEventsOfTheWeek) {
    TDemoTempFolder folder;
    const std::string path = (folder.Path() / "demo.fdb").string();
    ASSERT_NO_FATAL_FAILURE(CopyOfTodaysDemoDatabase(path));

    TFbBaseDatabase session;
    session.SetDatabaseString(path);
    session.SetUserName("SYSDBA");
    session.SetCharSet("UTF8");
    session.Connect();

    const TDateTime start = Date();
    // The events of the week by this test's own query: every event with a day in the seven days, with the
    // name it shows (its own, or its case's subject's), its registration number and its days in the week.
    struct Expected {
        std::map<int, std::set<std::string>> Names;  // column -> names that may show there
    };
    std::map<std::string, Expected> expected;  // by registration number
    {
        const std::string sql = Format(
            "SELECT COALESCE(NULLIF(E.NAAM, ''), S.NAAM, ''), E.INAANVRAAG, Z.REGISTRATIENUMMER, "
            "DATEDIFF(DAY FROM CAST('%s' AS DATE) TO CAST(E.STARTDD AS DATE)), "
            "DATEDIFF(DAY FROM CAST('%s' AS DATE) TO CAST(E.EINDDD AS DATE)) "
            "FROM EVENEMENT E JOIN ZAAK Z ON Z.ZAAKID = E.ZAAKNR LEFT JOIN SUBJECT S ON S.SUBJECTID = "
            "Z.SUBJECTNR",
            FormatDateTime("yyyy-mm-dd", start), FormatDateTime("yyyy-mm-dd", start));
        TFbQuery& q = session.OpenQuery(sql);
        for (; !q.Eof(); q.Next()) {
            const int from = q.Fields(3).AsInteger();
            const int to = q.Fields(4).AsInteger();
            if (q.Fields(3).IsNull() || q.Fields(4).IsNull() || from > 6 || to < 0) {
                continue;
            }
            Expected& e = expected[q.Fields(2).AsString()];
            const std::string naam =
                q.Fields(0).AsString() + (q.Fields(1).AsInteger() == 1 ? " (in aanvraag)" : "");
            for (int c = std::max(from, 0); c <= std::min(to, 6); ++c) {
                e.Names[c].insert(naam);
            }
        }
        q.Close();
    }
    ASSERT_FALSE(expected.empty()) << "the demo database has no events in the week from today";

    TReportContext context{session, Now()};
    const TReportResult result =
        EvenementenkalenderModule().Compute(context, {{"dtpStartDate", FormatDateTime("yyyy-mm-dd", start)}});
    TmodExcel excel;
    const std::string out = (folder.Path() / "evenementen.xlsx").string();
    excel.SetBatchTarget(out);
    EvenementenkalenderModule().Export(result, excel);
    const TXlsxSheet sheet = TXlsxSheet::Load(out);

    const std::vector<std::string> days = EvenementExportDayTitles(start);
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(sheet.Value(1, c), days[c - 1]);
    }
    std::map<std::string, std::map<int, std::string>> actual;  // registration number -> column -> name
    for (int row = 2; row <= sheet.MaxRow(); ++row) {
        std::string registratie;
        std::map<int, std::string> cells;
        for (int c = 1; c <= 7; ++c) {
            const std::string value = sheet.Value(row, c);
            if (value.empty()) {
                continue;
            }
            const std::string r = Line(value, "Registratienummer ");
            if (!registratie.empty()) {
                EXPECT_EQ(r, registratie) << "row " << row << " holds two cases";
            }
            registratie = r;
            cells[c - 1] = Line(value, "Evenement ");
        }
        EXPECT_FALSE(cells.empty()) << "row " << row << " is empty";
        EXPECT_EQ(actual.count(registratie), 0u) << registratie << " has two rows";
        actual[registratie] = cells;
    }
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [registratie, e] : expected) {
        SCOPED_TRACE(registratie);
        ASSERT_EQ(actual.count(registratie), 1u);
        const auto& cells = actual.at(registratie);
        ASSERT_EQ(cells.size(), e.Names.size());
        for (const auto& [column, names] : e.Names) {
            ASSERT_EQ(cells.count(column), 1u) << column;
            EXPECT_EQ(names.count(cells.at(column)), 1u) << column << ": " << cells.at(column);
        }
    }
    session.DisConnect();
}
