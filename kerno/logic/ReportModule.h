#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Chart.h"
#include "ResultTable.h"

class TFbBaseDatabase;
class TmodExcel;

// A report module is criteria -> computation -> renderers:
//   settings (name=value, named after the module's controls) -> the module's criteria (a checked value)
//   criteria + database session -> computation (no Qt) -> result: chart models and/or result tables
//   result -> renderers: screen (Qt view), spreadsheet (xlsx), print.
// Batch export and the frames use the same settings, computation and export; frames run no SQL themselves.

// What kind of value a setting takes; decides how a value is checked and how --help shows it.
enum class TSettingKind { Choice, Flag, Date, WholeNumber, Text };

struct TSettingSpec {
    std::string Name;  // the control's name, e.g. "cbxGebruiker", "dtpVan", "rbMaand"
    TSettingKind Kind = TSettingKind::Text;
    std::string Default;  // the value the module starts with (dates as yyyy-mm-dd)
    // For Choice: the allowed item texts; for WholeNumber: optionally {minimum, maximum}.
    std::vector<std::string> Allowed;
    std::string Description;  // one Dutch line for --help
    // For Text: the longest value in characters, the length of the column the value is compared with; 0
    // for no limit. A longer value could never match and is refused before any statement runs.
    std::size_t MaxLength = 0;
};

// Setting values by name as given with --set or read from a frame's controls.
using TSettingValues = std::map<std::string, std::string>;

// Raised for a setting value that does not fit (batch mode exits with code 2); the text names the setting and
// what is allowed.
class TSettingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What a computation needs besides its criteria.
struct TReportContext {
    TFbBaseDatabase& Database;
    // Now (TDateTime), so that periods ending today are testable.
    double Now = 0;
    // The "Inclusief Bijzonderheid" switch: product type 28 is offered and listed only while it is on.
    bool IncBijzonderheid = false;
    // Hears how far a long computation is (Done of Total: companies written, rows read; Total 0 when not
    // known). The one who runs the computation may raise here to stop it. Empty: nobody listens.
    std::function<void(int Done, int Total)> Progress = nullptr;

    // What a module calls between steps of a long computation (see Progress).
    void ReportProgress(int Done, int Total) const {
        if (Progress) {
            Progress(Done, Total);
        }
    }
};

// A computation's result: the charts and tables that the screen, the spreadsheet and print render. It
// describes itself, so that every renderer shows the same heading above the same figures.
struct TReportResult {
    // The report's title, e.g. "Gestarte zaken".
    std::string Title;
    // The criteria the figures were computed with, in words, one line each ("Periode: 13-06-2026 t/m
    // 13-12-2026", "Gebruiker: Alle gebruikers"); the screen shows them above the result, the workbook in its
    // header rows, the printout in its page header.
    std::vector<std::string> Criteria;
    std::vector<TChart> Charts;
    std::vector<TResultTable> Tables;
    bool Empty() const;
};

// The groups of the module tree, as indexes in ReportGroups() ("Algemeen", "Stappen", ...).
namespace ReportGroup {
enum : int { Algemeen = 0, Stappen = 1, Doorlooptijden = 2, Export = 3, Leges = 4 };
}

struct TReportModuleSpec {
    std::string Key;      // the module's fixed tag, e.g. "gestarteZaken"
    std::string Caption;  // the tree and menu text
    int Group = 0;        // index in ReportGroups(), e.g. ReportGroup::Algemeen
    // The settings with defaults and allowed values; some lists come from the database (users, product
    // types).
    std::function<std::vector<TSettingSpec>(TReportContext&)> Settings;
    // Checks the values (raising TSettingError before any SQL runs) and computes.
    std::function<TReportResult(TReportContext&, const TSettingValues&)> Compute;
    // Writes the result's workbook(s) through modExcel; empty when the module has no export.
    std::function<void(const TReportResult&, TmodExcel&)> Export;
};
