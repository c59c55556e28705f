/*
 * Creates the window-less data modules, registers each with its global setter and tears them down
 * in reverse order. StartKerno then loads the settings, connects, and reads the module switches
 * through those accessors.
 */
#include "KernoServices.h"

#include "KernoSettings.h"
#include "PelvanDatabase.h"
#include "modDataParent.h"
#include "modExcel.h"
#include "modFrames.h"
#include "modPelvanIniFile.h"
#include "modPersoonLib.h"
#include "uLog.h"

TKernoServices::TKernoServices() {
    FFrames = std::make_unique<TmodFrames>();
    SetmodFrames(FFrames.get());
    FExcel = std::make_unique<TmodExcel>();
    // The export folder starts at the default; ApplyKernoSettings may replace it once the settings
    // file is read.
    FExcel->SetExportFolder(DefaultExportFolder());
    SetmodExcel(FExcel.get());
    SetmodDataParent(std::make_unique<TmodDataParent>());
    SetmodPelvanIniFile(std::make_unique<TmodPelvanIniFile>());
    SetmodPersoonLib(std::make_unique<TmodPersoonLib>());
}

TKernoServices::~TKernoServices() {
    // Each accessor gets nullptr in the reverse order of creation.
    SetmodPersoonLib(nullptr);
    SetmodPelvanIniFile(nullptr);
    SetmodDataParent(nullptr);
    SetmodExcel(nullptr);
    FExcel.reset();
    SetmodFrames(nullptr);
    FFrames.reset();
}

bool StartKerno(bool DoLog) {
    AppLog().SetLogDate(true);
    AppLog().SetDateFormat("dd-mm-yyyy hh:nn:ss.zzz");
    AppLog().SetLogTypes(DoLog ? TLogTypes{ltStandard, ltError, ltDebug, ltImportant} : TLogTypes{});

    // The settings file is loaded and checked before ApplyKernoSettings, which reads "exportmap"
    // from it.
    modPelvanIniFile().LoadIni("");
    modPelvanIniFile().CheckIniFile();
    ApplyKernoSettings();
    modPelvanIniFile().SetDatabaseProperties(nullptr, nullptr);
    PelvanDatabase().Connect();
    if (!PelvanDatabase().Connected()) {
        // The module switch file is read only once the connection stands.
        return false;
    }
    modFrames().ReadIni();
    return true;
}
