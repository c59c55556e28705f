#include "GuiApplication.h"

#include <QMetaObject>
#include <QThread>

#include <stdexcept>

#include "MessageBoxes.h"
#include "uLog.h"

TGuiApplication::TGuiApplication(int& argc, char** argv) : QApplication(argc, argv) {}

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
