/*
 * A form for exporting companies or persons to a sheet, or one database table to a text file. The
 * check boxes are named after the module's setting keys. CurrentSettings reads them by those
 * names, together with the search screen's criteria, and StartExport runs the module on the
 * frame's worker. The three main check boxes are kept mutually exclusive by MainChoiceClicked.
 * After every change of choice or table text, ApplyEnableRule enables the sub-options and the
 * button. ExportExcel sends the work to ExportTable or ExportSheet, and each of them writes the
 * finished result in its own way.
 */
#include "sfmExcelExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

#include "CalculationStatus.h"
#include "GuardedCall.h"
#include "MessageBoxes.h"
#include "ModuleResult.h"
#include "PelvanDatabase.h"
#include "ReportSettings.h"
#include "SidewaysStrip.h"
#include "SubjectSettings.h"
#include "TabelExport.h"
#include "XODateTime.h"
#include "XOException.h"
#include "exportMsExcel.h"
#include "modExcel.h"
#include "modFrames.h"
#include "sfmZoekScherm.h"
#include "xolib.h"

namespace {

// Makes a check box whose object name is the setting key that CurrentSettings stores its state
// under, so the name must match the module's setting names. A tooltip is set only when a hint is
// given.
QCheckBox* Check(QWidget* parent, const char* name, const QString& caption, const QString& hint = {}) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) {
        box->setToolTip(hint);
    }
    return box;
}

}  // namespace

// Builds the controls, wires their signals and applies the enable rule once. Until a main choice
// is made, every sub-option and the button start disabled.
TsfmExcelExport::TsfmExcelExport(QWidget* AOwner) : TsfmMamaFrame(AOwner) {
    setObjectName(QStringLiteral("sfmExcelExport"));
    auto* layout = new QHBoxLayout(this);
    auto* choices = new QVBoxLayout;
    layout->addLayout(choices);

    auto* bedrijven = new QGroupBox(QStringLiteral("Bedrijven"), this);
    auto* b = new QVBoxLayout(bedrijven);
    ckbBedrijf = Check(bedrijven, "ckbBedrijf", QStringLiteral("Bedrijven"));
    ckbBedrijfAdres = Check(bedrijven, "ckbBedrijfAdres", QStringLiteral("Adres"));
    ckbBedrijfPersonen = Check(bedrijven, "ckbBedrijfPersonen", QStringLiteral("Personen"));
    ckbBedrijfExtraGegevens = Check(bedrijven, "ckbBedrijfExtraGegevens", QStringLiteral("Extra gegevens"));
    ckbBedrijfAanwezigheidsvergunningen =
        Check(bedrijven, "ckbBedrijfAanwezigheidsvergunningen", QStringLiteral("Aanwezigheidsvergunningen"));
    ckbHerhaalBedrijfID = Check(bedrijven, "ckbHerhaalBedrijfID", QStringLiteral("herhaal bedrijf id"),
                                QStringLiteral("zet voor iedere persoon in de eerste kolom het bedrijf id"));
    for (QCheckBox* box : {ckbBedrijf, ckbBedrijfAdres, ckbBedrijfPersonen, ckbBedrijfExtraGegevens,
                           ckbBedrijfAanwezigheidsvergunningen, ckbHerhaalBedrijfID}) {
        b->addWidget(box);
    }
    choices->addWidget(bedrijven);

    auto* personen = new QGroupBox(QStringLiteral("Personen"), this);
    auto* p = new QVBoxLayout(personen);
    ckbPersoon = Check(personen, "ckbPersoon", QStringLiteral("Personen"));
    ckbPersoonAdres = Check(personen, "ckbPersoonAdres", QStringLiteral("Adres"));
    ckbPerBedrijf = Check(personen, "ckbPerBedrijf", QStringLiteral("per bedrijf"),
                          QStringLiteral("persoon komt per bedrijf 1 keer in de spreadsheet"));
    for (QCheckBox* box : {ckbPersoon, ckbPersoonAdres, ckbPerBedrijf}) {
        p->addWidget(box);
    }
    choices->addWidget(personen);

    chkExportTable = Check(this, "chkExportTable", QStringLiteral("Export tabel"));
    cbxExportTable = new QComboBox(this);
    cbxExportTable->setObjectName(QStringLiteral("cbxExportTable"));
    // Editable, so any table name can be typed; the module checks the name against the database
    // when computing.
    cbxExportTable->setEditable(true);
    cbxExportTable->addItems({QStringLiteral("bedrijf"), QStringLiteral("edge"), QStringLiteral("leges"),
                              QStringLiteral("proces"), QStringLiteral("step"), QStringLiteral("subject"),
                              QStringLiteral("subpersoon"), QStringLiteral("vergunning"),
                              QStringLiteral("zaak")});
    // Starts with no text, so the table export cannot start until a name is chosen or typed.
    cbxExportTable->setCurrentIndex(-1);
    choices->addWidget(chkExportTable);
    choices->addWidget(cbxExportTable);
    cmdExporteren = new QPushButton(QStringLiteral("Exporteren"), this);
    cmdExporteren->setObjectName(QStringLiteral("cmdExporteren"));
    choices->addWidget(cmdExporteren, 0, Qt::AlignLeft);
    // While the export runs: the time, the companies or persons done, and "Stoppen".
    choices->addWidget(CalculationStatus());
    choices->addStretch(1);

    sfmZoekScherm1 = new TsfmZoekScherm(this);
    sfmZoekScherm1->setObjectName(QStringLiteral("sfmZoekScherm1"));
    // Beside the choices the search screen scrolls sideways where the window is narrow.
    layout->addWidget(new TSidewaysStrip(sfmZoekScherm1, this), 1, Qt::AlignTop);

    // Each main choice, checked or unchecked, goes through MainChoiceClicked, which passes its own
    // box as the sender.
    for (QCheckBox* main : {ckbBedrijf, ckbPersoon, chkExportTable}) {
        connect(main, &QCheckBox::toggled, this, [this, main] { MainChoiceClicked(main); });
    }
    // "herhaal bedrijf id" depends on this box as well as on the company choice.
    connect(ckbBedrijfPersonen, &QCheckBox::toggled, this, [this] { ApplyEnableRule(); });
    // "per bedrijf" acts as a click on the persons check box.
    connect(ckbPerBedrijf, &QCheckBox::clicked, this, [this] { MainChoiceClicked(ckbPersoon); });
    // The button depends on the table text, so every edit re-evaluates it.
    connect(cbxExportTable, &QComboBox::currentTextChanged, this, [this] {
        ApplyEnableRule();
        DoUpdateUI();
    });
    // The export runs inside GuardedCall, so a TSettingError thrown by ExportTable ends there and
    // not in the slot.
    connect(cmdExporteren, &QPushButton::clicked, this, [this] { GuardedCall([this] { ExportExcel(); }); });
    // Initial state: no main choice, so every sub-option and the button are disabled.
    ApplyEnableRule();
}

// Reapplies the enable rule before the search screen is set up for subject ids.
void TsfmExcelExport::Initialize() {
    ApplyEnableRule();
    sfmZoekScherm1->ShowForSubjectIds();
}

void TsfmExcelExport::Finalize() {
    sfmZoekScherm1->Finalize();
}

// CanPrint returns false, so printing leads only to this message.
void TsfmExcelExport::Afdrukken() {
    ShowInformation(
        "Deze functionaliteit is niet geimplementeerd, verder, deze melding zou u nooit te zien mogen "
        "krijgen....");
}

// Only checking a box unchecks the others; unchecking it leaves them as they are. The enable rule
// and the UI update then run once, after all changes.
void TsfmExcelExport::MainChoiceClicked(QCheckBox* Sender) {
    if (Sender->isChecked()) {
        for (QCheckBox* other : {ckbBedrijf, ckbPersoon, chkExportTable}) {
            if (other != Sender) {
                // Without the blocker, unchecking the other box would emit toggled and run
                // MainChoiceClicked again for it.
                const QSignalBlocker block(other);
                other->setChecked(false);
            }
        }
    }
    ApplyEnableRule();
    DoUpdateUI();
}

// Disabling a sub-option keeps its checked state, so that state still goes into CurrentSettings.
void TsfmExcelExport::ApplyEnableRule() {
    const bool bedrijf = ckbBedrijf->isChecked();
    for (QCheckBox* box : {ckbBedrijfAdres, ckbBedrijfPersonen, ckbBedrijfExtraGegevens,
                           ckbBedrijfAanwezigheidsvergunningen}) {
        box->setEnabled(bedrijf);
    }
    // Repeating the company id only makes sense when persons are listed under companies.
    ckbHerhaalBedrijfID->setEnabled(bedrijf && ckbBedrijfPersonen->isChecked());
    ckbPersoonAdres->setEnabled(ckbPersoon->isChecked());
    ckbPerBedrijf->setEnabled(ckbPersoon->isChecked());
    cbxExportTable->setEnabled(chkExportTable->isChecked());
    cmdExporteren->setEnabled(CanExportExcel());
}

// Whitespace-only table text counts as no table: "  " gives false.
bool TsfmExcelExport::CanExportExcel() {
    return ckbPersoon->isChecked() || ckbBedrijf->isChecked() ||
           (chkExportTable->isChecked() && !cbxExportTable->currentText().trimmed().isEmpty());
}

void TsfmExcelExport::ExportExcel() {
    // Checked again because the shell's export command can call this even while the button is
    // disabled.
    if (!CanExportExcel()) {
        return;
    }
    // Through the form at most one main choice is checked, so the table check box alone decides
    // the route.
    if (chkExportTable->isChecked()) {
        ExportTable();
    } else {
        ExportSheet();
    }
}

// The subject criteria come first; the check boxes and the table name are then added under their
// own keys.
TSettingValues TsfmExcelExport::CurrentSettings() const {
    TSettingValues values = SubjectCriteriaToSettings(sfmZoekScherm1->Criteria());
    for (const QCheckBox* box : {ckbBedrijf, ckbBedrijfAdres, ckbBedrijfPersonen, ckbBedrijfExtraGegevens,
                                 ckbBedrijfAanwezigheidsvergunningen, ckbHerhaalBedrijfID, ckbPersoon,
                                 ckbPersoonAdres, ckbPerBedrijf, chkExportTable}) {
        // Keys are the object names given in Check.
        values[box->objectName().toStdString()] = FlagSettingText(box->isChecked());
    }
    // The text is passed as typed, untrimmed.
    values["cbxExportTable"] = cbxExportTable->currentText().toStdString();
    return values;
}

void TsfmExcelExport::StartExport(std::function<void(const TReportResult&)> write) {
    // The export is computed on the frame's worker; the file is written only from a complete result, under a
    // temporary name that takes the file's own name at the end. A stopped export writes nothing.
    StartCalculation(ModuleCalculation(ExportMsExcelModule(), CurrentSettings()),
                     [this, write = std::move(write)](TReportResult& result) {
                         // The result is kept for Result() before write runs, so it is still there
                         // if writing fails.
                         FResult = std::move(result);
                         write(FResult);
                     });
}

void TsfmExcelExport::ExportTable() {
    // The same "gebruiker" rule is applied here, before any dialog, so the user is not asked for a
    // file that would stay empty.
    const std::string typed = cbxExportTable->currentText().toStdString();
    // The user table is never exported, whatever its spelling: nothing happens.
    if (SameText(Trim(typed), "gebruiker")) {
        return;
    }
    // A name that is no table is refused before the user is asked for a file.
    try {
        // Rethrown as a TSettingError prefixed with the control's name, so the message points at
        // cbxExportTable.
        CheckedExportTableName(PelvanDatabase(), typed);
    } catch (const XOException& e) {
        throw TSettingError(std::string("cbxExportTable: ") + e.what());
    }
    // Batch mode writes to the file given on the command line and asks nothing.
    std::string fileName = modExcel().BatchTarget();
    // An empty batch target means interactive mode.
    if (fileName.empty()) {
        // The dialog's own overwrite check is off because ".txt" may be appended afterwards; the
        // existence question is asked below on the final name.
        const QString chosen = QFileDialog::getSaveFileName(
            this, QStringLiteral("Een tekstbestand waar de inhoud van de tabel in wordt opgeslagen"),
            QString::fromStdString(Trim(typed) + ".txt"), QStringLiteral("Tekst (*.txt);;All files (*.*)"),
            nullptr, QFileDialog::DontConfirmOverwrite);
        if (chosen.isEmpty()) {
            return;
        }
        fileName = chosen.toStdString();
        // "tabel" becomes "tabel.txt"; a name that already has an extension is kept.
        if (std::filesystem::path(fileName).extension().empty()) {
            fileName += ".txt";
        }
        if (std::filesystem::exists(fileName) &&
            !AskQuestion("Het bestand bestaat al. Weet u zeker dat u het wilt overschrijven?")) {
            return;
        }
    }
    // The file name is captured by value; the callback runs later, when the result is complete.
    StartExport([fileName](const TReportResult& result) {
        // A result without tables writes nothing and creates no file.
        if (result.Tables.empty()) {
            return;
        }
        WriteTabelExport(result.Tables.front(), fileName);
        // Only batch mode records the written file with modExcel.
        if (!modExcel().BatchTarget().empty()) {
            modExcel().AddWrittenFile(fileName);
        }
    });
}

void TsfmExcelExport::ExportSheet() {
    // The sheet is written through modExcel from the module's result, with no file dialog here.
    StartExport([](const TReportResult& result) { ExportExcelExportResult(result, modExcel()); });
}
