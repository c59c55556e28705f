// Replacing a text in a large RTF document: our in-process editor against one round trip of the same document
// through LibreOffice in headless mode (open and save as RTF). Goal: the in-process edit is at least 50 times
// faster. Usage: rtf_replace_bench [paragraphs]  (default 20000)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

}  // namespace

int main(int argc, char** argv) {
    int paragraphs = argc > 1 ? std::atoi(argv[1]) : 20000;
    fs::path dir = fs::temp_directory_path() / ("rtf_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string path = (dir / "brief.rtf").string();
    std::string source = MakeRtf(paragraphs);
    std::printf("document: %d paragraphs, %.1f MB\n", paragraphs, source.size() / 1e6);

    // In-process: open, replace every occurrence of a word split over two groups, save. Median of 7.
    std::vector<double> runs;
    for (int r = 0; r < 7; ++r) {
        std::ofstream(path, std::ios::binary) << source;
        auto start = Clock::now();
        TRtfDocument doc(path);
        bool found = doc.ReplaceAll("gemeente", "stad {Zeist}");
        doc.Save();
        runs.push_back(Seconds(Clock::now() - start));
        if (!found) {
            std::printf("error: text not found\n");
            return 1;
        }
    }
    std::sort(runs.begin(), runs.end());
    double inProcess = runs[runs.size() / 2];
    std::printf("in-process open+replace+save: %.3f s (median of %zu)\n", inProcess, runs.size());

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
    std::printf("ratio: %.0fx faster in-process (goal: 50x)\n", roundTrip / inProcess);
    fs::remove_all(dir);
    return 0;
}
