// Start-up of the report client: from starting the process to the first paint of its main window, against a
// bare Qt program that shows one empty window, both on the offscreen platform and each in a fresh process
// (best of several alternating runs). The client's start is the one of kerno's main: the log, the session,
// the application object, the program objects and the main window. Goal: at most 3 times the bare program.
// The window paints before the client connects to the database and fills its module tree; the time until
// that is done (the window ready for work) is shown too, without a goal.
//
// Usage: startup_bench [--db DATABASE.fdb] [runs]     (default 7 runs)
//        startup_bench --child kerno|kerno-ready|bare [FOLDER]   one start (used by the above)
// With --db the client starts on that database (a nelo.ini in a folder of its own, as the program folder);
// without it the client starts without a database and its first window is the message that says so.

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchResult.h"
#include "GuiApplication.h"
#include "KernoProgram.h"
#include "PelvanDatabase.h"
#include "ProgramFolder.h"
#include "frmMain.h"
#include "uLog.h"

namespace {

using Clock = std::chrono::steady_clock;

// Ends the process at the first paint of any widget of the program (installed on the application, as the
// main window's own area is covered by its children).
class ExitOnPaint : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            std::fprintf(stderr, "first paint: %s\n",
                         static_cast<QWidget*>(watched)->window()->metaObject()->className());
            std::fflush(stderr);
            std::_Exit(0);
        }
        return false;
    }
};

int Child(const std::string& which, const std::string& folder, int argc, char** argv) {
    ExitOnPaint exitOnPaint;
    if (which == "bare") {
        QApplication app(argc, argv);
        QWidget window;
        window.resize(1117, 622);
        app.installEventFilter(&exitOnPaint);
        window.show();
        return app.exec();
    }
    if (!folder.empty()) {
        SetProgramFileNameOverride(folder + "/kerno");
    }
    AppLog();
    PelvanDatabase();
    TGuiApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kerno"));
    InstallLogGuiHooks();
    TKernoProgram program;
    QTimer ready;
    if (which == "kerno-ready") {
        // Ends the process once the start-up work after the first paint is done.
        QObject::connect(&ready, &QTimer::timeout, [&program] {
            if (program.MainWindow().Started()) {
                std::_Exit(0);
            }
        });
        ready.start(1);
    } else {
        app.installEventFilter(&exitOnPaint);
    }
    program.MainWindow().show();
    return app.exec();
}

double StartOnce(const char* self, const char* which, const std::string& folder) {
    const auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        execl(self, self, "--child", which, folder.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "start of %s failed\n", which);
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc > 2 && std::string(argv[1]) == "--child") {
        return Child(argv[2], argc > 3 ? argv[3] : "", 1, argv);
    }
    int runs = 7;
    std::string folder;
    for (int a = 1; a < argc; ++a) {
        if (std::string(argv[a]) == "--db" && a + 1 < argc) {
            folder = (std::filesystem::temp_directory_path() / ("startup-bench-" + std::to_string(getpid())))
                         .string();
            std::filesystem::create_directories(folder);
            std::ofstream(folder + "/nelo.ini")
                << "filename=" << std::filesystem::absolute(argv[++a]).string()
                << "\nusername=SYSDBA\ncharset=UTF8\nexportmap=" << folder << "\n";
        } else {
            runs = std::max(1, std::atoi(argv[a]));
        }
    }
    StartOnce(argv[0], "bare", folder);  // warms the file cache for both
    StartOnce(argv[0], "kerno", folder);
    double bare = 1e300, kerno = 1e300, kernoReady = 1e300;
    for (int r = 0; r < runs; ++r) {
        bare = std::min(bare, StartOnce(argv[0], "bare", folder));
        kerno = std::min(kerno, StartOnce(argv[0], "kerno", folder));
        kernoReady = std::min(kernoReady, StartOnce(argv[0], "kerno-ready", folder));
    }
    if (!folder.empty()) {
        std::filesystem::remove_all(folder);
    }
    std::printf("start to first paint (best of %d, offscreen): kerno %.1f ms, bare Qt window %.1f ms\n", runs,
                kerno, bare);
    std::printf("start to the window ready for work (connected, module tree filled): kerno %.1f ms\n",
                kernoReady);
    PrintBenchResult("start-up to first paint / bare Qt window", kerno, bare, "ms", 3);
    PrintBenchResult("start-up until ready for work / bare Qt window", kernoReady, bare, "ms", 0);
    return 0;
}
