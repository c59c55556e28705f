#include "VelmarProgram.h"

#include <QCoreApplication>
#include <QThread>

#include "MessageBoxes.h"
#include "uLog.h"

TVelmarApplication::TVelmarApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TVelmarApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        AppLog().HandleApplicationException(e);
    } catch (...) {
        AppLog().HandleApplicationException(std::runtime_error("Onbekende fout"));
    }
    return false;
}

void InstallVelmarLogGuiHooks() {
    LogGuiHooks hooks;
    hooks.RunOnMainThread = [](const std::function<void()>& work) {
        QCoreApplication* app = QCoreApplication::instance();
        if (app == nullptr || QThread::currentThread() == app->thread()) {
            work();
        } else {
            QMetaObject::invokeMethod(app, work, Qt::BlockingQueuedConnection);
        }
    };
    hooks.ApplicationAlive = [] {
        return QCoreApplication::instance() != nullptr && !QCoreApplication::closingDown();
    };
    hooks.ShowErrorBox = [](const std::string& message) { ShowError(message); };
    SetLogGuiHooks(std::move(hooks));
}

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
