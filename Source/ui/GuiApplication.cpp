#include "GuiApplication.h"

#include <QMetaObject>
#include <QThread>

#include <stdexcept>

#include "DutchLanguage.h"
#include "MessageBoxes.h"
#include "TerminationSignals.h"
#include "uLog.h"

TGuiApplication::TGuiApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Before any window exists: dialogs and calendars speak Dutch.
    InstallDutchLanguage(*this);
    // SIGTERM or Ctrl-C closes the windows the ordinary way (each window finishes and disconnects as when
    // the user closes it) and then ends the event loop. The request arrives on the signal watcher thread.
    TerminationSignals::SetHandler([this](int) {
        QMetaObject::invokeMethod(
            this,
            [] {
                AppLog().AddLog(ltStandard, "Programma wordt beëindigd op verzoek van het systeem");
                QApplication::closeAllWindows();
                QApplication::quit();
            },
            Qt::QueuedConnection);
    });
}

TGuiApplication::~TGuiApplication() {
    TerminationSignals::SetHandler(nullptr);
}

bool TGuiApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        AppLog().HandleApplicationException(e);
    } catch (...) {
        AppLog().HandleApplicationException(std::runtime_error("Onbekende fout"));
    }
    return false;
}

namespace {

bool OnMainThread(const QCoreApplication* app) {
    return app == nullptr || QThread::currentThread() == app->thread();
}

}  // namespace

void InstallLogGuiHooks() {
    LogGuiHooks hooks;
    hooks.RunOnMainThread = [](const std::function<void()>& work) {
        QCoreApplication* app = QCoreApplication::instance();
        if (OnMainThread(app)) {
            work();
        } else {
            QMetaObject::invokeMethod(app, work, Qt::BlockingQueuedConnection);
        }
    };
    hooks.ApplicationAlive = [] {
        return QCoreApplication::instance() != nullptr && !QCoreApplication::closingDown();
    };
    hooks.ShowErrorBox = [](const std::string& message) { ShowError(message); };
    hooks.ProcessMainThreadEvents = [] {
        QCoreApplication* app = QCoreApplication::instance();
        if (app != nullptr && QThread::currentThread() == app->thread()) {
            QCoreApplication::processEvents();
        }
    };
    SetLogGuiHooks(std::move(hooks));
}
