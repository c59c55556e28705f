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

class VrijgegevenSubjectenTest : public testing::Test {
  protected:
    void SetUp() override {
        Flag("unlock", TSqlValue::Timestamp(2026, 12, 1, 9, 15, 30),
             "Vrijgegeven door Anna. Gelocked door Bert op 30-11-2026 16:02");
        Flag("lock", TSqlValue::Timestamp(2026, 12, 2), "Gelocked door Bert");
        Flag("unlock", TSqlValue::Timestamp(2026, 12, 10, 14, 0, 5),
             "Vrijgegeven door Cor. Gelocked door Dirk. Gelocked door Eva op maandag op 9-12-2026");
        Flag("unlock", nullptr, "Vrijgegeven door Anna. Gelocked door Cor op 1-1-2020 8:00");
        db.ConfigureSession(session);
        session.Connect();
    }

    void Flag(const char* code, TSqlValue datum, TSqlValue beschrijving) {
        db.AddRow(
            "VLAGHISTORIE",
            {{"VLAGHISTORIEID", nextId++}, {"CODE", code}, {"DATUM", datum}, {"BESCHRIJVING", beschrijving}});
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

const char* const Header = "Vrijgegeven op\tdoor\tgelockt op\tdoor";

}  // namespace

TEST_F(VrijgegevenSubjectenTest, WithoutADateEveryReleaseIsListed) {
    EXPECT_EQ(List(std::nullopt),
              (Lines{Header, "2026-12-01 09.15.30\tAnna\t30-11-2026 16:02\tBert",
                     "2026-12-10 14.00.05\tCor. Gelocked door Dirk\t9-12-2026\tEva op maandag",
                     "1899-12-30 00.00.00\tAnna\t1-1-2020 8:00\tCor"}));
}

TEST_F(VrijgegevenSubjectenTest, WithADateOnlyTheLaterReleasesAndTheSameOutputTwice) {
    const Lines expected{Header, "2026-12-10 14.00.05\tCor. Gelocked door Dirk\t9-12-2026\tEva op maandag"};
    EXPECT_EQ(List(EncodeDateTime(2026, 12, 1, 9, 16, 0, 0)), expected);
    EXPECT_EQ(List(EncodeDateTime(2026, 12, 1, 9, 16, 0, 0)), expected);
    EXPECT_EQ(
        VrijgegevenSubjectenSql(EncodeDateTime(2026, 12, 1, 9, 16, 0, 0)),
        "select datum, beschrijving from vlaghistorie where code = 'unlock' and datum > cast('01-Dec-2026 "
        "09:16' as timestamp)");
    EXPECT_EQ(VrijgegevenSubjectenSql(std::nullopt),
              "select datum, beschrijving from vlaghistorie where code = 'unlock'");
}

TEST_F(VrijgegevenSubjectenTest, ADescriptionOfAnotherFormStopsTheListingAfterTheLinesBefore) {
    Flag("unlock", TSqlValue::Timestamp(2026, 12, 11), "Vrijgegeven door Anna");
    Flag("unlock", TSqlValue::Timestamp(2026, 12, 12),
         "Vrijgegeven door Bert. Gelocked door Cor op 1-1-2026");
    Lines lines;
    try {
        ListVrijgegevenSubjecten(session, std::nullopt,
                                 [&](const std::string& line) { lines.push_back(line); });
        FAIL() << "no error";
    } catch (const XOException& e) {
        EXPECT_STREQ(e.what(), "Beschrijving heeft onverwachte inhoud: \"Vrijgegeven door Anna\"");
    }
    EXPECT_EQ(lines.size(), 4u);
}

TEST(VrijgaveLine, TheGroupsTakeAsMuchAsTheyCan) {
    struct Case {
        const char* Beschrijving;
        const char* Line;
    };
    for (const Case& k : std::vector<Case>{
             {"Vrijgegeven door A. Gelocked door B op C", "\tA\tC\tB"},
             {"Vrijgegeven door A. Gelocked door B. Gelocked door C op D", "\tA. Gelocked door B\tD\tC"},
             {"Vrijgegeven door A op B. Gelocked door C op D op E", "\tA op B\tE\tC op D"},
             {"Vrijgegeven door . Gelocked door  op ", "\t\t\t"},
             {"Vrijgegeven door Ünal. Gelocked door Zoë op 1 mei", "\tÜnal\t1 mei\tZoë"},
         }) {
        EXPECT_EQ(VrijgaveLine(0, k.Beschrijving), std::string("1899-12-30 00.00.00") + k.Line)
            << k.Beschrijving;
    }
    for (const char* wrong :
         {"", "vrijgegeven door A. Gelocked door B op C", "Vrijgegeven door A. Gelocked door B",
          " Vrijgegeven door A. Gelocked door B op C", "Vrijgegeven door A, Gelocked door B op C",
          "Vrijgegeven door A. Gelocked door B op C\nmeer"}) {
        EXPECT_THROW(VrijgaveLine(0, wrong), XOException) << wrong;
    }
}
