#pragma once

#include "sfmListFrame.h"

class TsfmZoekScherm;

// "Subjecten": the subjects that meet the criteria of the embedded subject search screen. The list stays
// empty until "Resultaat". The export runs the search again and writes the subjects with the counts of their
// business straight to the workbook; the list is empty afterwards.
class TsfmSubjecten : public TsfmListFrame {
    Q_OBJECT
  public:
    explicit TsfmSubjecten(QWidget* AOwner);

    void Initialize() override;
    void Finalize() override;
    void ExportExcel() override;

    TsfmZoekScherm* sfmZoekScherm1;

  protected:
    TReportResult Compute(TReportContext& Context) override;
};
