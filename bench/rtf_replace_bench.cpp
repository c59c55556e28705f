// Replacing a text in a large RTF document: our in-process editor against reading and writing the same bytes
// (the way a save writes them: a new file put in place after it is on disk) and against one round trip of the
// same document through LibreOffice in headless mode (open and save as RTF). Goals: the edit within 10 times
// of reading and writing the bytes, and at least 100 times faster than the round trip.
// Usage: rtf_replace_bench [--no-office] [paragraphs]  (default 20000; --no-office skips the round trip)
// Lines starting with "@result" are the summary that bench/run collects.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchResult.h"
#include "FileBytes.h"
#include "OfficeConverter.h"
#include "RtfDocument.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string MakeRtf(int paragraphs) {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red200\\green0\\blue0;}"
        "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Brief}}\r\n";
    for (int i = 0; i < paragraphs; ++i) {
        rtf +=
            "\\pard\\f0\\fs22 Geachte {\\b heer} of mevrouw, hierbij ontvangt u het besluit van de {\\i "
            "ge}meente "
            "over uw aanvraag nummer " +
            std::to_string(i) + " voor een {\\cf2 vergunning} volgens artikel 3 van de wet\\'e9.\\par\r\n";
    }
    return rtf + "}";
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

template <class F>
double BestOf7(F run) {
    std::vector<double> runs;
    for (int r = 0; r < 7; ++r) {
        runs.push_back(run());
    }
    std::sort(runs.begin(), runs.end());
    return runs.front();
}

}  // namespace

int main(int argc, char** argv) {
    bool withOffice = true;
    int paragraphs = 20000;
    for (int a = 1; a < argc; ++a) {
        if (std::string(argv[a]) == "--no-office") {
            withOffice = false;
        } else {
            paragraphs = std::atoi(argv[a]);
        }
    }
    fs::path dir = fs::temp_directory_path() / ("rtf_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string path = (dir / "brief.rtf").string();
    std::string source = MakeRtf(paragraphs);
    std::printf("document: %d paragraphs, %.1f MB\n", paragraphs, source.size() / 1e6);

    // In-process: open, replace every occurrence of a word split over two groups, save. Best of 7.
    bool found = true;
    double inProcess = BestOf7([&] {
        std::ofstream(path, std::ios::binary) << source;
        auto start = Clock::now();
        TRtfDocument doc(path);
        found = found && doc.ReplaceAll("gemeente", "stad {Zeist}");
        doc.Save();
        return Seconds(Clock::now() - start);
    });
    if (!found) {
        std::printf("error: text not found\n");
        return 1;
    }
    std::printf("in-process open+replace+save: %.3f s (best of 7)\n", inProcess);
    // The same file read and its bytes written back as a save writes them.
    double copy = BestOf7([&] {
        std::ofstream(path, std::ios::binary) << source;
        auto start = Clock::now();
        WriteFileAtomically(path, ReadFileBytes(path));
        return Seconds(Clock::now() - start);
    });
    std::printf("read + write of the same bytes:  %.3f s (best of 7)\n", copy);
    PrintBenchResult("RTF replace 20,000x / read+write", inProcess, copy, "s", 10);

    if (!withOffice) {
        fs::remove_all(dir);
        return 0;
    }
    if (TOfficeConverter::FindOfficeProgram().empty()) {
        std::printf("LibreOffice not installed: no comparison\n");
        fs::remove_all(dir);
        return 0;
    }
    std::ofstream(path, std::ios::binary) << source;
    TOfficeConverter office;
    // The first call also builds the private profile; it is not counted.
    office.Convert({path}, "rtf", (dir / "warm").string(), "rtf");
    auto start = Clock::now();
    office.Convert({path}, "rtf", (dir / "out").string(), "rtf");
    double roundTrip = Seconds(Clock::now() - start);
    std::printf("LibreOffice headless round trip: %.3f s\n", roundTrip);
    std::printf("ratio: %.0fx faster in-process (goal: 100x)\n", roundTrip / inProcess);
    PrintBenchResult("RTF replace vs LibreOffice round trip", inProcess, roundTrip, "s", 100, true);
    fs::remove_all(dir);
    return 0;
}
