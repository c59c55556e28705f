/*
 * Turns the demo tool's command line into a TDemoOptions and builds its usage text. Options may
 * come in any order, and a later one overrides an earlier one. Options taking a value consume the
 * next argument, and every error is raised as XOException with a message for the user.
 */
#include "DemoOptions.h"

#include <charconv>

#include "DemoCalendar.h"
#include "Format.h"
#include "XOException.h"

namespace {

// Upper bound of --scale, also printed in the usage text.
constexpr int kMaxScale = 1000;

// Accepts only a whole number filling the text. std::from_chars rejects a leading '+', leading
// spaces and out-of-range values, and the end check rejects trailing text, so "12x" and "" both
// raise the error. "-3" passes for int and is then refused by the scale check, but fails outright
// for the unsigned seed.
template <typename T>
T ParseWhole(const std::string& option, const std::string& text) {
    T value{};
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        throw XOException(Format("%s verwacht een geheel getal, niet '%s'", option, text));
    }
    return value;
}

}  // namespace

TDemoOptions ParseDemoOptions(const std::vector<std::string>& args) {
    TDemoOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i past the value it returns, so the loop never reads that value as an option; an
        // option at the very end with no value raises an error.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw XOException(Format("%s verwacht een waarde", arg));
            return args[++i];
        };
        // Help does not stop parsing: an unknown argument after it still raises an error.
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
        } else if (arg == "--out") {
            options.OutFile = value();
            if (options.OutFile.empty())
                throw XOException("--out verwacht een bestandsnaam");
        } else if (arg == "--scale") {
            options.Scale = ParseWhole<int>(arg, value());
            if (options.Scale < 1 || options.Scale > kMaxScale) {
                throw XOException(Format("--scale moet tussen 1 en %d liggen", kMaxScale));
            }
        } else if (arg == "--seed") {
            options.Seed = ParseWhole<std::uint64_t>(arg, value());
        } else if (arg == "--today") {
            options.Today = DemoCalendar::ParseIsoDate(value());
        } else if (arg == "--docdir") {
            options.DocumentFolder = value();
            if (options.DocumentFolder.empty())
                throw XOException("--docdir verwacht een map");
        } else if (arg == "--force") {
            options.Force = true;
        } else if (arg == "--quiet") {
            options.Quiet = true;
        } else {
            throw XOException(Format("Onbekend argument '%s'", arg));
        }
    }
    // --out is checked only after all arguments, so it may appear anywhere, and it may be left out
    // together with --help.
    if (!options.Help && options.OutFile.empty())
        throw XOException("--out FILE ontbreekt");
    return options;
}

std::string DemoUsageText(const std::string& program) {
    return Format(
        "Gebruik: %s --out FILE [--scale N] [--seed S] [--today jjjj-mm-dd] [--docdir MAP] [--force] "
        "[--quiet]\n"
        "Maakt een Firebird-database met realistische, reproduceerbare demogegevens.\n"
        "  --out FILE     het databasebestand dat wordt aangemaakt\n"
        "  --scale N      omvang: 1 is een kleine gemeente (ongeveer 1.000 subjecten, 5.000 zaken,\n"
        "                 50.000 vlaggen); N vermenigvuldigt de aantallen (1 tot %d)\n"
        "  --seed S       startwaarde van de toevalsgenerator; dezelfde waarde geeft dezelfde database\n"
        "  --today DATUM  de dag die als vandaag geldt (standaard de datum van deze computer)\n"
        "  --docdir MAP   de documentenmap van de gemeente (instelling 101)\n"
        "  --force        een bestaand bestand overschrijven\n"
        "  --quiet        geen voortgang op standaardfout\n",
        program, kMaxScale);
}
