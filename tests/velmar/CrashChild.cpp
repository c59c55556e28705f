// Runs the instruction engine on a prepared program folder in a process of its own: for the crash test that
// kills it at random moments, and for the tests that give it less than it needs (a file size limit, an
// account without write access to the document folder).
// Usage: velmar_crash_child <program folder> <document folder> [--fsize BYTES] [--uid UID] [--meldingen]
// --fsize limits the size of every file the process writes; --uid runs it as that account (from root);
// --meldingen writes every message of the engine to standard output.
// Exit code 0: every instruction file finished; 1: the run ended early; 2: an error.

#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>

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
    if (argc < 3) {
        return 2;
    }
    bool meldingen = false;
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--fsize" && i + 1 < argc) {
            // A write past the limit then fails with EFBIG instead of ending the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlim_t size = std::stoull(argv[++i]);
            const rlimit limit{size, size};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                return 2;
            }
        } else if (option == "--uid" && i + 1 < argc) {
            const auto id = static_cast<uid_t>(std::stoul(argv[++i]));
            if (setgroups(0, nullptr) != 0 || setgid(id) != 0 || setuid(id) != 0) {
                return 2;
            }
        } else if (option == "--meldingen") {
            meldingen = true;
        } else {
            return 2;
        }
    }
    AppLog().SetLogToFile(false);
    SilentPrompts prompts;
    TWordProcessor word;
    TmodDocUpdate engine(prompts, word);
    engine.SetProgramFolder(argv[1]);
    std::string docs = argv[2];
    engine.SetDocDirProvider([docs] { return docs; });
    if (meldingen) {
        engine.OnMelding = [](const void*, const std::string& text) { std::cout << text << std::endl; };
    }
    try {
        std::vector<std::string> lines;
        return engine.StartUpdate(lines) ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 2;
    }
}
