#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A property of a fuzz target that does not hold: print what was expected and stop, so that libFuzzer keeps
// the input as a crash case.
#define FUZZ_CHECK(condition, what)                                               \
    do {                                                                          \
        if (!(condition)) {                                                       \
            std::fprintf(stderr, "property failed: %s (%s)\n", what, #condition); \
            std::abort();                                                         \
        }                                                                         \
    } while (0)

inline std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
    return text;
}

// A file of this process in the temporary folder, removed again when the scope ends.
class TFuzzFile {
  public:
    explicit TFuzzFile(const std::string& extension)
        : path_(std::filesystem::temp_directory_path() /
                ("pelvan-fuzz-" + std::to_string(getpid()) + extension)) {}
    ~TFuzzFile() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    void Write(const std::string& bytes) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string Read() const {
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string Path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

// A search text of ASCII letters and a replacement made only of characters that cannot occur in it, so that a
// replacement can never form the search text again with its neighbours.
struct TFindReplace {
    std::string Find;
    std::string Replacement;
};

inline TFindReplace PickFindReplace(FuzzedDataProvider& data) {
    TFindReplace pick;
    std::string raw = data.ConsumeRandomLengthString(12);
    for (char c : raw) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            pick.Find += c;
        }
    }
    if (pick.Find.empty()) {
        pick.Find = "oude";
    }
    static const char* const replacements[] = {
        "", "1", "{\\}", "2 3\n4", "\xc3\xa9\xe2\x82\xac", "0000000000000000"};
    pick.Replacement = replacements[data.ConsumeIntegralInRange<int>(0, 5)];
    return pick;
}
