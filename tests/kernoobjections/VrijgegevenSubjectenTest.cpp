/*
 * Checks the listing of released subjects: ListVrijgegevenSubjecten reads VLAGHISTORIE through a
 * connected session, optionally only rows after a moment, and hands a header, then one
 * tab-separated line per release, newest first, to a callback. VrijgaveLine builds each line by
 * splitting a description of the form "Vrijgegeven door X. Gelocked door Y op Z" into its parts
 * and throws XOException on any other form. GelocktOpText shows the lock moment. The fixture adds
 * its rows before it configures and connects the session.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TestDatabase.h"
#include "VrijgegevenSubjecten.h"
#include "XODateTime.h"
#include "XOException.h"
#include "uFbBaseDatabase.h"

namespace {

using Lines = std::vector<std::string>;

// Three releases: of "Café De Hoek" (subject 7, through process 70), of a process whose subject is gone and
// of a row without a process; one flag of another code.
class VrijgegevenSubjectenTest : public testing::Test {
  protected:
    void SetUp() override {
        // Process 71 points at subject 8, which has no row, so its line leaves the subject columns
        // empty; the lock row has another code and is never listed.
        db.AddRow("SUBJECT", {{"SUBJECTID", 7}, {"NAAM", "Café De Hoek"}, {"DELETED", 0}});
        db.AddRow("PROCES", {{"PROCESID", 70}, {"SUBJECTNR", 7}});
        db.AddRow("PROCES", {{"PROCESID", 71}, {"SUBJECTNR", 8}});
        Flag("unlock", TSqlValue::Timestamp(2026, 12, 1, 9, 15, 30),
             "Vrijgegeven door Anna. Gelocked door Bert op 30-11-2026 16:02:10", 70);
        Flag("lock", TSqlValue::Timestamp(2026, 12, 2), "Gelocked door Bert", 70);
        Flag("unlock", TSqlValue::Timestamp(2026, 12, 10, 14, 0, 5),
             "Vrijgegeven door Cor. Gelocked door Dirk. Gelocked door Eva op maandag op 9-12-2026", 71);
        // No moment and no process: the release is listed last, with its moment shown as
        // 30-12-1899 00:00, the same text VrijgaveLine gives for moment 0.
        Flag("unlock", nullptr, "Vrijgegeven door Anna. Gelocked door Cor op 1-1-2020 8:00", nullptr);
        db.ConfigureSession(session);
        session.Connect();
    }

    void Flag(const char* code, TSqlValue datum, TSqlValue beschrijving, TSqlValue proces) {
        db.AddRow("VLAGHISTORIE", {{"VLAGHISTORIEID", nextId++},
                                   {"PROCESNR", proces},
                                   {"CODE", code},
                                   {"DATUM", datum},
                                   {"BESCHRIJVING", beschrijving}});
    }

    Lines List(std::optional<TDateTime> na) {
        Lines lines;
        ListVrijgegevenSubjecten(session, na, [&](const std::string& line) { lines.push_back(line); });
        return lines;
    }

    TTestDatabase db;
    TFbBaseDatabase session;
    int nextId = 1;
};

const char* const Header = "Vrijgegeven op\tdoor\tgelockt op\tdoor\tsubject\tsubjectnummer";

}  // namespace

// Newest first (a release without a moment last), both moments as dd-mm-yyyy hh:mm, the subject named.
TEST_F(VrijgegevenSubjectenTest, WithoutADateEveryReleaseIsListedNewestFirstWithItsSubject) {
    // The first group runs up to the last "Gelocked door", so it takes "Cor. Gelocked door Dirk",
    // and the lock moment is what follows the last " op "; moments drop their seconds, so 14:00:05
    // becomes 14:00.
    EXPECT_EQ(List(std::nullopt),
              (Lines{Header, "10-12-2026 14:00\tCor. Gelocked door Dirk\t09-12-2026\tEva op maandag\t\t",
                     "01-12-2026 09:15\tAnna\t30-11-2026 16:02\tBert\tCafé De Hoek\t7",
                     "30-12-1899 00:00\tAnna\t01-01-2020 08:00\tCor\t\t"}));
}

TEST_F(VrijgegevenSubjectenTest, WithADateOnlyTheLaterReleasesAndTheSameOutputTwice) {
    const Lines expected{Header, "10-12-2026 14:00\tCor. Gelocked door Dirk\t09-12-2026\tEva op maandag\t\t"};
    // 09:16 on 1-12 lies after the release of 09:15:30, so only the 10-12 release remains and the
    // row without a moment is left out.
    EXPECT_EQ(List(EncodeDateTime(2026, 12, 1, 9, 16, 0, 0)), expected);
    EXPECT_EQ(List(EncodeDateTime(2026, 12, 1, 9, 16, 0, 0)), expected);
    // The moment travels as a parameter.
    const TSqlStatement sql = VrijgegevenSubjectenSql(EncodeDateTime(2026, 12, 1, 9, 16, 0, 0));
    ASSERT_EQ(sql.Params().size(), 1u);
    EXPECT_EQ(sql.Params()[0].second, TSqlParamValue::DateTime(EncodeDateTime(2026, 12, 1, 9, 16, 0, 0)));
    EXPECT_FALSE(VrijgegevenSubjectenSql(std::nullopt).HasParams());
}

TEST_F(VrijgegevenSubjectenTest, ADescriptionOfAnotherFormStopsTheListingAfterTheLinesBefore) {
    // Dated 9-12-2026, this row sorts between the two dated releases, so the header and the 10-12
    // line reach the callback before the exception.
    Flag("unlock", TSqlValue::Timestamp(2026, 12, 9), "Vrijgegeven door Anna", nullptr);
    Lines lines;
    try {
        ListVrijgegevenSubjecten(session, std::nullopt,
                                 [&](const std::string& line) { lines.push_back(line); });
        FAIL() << "no error";
    } catch (const XOException& e) {
        EXPECT_STREQ(e.what(), "Beschrijving heeft onverwachte inhoud: \"Vrijgegeven door Anna\"");
    }
    EXPECT_EQ(lines.size(), 2u);  // the header and the release of 10-12-2026
}

TEST(VrijgaveLine, TheGroupsTakeAsMuchAsTheyCan) {
    struct Case {
        const char* Beschrijving;
        const char* Line;
    };
    // Each group is as long as the pattern allows, so "A op B" keeps its " op "; groups may be
    // empty, and letters outside ASCII pass through.
    for (const Case& k : std::vector<Case>{
             {"Vrijgegeven door A. Gelocked door B op C", "\tA\tC\tB\t\t"},
             {"Vrijgegeven door A. Gelocked door B. Gelocked door C op D", "\tA. Gelocked door B\tD\tC\t\t"},
             {"Vrijgegeven door A op B. Gelocked door C op D op E", "\tA op B\tE\tC op D\t\t"},
             {"Vrijgegeven door . Gelocked door  op ", "\t\t\t\t\t"},
             {"Vrijgegeven door Ünal. Gelocked door Zoë op 1 mei", "\tÜnal\t1 mei\tZoë\t\t"},
         }) {
        EXPECT_EQ(VrijgaveLine(0, k.Beschrijving), std::string("30-12-1899 00:00") + k.Line)
            << k.Beschrijving;
    }
    // The whole text must match: a lower-case start, a leading space, a comma for the full stop, a
    // missing " op " or a second line each throws.
    for (const char* wrong :
         {"", "vrijgegeven door A. Gelocked door B op C", "Vrijgegeven door A. Gelocked door B",
          " Vrijgegeven door A. Gelocked door B op C", "Vrijgegeven door A, Gelocked door B op C",
          "Vrijgegeven door A. Gelocked door B op C\nmeer"}) {
        EXPECT_THROW(VrijgaveLine(0, wrong), XOException) << wrong;
    }
}

// The moment of locking takes the form of the release moment when it reads as a date; other texts stay.
TEST(VrijgaveLine, TheMomentOfLockingInTheFormOfTheReleaseMoment) {
    struct Case {
        const char* Text;
        const char* Shown;
    };
    // Seconds are dropped and day, month and hour padded to two digits; a text that is no valid
    // moment, such as 31 November or hour 25, is shown unchanged.
    for (const Case& k : std::vector<Case>{{"30-11-2026 16:02:59", "30-11-2026 16:02"},
                                           {"1-1-2020 8:00", "01-01-2020 08:00"},
                                           {"01-02-2026", "01-02-2026"},
                                           {"gisteren", "gisteren"},
                                           {"31-11-2026 10:00", "31-11-2026 10:00"},
                                           {"1-1-2020 25:00", "1-1-2020 25:00"}}) {
        EXPECT_EQ(GelocktOpText(k.Text), k.Shown) << k.Text;
    }
    // Given a subject, its name and number fill the last two columns; 09:15:59 is shown as 09:15,
    // cut rather than rounded.
    EXPECT_EQ(
        VrijgaveLine(EncodeDateTime(2026, 12, 1, 9, 15, 59, 0), "Vrijgegeven door A. Gelocked door B op C",
                     TVrijgegevenSubject{12, "Zaal 't Anker"}),
        "01-12-2026 09:15\tA\tC\tB\tZaal 't Anker\t12");
}
