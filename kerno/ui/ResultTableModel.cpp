/*
 * Holds a copy of one result table together with FOrder, which maps each view row to a row of that
 * table. SetTable resets FOrder to the computation's order and sorts it by the kept or the table's
 * own column. sort() re-sorts from that same starting order and moves Qt's persistent indexes
 * along with their rows. Every read (data, RowAt) goes through FOrder, so the table itself is
 * never reordered. ApplySort is a stable bottom-up merge sort over FOrder, comparing with
 * CompareCells or with locale keys computed in advance.
 */
#include "ResultTableModel.h"

#include <QFont>

#include <algorithm>
#include <numeric>

#include "ResultSort.h"

TResultTableModel::TResultTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TResultTableModel::SetTable(TResultTable table) {
    beginResetModel();
    // The column count is compared before the move, while FTable still holds the old table.
    const bool sameColumns = table.ColumnCount() == FTable.ColumnCount();
    FTable = std::move(table);
    FOrder.resize(static_cast<std::size_t>(FTable.RowCount()));
    std::iota(FOrder.begin(), FOrder.end(), 0);
    // A new result keeps the column the user sorted by; a table of another shape starts in its own order.
    if (!sameColumns || FSortColumn >= FTable.ColumnCount()) {
        // A new shape takes the table's own SortColumn, which may be -1 and then leaves the
        // computation's order.
        FSortColumn = FTable.SortColumn;
        FSortOrder = Qt::AscendingOrder;
    }
    ApplySort();
    endResetModel();
}

const TResultRow& TResultTableModel::RowAt(int viewRow) const {
    return FTable.Rows.at(static_cast<std::size_t>(TableRow(viewRow)));
}

int TResultTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows, so views show no children.
    return parent.isValid() ? 0 : FTable.RowCount();
}

int TResultTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FTable.ColumnCount();
}

QVariant TResultTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const TResultRow& row = RowAt(index.row());
    const TResultColumn& column = FTable.Columns[static_cast<std::size_t>(index.column())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return QString::fromStdString(row.Cells[static_cast<std::size_t>(index.column())].Text);
        case Qt::FontRole:
            if (row.Bold) {
                QFont font;
                font.setBold(true);
                return font;
            }
            return {};
        case Qt::TextAlignmentRole:
            // Vertically centred, so wrapped or bold rows keep their text in the middle of the
            // cell.
            return QVariant::fromValue(ColumnAlignment(column.Kind) | Qt::AlignVCenter);
        default:
            return {};
    }
}

Qt::Alignment TResultTableModel::ColumnAlignment(TColumnKind kind) {
    switch (kind) {
        case TColumnKind::WholeNumber:
        case TColumnKind::Decimal:
        case TColumnKind::Money:
        case TColumnKind::DayCount:
        case TColumnKind::Percentage:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

QVariant TResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount()) {
        return QString::fromStdString(FTable.Columns[static_cast<std::size_t>(section)].Caption);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TResultTableModel::sort(int column, Qt::SortOrder order) {
    if (column >= columnCount()) {
        return;
    }
    // Announces a layout change rather than a reset, so views keep their selection and scroll
    // position through the persistent indexes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> oldOrder = FOrder;
    FSortColumn = column;
    FSortOrder = order;
    // Sorting always starts again from the computation's order. Ties therefore fall back to that
    // order, not to the previous sort. A column of -1 simply restores the computation's order,
    // because ApplySort returns at once.
    std::iota(FOrder.begin(), FOrder.end(), 0);
    ApplySort();
    // Selections and the current row follow their rows.
    std::vector<int> viewRowOf(FOrder.size());
    for (std::size_t v = 0; v < FOrder.size(); ++v) {
        viewRowOf[static_cast<std::size_t>(FOrder[v])] = static_cast<int>(v);
    }
    QModelIndexList after;
    for (const QModelIndex& index : before) {
        // Maps each index back through the old order. For example, if view row 2 showed table row
        // 7 and row 7 now sorts first, the index moves to view row 0.
        int tableRow = oldOrder.at(static_cast<std::size_t>(index.row()));
        after.append(createIndex(viewRowOf[static_cast<std::size_t>(tableRow)], index.column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TResultTableModel::ApplySort() {
    // No valid sort column leaves FOrder in the order it was given.
    if (FSortColumn < 0 || FSortColumn >= FTable.ColumnCount()) {
        return;
    }
    const TSortKind kind = FTable.Columns[static_cast<std::size_t>(FSortColumn)].Sort;
    const auto column = static_cast<std::size_t>(FSortColumn);
    const bool descending = FSortOrder == Qt::DescendingOrder;
    // Locale texts compare by their keys, each row's key made once instead of folding on every comparison.
    std::vector<std::u32string> keys;
    if (kind == TSortKind::LocaleText) {
        keys.reserve(FTable.Rows.size());
        for (const TResultRow& row : FTable.Rows) {
            keys.push_back(LocaleTextKey(row.Cells[column].Text));
        }
    }
    const auto before = [&](int a, int b) {
        const auto ra = static_cast<std::size_t>(a), rb = static_cast<std::size_t>(b);
        const int result =
            keys.empty() ? CompareCells(kind, FTable.Rows[ra].Cells[column], FTable.Rows[rb].Cells[column])
                         : keys[ra].compare(keys[rb]);
        // Descending reverses the test rather than the result, so rows that compare equal still
        // keep their order.
        return descending ? result > 0 : result < 0;
    };
    // A merge sort of our own: some of the prescribed comparisons are not strict orderings (a text that
    // reads as a date against one that does not), and a merge never leaves its ranges whatever they answer.
    std::vector<int> buffer(FOrder.size());
    // Merges runs of width 1, 2, 4 and so on. Each pass writes every position of buffer, and the
    // swap makes buffer the order for the next pass. Five rows, for example, take passes of width
    // 1, 2 and 4.
    for (std::size_t width = 1; width < FOrder.size(); width *= 2) {
        for (std::size_t lo = 0; lo < FOrder.size(); lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, FOrder.size());
            const std::size_t hi = std::min(lo + 2 * width, FOrder.size());
            std::size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) {
                // The right element is taken only when it comes strictly before the left one. On
                // ties the left wins, which keeps the sort stable.
                buffer[k++] = before(FOrder[j], FOrder[i]) ? FOrder[j++] : FOrder[i++];
            }
            while (i < mid) {
                buffer[k++] = FOrder[i++];
            }
            while (j < hi) {
                buffer[k++] = FOrder[j++];
            }
        }
        FOrder.swap(buffer);
    }
}
