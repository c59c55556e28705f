#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ComboItems.h"
#include "ResultTable.h"
#include "SqlStatement.h"
#include "xodblib.h"

class TFbBaseDatabase;

// The fees list: the fees (LEGES) of companies or of persons that meet the checked criteria, with holder,
// permit, kind, period, amount and whether it was received, and one total row. An amount not stored with a
// fee comes from the tariff table LEGESW, for presence permits (product types 5 and 11) pro rata over the
// days the fee covers.

// The kinds of fee (SOORTLEGES 0 to 3), the received states, the application reasons and the ways of
// payment in list order; the position is the stored number.
const std::vector<std::string>& LegesSoorten();
const std::vector<std::string>& LegesBetaaldItems();
const std::vector<std::string>& LegesRedenen();
const std::vector<std::string>& LegesBetaalwijzen();
// The "Soort" text of a stored kind.
std::string LegesSoortText(int SoortLeges);

// The permit choices of the product-type criterion: the product types that are permits, then the
// area-regulation permits, each with its pair (product type, module).
TComboItems LegesProduktTypeItems(TFbBaseDatabase& Database);

struct TLegesProduktKeuze {
    int ProduktType = 0;
    int APVModule = -1;
};

// A criterion is set only when its check box is checked (and, for the way of payment, an item is chosen).
struct TLegesCriteria {
    std::optional<TLegesProduktKeuze> ProduktType;
    std::optional<int> SoortLeges;
    std::optional<std::pair<TDateTime, TDateTime>> Periode;
    std::optional<int> Betaald;
    // One of LegesRedenen(), or empty when the check box is on but no reason is chosen.
    std::optional<std::string> Reden;
    std::optional<int> Betaalwijze;
    bool Persoon = false;  // "Persoon/bedrijf": false lists the fees of companies
};

// The statement of the list, lines joined by line breaks; the chosen values (product type, kind, period,
// reason, ...) are its parameters. Raises XOException for a reason outside the list.
TSqlStatement LegesSql(const TLegesCriteria& Criteria);

// What the amount of one fee depends on.
struct TLegesBedragInvoer {
    int Waarde = 0;  // stored amount in cents; 0 or null: not stored
    int ProduktType = 0;
    TDateTime PeriodeStart = 0;
    std::optional<TDateTime> PeriodeEind;
    int Aantal = 0;
};

// Whole per cent of a year that the days from Start to Eind (both included) make, the fraction cut off.
int LegesProRataProcent(TDateTime Start, TDateTime Eind);
// The amount in cents. Tarief is the latest tariff in cents; BasisBedrag is setting 1907 in euros. Product
// types 5 and 11 without an end date are charged for a whole year.
long long LegesBedragCenten(const TLegesBedragInvoer& Fee, int Tarief, double BasisBedrag);
// The latest tariff (cents) of the product type and kind that started on or before the date; 0 when none.
int LegesTarief(TFbBaseDatabase& Database, int ProduktType, int SoortLeges, TDateTime PeriodeStart);
// Setting 1907 read tolerantly ("45,50" and "45.50" are both 45.5); 0 when missing or not a number.
double LegesBasisBedrag(TFbBaseDatabase& Database);

// An amount in cents as the list writes it: euros "%8.2f" with the regional decimal separator.
std::string LegesBedragText(long long Cents);

// The list's 16 columns; the captions of columns 10 and 11 follow the holder kind.
void SetupLegesTable(TResultTable& Table, bool Persoon);
// Runs the statement and fills the table: one row per fee, then the total row (none without fees). A
// database error ends the computation; the rows filled so far stay.
void ComputeLeges(TFbBaseDatabase& Database, const TLegesCriteria& Criteria, TResultTable& Table);
