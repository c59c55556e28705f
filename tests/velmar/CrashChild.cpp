// Runs the instruction engine on a prepared program folder, for the crash test that kills it at random
// moments. Usage: velmar_crash_child <program folder> <document folder> Exit code 0: every instruction file
// finished; 1: the run ended early; 2: an error.

#include <iostream>

#include "WordProcessor.h"
#include "modDocUpdate.h"
#include "uLog.h"

namespace {
struct SilentPrompts : IUserPrompts {
    void Error(const std::string&) override {}
    void Warning(const std::string&) override {}
    void Information(const std::string&) override {}
    void Notice(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return true; }
};
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    AppLog().SetLogToFile(false);
    SilentPrompts prompts;
    TWordProcessor word;
    TmodDocUpdate engine(prompts, word);
    engine.SetProgramFolder(argv[1]);
    std::string docs = argv[2];
    engine.SetDocDirProvider([docs] { return docs; });
    try {
        std::vector<std::string> lines;
        return engine.StartUpdate(lines) ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 2;
    }
}
