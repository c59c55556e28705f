#include "EvenementenWeek.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <utility>
#include <vector>

#include "BatchLookups.h"
#include "FbConnection.h"
#include "Format.h"
#include "IdRanges.h"
#include "QueryCloser.h"
#include "Utf8.h"
#include "XODateTime.h"
#include "XOException.h"
#include "uFbBaseDatabase.h"
#include "uLog.h"

namespace {

constexpr int DaysInWeek = 7;

// Whole days, so that an event's times of day do not matter.
long long DayNumber(TDateTime value) {
    return static_cast<long long>(std::floor(value));
}

// The first count characters (not bytes) of a UTF-8 text.
std::string FirstCharacters(const std::string& text, int count) {
    std::size_t pos = 0;
    char32_t cp = 0;
    for (int n = 0; n < count && pos < text.size(); ++n) {
        NextUtf8CodePoint(text, pos, cp);
    }
    return text.substr(0, pos);
}

int CharacterCount(const std::string& text) {
    std::size_t pos = 0;
    char32_t cp = 0;
    int n = 0;
    while (pos < text.size()) {
        NextUtf8CodePoint(text, pos, cp);
        ++n;
    }
    return n;
}

// The text on one line, for the log: each line break becomes a space.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::erase(text, '\r');
    return text;
}

std::vector<std::string> DayTitles(TDateTime start, const char* picture) {
    std::vector<std::string> titles;
    const TDateTime s = DateOf(start);
    for (int c = 0; c < DaysInWeek; ++c) {
        titles.push_back(FormatDateTime(picture, s + c));
    }
    return titles;
}

// One rebuild: the cases in first-seen order, and what was looked up per case.
class TWeekBuilder {
  public:
    TWeekBuilder(TFbBaseDatabase& database, TReportResult& result) : FDatabase(database), FResult(result) {}

    void Run(TDateTime s) {
        try {
            {
                TFbQuery& q = FDatabase.OpenQuery(EvenementenWeekSql(FDatabase.DatabaseType(), s), ltDebug);
                TQueryCloser closer(q);
                for (; !q.Eof(); q.Next()) {
                    AddEvent(q, DayNumber(s));
                }
            }
        } catch (...) {
            // The rows read so far are filled all the same; the first error is the one reported.
            try {
                FillCells();
            } catch (...) {
            }
            throw;
        }
        FillCells();
    }

  private:
    // An event that fills cells, with what its cells show apart from its case's location and its details.
    struct TEvent {
        int Row = 0;
        std::vector<int> Columns;
        int EvenementId = 0;
        int ZaakNr = 0;
        std::string Naam;
        bool InAanvraag = false;
    };

    void AddEvent(const TFbQuery& q, long long first) {
        const long long from = DayNumber(FieldAsDateTime(q, "STARTDD"));
        const long long to = DayNumber(FieldAsDateTime(q, "EINDDD"));
        std::vector<int> columns;
        for (int c = 0; c < DaysInWeek; ++c) {
            if (first + c >= from && first + c <= to) {
                columns.push_back(c);
            }
        }
        // An event read for the eighth day (the statement's upper bound) fills no cell.
        if (columns.empty()) {
            return;
        }
        const int evenementId = FieldAsInteger(q, "EVENEMENTID", 0);
        const int zaakNr = FieldAsInteger(q, "ZAAKNR", 0);
        std::string naam = FieldAsText(q, "NAAM");
        if (naam.empty()) {
            naam = NaamVanSubject(zaakNr);
        }
        const bool inAanvraag = FieldAsInteger(q, "INAANVRAAG", 0) == 1;
        const int row = RowOf(zaakNr);
        FEvents.push_back(TEvent{row, std::move(columns), evenementId, zaakNr, std::move(naam), inAanvraag});
    }

    // The cells of the events read, in their order: the locations and details of all of them are read in a
    // few statements by id ranges instead of one or two statements per event. The details are read after
    // the unnamed events took their subject's name, as each event's details were read after its own renaming
    // (a renaming touches only the unnamed events of its case, and those were renamed at their first event).
    void FillCells() {
        std::vector<TEvent> events = std::move(FEvents);
        FEvents.clear();
        if (events.empty()) {
            return;
        }
        std::vector<int> zaakNrs, evenementIds;
        std::map<int, std::string> shownNames;
        for (const TEvent& event : events) {
            zaakNrs.push_back(event.ZaakNr);
            evenementIds.push_back(event.EvenementId);
            shownNames[event.EvenementId] = event.Naam;
        }
        ReadLocaties(std::move(zaakNrs));
        const std::map<int, std::string> details = AllDetails(std::move(evenementIds), shownNames);
        for (const TEvent& event : events) {
            const std::string text = EvenementCellText(event.Naam, Locatie(event.ZaakNr), event.InAanvraag);
            const auto found = details.find(event.EvenementId);
            const std::string none;
            const std::string& detail = found == details.end() ? none : found->second;
            // Several events of one case share its row; a later event overwrites the cells of the same day.
            for (int c : event.Columns) {
                FResult.Tables[EvenementWeekTable].Rows[event.Row].Cells[c] = TResultCell::OfText(text);
                FResult.Tables[EvenementDetailsTable].Rows[event.Row].Cells[c] = TResultCell::OfText(detail);
            }
        }
    }

    // The locations of the cases not read yet, for many case numbers per statement: per case its first
    // location row, as a look-up by its case number finds it (rows come in storage order, with or without the
    // index on the case number, and a statement for many case numbers keeps that order).
    void ReadLocaties(std::vector<int> zaakNrs) {
        std::erase_if(zaakNrs, [this](int zaakNr) { return FLocaties.count(zaakNr) > 0; });
        if (zaakNrs.empty()) {
            return;
        }
        std::map<int, std::string> read;
        ForEachRowOfIds(FDatabase, zaakNrs, "SELECT ZAAKNR, STRAAT, STRAATNAAM FROM EVENEMENTLOC", "ZAAKNR",
                        [&](int zaakNr, const TFbQuery& q) {
                            std::string locatie = FieldAsText(q, "STRAAT");
                            if (locatie.empty()) {
                                locatie = FieldAsText(q, "STRAATNAAM");
                            }
                            read.emplace(zaakNr, std::move(locatie));
                        });
        // A case without a location row shows none.
        for (int zaakNr : zaakNrs) {
            const auto found = read.find(zaakNr);
            FLocaties.emplace(zaakNr, found == read.end() ? std::string() : found->second);
        }
    }

    int RowOf(int zaakNr) {
        const auto [found, added] = FZaakRows.emplace(zaakNr, static_cast<int>(FZaakRows.size()));
        if (added) {
            FResult.Tables[EvenementWeekTable].AddRow({});
            FResult.Tables[EvenementDetailsTable].AddRow({});
        }
        return found->second;
    }

    // The name of the case's subject, stored on the case's unnamed events; "" when there is none.
    std::string NaamVanSubject(int zaakNr) {
        const int subjectNr =
            FDatabase.GetIntegerFmt("SELECT SUBJECTNR FROM ZAAK WHERE ZAAKID = %d", 0, zaakNr);
        if (subjectNr <= 0) {
            return "";
        }
        std::string naam = FDatabase.GetTextFmt("SELECT NAAM FROM SUBJECT WHERE SUBJECTID = %d", subjectNr);
        if (naam.empty()) {
            return naam;
        }
        const int length = NaamLength();
        if (length > 0 && CharacterCount(naam) > length) {
            naam = FirstCharacters(naam, length);
            AppLog().AddLogFmt(
                ltStandard,
                "De naam van subject %d is voor de evenementen van zaak %d ingekort tot %d tekens.",
                subjectNr, zaakNr, length);
        }
        StoreNaam(naam, zaakNr);
        return naam;
    }

    // Stores the name on the case's unnamed events. A database that refuses the change (a read-only
    // database, an account that may only read, a rule of the database) does not stop the calendar: the name
    // is shown all the same. The first refusal is logged and no further name is stored in this rebuild, as
    // the next one would be refused for the same reason; the next rebuild tries again. The refused statement
    // changed nothing, and the transaction goes on. A lost connection still ends the rebuild.
    void StoreNaam(const std::string& naam, int zaakNr) {
        if (FNaamNotStored) {
            return;
        }
        try {
            FDatabase.ExecuteSQLStatement(EvenementNaamUpdateSql(naam, zaakNr));
            FDatabase.CommitRetaining();
        } catch (const TFbConnectionLost&) {
            throw;
        } catch (const std::exception& e) {
            FNaamNotStored = true;
            AppLog().AddLogFmt(
                ltStandard,
                "De evenementen zonder naam tonen de naam van hun subject, maar die naam kan niet "
                "bij de evenementen worden opgeslagen (eerst bij zaak %d): %s",
                zaakNr, OneLine(e.what()));
        }
    }

    // The length of the event name column; 0 when it is not known (no cut then).
    int NaamLength() {
        if (FNaamLength < 0) {
            FNaamLength = 0;
            if (FDatabase.DatabaseType() == dtInterbase) {
                FNaamLength = FDatabase.GetInteger(
                    "SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                    "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'EVENEMENT' AND "
                    "RF.RDB$FIELD_NAME = 'NAAM'",
                    0);
            }
        }
        return FNaamLength;
    }

    // STRAAT of the case's first location row, or its STRAATNAAM when STRAAT is empty; "" without a row.
    const std::string& Locatie(int zaakNr) {
        auto found = FLocaties.find(zaakNr);
        if (found != FLocaties.end()) {
            return found->second;
        }
        std::string locatie;
        {
            TFbQuery& q = FDatabase.OpenQuery(EvenementLocatieSql(zaakNr), ltDebug);
            TQueryCloser closer(q);
            if (!q.Eof()) {
                locatie = FieldAsText(q, "STRAAT");
                if (locatie.empty()) {
                    locatie = FieldAsText(q, "STRAATNAAM");
                }
            }
        }
        return FLocaties.emplace(zaakNr, std::move(locatie)).first->second;
    }

    // The details of the events, by ranges of event ids; an event whose case is not found has none. An event
    // without a name of its own is named as its cells name it (its subject's name, also when the database
    // did not let it be stored).
    std::map<int, std::string> AllDetails(std::vector<int> evenementIds,
                                          const std::map<int, std::string>& shownNames) {
        const TIdRanges ranges(std::move(evenementIds));
        std::map<int, std::string> result;
        for (const TIdRanges::TRange& range : ranges.Ranges()) {
            TFbQuery& q = FDatabase.OpenQuery(EvenementDetailsRangeSql(range.From, range.To), ltDebug);
            TQueryCloser closer(q);
            const TFbField id = q.FieldByName("EVENEMENTID");
            for (; !q.Eof(); q.Next()) {
                if (ranges.Contains(id.AsInteger())) {
                    const auto shown = shownNames.find(id.AsInteger());
                    result.emplace(id.AsInteger(),
                                   Details(q, shown == shownNames.end() ? std::string() : shown->second));
                }
            }
        }
        return result;
    }

    std::string Details(const TFbQuery& q, const std::string& shownName) {
        const std::string naam = FieldAsText(q, "NAAM");
        std::string text = "Evenement " + (naam.empty() ? shownName : naam);
        if (FieldAsInteger(q, "INAANVRAAG", 0) == 1) {
            text += " (in aanvraag)";
        }
        text += "\n";
        text += "Locatie " + Locatie(FieldAsInteger(q, "ZAAKNR", 0)) + "\n";
        text += "Registratienummer " + FieldAsText(q, "REGISTRATIENUMMER") + "\n";
        text += "Aanvraag " + FieldAsDateText(q, "AANVRAAGDD", "d mmmm yyyy") + "\n";
        text += "Periode " + FieldAsDateText(q, "STARTDD", "d mmmm yyyy") + " tot " +
                FieldAsDateText(q, "EINDDD", "d mmmm yyyy") + "\n";
        text += "Aantal bezoekers " + FieldAsText(q, "BEZOEKERS") + " personen\n";
        text += "Parkeerplaatsen " + FieldAsText(q, "PARKEERPLAATSEN") + "\n";
        text += "Wegafsluiting " + FieldAsText(q, "WEGAFSLUITING") + "\n";
        text += "Verkeersmaatregel " + FieldAsText(q, "VERKEERSMAATREGEL") + "\n";
        return text;
    }

    TFbBaseDatabase& FDatabase;
    TReportResult& FResult;
    // The grid row of each case: the cases in first-seen order.
    std::map<int, int> FZaakRows;
    std::map<int, std::string> FLocaties;
    // The events read that fill cells, until their cells are filled.
    std::vector<TEvent> FEvents;
    int FNaamLength = -1;
    // Set when the database refused to store a subject's name on the events.
    bool FNaamNotStored = false;
};

}  // namespace

std::vector<std::string> EvenementDayTitles(TDateTime start) {
    return DayTitles(start, "dddd d m");
}

std::vector<std::string> EvenementExportDayTitles(TDateTime start) {
    return DayTitles(start, "dddd d m yyyy");
}

std::string EvenementenWeekSql(TDatabaseType databaseType, TDateTime start) {
    const TDateTime s = DateOf(start);
    return Format("select * from evenement where startdd <= %s and einddd >= %s",
                  DateTimeToSQL(databaseType, s + DaysInWeek), DateTimeToSQL(databaseType, s));
}

std::string EvenementLocatieSql(int zaakNr) {
    return Format("SELECT STRAAT, STRAATNAAM FROM EVENEMENTLOC WHERE ZAAKNR = %d", zaakNr);
}

TSqlStatement EvenementNaamUpdateSql(const std::string& naam, int zaakNr) {
    return "update evenement set naam = " + SqlValue(naam) + " where zaaknr = " + SqlValue(zaakNr) +
           " and (naam is null or naam = '')";
}

std::string EvenementDetailsSql(int evenementId) {
    // "evenement.*" rather than a bare "*", which cannot be followed by further columns in Firebird; the
    // application date is the case's.
    return Format(
        "select evenement.*, zaak.registratienummer, zaak.aanvraagdd from evenement, zaak where evenementid "
        "= "
        "%d and zaak.zaakid = evenement.zaaknr",
        evenementId);
}

std::string EvenementDetailsRangeSql(int from, int to) {
    return Format(
        "select evenement.*, zaak.registratienummer, zaak.aanvraagdd from evenement, zaak where "
        "evenementid between %d and %d and zaak.zaakid = evenement.zaaknr",
        from, to);
}

std::string EvenementCellText(const std::string& naam, const std::string& locatie, bool inAanvraag) {
    return (inAanvraag ? ">>" : "") + naam + ", " + locatie;
}

void SetupEvenementenWeek(TReportResult& result, TDateTime start) {
    result.Charts.clear();
    result.Tables.assign(2, TResultTable{});
    const std::vector<std::string> titles = EvenementDayTitles(start);
    const std::vector<std::string> exportTitles = EvenementExportDayTitles(start);
    for (int c = 0; c < DaysInWeek; ++c) {
        result.Tables[EvenementWeekTable].AddColumn(titles[c], TColumnKind::Text, TSortKind::LocaleText, 14);
        result.Tables[EvenementDetailsTable].AddColumn(exportTitles[c], TColumnKind::Text,
                                                       TSortKind::LocaleText, 14);
    }
}

void ComputeEvenementenWeek(TFbBaseDatabase& database, TDateTime start, TReportResult& result) {
    const TDateTime s = DateOf(start);
    SetupEvenementenWeek(result, s);
    TWeekBuilder builder(database, result);
    try {
        builder.Run(s);
    } catch (const std::exception& e) {
        throw XOException(Format("De evenementen van de week vanaf %s konden niet alle worden gelezen.\n%s",
                                 FormatDateTime("d-m-yyyy", s), std::string(e.what())));
    }
}
