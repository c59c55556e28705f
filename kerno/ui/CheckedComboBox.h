#pragma once

#include <QComboBox>

#include <string>
#include <vector>

#include "CheckListSetting.h"

class QStandardItemModel;

// A drop-down list whose items can each be ticked; the closed list shows the ticked texts. Every item keeps
// the id of its own row, so that a tick means that row and no other.
class TCheckedComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit TCheckedComboBox(QWidget* parent = nullptr);

    void Clear();
    void AddCheckItem(const std::string& text, int id);
    std::vector<int> CheckedIds() const;
    void SetChecked(int index, bool checked);
    bool IsChecked(int index) const;
    int ItemId(int index) const;
    std::vector<TCheckListItem> Items() const;
    // The ticks of a setting value (item texts separated by ";"): exactly those items ticked, with one
    // change notification. Raises TSettingError for a text that is no item; the ticks then stay.
    void SetCheckedSetting(const std::string& name, const std::string& value);
    // The setting value of the ticks.
    std::string CheckedSetting() const;

  signals:
    // The ticks changed (by the user or by SetChecked).
    void CheckedChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QStandardItemModel* FModel;
};
