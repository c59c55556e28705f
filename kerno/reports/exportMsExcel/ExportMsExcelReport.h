#pragma once

#include <functional>
#include <string>

#include "ResultTable.h"
#include "SqlStatement.h"
#include "SubjectCriteria.h"

class TFbBaseDatabase;
class TmodExcel;
class TmodDataParent;
class TmodPersoonLib;

// The base-data export: companies (optionally with address, extra data, presence-permit data and their
// persons) or persons (optionally with address, once per company) as one sheet. Row 1 holds the titles;
// person rows under a company have no titles of their own, so the table has as many columns as its widest
// row and the columns beyond the titles have an empty caption.

struct TBedrijfExportOpties {
    bool Adres = false;
    bool Personen = false;
    bool ExtraGegevens = false;
    bool Aanwezigheidsvergunningen = false;
    // Only with Personen: the company id in the first column of each person row.
    bool HerhaalBedrijfID = false;
};

struct TPersoonExportOpties {
    bool Adres = false;
    bool PerBedrijf = false;
};

// Progress of a long export: position and maximum (rows to do).
using TExportProgress = std::function<void(int Position, int Maximum)>;

// The lookups the sheets use; both are built on the export's database session.
struct TExportLookups {
    TmodDataParent& DataParent;
    TmodPersoonLib& PersoonLib;
};

// The companies that meet the subject criteria (all subjects not deleted when none is entered); what the
// user typed travels as parameters.
TSqlStatement BedrijfExportSql(const TSubjectCriteria& Subject);

// The company sheet and the person sheet.
void ComputeBedrijfExport(TFbBaseDatabase& Database, TExportLookups Lookups, const TSubjectCriteria& Subject,
                          const TBedrijfExportOpties& Opties, TResultTable& Table,
                          const TExportProgress& Progress = nullptr);
void ComputePersoonExport(TFbBaseDatabase& Database, TExportLookups Lookups,
                          const TPersoonExportOpties& Opties, TResultTable& Table,
                          const TExportProgress& Progress = nullptr);

// Writes a company or person sheet into a new workbook: the titles in row 1, the rows from row 2, every value
// through TmodExcel.Cell; shows it and lets go of it (also when writing fails). Nothing happens when no
// workbook can be started.
void WriteExportSheet(TmodExcel& Excel, const TResultTable& Table);
