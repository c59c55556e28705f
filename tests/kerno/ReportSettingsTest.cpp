#include <gtest/gtest.h>

#include "ReportSettings.h"
#include "SubjectSettings.h"
#include "XODateTime.h"

namespace {

std::vector<TSettingSpec> Specs() {
    return {
        Setting("cbxGebruiker", TSettingKind::Choice, "allemaal", "Gebruiker", {"allemaal", "Anna", "Bert"}),
        Setting("rbMaand", TSettingKind::Flag, "1", "Per maand"),
        Setting("dtpVan", TSettingKind::Date, "2026-06-13", "Van"),
        Setting("dtpNa", TSettingKind::Date, "", "Na (leeg: geen datum)"),
        Setting("txtWeken", TSettingKind::WholeNumber, "6", "Weken", {"1", "52"}),
        Setting("txtNaam", TSettingKind::Text, "", "Naam"),
    };
}

std::string Refusal(const TSettingValues& given) {
    try {
        CheckSettings(Specs(), given);
    } catch (const TSettingError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(ReportSettingsTest, ValuesAreNormalisedAndDefaultsFilledIn) {
    TSettingValues values = CheckSettings(
        Specs(), {{"cbxGebruiker", "bert"}, {"rbMaand", "nee"}, {"dtpVan", "1-2-2026"}, {"txtWeken", " 12"}});
    EXPECT_EQ(values.at("cbxGebruiker"), "Bert");
    EXPECT_EQ(values.at("rbMaand"), "0");
    EXPECT_EQ(values.at("dtpVan"), "2026-02-01");
    EXPECT_EQ(values.at("dtpNa"), "");
    EXPECT_EQ(values.at("txtWeken"), "12");
    EXPECT_EQ(values.at("txtNaam"), "");
    EXPECT_EQ(SettingChoiceIndex(Specs(), values, "cbxGebruiker"), 2);
    EXPECT_FALSE(SettingFlag(values, "rbMaand"));
    EXPECT_EQ(SettingDate(values, "dtpVan"), EncodeDate(2026, 2, 1));
    EXPECT_FALSE(SettingHasDate(values, "dtpNa"));
    EXPECT_EQ(SettingWholeNumber(values, "txtWeken"), 12);
    EXPECT_EQ(CheckSettings(Specs(), {{"cbxGebruiker", "#1"}}).at("cbxGebruiker"), "Anna");
}

// A value that does not fit gets one Dutch line naming the setting and what it allows.
TEST(ReportSettingsTest, ABadValueIsRefusedWithTheSettingAndWhatItAllows) {
    struct Case {
        TSettingValues given;
        const char* expected;
    };
    const Case cases[] = {
        {{{"cbxGebruiker", "Kees"}},
         "Ongeldige waarde 'Kees' voor cbxGebruiker: kies een van: allemaal, Anna, Bert."},
        {{{"cbxGebruiker", "#3"}},
         "Ongeldige waarde '#3' voor cbxGebruiker: kies #0 t/m #2 of een van: allemaal, Anna, Bert."},
        {{{"rbMaand", "2"}}, "Ongeldige waarde '2' voor rbMaand: toegestaan zijn 1 en 0."},
        {{{"dtpVan", "2026-02-30"}},
         "Ongeldige waarde '2026-02-30' voor dtpVan: verwacht een datum jjjj-mm-dd."},
        {{{"dtpVan", ""}}, "Ongeldige waarde '' voor dtpVan: verwacht een datum jjjj-mm-dd."},
        {{{"dtpNa", "morgen"}},
         "Ongeldige waarde 'morgen' voor dtpNa: verwacht een datum jjjj-mm-dd, of leeg voor geen datum."},
        {{{"txtWeken", "53"}},
         "Ongeldige waarde '53' voor txtWeken: verwacht een geheel getal van 1 t/m 52."},
        {{{"txtWeken", "1;drop"}},
         "Ongeldige waarde '1;drop' voor txtWeken: verwacht een geheel getal van 1 t/m 52."},
        {{{"cbxGebruiker", "a\nb\x1b"}},
         "Ongeldige waarde 'a\\x0Ab\\x1B' voor cbxGebruiker: kies een van: allemaal, Anna, Bert."},
        {{{"cbxOnbekend", "1"}},
         "Onbekende instelling 'cbxOnbekend'. Instellingen van deze module: cbxGebruiker, rbMaand, dtpVan, "
         "dtpNa, txtWeken, txtNaam"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Refusal(c.given), c.expected);
    }
}

TEST(ReportSettingsTest, HelpListsEverySettingWithItsDefaultAndAllowedValues) {
    const std::string help = SettingsHelp(Specs());
    EXPECT_NE(help.find("cbxGebruiker  (keuze, standaard: allemaal)"), std::string::npos) << help;
    EXPECT_NE(help.find("mogelijk: allemaal, Anna, Bert"), std::string::npos);
    EXPECT_NE(help.find("txtWeken  (geheel getal 1 t/m 52, standaard: 6)"), std::string::npos);
    EXPECT_NE(help.find("dtpNa  (datum jjjj-mm-dd, standaard: leeg)"), std::string::npos);
}

// The settings of the embedded subject search screen go to its criteria value and back unchanged.
TEST(SubjectSettingsTest, SettingsAndCriteriaMapBothWays) {
    TSettingValues given{{"txtNaam", "De Gouden 'Leeuw'"}, {"txtPlaats", "Utrecht"},
                         {"chkStatischArchief", "1"},      {"cbxSubjectType", "Persoon"},
                         {"cbxTerrasAantal", ">="},        {"numTerrasAantal", "3"},
                         {"cbxRechtsvorm", "BV"},          {"dtpAanvraagDatumNa", "2026-01-31"},
                         {"txtRegistratieNummer", "0012"}};
    const TSettingValues values = CheckSettings(SubjectSettingSpecs(), given);
    const TSubjectCriteria c = SubjectCriteriaFromSettings(values);
    EXPECT_EQ(c.Naam, "De Gouden 'Leeuw'");
    EXPECT_EQ(c.Plaats, "Utrecht");
    EXPECT_TRUE(c.StatischArchief);
    EXPECT_EQ(c.SubjectType, TSubjectType::Persoon);
    EXPECT_EQ(c.TerrasAantalOperator, ">=");
    EXPECT_EQ(c.TerrasAantal, 3);
    EXPECT_EQ(c.Rechtsvorm, 4);
    EXPECT_EQ(c.AanvraagDatumNa, EncodeDate(2026, 1, 31));
    EXPECT_FALSE(c.AanvraagDatumVoor.has_value());
    EXPECT_EQ(c.RegistratieNummer, "0012");
    EXPECT_EQ(SubjectCriteriaToSettings(c), values);

    // Defaults give the criteria of an untouched screen: no condition at all.
    const TSubjectCriteria none = SubjectCriteriaFromSettings(CheckSettings(SubjectSettingSpecs(), {}));
    EXPECT_TRUE(none.Naam.empty());
    EXPECT_EQ(none.SubjectType, TSubjectType::BedrijfOfPersoon);
    EXPECT_EQ(none.TerrasAantalOperator, "");
    EXPECT_EQ(none.TerrasOppervlakte, 1);
    EXPECT_FALSE(none.StatischArchief);
    EXPECT_FALSE(none.GeldigTot.has_value());
    EXPECT_THROW(CheckSettings(SubjectSettingSpecs(), {{"cbxTerrasAantal", "<>"}}), TSettingError);
}
