#pragma once

#include <QWidget>

class QCheckBox;
class QDateEdit;

using TDateTime = double;

// A date picker with a check box: the date counts only while the box is checked.
class TCheckedDateEdit : public QWidget {
    Q_OBJECT
  public:
    explicit TCheckedDateEdit(QWidget* parent = nullptr);

    bool Checked() const;
    void SetChecked(bool value);
    // Days since 30-12-1899, the time of day included.
    TDateTime DateTime() const;
    void SetDateTime(TDateTime value);

    QCheckBox* CheckBox() const { return FCheck; }
    QDateEdit* DateEdit() const { return FDate; }

  signals:
    void Changed();

  private:
    QCheckBox* FCheck;
    QDateEdit* FDate;
};
