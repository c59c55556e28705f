#include "DutchLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "uLog.h"

bool InstallDutchLanguage(QCoreApplication& app) {
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    QLocale::setDefault(dutch);
    // qtbase holds the texts of every standard dialog the programs use; the translator belongs to the
    // application object and lives as long as it.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&app);
    if (!translator->load(dutch, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        AppLog().AddLog(ltStandard, "De Nederlandse vertalingen van Qt ontbreken in " + folder.toStdString() +
                                        ": de standaardvensters van Qt blijven Engels");
        return false;
    }
    app.installTranslator(translator);
    return true;
}
