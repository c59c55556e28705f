#include "QuietQtMessages.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

QtMessageHandler gPrevious = nullptr;

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (TQuietQtMessages::IsDropped(message)) {
        return;
    }
    if (gPrevious != nullptr) {
        gPrevious(type, context, message);
    } else {
        // Qt's own output: the message on standard error.
        std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
    }
}

}  // namespace

bool TQuietQtMessages::IsDropped(const QString& message) {
    // The run-time folder, and the window-less platform that draws a printout saying it cannot pass a
    // window's size hints on: neither concerns a command that opens no window.
    return message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
           message == QStringLiteral("This plugin does not support propagateSizeHints()");
}

TQuietQtMessages::TQuietQtMessages() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        std::error_code error;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
        std::string pattern =
            ((error ? std::filesystem::path("/tmp") : temp) / "kerno-runtime-XXXXXX").string();
        // mkdtemp makes the folder with mode 0700, which Qt asks of a run-time folder.
        if (::mkdtemp(pattern.data()) != nullptr) {
            FRuntimeDir = pattern;
            ::setenv("XDG_RUNTIME_DIR", FRuntimeDir.c_str(), 1);
        }
    }
    FPrevious = qInstallMessageHandler(Filter);
    gPrevious = FPrevious;
}

TQuietQtMessages::~TQuietQtMessages() {
    qInstallMessageHandler(FPrevious);
    gPrevious = nullptr;
    if (!FRuntimeDir.empty()) {
        ::unsetenv("XDG_RUNTIME_DIR");
        std::error_code error;
        std::filesystem::remove_all(FRuntimeDir, error);
    }
}
