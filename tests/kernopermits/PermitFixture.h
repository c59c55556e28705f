#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ReportModule.h"
#include "TestDatabase.h"
#include "XlsxSheet.h"
#include "modExcel.h"
#include "uFbBaseDatabase.h"

// A fresh database per test with a connected session, row helpers for the tables the permit reports read,
// and a folder for exports that are read back.
class PermitFixture : public testing::Test {
  protected:
    PermitFixture();
    ~PermitFixture() override;

    void Subject(int id, const std::string& naam, const std::string& straat = "",
                 const std::string& contact = "", const std::string& soort = "");
    // A case; besluitDD and aanvraagDD as TSqlValue (nullptr for none).
    void Zaak(int id, int subject, int produktType, const std::string& registratie, TSqlValue besluit,
              TSqlValue aanvraagDD, TSqlValue besluitDD, TSqlValue initiator = nullptr,
              TSqlValue reden = nullptr);
    void Vergunning(int id, int subject, int zaak, int produktType, TSqlValue aanvraag, TSqlValue verlening,
                    TSqlValue geldig = nullptr, TSqlValue reden = nullptr);
    void GesBedrijf(int id, int bedrijfNr, const std::string& naam, const std::string& contact = "",
                    const std::string& straat = "");
    void GesVergunning(int id, int gesBedrijf, TSqlValue zaak, TSqlValue registratie,
                       const std::string& produktType, TSqlValue aanvraag, TSqlValue verlening,
                       TSqlValue reden = nullptr);
    void Leges(int id, int zaak, int waarde, int betaald);

    TReportContext Context(double now);
    // Runs the module's export (or, without one, the workbook of the result) into the test's folder and
    // returns the files written, in order.
    std::vector<std::string> Export(const TReportModuleSpec& module, const TReportResult& result);

    // The row of a sheet whose first cell is that caption: the captions below a workbook's header lines.
    static int CaptionRow(const TXlsxSheet& sheet, const std::string& caption);

    TTestDatabase db;
    TFbBaseDatabase session;
    std::filesystem::path folder;
};
