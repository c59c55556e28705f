/*
 * Builds the window side on top of FServices, which as a member exists before the constructor body
 * runs: first the main window, then printing, the workbook-open callback and the about box.
 * Destruction clears each global accessor before resetting its object, in reverse order, and
 * FServices goes last as a member.
 */
#include "KernoProgram.h"

#include <QDesktopServices>
#include <QUrl>

#include "Format.h"
#include "MessageBoxes.h"
#include "frmAbout.h"
#include "frmMain.h"
#include "modExcel.h"
#include "modPrinter.h"

TKernoProgram::TKernoProgram() {
    FMain = std::make_unique<TfrmMain>();
    SetfrmMain(FMain.get());
    FPrinter = std::make_unique<TmodPrinter>();
    SetmodPrinter(FPrinter.get());
    modExcel().SetOnOpenFile([](const std::string& fileName) {
        // When no program opens the saved workbook, the user is told the path where it was saved.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(fileName)))) {
            ShowInformation(Format(
                "Het werkboek is opgeslagen als\n%s\n\nEr is geen programma gevonden om het te openen.",
                fileName));
        }
    });
    FAbout = std::make_unique<TfrmAbout>(FMain.get());
    SetfrmAbout(FAbout.get());
}

TKernoProgram::~TKernoProgram() {
    SetfrmAbout(nullptr);
    FAbout.reset();
    modExcel().SetOnOpenFile(nullptr);
    SetmodPrinter(nullptr);
    FPrinter.reset();
    // The main window and its frames go before the data modules they use.
    SetfrmMain(nullptr);
    FMain.reset();
}
