#include <iostream>
#include <string>
#include <vector>

#include "FbSetupSession.h"
#include "SetupCommandLine.h"
#include "SetupIniFile.h"
#include "TerminationSignals.h"
#include "uLog.h"

#ifdef NELOSETUP_GUI
#include "GuiApplication.h"
#include "frmMain.h"
#endif

int main(int argc, char** argv) {
    // Before any thread exists: SIGTERM and Ctrl-C are taken by the signal watcher (see TerminationSignals).
    TerminationSignals::Install();
    TerminationSignals::SetHandler([](int) {});
    AppLog();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const TSetupSessionFactory makeSession = [] { return std::make_unique<TFbSetupSession>(); };
    // Unattended use needs no display, so it never creates the application object.
#ifdef NELOSETUP_GUI
    if (!IsCommandLineUse(args)) {
        TGuiApplication app(argc, argv);
        QApplication::setApplicationName("Nelo Setup");
        InstallLogGuiHooks();
        TfrmMain frmMain(makeSession, SetupIniFileName());
        frmMain.exec();
        AppLog().SetMemo(nullptr);
        AppLog().Flush();
        return 0;
    }
#endif
    const int code = RunSetupCommandLine(args, std::cout, std::cerr, SetupIniFileName(), makeSession);
    AppLog().Flush();
    return code;
}
