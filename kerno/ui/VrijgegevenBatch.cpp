#include "VrijgegevenBatch.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string_view>

#include "BatchMessages.h"
#include "Format.h"
#include "PelvanDatabase.h"
#include "ReplacingFile.h"
#include "SystemErrorText.h"
#include "VrijgegevenSubjecten.h"
#include "XOException.h"
#include "frmMain.h"

const char* const VrijgegevenUsage =
    "Gebruik: kerno --vrijgegeven [--na JJJJ-MM-DD[Tuu:mm]] [--alle] [--out BESTAND]\n"
    "  --na     alleen de vrijgaven na dit moment (standaard: twee weken geleden)\n"
    "  --alle   alle vrijgaven\n"
    "  --out    het bestand voor de regels (standaard: de standaarduitvoer)";

namespace {

// Writes the whole text to standard output; raises XOException with the system's reason when it cannot.
void WriteToStandardOutput(std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw XOException("De regels kunnen niet naar de standaarduitvoer worden geschreven: " +
                              SystemErrorText(errno));
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// "2026-12-01", "2026-12-01T09:30" or "2026-12-01 09:30".
bool ReadMoment(const std::string& text, TDateTime& value) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    char separator = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &used) != 3) {
        return false;
    }
    if (static_cast<std::size_t>(used) != text.size()) {
        int more = 0;
        if (std::sscanf(text.c_str() + used, "%c%2d:%2d%n", &separator, &hour, &minute, &more) != 3 ||
            (separator != 'T' && separator != ' ') || static_cast<std::size_t>(used + more) != text.size()) {
            return false;
        }
    }
    TDateTime date = 0;
    TDateTime time = 0;
    if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, 0, 0, time)) {
        return false;
    }
    value = date + time;
    return true;
}

}  // namespace

bool IsVrijgegevenBatch(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--vrijgegeven"));
}

TVrijgegevenBatchOptions ParseVrijgegevenArguments(const QStringList& arguments, TDateTime Now) {
    TVrijgegevenBatchOptions options;
    options.Na = IncDay(Now, -14);
    bool alle = false;
    bool na = false;
    auto needValue = [&](int i, const QString& option) {
        if (i + 1 >= arguments.size() || arguments[i + 1].startsWith(QStringLiteral("--"))) {
            throw XOException(
                Format("Bij %s ontbreekt de waarde.\n%s", option.toStdString(), VrijgegevenUsage));
        }
        return arguments[i + 1].toStdString();
    };
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QStringLiteral("--vrijgegeven") || a == QStringLiteral("DoLog")) {
            continue;
        }
        if (a == QStringLiteral("--alle")) {
            alle = true;
        } else if (a == QStringLiteral("--na")) {
            const std::string value = needValue(i, a);
            ++i;
            TDateTime moment = 0;
            if (!ReadMoment(value, moment)) {
                throw XOException(
                    Format("Ongeldig moment '%s' bij --na: verwacht JJJJ-MM-DD of JJJJ-MM-DDTuu:mm.", value));
            }
            options.Na = moment;
            na = true;
        } else if (a == QStringLiteral("--out")) {
            options.OutFile = needValue(i, a);
            ++i;
        } else {
            throw XOException(Format("Onbekende parameter '%s'.\n%s", a.toStdString(), VrijgegevenUsage));
        }
    }
    if (alle && na) {
        throw XOException(std::string("--na en --alle gaan niet samen.\n") + VrijgegevenUsage);
    }
    if (alle) {
        options.Na.reset();
    }
    return options;
}

int RunVrijgegevenBatch(const TVrijgegevenBatchOptions& options) {
    TBatchMessages messages;

    try {
        frmMain().FormShow();
        if (messages.Failed()) {
            return 1;
        }
        if (!PelvanDatabase().Connected()) {
            messages.Report("Er is geen verbinding met de database.", true);
            return 1;
        }
        if (options.OutFile.empty()) {
            // Each line is written at once, so that the lines before an error are there whatever happens
            // next.
            std::cout.flush();
            ListVrijgegevenSubjecten(PelvanDatabase(), options.Na,
                                     [](const std::string& line) { WriteToStandardOutput(line + '\n'); });
        } else {
            // The file takes its name only when every line is written: on any failure whatever stood there
            // stays as it was.
            TReplacingFile file(options.OutFile, "Het bestand");
            ListVrijgegevenSubjecten(PelvanDatabase(), options.Na,
                                     [&file](const std::string& line) { file.Write(line + '\n'); });
            file.PutInPlace();
        }
    } catch (const std::exception& e) {
        messages.Report(e.what(), true);
    }
    return messages.Failed() ? 1 : 0;
}
