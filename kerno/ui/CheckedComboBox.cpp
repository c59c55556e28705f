/*
 * Keeps tickable items in its own standard model, where each row holds its text, its tick state
 * and an integer id in the user role. Clicks in the open list toggle ticks through the event
 * filter, while SetChecked and SetCheckedSetting change them from code. A change repaints the
 * closed box, which shows the ticked texts, and emits CheckedChanged. Ids, not row positions,
 * carry ticks to and from a setting value.
 */
#include "CheckedComboBox.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>

TCheckedComboBox::TCheckedComboBox(QWidget* parent)
    : QComboBox(parent), FModel(new QStandardItemModel(this)) {
    setModel(FModel);
    // A click in the open list ticks or unticks the item and leaves the list open for the next one.
    view()->viewport()->installEventFilter(this);
}

void TCheckedComboBox::Clear() {
    // CheckedChanged is emitted even when the list was already empty.
    FModel->clear();
    emit CheckedChanged();
    update();
}

void TCheckedComboBox::AddCheckItem(const std::string& text, int id) {
    auto* item = new QStandardItem(QString::fromStdString(text));
    // Without ItemIsSelectable a row can be ticked but never becomes the selected item.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(Qt::Unchecked, Qt::CheckStateRole);
    item->setData(id, Qt::UserRole);
    FModel->appendRow(item);
}

std::vector<int> TCheckedComboBox::CheckedIds() const {
    std::vector<int> ids;
    for (int i = 0; i < FModel->rowCount(); ++i) {
        if (IsChecked(i)) {
            ids.push_back(ItemId(i));
        }
    }
    return ids;
}

void TCheckedComboBox::SetChecked(int index, bool checked) {
    QStandardItem* item = FModel->item(index);
    // An index with no row, or a tick already in the asked state, changes nothing and emits no
    // signal.
    if (item == nullptr || IsChecked(index) == checked) {
        return;
    }
    item->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    update();
    emit CheckedChanged();
}

bool TCheckedComboBox::IsChecked(int index) const {
    const QStandardItem* item = FModel->item(index);
    return item != nullptr && item->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

int TCheckedComboBox::ItemId(int index) const {
    const QStandardItem* item = FModel->item(index);
    // An index with no row gives -1.
    return item == nullptr ? -1 : item->data(Qt::UserRole).toInt();
}

std::vector<TCheckListItem> TCheckedComboBox::Items() const {
    std::vector<TCheckListItem> items;
    for (int i = 0; i < FModel->rowCount(); ++i) {
        items.push_back(TCheckListItem{ItemId(i), FModel->item(i)->text().toStdString()});
    }
    return items;
}

void TCheckedComboBox::SetCheckedSetting(const std::string& name, const std::string& value) {
    // The ids are worked out before any row changes, so a setting that TicksFromSetting rejects
    // leaves every tick as it was.
    const std::vector<int> ids = TicksFromSetting(name, value, Items());
    for (int i = 0; i < FModel->rowCount(); ++i) {
        // Matching is by id, so rows that share an id are ticked or unticked together.
        const bool checked = std::find(ids.begin(), ids.end(), ItemId(i)) != ids.end();
        FModel->item(i)->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    update();
    // The signal is emitted once for the whole setting, even when no tick changed.
    emit CheckedChanged();
}

std::string TCheckedComboBox::CheckedSetting() const {
    return TicksToSetting(CheckedIds(), Items());
}

bool TCheckedComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QModelIndex index = view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (index.isValid()) {
            SetChecked(index.row(), !IsChecked(index.row()));
        }
        // Every release on the list is consumed, also one beside the items, so the combo box never
        // takes it as a choice that closes the list.
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void TCheckedComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QStringList ticked;
    for (int i = 0; i < FModel->rowCount(); ++i) {
        if (IsChecked(i)) {
            ticked << FModel->item(i)->text();
        }
    }
    // With "A" and "C" ticked the closed box reads "A, C"; with nothing ticked it shows no text.
    option.currentText = ticked.join(QStringLiteral(", "));
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
