#pragma once

#include <functional>

#include "ReportModule.h"
#include "sfmMamaFrame.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TsfmZoekScherm;

// The frame of the base-data export: companies (narrowed with the subject search screen) or persons to a
// sheet, or one table to a text file. The work starts with the page's "Exporteren" button or the shell's
// export command: the frame turns its controls into the module's settings, computes through the module (as
// batch mode does) on its worker, showing the time, the companies or persons done and "Stoppen", and writes
// that result when it is complete; it runs no SQL itself.
class TsfmExcelExport : public TsfmMamaFrame {
    Q_OBJECT
  public:
    explicit TsfmExcelExport(QWidget* AOwner);

    void Initialize() override;
    void Finalize() override;
    void Afdrukken() override;
    bool CanExportExcel() override;
    bool CanPrint() override { return false; }
    void ExportExcel() override;
    // Nothing to compute ahead: the export reads the database afresh.
    void RunCalculation() override {}

    // The module's settings the controls hold now (the subject search screen's included).
    TSettingValues CurrentSettings() const;
    // The result of the last export.
    const TReportResult& Result() const { return FResult; }

    QCheckBox* ckbBedrijf;
    QCheckBox* ckbBedrijfAdres;
    QCheckBox* ckbBedrijfPersonen;
    QCheckBox* ckbBedrijfExtraGegevens;
    QCheckBox* ckbBedrijfAanwezigheidsvergunningen;
    QCheckBox* ckbHerhaalBedrijfID;
    QCheckBox* ckbPersoon;
    QCheckBox* ckbPersoonAdres;
    QCheckBox* ckbPerBedrijf;
    QCheckBox* chkExportTable;
    QComboBox* cbxExportTable;
    QPushButton* cmdExporteren;
    TsfmZoekScherm* sfmZoekScherm1;

  private:
    // Checking one main choice unchecks the other two.
    void MainChoiceClicked(QCheckBox* Sender);
    void ApplyEnableRule();
    void ExportTable();
    void ExportSheet();
    // Computes through the module with the current settings on the frame's worker; write receives the
    // complete result (kept as Result) on the window's thread.
    void StartExport(std::function<void(const TReportResult&)> write);

    TReportResult FResult;
};
