/*
 * Tests CheckSettings, which checks a name-to-text map against a list of TSettingSpec. It
 * normalises each value, fills in defaults for settings not given, and throws TSettingError with
 * one Dutch message naming the setting. The typed readers (SettingFlag, SettingDate and others)
 * work on its result, and SettingsHelp describes the same specs. The subject search screen's specs
 * are then tested for a round trip between settings and TSubjectCriteria.
 */
#include <gtest/gtest.h>

#include "ReportSettings.h"
#include "SubjectSettings.h"
#include "Win1252.h"
#include "XODateTime.h"

namespace {

// One spec of each kind. The option list of a Choice holds its allowed values, and that of a
// WholeNumber holds its lower and upper bound. The empty default of dtpNa makes an empty date mean
// no date.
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

// Returns the refusal text, or "" when the values are accepted.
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
    // Choices match without regard to case ("bert" gives "Bert"), "nee" becomes flag "0", d-m-yyyy
    // becomes yyyy-mm-dd and " 12" is trimmed. Settings not given take their spec's default.
    TSettingValues values = CheckSettings(
        Specs(), {{"cbxGebruiker", "bert"}, {"rbMaand", "nee"}, {"dtpVan", "1-2-2026"}, {"txtWeken", " 12"}});
    EXPECT_EQ(values.at("cbxGebruiker"), "Bert");
    EXPECT_EQ(values.at("rbMaand"), "0");
    EXPECT_EQ(values.at("dtpVan"), "2026-02-01");
    EXPECT_EQ(values.at("dtpNa"), "");
    EXPECT_EQ(values.at("txtWeken"), "12");
    EXPECT_EQ(values.at("txtNaam"), "");
    // The index counts from 0 in the option list: allemaal 0, Anna 1, Bert 2.
    EXPECT_EQ(SettingChoiceIndex(Specs(), values, "cbxGebruiker"), 2);
    EXPECT_FALSE(SettingFlag(values, "rbMaand"));
    EXPECT_EQ(SettingDate(values, "dtpVan"), EncodeDate(2026, 2, 1));
    EXPECT_FALSE(SettingHasDate(values, "dtpNa"));
    EXPECT_EQ(SettingWholeNumber(values, "txtWeken"), 12);
    // "#n" picks the option by index, so "#1" gives "Anna".
    EXPECT_EQ(CheckSettings(Specs(), {{"cbxGebruiker", "#1"}}).at("cbxGebruiker"), "Anna");
}

// A value that does not fit gets one Dutch line naming the setting and what it allows.
TEST(ReportSettingsTest, ABadValueIsRefusedWithTheSettingAndWhatItAllows) {
    struct Case {
        TSettingValues given;
        const char* expected;
    };
    // With three options, "#3" is out of range and the message offers #0 t/m #2. Control bytes are
    // written as \x0A and \x1B. An unknown name lists every setting in spec order.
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
    // The quoted name and the leading zeros of "0012" must pass through unchanged.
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
    // The chosen Rechtsvorm text is turned into the number 4.
    EXPECT_EQ(c.Rechtsvorm, 4);
    EXPECT_EQ(c.AanvraagDatumNa, EncodeDate(2026, 1, 31));
    EXPECT_FALSE(c.AanvraagDatumVoor.has_value());
    EXPECT_EQ(c.RegistratieNummer, "0012");
    // Mapping back must reproduce every checked value, defaults included, so the two directions
    // stay exact inverses.
    EXPECT_EQ(SubjectCriteriaToSettings(c), values);

    // Defaults give the criteria of an untouched screen: no condition at all.
    const TSubjectCriteria none = SubjectCriteriaFromSettings(CheckSettings(SubjectSettingSpecs(), {}));
    EXPECT_TRUE(none.Naam.empty());
    EXPECT_EQ(none.SubjectType, TSubjectType::BedrijfOfPersoon);
    EXPECT_EQ(none.TerrasAantalOperator, "");
    EXPECT_EQ(none.TerrasOppervlakte, 1);
    EXPECT_FALSE(none.StatischArchief);
    EXPECT_FALSE(none.GeldigTot.has_value());
    // "<>" is not among the allowed comparison operators.
    EXPECT_THROW(CheckSettings(SubjectSettingSpecs(), {{"cbxTerrasAantal", "<>"}}), TSettingError);
}

// The list choices of the search screen (police team, type of establishment, info rows, permit kind, address)
// are settings holding the numbers of the chosen items, so that a frame hands all of its criteria to batch.
TEST(SubjectSettingsTest, TheScreensListChoicesAreSettingsByTheirNumbers) {
    TSubjectCriteria c;
    c.StadsdeelTekst = "Noord";
    c.StadsdeelID = 4;
    c.GebiedTekst = "Centrum";
    c.PolitieTeamID = 7;
    c.SubjectSoortID = 2;
    c.SubpersoonSoortID = 9;
    c.AOAdres = true;
    c.AdresID = 1234;
    // ExtraInfo holds whether it is selected, the chosen ids and a text; an empty id list must
    // survive the round trip too.
    c.ExtraInfo1 = {true, {3, 8}, "terras"};
    c.ExtraInfo2 = {true, {}, ""};
    c.Vergunning = TVergunningKeuze{12, 3, "APV - Exploitatie", "Exploitatie"};
    const TSettingValues values = CheckSettings(SubjectSettingSpecs(), SubjectCriteriaToSettings(c));
    EXPECT_EQ(values.at("cbxPolitieTeamNr"), "7");
    // Ids are joined with commas, and the permit choice travels as "ProduktType,APVModule".
    EXPECT_EQ(values.at("cbxInfo1"), "3,8");
    EXPECT_EQ(values.at("cbxVergunningNr"), "12,3");
    const TSubjectCriteria back = SubjectCriteriaFromSettings(values);
    EXPECT_EQ(back.StadsdeelTekst, "Noord");
    EXPECT_EQ(back.StadsdeelID, 4);
    EXPECT_EQ(back.GebiedTekst, "Centrum");
    EXPECT_EQ(back.PolitieTeamID, 7);
    EXPECT_EQ(back.SubjectSoortID, 2);
    EXPECT_EQ(back.SubpersoonSoortID, 9);
    EXPECT_TRUE(back.AOAdres);
    EXPECT_EQ(back.AdresID, 1234);
    EXPECT_TRUE(back.ExtraInfo1.InfoSelected);
    EXPECT_EQ(back.ExtraInfo1.InfoIDs, (std::vector<int>{3, 8}));
    EXPECT_EQ(back.ExtraInfo1.Text, "terras");
    EXPECT_TRUE(back.ExtraInfo2.InfoSelected);
    EXPECT_TRUE(back.ExtraInfo2.InfoIDs.empty());
    ASSERT_TRUE(back.Vergunning.has_value());
    EXPECT_EQ(back.Vergunning->ProduktType, 12);
    EXPECT_EQ(back.Vergunning->APVModule, 3);
    EXPECT_EQ(back.Vergunning->Tekst, "APV - Exploitatie");
    EXPECT_EQ(back.Vergunning->APVModuleNaam, "Exploitatie");
    EXPECT_EQ(SubjectCriteriaToSettings(back), values);

    // Each value has the wrong form: a name where a number is needed, ";" instead of ",", or too
    // many parts. The try covers CheckSettings and SubjectCriteriaFromSettings together, so a
    // refusal from either passes if it names the setting.
    for (const auto& [name, value] :
         std::vector<std::pair<std::string, std::string>>{{"cbxPolitieTeamNr", "Noord"},
                                                          {"cbxInfo1", "3;8"},
                                                          {"AdresNr", "1,2"},
                                                          {"cbxVergunningNr", "1,2,3"}}) {
        try {
            SubjectCriteriaFromSettings(CheckSettings(SubjectSettingSpecs(), {{name, value}}));
            ADD_FAILURE() << name << " accepted " << value;
        } catch (const TSettingError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

// Every value of every module is checked in one place: bytes that are no UTF-8, a day outside the calendar
// and a text longer than the column it is compared with are refused, naming the setting, before any
// statement.
TEST(ReportSettingsTest, ValuesThatDoNotFitTheirColumnOrTheCalendarAreRefused) {
    std::vector<TSettingSpec> specs{Setting("txtNaam", TSettingKind::Text, "", "Naam"),
                                    Setting("dtpVan", TSettingKind::Date, "2026-01-01", "Van"),
                                    Setting("cbxSoort", TSettingKind::Choice, "", "Soort", {"", "Bezwaar"}),
                                    Setting("chkVoVo", TSettingKind::Flag, "0", "VoVo")};
    // Only txtNaam gets a limit, so only that case can fail on length.
    specs[0].MaxLength = 5;
    struct Case {
        std::string Name;
        std::string Value;
        std::string Reason;
    };
    // An unfinished multibyte sequence, a lone 0xFF and a single-byte accented letter are each
    // refused as invalid UTF-8. The texts without a length limit are refused too. Six letters
    // against a limit of 5 gives the length message.
    for (const Case& c : std::vector<Case>{
             {"txtNaam", "caf\xC3", "geen geldige UTF-8"},
             {"txtNaam", "\xFF", "geen geldige UTF-8"},
             {"txtNaam", "abcdef", "6 tekens lang, er passen er ten hoogste 5"},
             {"dtpVan", "2026-02-30", "verwacht een datum"},
             {"dtpVan", "31-4-2026", "verwacht een datum"},
             {"cbxSoort", "Bez\xE9waar", "geen geldige UTF-8"},
             {"chkVoVo", "j\xC3", "geen geldige UTF-8"},
         }) {
        try {
            CheckSettings(specs, {{c.Name, c.Value}});
            ADD_FAILURE() << c.Name << " accepted";
        } catch (const TSettingError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.Name), std::string::npos) << message;
            EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
            // The message quotes the value with the bytes that are no UTF-8 written out.
            EXPECT_TRUE(IsValidUtf8(message)) << message;
        }
    }
    // Characters count, not bytes: five letters with accents fit a column of five.
    EXPECT_EQ(CheckSettings(specs, {{"txtNaam", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}}).at("txtNaam"),
              "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    // 29 February is accepted in a leap year, so the date check is a real calendar check.
    EXPECT_EQ(CheckSettings(specs, {{"dtpVan", "2028-02-29"}}).at("dtpVan"), "2028-02-29");
    // The subject search screen's texts carry the lengths of their columns.
    EXPECT_THROW(CheckSettings(SubjectSettingSpecs(), {{"txtPostcode1", "1234 AB 5678"}}), TSettingError);
    // Seven characters fit the postcode column while twelve do not, so the subject specs carry
    // that column's length.
    EXPECT_NO_THROW(CheckSettings(SubjectSettingSpecs(), {{"txtPostcode1", "1234 AB"}}));
    EXPECT_NE(SettingsHelp(SubjectSettingSpecs()).find("txtKvKNummer  (tekst, ten hoogste 20 tekens"),
              std::string::npos);
}
