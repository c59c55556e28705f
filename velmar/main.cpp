#include <iostream>
#include <string>
#include <vector>

#include "ProgramFolder.h"
#include "UnattendedRun.h"
#include "XOVersionInfo.h"
#include "uLog.h"

#ifdef VELMAR_GUI
#include "GuiApplication.h"
#include "VelmarProgram.h"
#endif

namespace {
constexpr const char* kTitle = "Pelvan documenten bijwerken";
}

int main(int argc, char** argv) {
    AppLog();
    const std::vector<std::string> args(argv + 1, argv + argc);
    bool unattended = false;
    for (const std::string& a : args) {
        if (a == "--unattended") {
            unattended = true;
        } else {
            std::cerr << "Onbekende optie: " << a << "\nGebruik: velmar [--unattended]" << std::endl;
            return 2;
        }
    }
    // Unattended use needs no display, so it never creates the application object.
    if (unattended) {
        return RunUnattended(ProgramFolder(), std::string(kTitle) + " " + TXOVersionInfo().FileVersion(),
                             std::cout, std::cerr);
    }
#ifdef VELMAR_GUI
    TGuiApplication app(argc, argv);
    QApplication::setApplicationName(kTitle);
    InstallLogGuiHooks();
    int code = 0;
    {
        TVelmarProgram program;
        program.frmMain().show();
        code = app.exec();
    }
    AppLog().Flush();
    return code;
#else
    std::cerr << "Dit programma is gebouwd zonder vensters; gebruik velmar --unattended" << std::endl;
    return 2;
#endif
}
