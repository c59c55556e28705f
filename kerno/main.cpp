#include <QStringList>

#include <cstdio>
#include <cstdlib>

#include "BatchExport.h"
#include "GuiApplication.h"
#include "KernoProgram.h"
#include "PelvanDatabase.h"
#include "VrijgegevenBatch.h"
#include "XODateTime.h"
#include "frmMain.h"
#include "uLog.h"

int main(int argc, char** argv) {
    // The log and the session exist before any window.
    AppLog();
    PelvanDatabase();

    bool batch = false;
    bool vrijgegeven = false;
    for (int i = 1; i < argc; ++i) {
        batch = batch || std::string(argv[i]) == "--export";
        vrijgegeven = vrijgegeven || std::string(argv[i]) == "--vrijgegeven";
    }
    if ((batch || vrijgegeven) && std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    TGuiApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kerno"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pelvan Management Informatie Systeem"));
    InstallLogGuiHooks();

    if (vrijgegeven) {
        TVrijgegevenBatchOptions options;
        try {
            options = ParseVrijgegevenArguments(QCoreApplication::arguments().mid(1), Now());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        TKernoProgram program;
        return RunVrijgegevenBatch(options);
    }

    if (batch) {
        TBatchOptions options;
        try {
            options = ParseBatchArguments(QCoreApplication::arguments().mid(1));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        TKernoProgram program;
        return RunBatchExport(options);
    }

    TKernoProgram program;
    program.MainWindow().show();
    return app.exec();
}
