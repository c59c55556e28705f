/*
 * Gives each permit report test its own database session and a scratch folder, with helpers that
 * add one row to a permit table each, build a report context, export a result to a workbook and
 * find a caption row in a sheet read back from it. The constructor must run before any helper,
 * since it connects the session that Context hands to reports and creates the folder that Export
 * writes into. A test adds rows, computes with Context, exports, and reads the files back. The
 * destructor disconnects and deletes the folder.
 */
#include "PermitFixture.h"

#include <unistd.h>

#include "ResultWorkbook.h"

PermitFixture::PermitFixture() {
    // The test database configures the session before Connect, and Context later passes this same
    // session to the reports.
    db.ConfigureSession(session);
    session.Connect();
    // The process id and the current test's name make the folder distinct per test and per running
    // test binary. For example, test Foo in process 4242 gets kernopermits-4242-Foo.
    folder = std::filesystem::temp_directory_path() /
             ("kernopermits-" + std::to_string(getpid()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left under the same name by an earlier run, so every test starts with an
    // empty folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}

PermitFixture::~PermitFixture() {
    session.DisConnect();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void PermitFixture::Subject(int id, const std::string& naam, const std::string& straat,
                            const std::string& contact, const std::string& soort) {
    db.AddRow("SUBJECT", {{"SUBJECTID", id},
                          {"NAAM", naam},
                          {"STRAAT", straat},
                          {"CONTACTPERSOON", contact},
                          {"SUBJECTSOORT", soort}});
}

void PermitFixture::Zaak(int id, int subject, int produktType, const std::string& registratie,
                         TSqlValue besluit, TSqlValue aanvraagDD, TSqlValue besluitDD, TSqlValue initiator,
                         TSqlValue reden) {
    db.AddRow("ZAAK", {{"ZAAKID", id},
                       {"SUBJECTNR", subject},
                       {"PRODUKTTYPENR", produktType},
                       {"REGISTRATIENUMMER", registratie},
                       {"BESLUIT", besluit},
                       {"AANVRAAGDD", aanvraagDD},
                       {"BESLUITDD", besluitDD},
                       {"ZAAKINITIATORNR", initiator},
                       {"REDENAANVRAAG", reden}});
}

void PermitFixture::Vergunning(int id, int subject, int zaak, int produktType, TSqlValue aanvraag,
                               TSqlValue verlening, TSqlValue geldig, TSqlValue reden) {
    db.AddRow("VERGUNNING", {{"VERGUNNINGID", id},
                             {"SUBJECTNR", subject},
                             {"ZAAKNR", zaak},
                             {"PRODUKTTYPENR", produktType},
                             {"AANVRAAGDATUM", aanvraag},
                             {"VERLENINGDATUM", verlening},
                             {"GELDIGHEIDSDATUM", geldig},
                             {"REDENAANVRAAG", reden}});
}

void PermitFixture::GesBedrijf(int id, int bedrijfNr, const std::string& naam, const std::string& contact,
                               const std::string& straat) {
    db.AddRow("GES_BEDRIJF", {{"GES_BEDRIJFID", id},
                              {"BEDRIJFNR", bedrijfNr},
                              {"NAAM", naam},
                              {"AANVRAAGNAAM", contact},
                              {"STRAAT", straat}});
}

void PermitFixture::GesVergunning(int id, int gesBedrijf, TSqlValue zaak, TSqlValue registratie,
                                  const std::string& produktType, TSqlValue aanvraag, TSqlValue verlening,
                                  TSqlValue reden) {
    db.AddRow("GES_VERGUNNING", {{"GES_VERGUNNINGID", id},
                                 {"GES_BEDRIJFNR", gesBedrijf},
                                 {"ZAAKNR", zaak},
                                 {"REGISTRATIENUMMER", registratie},
                                 {"PRODUKTTYPE", produktType},
                                 {"AANVRAAGDATUM", aanvraag},
                                 {"VERLENINGDATUM", verlening},
                                 {"REDENAANVRAAG", reden}});
}

void PermitFixture::Leges(int id, int zaak, int waarde, int betaald) {
    db.AddRow("LEGES", {{"LEGESID", id}, {"ZAAKNR", zaak}, {"WAARDE", waarde}, {"BETAALD", betaald}});
}

TReportContext PermitFixture::Context(double now) {
    return TReportContext{session, now};
}

std::vector<std::string> PermitFixture::Export(const TReportModuleSpec& module, const TReportResult& result) {
    TmodExcel excel;
    excel.SetExportFolder(folder.string());
    // The target is named after the module key. For example, a module whose Key is
    // verleendeVergunningen targets folder/verleendeVergunningen.xlsx.
    excel.SetBatchTarget((folder / (module.Key + ".xlsx")).string());
    // As batch export does: the module's own workbook, else the workbook of the result.
    if (module.Export) {
        module.Export(result, excel);
    } else {
        ExportReportResult(excel, result);
    }
    return excel.WrittenFiles();
}

int PermitFixture::CaptionRow(const TXlsxSheet& sheet, const std::string& caption) {
    // Rows are 1-based and the scan includes MaxRow itself; the first row whose column-1 cell
    // equals the caption wins.
    for (int row = 1; row <= sheet.MaxRow(); ++row) {
        if (sheet.Value(row, 1) == caption) {
            return row;
        }
    }
    // A miss records a non-fatal failure and still returns MaxRow, so the caller keeps reading a
    // row inside the sheet.
    ADD_FAILURE() << "no caption " << caption << " in " << sheet.Name;
    return sheet.MaxRow();
}
