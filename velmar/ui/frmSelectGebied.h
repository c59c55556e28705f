#pragma once

#include <QDialog>

#include "modData.h"

class QTableWidget;
class QPushButton;

// Lets the user pick the area whose document folder is meant, from a grid of all areas.
class TfrmSelectGebied : public QDialog, public IAreaChooser {
    Q_OBJECT
  public:
    explicit TfrmSelectGebied(QWidget* parent = nullptr);

    // Shows the areas modally; the area is the grid's current row when the dialog closes (0 when empty).
    int ChooseArea(TFbQuery& areas) override;

    QTableWidget* grid = nullptr;
    QPushButton* cmdOK = nullptr;

  private:
    int idColumn_ = -1;
};
