#pragma once

#include <QComboBox>

#include <string>
#include <vector>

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

  signals:
    // The ticks changed (by the user or by SetChecked).
    void CheckedChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QStandardItemModel* FModel;
};
