#include "ResultTableView.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

#include "ResultTableModel.h"

namespace {

// The cells measured per column: the longest texts (a text's width follows its length closely enough) and
// every bold row, so that a long list is measured in a moment.
constexpr std::size_t kMeasuredCells = 48;
// A free-text column is at most this many average characters wide; its whole text shows on hover.
constexpr int kTextColumnChars = 45;

}  // namespace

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
    FView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    FModel = new TResultTableModel(this);
    FView->setModel(FModel);
    // No sort until the table or the user names a column (enabling sorting sorts by the indicator at once).
    FView->header()->setSortIndicator(-1, Qt::AscendingOrder);
    FView->setSortingEnabled(true);
    FView->header()->setSortIndicatorShown(true);
    // Every column keeps the width of its contents; a stretched last column would set its numbers apart from
    // the rest of their row.
    FView->header()->setStretchLastSection(false);
    FView->viewport()->installEventFilter(this);
    FEmpty = new QLabel(FView->viewport());
    FEmpty->setObjectName(QStringLiteral("lblGeenGegevens"));
    FEmpty->setTextFormat(Qt::PlainText);
    FEmpty->setWordWrap(true);
    FEmpty->setAlignment(Qt::AlignCenter);
    FEmpty->setAttribute(Qt::WA_TransparentForMouseEvents);
    FEmpty->hide();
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
    MeasureColumns();
    ApplyWidths();
    PlaceEmptyText();
}

const TResultTable& TResultTableView::Table() const {
    return FModel->Table();
}

void TResultTableView::Clear() {
    TResultTable empty = FModel->Table();
    empty.Clear();
    SetTable(std::move(empty));
}

void TResultTableView::SetEmptyText(const QString& text) {
    FEmpty->setText(text);
    PlaceEmptyText();
}

QString TResultTableView::EmptyText() const {
    return FEmpty->text();
}

bool TResultTableView::EmptyTextShown() const {
    return !FEmpty->isHidden();
}

int TResultTableView::RowCount() const {
    return FModel->rowCount();
}

bool TResultTableView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FView->viewport() && event->type() == QEvent::Resize) {
        ApplyWidths();
        PlaceEmptyText();
    }
    return QWidget::eventFilter(watched, event);
}

void TResultTableView::MeasureColumns() {
    const TResultTable& table = FModel->Table();
    const QFontMetrics plain(FView->font());
    QFont boldFont = FView->font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    // The room a cell keeps around its text (the delegate's margins and a little air).
    const int padding =
        2 * (FView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, FView) + 1) + 8;
    FContentWidths.assign(static_cast<std::size_t>(table.ColumnCount()), 0);
    std::vector<int> rows(static_cast<std::size_t>(table.RowCount()));
    for (int c = 0; c < table.ColumnCount(); ++c) {
        const auto column = static_cast<std::size_t>(c);
        int width = FView->header()->sectionSizeHint(c);
        std::iota(rows.begin(), rows.end(), 0);
        const auto length = [&](int r) {
            return table.Rows[static_cast<std::size_t>(r)].Cells[column].Text.size();
        };
        const std::size_t measured = std::min(kMeasuredCells, rows.size());
        std::partial_sort(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(measured), rows.end(),
                          [&](int a, int b) { return length(a) > length(b); });
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const TResultRow& row = table.Rows[static_cast<std::size_t>(rows[i])];
            if (i >= measured && !row.Bold) {
                continue;
            }
            const QString text = QString::fromStdString(row.Cells[column].Text);
            width = std::max(width, (row.Bold ? bold : plain).horizontalAdvance(text) + padding);
        }
        if (table.Columns[column].Kind == TColumnKind::Text) {
            width = std::min(width, std::max(FView->header()->sectionSizeHint(c),
                                             plain.averageCharWidth() * kTextColumnChars));
        }
        FContentWidths[column] = width;
    }
}

void TResultTableView::ApplyWidths() {
    const TResultTable& table = FModel->Table();
    const int available = FView->viewport()->width();
    for (int c = 0; c < table.ColumnCount() && c < static_cast<int>(FContentWidths.size()); ++c) {
        const int percent = table.Columns[static_cast<std::size_t>(c)].WidthPercent;
        FView->header()->setSectionResizeMode(c, QHeaderView::Interactive);
        const int share = percent > 0 ? available * percent / 100 : 0;
        FView->setColumnWidth(c, std::max(FContentWidths[static_cast<std::size_t>(c)], share));
    }
}

void TResultTableView::PlaceEmptyText() {
    const bool show = FModel->rowCount() == 0 && !FEmpty->text().isEmpty();
    if (show) {
        const QRect area = FView->viewport()->rect().adjusted(12, 12, -12, -12);
        FEmpty->setGeometry(area.x(), area.y(), std::max(0, area.width()),
                            std::min(std::max(0, area.height()), FEmpty->heightForWidth(area.width()) + 8));
        FEmpty->raise();
    }
    FEmpty->setVisible(show);
}
