// "nieuw" when the system refuses a write: the engine runs in a process of its own with a real limit (a file
// size limit, an account that may not write the document folder). The document folder must be the same, byte
// for byte, afterwards; the instruction is open again and the message gives the system's reason.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ChildProcess.h"
#include "EngineFixture.h"

namespace fs = std::filesystem;

namespace {

class DiskFailure : public EngineTest {
  protected:
    // Runs the engine in a child process with the given options; returns its exit code.
    int RunChild(const std::vector<std::string>& options) {
        std::vector<std::string> args{VELMAR_CRASH_CHILD, program, docs, "--meldingen"};
        args.insert(args.end(), options.begin(), options.end());
        TChildProcess child(args);
        int code = child.Wait();
        out = child.Out();
        return code;
    }
    void TearDown() override {
        if (!mounted.empty()) {
            umount2(mounted.c_str(), MNT_DETACH);
        }
        EngineTest::TearDown();
    }
    std::string out;
    std::string mounted;
};

// A document folder on a small file system that is full: the copy cannot be written, and the document and
// everything beside it stay as they were.
TEST_F(DiskFailure, NieuwOnAFullDiskLeavesTheDocumentAsItWas) {
    if (mount("tmpfs", docs.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0) {
        GTEST_SKIP() << "a small file system of its own needs the right to mount one: "
                     << std::strerror(errno);
    }
    mounted = docs;
    Write(docupdate + "a.xml", InstructionXml("4.6", {{"1", "brief", "nieuw"}}));
    Write(docupdate + "brief.rtf", "{\\rtf1 " + std::string(128 * 1024, 'x') + "}");
    Write(docs + "brief.rtf", "{\\rtf1 eigen brief}");
    {
        std::ofstream fill(docs + "vol", std::ios::binary);
        const std::string block(4096, 'v');
        while (fill.write(block.data(), block.size()) && fill.flush()) {
        }
    }
    const auto before = Tree(docs);
    EXPECT_EQ(RunChild({}), 1) << out;
    EXPECT_EQ(Tree(docs), before);
    EXPECT_EQ(StatusOf("a.xml", "1"), "open");
    EXPECT_NE(out.find("Kan bestand '" + docupdate + "brief.rtf' niet kopieren naar '" + docs +
                       "brief.rtf': schijf vol (No space left on device). Het document is niet gewijzigd."),
              std::string::npos)
        << out;
}

TEST_F(DiskFailure, NieuwBeyondTheFileSizeLimitLeavesTheDocumentAsItWas) {
    Write(docupdate + "a.xml", InstructionXml("4.6", {{"1", "brief", "nieuw"}}));
    Write(docupdate + "brief.rtf", "{\\rtf1 " + std::string(64 * 1024, 'x') + "}");
    Write(docs + "brief.rtf", "{\\rtf1 eigen brief}");
    const auto before = Tree(docs);
    EXPECT_EQ(RunChild({"--fsize", "16384"}), 1) << out;
    EXPECT_EQ(Tree(docs), before);
    EXPECT_EQ(StatusOf("a.xml", "1"), "open");
    EXPECT_NE(
        out.find("Kan bestand '" + docupdate + "brief.rtf' niet kopieren naar '" + docs +
                 "brief.rtf': bestand te groot voor deze schijf of deze gebruiker (File too large). Het "
                 "document is niet gewijzigd."),
        std::string::npos)
        << out;
}

TEST_F(DiskFailure, NieuwInAFolderThatMayNotBeWrittenLeavesTheDocumentAsItWas) {
    Write(docupdate + "a.xml", InstructionXml("4.6", {{"1", "brief", "nieuw"}}));
    Write(docupdate + "brief.rtf", "{\\rtf1 nieuwe brief}");
    Write(docs + "brief.rtf", "{\\rtf1 eigen brief}");
    std::vector<std::string> options;
    if (geteuid() == 0) {
        // Root may write anywhere: the engine runs as an account without rights on the document folder, which
        // keeps belonging to root; the instruction folder is given to that account.
        constexpr uid_t kNobody = 65534;
        chmod(root.c_str(), 0755);
        for (const auto& e : fs::recursive_directory_iterator(program)) {
            ASSERT_EQ(lchown(e.path().c_str(), kNobody, kNobody), 0);
        }
        ASSERT_EQ(chown(program.c_str(), kNobody, kNobody), 0);
        options = {"--uid", std::to_string(kNobody)};
    } else {
        chmod(docs.c_str(), 0555);
    }
    const auto before = Tree(docs);
    EXPECT_EQ(RunChild(options), 1) << out;
    chmod(docs.c_str(), 0755);
    EXPECT_EQ(Tree(docs), before);
    EXPECT_EQ(StatusOf("a.xml", "1"), "open");
    EXPECT_NE(out.find("Kan bestand '" + docupdate + "brief.rtf' niet kopieren naar '" + docs +
                       "brief.rtf': geen toegang (Permission denied). Het document is niet gewijzigd."),
              std::string::npos)
        << out;
}

}  // namespace
