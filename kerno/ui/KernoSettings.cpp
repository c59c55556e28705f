/*
 * Finds the spreadsheet export folder: the trimmed "exportmap" setting, or else a default under
 * the user's documents.
 */
#include "KernoSettings.h"

#include <QDir>
#include <QStandardPaths>

#include "modExcel.h"
#include "modPelvanIniFile.h"
#include "xolib.h"

std::string DefaultExportFolder() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) {
        documents = QDir::homePath();
    }
    // For example, documents "/home/u/Documents" gives "/home/u/Documents/Pelvan export".
    return QDir(documents).filePath(QStringLiteral("Pelvan export")).toStdString();
}

void ApplyKernoSettings() {
    std::string folder = Trim(modPelvanIniFile().IniByName("exportmap"));
    // A blank or whitespace-only setting falls back to the default.
    modExcel().SetExportFolder(folder.empty() ? DefaultExportFolder() : folder);
}
