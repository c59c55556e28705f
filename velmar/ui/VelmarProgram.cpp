#include "VelmarProgram.h"

#include <QCoreApplication>

#include "MessageBoxes.h"
#include "uLog.h"

TVelmarProgram::TVelmarProgram(const std::string& programFolder) {
    FMain = std::make_unique<TfrmMain>();
    FDocUpdate = std::make_unique<TmodDocUpdate>(FPrompts, FWord);
    FDatabase = std::make_unique<TmodDatabase>(FPrompts);
    if (!programFolder.empty()) {
        FDocUpdate->SetProgramFolder(programFolder);
        FDatabase->SetSettingsFileName(FDocUpdate->ProgramFolder() + "nelo.ini");
    }
    FSelectGebied = std::make_unique<TfrmSelectGebied>(FMain.get());
    FData = std::make_unique<TmodData>(*FDatabase, *FSelectGebied);
    FFlow = std::make_unique<TVelmarFlow>(*FDocUpdate, *FDatabase, *FData, FPrompts, *FMain);
    FDocUpdate->OnProcessMessages = [] { QCoreApplication::processEvents(); };
    FMain->SetFlow(FFlow.get());
}

TVelmarProgram::~TVelmarProgram() {
    // The dialog is a child of the main window; it goes first so that the window does not delete it again.
    FSelectGebied.reset();
}
