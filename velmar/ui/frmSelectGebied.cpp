/*
 * Fills the grid from the query's fields and records, shows it modally, and returns the gebiedid
 * value of the row that is current when the dialog closes.
 */
#include "frmSelectGebied.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "xolib.h"

TfrmSelectGebied::TfrmSelectGebied(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Selecteer het juiste gebied voor de verschillende huisstijlen");
    grid = new QTableWidget(this);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdOK = new QPushButton("OK", this);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    layout->addLayout(buttons);
    resize(520, 320);
}

int TfrmSelectGebied::ChooseArea(TFbQuery& areas) {
    grid->clear();
    grid->setColumnCount(areas.FieldCount());
    grid->setRowCount(areas.RecordCount());
    QStringList headers;
    idColumn_ = -1;
    for (int c = 0; c < areas.FieldCount(); ++c) {
        headers << QString::fromStdString(areas.Fields(c).FieldName());
        // The last matching column wins; with no match, idColumn_ stays -1 and the method returns
        // 0.
        if (SameText(areas.Fields(c).FieldName(), "gebiedid")) {
            idColumn_ = c;
        }
    }
    grid->setHorizontalHeaderLabels(headers);
    int row = 0;
    // row counts the records walked; the grid was sized from RecordCount beforehand.
    for (areas.First(); !areas.Eof(); areas.Next(), ++row) {
        for (int c = 0; c < areas.FieldCount(); ++c) {
            grid->setItem(row, c, new QTableWidgetItem(QString::fromStdString(areas.Fields(c).AsString())));
        }
    }
    if (grid->rowCount() > 0) {
        // Preselects the first row, so pressing OK without clicking still picks an area.
        grid->setCurrentCell(0, 0);
    }
    // The dialog is modal; closing it any way, not only with OK, still reads the current row.
    exec();
    int current = grid->currentRow();
    if (current < 0 || idColumn_ < 0 || !grid->item(current, idColumn_)) {
        return 0;
    }
    return grid->item(current, idColumn_)->text().toInt();
}
