#pragma once

#include <string>

#include "sfmMamaFrame.h"

// The frame of a module that is not built yet: it says so plainly and offers nothing to print or export.
class TsfmNietBeschikbaar : public TsfmMamaFrame {
    Q_OBJECT
  public:
    TsfmNietBeschikbaar(QWidget* AOwner, const std::string& Description);

    void Initialize() override {}
    void Finalize() override {}
    void Afdrukken() override {}
    bool CanExportExcel() override { return false; }
    bool CanPrint() override { return false; }
    void ExportExcel() override {}
    void RunCalculation() override;

  private:
    std::string FDescription;
};
