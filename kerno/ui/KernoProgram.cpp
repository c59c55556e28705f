#include "KernoProgram.h"

#include <QDesktopServices>
#include <QUrl>

#include "Format.h"
#include "KernoSettings.h"
#include "MessageBoxes.h"
#include "frmAbout.h"
#include "frmMain.h"
#include "modDataParent.h"
#include "modExcel.h"
#include "modFrames.h"
#include "modPelvanIniFile.h"
#include "modPersoonLib.h"
#include "modPrinter.h"
#include "uLog.h"

TKernoProgram::TKernoProgram() {
    FMain = std::make_unique<TfrmMain>();
    SetfrmMain(FMain.get());
    FFrames = std::make_unique<TmodFrames>();
    SetmodFrames(FFrames.get());
    FPrinter = std::make_unique<TmodPrinter>();
    SetmodPrinter(FPrinter.get());
    FExcel = std::make_unique<TmodExcel>();
    FExcel->SetExportFolder(DefaultExportFolder());
    FExcel->SetOnOpenFile([](const std::string& fileName) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(fileName)))) {
            ShowInformation(Format(
                "Het werkboek is opgeslagen als\n%s\n\nEr is geen programma gevonden om het te openen.",
                fileName));
        }
    });
    SetmodExcel(FExcel.get());
    FAbout = std::make_unique<TfrmAbout>(FMain.get());
    SetfrmAbout(FAbout.get());
    // The dialog "Verdere specificatie" of the subject search is made by the search screen that opens it.
    SetmodDataParent(std::make_unique<TmodDataParent>());
    SetmodPelvanIniFile(std::make_unique<TmodPelvanIniFile>());
    // The person search and released-subjects windows are made on first use.
    SetmodPersoonLib(std::make_unique<TmodPersoonLib>());
}

TKernoProgram::~TKernoProgram() {
    SetmodPersoonLib(nullptr);
    SetmodPelvanIniFile(nullptr);
    SetmodDataParent(nullptr);
    SetfrmAbout(nullptr);
    FAbout.reset();
    SetmodExcel(nullptr);
    FExcel.reset();
    SetmodPrinter(nullptr);
    FPrinter.reset();
    SetmodFrames(nullptr);
    // The main window goes before the registry it was built from is gone: its frames are destroyed with it.
    SetfrmMain(nullptr);
    FMain.reset();
    FFrames.reset();
}
