#pragma once

#include <QWidget>

class QRadioButton;

// The grouping of a period chart: "Per maand", "Per week" or "Per dag", one of them chosen (month at first).
class TPeriodKindButtons : public QWidget {
    Q_OBJECT
  public:
    explicit TPeriodKindButtons(QWidget* parent);

    // The chosen grouping as the chart logic names it: pkMonth, pkWeek or pkDay.
    int Kind() const;

    QRadioButton* rbPerMaand;
    QRadioButton* rbPerWeek;
    QRadioButton* rbPerDag;
};
