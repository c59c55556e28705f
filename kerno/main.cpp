#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BatchExport.h"
#include "GuiApplication.h"
#include "KernoProgram.h"
#include "PelvanDatabase.h"
#include "TerminalText.h"
#include "TerminationSignals.h"
#include "VrijgegevenBatch.h"
#include "XODateTime.h"
#include "frmMain.h"
#include "uLog.h"

int main(int argc, char** argv) {
    // Before any thread exists: SIGTERM and Ctrl-C are taken by the signal watcher (see TerminationSignals);
    // without a window the program stops at its next safe point.
    TerminationSignals::Install();
    TerminationSignals::SetHandler([](int) {});
    // The log and the session exist before any window.
    AppLog();
    PelvanDatabase();

    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The unattended commands run without any application object: no window, no display, no platform plugin.
    if (IsVrijgegevenBatch(arguments)) {
        TVrijgegevenBatchOptions options;
        try {
            options = ParseVrijgegevenArguments(arguments, Now());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", TerminalText(e.what()).c_str());
            return 1;
        }
        return RunVrijgegevenBatch(options);
    }
    if (IsBatchExport(arguments)) {
        TBatchOptions options;
        try {
            options = ParseBatchArguments(arguments);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", TerminalText(e.what()).c_str());
            return 1;
        }
        // A termination signal also stops the statement that runs at that moment (from the signal watcher's
        // thread, not inside a signal handler), so that the export ends at once wherever it is, with exit
        // code 128 + signal and nothing written under the target's name.
        TerminationSignals::SetHandler([](int) { PelvanDatabase().Cancel(); });
        return RunBatch(options);
    }

    TGuiApplication app(argc, argv);
    // The application title; no display name, which the desktop would append to every window title.
    QApplication::setApplicationName(QStringLiteral("Pelvan Management Informatie Systeem"));
    InstallLogGuiHooks();

    TKernoProgram program;
    program.MainWindow().show();
    return app.exec();
}
