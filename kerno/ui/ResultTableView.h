#pragma once

#include <QWidget>

#include "ResultTable.h"

class QLabel;
class QTreeView;
class TResultTableModel;

// A list view of a result table in report style: the title lines above it, one row per table row, whole-row
// selection, read-only, sorting by a click on a column header (with the column's own comparison). Columns
// with a width percentage take that share of the view's width; the others fit their contents.
class TResultTableView : public QWidget {
    Q_OBJECT
  public:
    explicit TResultTableView(QWidget* parent = nullptr);

    // Shows the table (copied); an empty table with columns shows the captions only.
    void SetTable(TResultTable table);
    const TResultTable& Table() const;
    void Clear();

    TResultTableModel& Model() { return *FModel; }
    QTreeView& View() { return *FView; }
    int RowCount() const;

  protected:
    // The shares of the width follow the list's own size.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ApplyWidths();

    QLabel* FTitle;
    QTreeView* FView;
    TResultTableModel* FModel;
};
