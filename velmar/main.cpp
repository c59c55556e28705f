/*
 * Parses the options, then either runs the update without a window, writing to the console, or
 * opens the window when built with VELMAR_GUI. Exit code 2 marks bad options or a build without
 * windows; otherwise the unattended run's own code is returned, replaced by the signal's code when
 * SIGTERM or Ctrl-C arrived.
 */
#include <iostream>
#include <string>
#include <vector>

#include "ProgramFolder.h"
#include "TerminationSignals.h"
#include "UnattendedRun.h"
#include "XOVersionInfo.h"
#include "uLog.h"

#ifdef VELMAR_GUI
#include "GuiApplication.h"
#include "VelmarProgram.h"
#endif

namespace {
constexpr const char* kTitle = "Pelvan documenten bijwerken";
constexpr const char* kUsage =
    "Gebruik: velmar [--unattended [--gebied NUMMER|NAAM] [--herhaal-onderbroken] [--proef]]";
// What --help prints after the usage line.
constexpr const char* kHelp =
    "\n"
    "Zonder parameters opent het venster; de knop Start brengt de documentsjablonen in lijn met de\n"
    "instructiebestanden van een nieuwe release, de knop Proef laat zien wat er zou veranderen.\n"
    "De verbinding met de database staat in nelo.ini in de map van het programma.\n"
    "\n"
    "  --unattended          voert de update zonder venster uit, alsof Start is gekozen; elke\n"
    "                        vraag om bevestiging wordt met ja beantwoord\n"
    "  --gebied NUMMER|NAAM  het gebied waarvan de documenten worden bijgewerkt, waar gebieden een\n"
    "                        eigen documentenmap hebben\n"
    "  --herhaal-onderbroken voert instructies die een onderbroken run onafgemaakt liet opnieuw uit\n"
    "  --proef               de proefrun: verandert niets en meldt per instructie wat er zou veranderen\n"
    "  --help                toont deze tekst\n"
    "\n"
    "Afsluitcode 0: gelukt; 1: een instructie of instructiebestand faalde; 2: onjuiste parameters of\n"
    "een gebied nodig; 128 + het signaal: afgebroken met SIGTERM of Ctrl-C.\n";
}  // namespace

int main(int argc, char** argv) {
    // Before any thread exists: SIGTERM and Ctrl-C are taken by the signal watcher (see TerminationSignals);
    // without a window the program stops at its next safe point.
    TerminationSignals::Install();
    // The handler itself does nothing; after the unattended run Requested() decides the exit code.
    TerminationSignals::SetHandler([](int) {});
    AppLog();
    const std::vector<std::string> args(argv + 1, argv + argc);
    // --help counts only as the sole argument; combined with other options it falls through to
    // "Onbekende optie" and exit 2.
    if (args.size() == 1 && args[0] == "--help") {
        std::cout << kUsage << '\n' << kHelp;
        return 0;
    }
    bool unattended = false;
    bool gebiedGiven = false;
    TUnattendedOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--unattended") {
            unattended = true;
        } else if (a == "--proef") {
            options.Proef = true;
        } else if (a == "--herhaal-onderbroken") {
            options.HerhaalOnderbroken = true;
        } else if (a == "--gebied" && i + 1 < args.size() && !args[i + 1].empty()) {
            options.Gebied = args[++i];
            gebiedGiven = true;
        } else if (a.starts_with("--gebied=") && a.size() > 9) {
            options.Gebied = a.substr(9);
            gebiedGiven = true;
        } else if (a == "--gebied" || a == "--gebied=") {
            std::cerr << "Bij --gebied hoort het nummer of de naam van een gebied\n" << kUsage << std::endl;
            return 2;
        } else {
            std::cerr << "Onbekende optie: " << a << "\n" << kUsage << std::endl;
            return 2;
        }
    }
    // Checked after the loop so options may come in any order, e.g. "--proef --unattended" is
    // accepted.
    if (!unattended && (gebiedGiven || options.HerhaalOnderbroken || options.Proef)) {
        std::cerr
            << "--gebied, --herhaal-onderbroken en --proef horen bij --unattended; in het venster wordt "
               "erom gevraagd, de proef start met de knop Proef\n"
            << kUsage << std::endl;
        return 2;
    }
    // Unattended use needs no display, so it never creates the application object.
    if (unattended) {
        const int code =
            RunUnattended(ProgramFolder(), std::string(kTitle) + " " + TXOVersionInfo().FileVersion(),
                          std::cout, std::cerr, options);
        AppLog().Flush();
        // A signal that arrived during the run overrides the run's own code with 128 + the signal.
        return TerminationSignals::Requested() ? TerminationSignals::ExitCode() : code;
    }
#ifdef VELMAR_GUI
    TGuiApplication app(argc, argv);
    QApplication::setApplicationName(kTitle);
    InstallLogGuiHooks();
    int code = 0;
    {
        // The block ends the program object before the log is flushed.
        TVelmarProgram program;
        program.frmMain().show();
        code = app.exec();
    }
    AppLog().Flush();
    return code;
#else
    // Without the window build only --unattended works; a plain start exits with 2.
    std::cerr << "Dit programma is gebouwd zonder vensters; gebruik velmar --unattended" << std::endl;
    return 2;
#endif
}
