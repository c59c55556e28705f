#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "ResultTable.h"

// The Qt model over a result table: the cells' texts, bold rows, numbers aligned right, and sorting through
// the comparison each column names (CompareCells). The table is copied in; sorting reorders a row index and
// leaves the table in the computation's order.
class TResultTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TResultTableModel(QObject* parent = nullptr);

    void SetTable(TResultTable table);
    const TResultTable& Table() const { return FTable; }
    // The table row shown at a view row.
    int TableRow(int viewRow) const { return FOrder.at(static_cast<std::size_t>(viewRow)); }
    const TResultRow& RowAt(int viewRow) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Stable: rows that compare equal keep their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int SortColumn() const { return FSortColumn; }

    // Numbers, amounts, day counts and percentages stand at the right, texts, identifiers and dates at the
    // left; the screen and the printout align alike.
    static Qt::Alignment ColumnAlignment(TColumnKind kind);
    Qt::SortOrder SortOrder() const { return FSortOrder; }

  private:
    void ApplySort();

    TResultTable FTable;
    std::vector<int> FOrder;
    int FSortColumn = -1;
    Qt::SortOrder FSortOrder = Qt::AscendingOrder;
};
