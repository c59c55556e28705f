/*
 * Turns a fee's start and end dates into Dutch text. Whole years and whole months get short forms,
 * and any other period is written out day by day.
 */
#include "LegesPeriode.h"

#include <array>

#include "Format.h"
#include "XODateTime.h"
#include "XOException.h"

const std::string& DutchMonthName(int Month) {
    static const std::array<std::string, 12> names{"januari",   "februari", "maart",    "april",
                                                   "mei",       "juni",     "juli",     "augustus",
                                                   "september", "oktober",  "november", "december"};
    // A month of 0 or 13 raises XOException instead of reading outside the array.
    if (Month < 1 || Month > 12) {
        throw XOException(Format("Maand %d bestaat niet.", Month));
    }
    return names[static_cast<std::size_t>(Month - 1)];
}

std::string LegesPeriodeText(TDateTime Start, std::optional<TDateTime> Eind) {
    int y1, m1, d1;
    DecodeDate(DateOf(Start), y1, m1, d1);
    if (!Eind) {
        return Format("%d %s %d", d1, DutchMonthName(m1), y1);
    }
    int y2, m2, d2, y3, m3, d3;
    DecodeDate(DateOf(*Eind), y2, m2, d2);
    // The day after the end tells whether the end is the last day of a month or of a year.
    DecodeDate(IncDay(DateOf(*Eind), 1), y3, m3, d3);
    const std::string& n1 = DutchMonthName(m1);
    const std::string& n2 = DutchMonthName(m2);
    if (y2 == y1 + 1 && m1 == 1 && m2 == 1 && d1 == 1 && d2 == 1) {
        return "Het jaar " + std::to_string(y1);
    }
    if (y1 == y2 && d1 == 1 && d2 == 1) {
        return Format("%s tot %s van het jaar %d", n1, n2, y2);
    }
    if (d1 == 1 && d2 == 1) {
        return Format("%s %d tot %s %d", n1, y1, n2, y2);
    }
    if (y3 == y1 + 1 && m1 == 1 && m3 == 1 && d1 == 1 && d3 == 1) {
        return "Het jaar " + std::to_string(y1);
    }
    if (y1 == y3 && d1 == 1 && d3 == 1) {
        return Format("%s t/m %s van het jaar %d", n1, n2, y1);
    }
    if (d1 == 1 && d3 == 1) {
        return Format("%s %d t/m %s %d", n1, y1, n2, y2);
    }
    return Format("%d %s %d t/m %d %s %d", d1, n1, y1, d2, n2, y2);
}

std::string GetPeriod(const TDataSet& DataSet) {
    const TFbField start = DataSet.FieldByName("PERIODESTART");
    // The end is only read when a start exists; a null end leaves only the start date in the text.
    if (start.IsNull()) {
        return "";
    }
    const TFbField eind = DataSet.FieldByName("PERIODEEIND");
    return LegesPeriodeText(start.AsDateTime(),
                            eind.IsNull() ? std::nullopt : std::optional<TDateTime>(eind.AsDateTime()));
}
