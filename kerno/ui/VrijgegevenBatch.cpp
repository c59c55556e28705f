/*
 * Runs the released-subjects listing from the command line. IsVrijgegevenBatch spots the switch
 * and ParseVrijgegevenArguments turns the arguments into options. RunVrijgegevenBatch then starts
 * the services, checks the connection, passes each line from ListVrijgegevenSubjecten to standard
 * output or to a TReplacingFile, and disconnects. Mistakes and failures travel as exceptions and
 * end up in TBatchMessages, whose Failed state sets the exit code.
 */
#include "VrijgegevenBatch.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string_view>

#include <algorithm>

#include "BatchMessages.h"
#include "Format.h"
#include "KernoServices.h"
#include "PelvanDatabase.h"
#include "ReplacingFile.h"
#include "SystemErrorText.h"
#include "VrijgegevenSubjecten.h"
#include "XOException.h"

const char* const VrijgegevenUsage =
    "Gebruik: kerno --vrijgegeven [--na JJJJ-MM-DD[Tuu:mm]] [--alle] [--out BESTAND]\n"
    "  --na     alleen de vrijgaven na dit moment (standaard: twee weken geleden)\n"
    "  --alle   alle vrijgaven\n"
    "  --out    het bestand voor de regels (standaard: de standaarduitvoer)";

namespace {

// Writes the whole text to standard output; raises XOException with the system's reason when it cannot.
void WriteToStandardOutput(std::string_view text) {
    // A write may take fewer bytes than asked, so the loop drops the written prefix and goes on;
    // for example, with 10 bytes and a return of 4, the remaining 6 go out on the next pass.
    while (!text.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
        if (n < 0) {
            // A signal that interrupts the call before anything is written is retried, not
            // reported.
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
    // Hour and minute stay 0 when only a date is given, so "2026-12-01" means the start of that
    // day.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    char separator = 0;
    int used = 0;
    // %n stores how many characters the date used and does not count in sscanf's result, so 3
    // means all three numbers were read; "2026-12-01" gives used 10.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &used) != 3) {
        return false;
    }
    // Anything after the date must be exactly one separator, hh:mm and nothing more: for
    // "2026-12-01T09:30", used is 10 and more is 6, which together match the length of 16.
    if (static_cast<std::size_t>(used) != text.size()) {
        int more = 0;
        if (std::sscanf(text.c_str() + used, "%c%2d:%2d%n", &separator, &hour, &minute, &more) != 3 ||
            (separator != 'T' && separator != ' ') || static_cast<std::size_t>(used + more) != text.size()) {
            return false;
        }
    }
    TDateTime date = 0;
    TDateTime time = 0;
    // sscanf only limits the number of digits; the ranges are left to these encoders, and a false
    // from either rejects the moment.
    if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, 0, 0, time)) {
        return false;
    }
    value = date + time;
    return true;
}

}  // namespace

bool IsVrijgegevenBatch(const std::vector<std::string>& arguments) {
    // The switch counts wherever it stands among the arguments.
    return std::find(arguments.begin(), arguments.end(), "--vrijgegeven") != arguments.end();
}

TVrijgegevenBatchOptions ParseVrijgegevenArguments(const std::vector<std::string>& arguments, TDateTime Now) {
    TVrijgegevenBatchOptions options;
    // The start value is 14 days before Now; --na replaces it and --alle clears it after the loop.
    options.Na = IncDay(Now, -14);
    bool alle = false;
    bool na = false;
    // The value is the next argument; a missing one, or one starting with "--", counts as absent,
    // so "--out --alle" reports a missing value and does not write to a file named "--alle".
    auto needValue = [&](std::size_t i, const std::string& option) {
        if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) {
            throw XOException(Format("Bij %s ontbreekt de waarde.\n%s", option, VrijgegevenUsage));
        }
        return arguments[i + 1];
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--vrijgegeven") {
            continue;
        }
        // A bare word without dashes, as the window program reads it.
        if (a == "DoLog") {
            options.DoLog = true;
        } else if (a == "--alle") {
            alle = true;
        } else if (a == "--na") {
            const std::string value = needValue(i, a);
            // Steps past the consumed value so the loop does not read it as an option.
            ++i;
            TDateTime moment = 0;
            if (!ReadMoment(value, moment)) {
                throw XOException(
                    Format("Ongeldig moment '%s' bij --na: verwacht JJJJ-MM-DD of JJJJ-MM-DDTuu:mm.", value));
            }
            options.Na = moment;
            na = true;
        } else if (a == "--out") {
            options.OutFile = needValue(i, a);
            ++i;
        } else {
            throw XOException(Format("Onbekende parameter '%s'.\n%s", a, VrijgegevenUsage));
        }
    }
    // Checked after the loop, so the order of the two options makes no difference.
    if (alle && na) {
        throw XOException(std::string("--na en --alle gaan niet samen.\n") + VrijgegevenUsage);
    }
    if (alle) {
        options.Na.reset();
    }
    return options;
}

int RunVrijgegevenBatch(const TVrijgegevenBatchOptions& options) {
    // Collects the reports; its Failed state decides the exit code at the end.
    TBatchMessages messages;

    // The data modules that need no window and the start-up work of the window program, without its
    // window: no widget is made and no display is needed.
    TKernoServices services;
    // The services object is declared before the try, so it stays alive through the disconnect
    // below.
    try {
        // StartKerno may fail after reporting its own reason; the general connection message is
        // added only when nothing was reported yet.
        if (!StartKerno(options.DoLog) || messages.Failed()) {
            if (!messages.Failed()) {
                messages.Report("Er is geen verbinding met de database.", true);
            }
            return 1;
        }
        // A start that returned true can still leave the session unconnected; that case also ends
        // with 1.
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
            // Reached only when the listing returned without an exception; a failing Write or
            // query skips it.
            file.PutInPlace();
        }
    } catch (const std::exception& e) {
        // Any failure after the start ends here and is reported as an error; the disconnect below
        // still runs. The two early returns above do not pass through it.
        messages.Report(e.what(), true);
    }
    if (PelvanDatabase().Connected()) {
        try {
            PelvanDatabase().DisConnect();
        } catch (...) {
            // Nothing is left to do with the session at the end of the command.
        }
    }
    return messages.Failed() ? 1 : 0;
}
