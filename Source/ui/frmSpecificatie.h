#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "SqlStatement.h"

class QPushButton;
class TsfmZoekScherm;

// "Verdere specificatie": a tool window holding one more subject search screen. OK builds the subject
// query of the entered criteria.
class TfrmSpecificatie : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSpecificatie(QWidget* parent = nullptr);
    ~TfrmSpecificatie() override;

    // The subject query of the last OK, selecting SUBJECTID.
    std::vector<TSqlStatement> SQL();
    bool AddedValue() const;

    TsfmZoekScherm* sfmZoekScherm1;
    QPushButton* cmdLeegMaken;
    QPushButton* cmdOK;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void OKClick();

    std::vector<TSqlStatement> FSQL;
};
