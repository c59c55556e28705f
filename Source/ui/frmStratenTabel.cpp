#include "frmStratenTabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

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

// "code: name" split at the first ":"; a text without ":" is all name.
void SplitCodeNaam(const std::string& text, std::string& code, std::string& naam) {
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
    resize(496, 279);
    auto* layout = new QGridLayout(this);
    txtStraatnaam = new QLineEdit(this);
    txtStraatnaam->setObjectName(QStringLiteral("txtStraatnaam"));
    txtStraatnaam->setMaxLength(MaxCriterionLength);
    numStraatNummer = new TXONumEdit(this);
    numStraatNummer->setObjectName(QStringLiteral("numStraatNummer"));
    numStraatNummer->SetPrecision(0);
    numStraatNummer->SetMinValue(0);
    numStraatNummer->SetMaxValue(999999);
    numStraatNummer->SetValue(0);
    cmdZoek = new QPushButton(QStringLiteral("&Zoek"), this);
    cmdZoek->setObjectName(QStringLiteral("cmdZoek"));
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
    return FDatabase != nullptr ? *FDatabase : PelvanDatabase();
}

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
    const std::string R = Database().DatabaseType() == dtOracle ? " WHERE ROWNUM <= 30" : "";
    std::string naam = SanitizeCriterionText(StraatNaam);
    bool addresses = ForceSingleStreetName;
    if (!ForceSingleStreetName) {
        OpenResult(
            "SELECT * FROM ( SELECT DISTINCT STR_NAAM_ZOEK, STR_NAAM_OFFI AS STRAATNAAM, POST_CD AS "
            "POSTCODE, WIJK, BUURT, WOONPLAATS FROM brs_v_adres_object_corsa WHERE STR_NAAM_ZOEK LIKE "
            "UPPER(" +
            SqlValue(ContainsPattern(naam)) + ")" + LikeEscape + N + ") " + R);
        if (FRows.size() == 1) {
            naam = Value(0, "STR_NAAM_ZOEK").value_or("");
            addresses = true;
        }
    }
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
        headers << QString::fromStdString(column);
    }
    DBGrid->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < static_cast<int>(FRows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(FColumns.size()); ++c) {
            DBGrid->setItem(r, c, new QTableWidgetItem(QString::fromStdString(FRows[r][c].value_or(""))));
        }
    }
    if (!FColumns.empty()) {
        DBGrid->setColumnHidden(0, true);
    }
    ResizeGrid();
}

void TfrmStratenTabel::ResizeGrid() {
    AppLog().AddLog(ltDebug, "TfrmStratenTabel.ResizeGrid");
    const int count = DBGrid->columnCount();
    if (count == 0) {
        return;
    }
    const int width = DBGrid->viewport()->width() / count;
    for (int c = 0; c < count; ++c) {
        DBGrid->setColumnWidth(c, width);
    }
}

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
    FHasResult = true;
}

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
    return value ? TextToIntOrZero(*value) : 0;
}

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

void TfrmStratenTabel::TakeCurrentRow() {
    try {
        if (!FHasResult) {
            throw XOException("Er is geen zoekresultaat om een adres uit te kiezen");
        }
        const int row = DBGrid->currentRow();
        if (row < 0 || row >= RowCount()) {
            throw XOException("Kies eerst een adres");
        }
        TakeRow(row);
        accept();
    } catch (const std::exception& e) {
        Fail(e);
    }
}

void TfrmStratenTabel::TakeRow(int Row) {
    const auto has = [this](const char* column) {
        return std::find(FColumns.begin(), FColumns.end(), column) != FColumns.end();
    };
    if (!has("ADRS_ID")) {
        throw XOException("Kies een adres: de lijst toont straten, klik eerst op een straat");
    }
    FAdresID = IntValue(Row, "ADRS_ID");
    FStraatNaam = Value(Row, "STRAATNAAM").value_or("");
    FHuisnummer = has("HUISNUMMER") ? IntValue(Row, "HUISNUMMER") : 0;
    FToevoeging.clear();
    for (const char* column : {"HSNR_AAND", "HSLT", "HSNR_TOEV"}) {
        if (has(column)) {
            FToevoeging += Value(Row, column).value_or("");
        }
    }
    FPostcode = Value(Row, "POSTCODE").value_or("");
    std::string code;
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
