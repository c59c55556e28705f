#pragma once

#include <QWidget>

#include <vector>

#include "ResultTable.h"

class QLabel;
class QTreeView;
class TResultTableModel;

// A list view of a result table in report style: the title lines above it, one row per table row, whole-row
// selection, read-only, sorting by a click on a column header (with the column's own comparison). Every
// column is as wide as its caption and its widest cell, so that no value is cut off (a free-text column
// stops at a readable width; its whole text shows on hover); a column with a width percentage takes at
// least that share of the view's width. A list wider than the view scrolls sideways within the view. An
// empty list says why it is empty in the middle of the view (SetEmptyText).
class TResultTableView : public QWidget {
    Q_OBJECT
  public:
    explicit TResultTableView(QWidget* parent = nullptr);

    // Shows the table (copied); an empty table with columns shows the captions only.
    void SetTable(TResultTable table);
    const TResultTable& Table() const;
    void Clear();

    // The text shown over the list while it has no rows (empty: nothing shown).
    void SetEmptyText(const QString& text);
    QString EmptyText() const;
    // True while the empty text stands over the list.
    bool EmptyTextShown() const;

    TResultTableModel& Model() { return *FModel; }
    QTreeView& View() { return *FView; }
    int RowCount() const;

  protected:
    // The shares of the width follow the list's own size.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Measures the captions and cells once per table.
    void MeasureColumns();
    void ApplyWidths();
    void PlaceEmptyText();

    QLabel* FTitle;
    QTreeView* FView;
    TResultTableModel* FModel;
    QLabel* FEmpty;
    std::vector<int> FContentWidths;
};
