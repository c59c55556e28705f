/*
 * Implements the street table dialog, which looks up streets and addresses in the view
 * brs_v_adres_object_corsa. SetFilter searches in two stages: first a distinct list of matching
 * streets, and then, when exactly one street matches or the caller forces it, every address of
 * that street. Each result is copied into FColumns and FRows as strings, with NULL kept as
 * nullopt, and shown in a read-only grid whose first, key column is hidden. Clicking a street
 * narrows the grid to its addresses. OK or a double click copies the chosen row, or in some cases
 * the whole street, into the F-fields that callers read afterwards. FindStraat runs the dialog
 * modally, while FindStadsdeelByAdres takes the first address without showing anything.
 */
#include "frmStratenTabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <map>

#include "Format.h"
#include "MessageBoxes.h"
#include "PelvanDatabase.h"
#include "SubjectQueryBuilder.h"
#include "XOException.h"
#include "XONumEdit.h"
#include "uLog.h"
#include "xodblib.h"
#include "xolib.h"

namespace {

// The caption of a column of the address register as users know it; the first column (the key) is hidden.
QString ColumnCaption(const std::string& column) {
    // Keys are upper case because OpenResult upper-cases every field name; an unknown column is
    // shown under its own name.
    static const std::map<std::string, const char*> captions{
        {"STRAATNAAM", "Straat"}, {"HUISNUMMER", "Huisnummer"}, {"HSNR_AAND", "Aanduiding"},
        {"HSLT", "Letter"},       {"HSNR_TOEV", "Toevoeging"},  {"POSTCODE", "Postcode"},
        {"WIJK", "Wijk"},         {"BUURT", "Buurt"},           {"WOONPLAATS", "Woonplaats"}};
    const auto found = captions.find(column);
    return QString::fromStdString(found != captions.end() ? found->second : column);
}

// "code: name" split at the first ":"; a text without ":" is all name.
void SplitCodeNaam(const std::string& text, std::string& code, std::string& naam) {
    // Only the first ":" splits the text, so "1: A: B" gives code "1" and name "A: B", and
    // "Centrum" gives an empty code and name "Centrum".
    const auto colon = text.find(':');
    if (colon == std::string::npos) {
        code.clear();
        naam = Trim(text);
    } else {
        code = Trim(text.substr(0, colon));
        naam = Trim(text.substr(colon + 1));
    }
}

}  // namespace

TfrmStratenTabel::TfrmStratenTabel(QWidget* parent, TFbBaseDatabase* Database)
    : QDialog(parent), FDatabase(Database) {
    setObjectName(QStringLiteral("frmStratenTabel"));
    setWindowTitle(QStringLiteral("StratenTabel"));
    // Wide enough for a street with its house numbers, postcode, district, neighbourhood and place.
    resize(760, 420);
    auto* layout = new QGridLayout(this);
    txtStraatnaam = new QLineEdit(this);
    txtStraatnaam->setObjectName(QStringLiteral("txtStraatnaam"));
    txtStraatnaam->setMaxLength(MaxCriterionLength);
    numStraatNummer = new TXONumEdit(this);
    numStraatNummer->setObjectName(QStringLiteral("numStraatNummer"));
    // Whole house numbers from 0 to 999999; 0 stands for "no house number" in SetFilter.
    numStraatNummer->SetPrecision(0);
    numStraatNummer->SetMinValue(0);
    numStraatNummer->SetMaxValue(999999);
    numStraatNummer->SetValue(0);
    cmdZoek = new QPushButton(QStringLiteral("&Zoek"), this);
    cmdZoek->setObjectName(QStringLiteral("cmdZoek"));
    // Zoek is the default button so that Enter searches; OK and Annuleren are not auto-default, so
    // they do not take Enter over when they have focus.
    cmdZoek->setDefault(true);
    layout->addWidget(new QLabel(QStringLiteral("Straatnaam"), this), 0, 0);
    layout->addWidget(txtStraatnaam, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("nummer"), this), 0, 2);
    layout->addWidget(numStraatNummer, 0, 3);
    layout->addWidget(cmdZoek, 0, 4);
    DBGrid = new QTableWidget(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->verticalHeader()->hide();
    layout->addWidget(DBGrid, 1, 0, 1, 5);
    auto* buttons = new QHBoxLayout();
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdAnnuleren = new QPushButton(QStringLiteral("&Annuleren"), this);
    cmdAnnuleren->setObjectName(QStringLiteral("cmdAnnuleren"));
    cmdAnnuleren->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdAnnuleren);
    layout->addLayout(buttons, 2, 0, 1, 5);

    connect(cmdZoek, &QPushButton::clicked, this, [this] {
        try {
            // The value is cast to int, so any decimals are dropped before it reaches SetFilter.
            SetFilter(txtStraatnaam->text().toStdString(), static_cast<int>(numStraatNummer->Value()), false);
        } catch (const std::exception& e) {
            Fail(e);
        }
    });
    connect(DBGrid, &QTableWidget::cellClicked, this, [this](int row, int) { GridCellClick(row); });
    connect(DBGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { TakeCurrentRow(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { TakeCurrentRow(); });
    connect(cmdAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
}

TFbBaseDatabase& TfrmStratenTabel::Database() const {
    // Without a database passed to the constructor, PelvanDatabase() is used.
    return FDatabase != nullptr ? *FDatabase : PelvanDatabase();
}

// Searches the street list for the given name and then shows the dialog; a failed search is
// reported and the dialog still opens. Returns the result of exec().
int TfrmStratenTabel::FindStraat(const std::string& StraatNaam) {
    CloseResult();
    txtStraatnaam->setText(QString::fromStdString(StraatNaam));
    try {
        SetFilter(StraatNaam, 0, false);
    } catch (const std::exception& e) {
        Fail(e);
    }
    return exec();
}

// Forces the address stage and takes the first address found, if any; with no rows, the fields
// taken earlier are left as they were. The result is closed on both the normal and the exception
// path, and any exception is passed on to the caller.
void TfrmStratenTabel::FindStadsdeelByAdres(const std::string& StraatNaam, int Huisnummer) {
    AppLog().AddLog(ltDebug, "TfrmStratenTabel.FindStadsdeelByAdres");
    try {
        SetFilter(StraatNaam, Huisnummer, true);
        if (!FRows.empty()) {
            TakeRow(0);
        }
    } catch (...) {
        AppLog().AddLog(ltDebug, "TfrmStratenTabel.FindStadsdeelByAdres -> finally");
        CloseResult();
        throw;
    }
    AppLog().AddLog(ltDebug, "TfrmStratenTabel.FindStadsdeelByAdres -> finally");
    CloseResult();
}

void TfrmStratenTabel::SetFilter(const std::string& StraatNaam, int StraatNummer,
                                 bool ForceSingleStreetName) {
    AppLog().AddLogFmt(
        ltDebug, "TfrmStratenTabel.SetFilter(StraatNaam: %s; StraatNummer: %d; ForceSingleStreetName: %s)",
        StraatNaam, StraatNummer, std::string(ForceSingleStreetName ? "true" : "false"));
    CloseResult();
    // The street name and number travel as values; in the street list the typed name is found as typed.
    const TSqlStatement N = StraatNummer > 0 ? " AND HSNR = " + SqlValue(StraatNummer) : TSqlStatement();
    // On Oracle, the street list is capped at 30 rows through ROWNUM; other database types get no
    // cap.
    const std::string R = Database().DatabaseType() == dtOracle ? " WHERE ROWNUM <= 30" : "";
    std::string naam = SanitizeCriterionText(StraatNaam);
    bool addresses = ForceSingleStreetName;
    if (!ForceSingleStreetName) {
        OpenResult(
            "SELECT * FROM ( SELECT DISTINCT STR_NAAM_ZOEK, STR_NAAM_OFFI AS STRAATNAAM, POST_CD AS "
            "POSTCODE, WIJK, BUURT, WOONPLAATS FROM brs_v_adres_object_corsa WHERE STR_NAAM_ZOEK LIKE "
            "UPPER(" +
            SqlValue(ContainsPattern(naam)) + ")" + LikeEscape + N + ") " + R);
        // Exactly one matching street moves on to its addresses, using that street's search name
        // for the exact match of the second stage.
        if (FRows.size() == 1) {
            naam = Value(0, "STR_NAAM_ZOEK").value_or("");
            addresses = true;
        }
    }
    // With ForceSingleStreetName, the first stage is skipped and the sanitised name itself is
    // matched exactly against STR_NAAM_ZOEK.
    if (addresses) {
        CloseResult();
        OpenResult(
            "SELECT ADRS_ID, STR_NAAM_OFFI as STRAATNAAM, HSNR AS HUISNUMMER, HSNR_AAND, HSLT, HSNR_TOEV, "
            "POST_CD AS POSTCODE, WIJK, BUURT, WOONPLAATS FROM brs_v_adres_object_corsa WHERE "
            "STR_NAAM_ZOEK = UPPER(" +
            SqlValue(naam) + ")" + N);
    }
    DBGrid->setColumnCount(static_cast<int>(FColumns.size()));
    DBGrid->setRowCount(static_cast<int>(FRows.size()));
    QStringList headers;
    for (const auto& column : FColumns) {
        headers << ColumnCaption(column);
    }
    DBGrid->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < static_cast<int>(FRows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(FColumns.size()); ++c) {
            DBGrid->setItem(r, c, new QTableWidgetItem(QString::fromStdString(FRows[r][c].value_or(""))));
        }
    }
    // Column 0 is the key, STR_NAAM_ZOEK in the street list and ADRS_ID in the address list, so it
    // is hidden from the user.
    if (!FColumns.empty()) {
        DBGrid->setColumnHidden(0, true);
    }
    ResizeGrid();
}

void TfrmStratenTabel::ResizeGrid() {
    AppLog().AddLog(ltDebug, "TfrmStratenTabel.ResizeGrid");
    // Every shown column as wide as its caption and its texts; room left over is shared among them, so
    // that the rows fill the grid. A grid too narrow for its columns scrolls sideways.
    DBGrid->resizeColumnsToContents();
    std::vector<int> shown;
    int used = 0;
    for (int c = 0; c < DBGrid->columnCount(); ++c) {
        if (!DBGrid->isColumnHidden(c)) {
            shown.push_back(c);
            used += DBGrid->columnWidth(c);
        }
    }
    const int room = DBGrid->viewport()->width() - used;
    if (shown.empty() || room <= 0) {
        return;
    }
    // Example: a viewport 700 wide with four shown columns totalling 519 leaves 181, so each
    // column grows by 45 and the 1 pixel left over stays unused.
    const int extra = room / static_cast<int>(shown.size());
    for (int c : shown) {
        DBGrid->setColumnWidth(c, DBGrid->columnWidth(c) + extra);
    }
}

// Clears both the stored rows and the grid; with FHasResult false, clicks are ignored and OK
// refuses.
void TfrmStratenTabel::CloseResult() {
    FHasResult = false;
    FColumns.clear();
    FRows.clear();
    DBGrid->clear();
    DBGrid->setRowCount(0);
    DBGrid->setColumnCount(0);
}

void TfrmStratenTabel::OpenResult(const TSqlStatement& sql) {
    TQueryGuard q(Database().OpenQuery(sql));
    FColumns.clear();
    FRows.clear();
    for (int c = 0; c < q->FieldCount(); ++c) {
        // Field names are upper-cased so that lookups such as "ADRS_ID" match whatever case the
        // database reports.
        FColumns.push_back(UpperCase(q->Fields(c).FieldName()));
    }
    for (; !q->Eof(); q->Next()) {
        std::vector<std::optional<std::string>> row;
        for (int c = 0; c < q->FieldCount(); ++c) {
            const auto field = q->Fields(c);
            row.push_back(field.IsNull() ? std::nullopt : std::optional<std::string>(field.AsString()));
        }
        FRows.push_back(std::move(row));
    }
    // Set only after every row has been read, so a query that throws does not leave a result
    // marked as present.
    FHasResult = true;
}

// Throws XOException when the column is absent, and std::out_of_range from at() when the row is
// outside FRows; a NULL field gives nullopt.
std::optional<std::string> TfrmStratenTabel::Value(int Row, const std::string& Column) const {
    for (std::size_t c = 0; c < FColumns.size(); ++c) {
        if (FColumns[c] == Column) {
            return FRows.at(Row)[c];
        }
    }
    throw XOException("Veld '" + Column + "' niet gevonden");
}

int TfrmStratenTabel::IntValue(int Row, const std::string& Column) const {
    const auto value = Value(Row, Column);
    // A NULL field gives 0.
    return value ? TextToIntOrZero(*value) : 0;
}

// Clicking a street row gives no ADRS_ID or HUISNUMMER, so FAdresID is -1 and the grid reloads
// with every address of that street. Clicking an address row reloads that street and number and
// then selects the row with the same ADRS_ID again.
void TfrmStratenTabel::GridCellClick(int Row) {
    if (!FHasResult || Row < 0 || Row >= RowCount()) {
        return;
    }
    try {
        const bool hasAdres = std::find(FColumns.begin(), FColumns.end(), "ADRS_ID") != FColumns.end();
        const bool hasNummer = std::find(FColumns.begin(), FColumns.end(), "HUISNUMMER") != FColumns.end();
        FAdresID = hasAdres ? IntValue(Row, "ADRS_ID") : -1;
        const std::string straat = Value(Row, "STRAATNAAM").value_or("");
        const int nummer = hasNummer ? IntValue(Row, "HUISNUMMER") : 0;
        txtStraatnaam->setText(QString::fromStdString(straat));
        numStraatNummer->SetValue(nummer);
        SetFilter(straat, nummer, true);
        for (int r = 0; r < RowCount(); ++r) {
            if (IntValue(r, "ADRS_ID") == FAdresID) {
                DBGrid->selectRow(r);
                break;
            }
        }
    } catch (const std::exception& e) {
        Fail(e);
    }
}

// The dialog is accepted only when a row or a street has actually been taken; any failure is
// reported and the dialog stays open.
void TfrmStratenTabel::TakeCurrentRow() {
    try {
        if (!FHasResult) {
            throw XOException("Er is geen zoekresultaat om een adres uit te kiezen");
        }
        const int row = DBGrid->currentRow();
        if (row < 0 || row >= RowCount()) {
            // With no current row, the whole street is taken instead, provided FStreetAlone is set
            // and TakeStreet succeeds.
            if (!FStreetAlone || !TakeStreet()) {
                throw XOException("Kies eerst een adres");
            }
        } else {
            TakeRow(row);
        }
        accept();
    } catch (const std::exception& e) {
        Fail(e);
    }
}

bool TfrmStratenTabel::TakeStreet() {
    const auto has = [this](const char* column) {
        return std::find(FColumns.begin(), FColumns.end(), column) != FColumns.end();
    };
    // Only the addresses of one street, not narrowed to a house number, stand for that whole street.
    if (!has("ADRS_ID") || FRows.empty() || numStraatNummer->Value() > 0) {
        return false;
    }
    const std::string straat = Value(0, "STRAATNAAM").value_or("");
    std::string woonplaats = Value(0, "WOONPLAATS").value_or("");
    for (int r = 1; r < RowCount(); ++r) {
        if (Value(r, "STRAATNAAM").value_or("") != straat) {
            return false;
        }
        if (Value(r, "WOONPLAATS").value_or("") != woonplaats) {
            // The place is kept only when every row shares it; for example, one street spread over
            // two places yields an empty FWoonplaats.
            woonplaats.clear();
        }
    }
    // All address-level fields are cleared, and FAdresID -1 marks the choice as a street rather
    // than an address.
    FAdresID = -1;
    FStraatNaam = straat;
    FHuisnummer = 0;
    FToevoeging.clear();
    FPostcode.clear();
    FBuurt.clear();
    FWijk.clear();
    FWijkCode.clear();
    FWoonplaats = woonplaats;
    AppLog().AddLog(ltStandard, "Straat = " + FStraatNaam);
    return true;
}

void TfrmStratenTabel::TakeRow(int Row) {
    const auto has = [this](const char* column) {
        return std::find(FColumns.begin(), FColumns.end(), column) != FColumns.end();
    };
    // A street-list row has no address key, so it cannot be taken as an address.
    if (!has("ADRS_ID")) {
        throw XOException("Kies een adres: de lijst toont straten, klik eerst op een straat");
    }
    FAdresID = IntValue(Row, "ADRS_ID");
    FStraatNaam = Value(Row, "STRAATNAAM").value_or("");
    FHuisnummer = has("HUISNUMMER") ? IntValue(Row, "HUISNUMMER") : 0;
    FToevoeging.clear();
    // The three suffix parts are concatenated without separators; for example, HSNR_AAND empty,
    // HSLT "A" and HSNR_TOEV "2" give "A2".
    for (const char* column : {"HSNR_AAND", "HSLT", "HSNR_TOEV"}) {
        if (has(column)) {
            FToevoeging += Value(Row, column).value_or("");
        }
    }
    FPostcode = Value(Row, "POSTCODE").value_or("");
    std::string code;
    // The district's code is discarded, while the ward's code is kept in FWijkCode.
    SplitCodeNaam(Value(Row, "BUURT").value_or(""), code, FBuurt);
    SplitCodeNaam(Value(Row, "WIJK").value_or(""), FWijkCode, FWijk);
    FWoonplaats = Value(Row, "WOONPLAATS").value_or("");
    AppLog().AddLog(ltStandard, "Buurt = " + FBuurt);
    AppLog().AddLog(ltStandard, "Wijk = " + FWijk);
}

void TfrmStratenTabel::Fail(const std::exception& e) {
    AppLog().AddLogFmt(ltError, "Exception raised: '%s'", std::string(e.what()));
    ShowError(e.what());
}

void TfrmStratenTabel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The grid can share out its width only once the dialog is shown and its viewport has a real
    // width.
    txtStraatnaam->setFocus();
    ResizeGrid();
}

void TfrmStratenTabel::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ResizeGrid();
}

void TfrmStratenTabel::done(int result) {
    // The rows of the last search are let go when the dialog closes; the address taken stays readable.
    FHasResult = false;
    QDialog::done(result);
}
