#include "ResultTableView.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "ResultTableModel.h"

TResultTableView::TResultTableView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FTitle = new QLabel(this);
    FTitle->setObjectName(QStringLiteral("lblTitel"));
    FTitle->setTextFormat(Qt::PlainText);
    FTitle->hide();
    FView = new QTreeView(this);
    FView->setObjectName(QStringLiteral("lstvResultaat"));
    FView->setRootIsDecorated(false);
    FView->setItemsExpandable(false);
    FView->setUniformRowHeights(true);
    FView->setAllColumnsShowFocus(true);
    FView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FView->setSelectionMode(QAbstractItemView::SingleSelection);
    FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FModel = new TResultTableModel(this);
    FView->setModel(FModel);
    // No sort until the table or the user names a column (enabling sorting sorts by the indicator at once).
    FView->header()->setSortIndicator(-1, Qt::AscendingOrder);
    FView->setSortingEnabled(true);
    FView->header()->setSortIndicatorShown(true);
    FView->viewport()->installEventFilter(this);
    layout->addWidget(FTitle);
    layout->addWidget(FView, 1);
}

void TResultTableView::SetTable(TResultTable table) {
    std::string title;
    for (const std::string& line : table.Title) {
        title += (title.empty() ? "" : "\n") + line;
    }
    FModel->SetTable(std::move(table));
    FTitle->setText(QString::fromStdString(title));
    FTitle->setVisible(!title.empty());
    // The header shows the order the model holds (the user's column, or the table's own first sort).
    FView->header()->blockSignals(true);
    FView->header()->setSortIndicator(FModel->SortColumn(), FModel->SortOrder());
    FView->header()->blockSignals(false);
    ApplyWidths();
}

const TResultTable& TResultTableView::Table() const {
    return FModel->Table();
}

void TResultTableView::Clear() {
    TResultTable empty = FModel->Table();
    empty.Clear();
    SetTable(std::move(empty));
}

int TResultTableView::RowCount() const {
    return FModel->rowCount();
}

bool TResultTableView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FView->viewport() && event->type() == QEvent::Resize) {
        ApplyWidths();
    }
    return QWidget::eventFilter(watched, event);
}

void TResultTableView::ApplyWidths() {
    const TResultTable& table = FModel->Table();
    const int available = FView->viewport()->width();
    for (int c = 0; c < table.ColumnCount(); ++c) {
        const int percent = table.Columns[static_cast<std::size_t>(c)].WidthPercent;
        if (percent > 0) {
            FView->header()->setSectionResizeMode(c, QHeaderView::Interactive);
            FView->setColumnWidth(c, available * percent / 100);
        } else {
            FView->resizeColumnToContents(c);
        }
    }
}
