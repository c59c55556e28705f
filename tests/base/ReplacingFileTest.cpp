// A file written beside its target and renamed over it when complete: what stands at the name before and
// after, byte for byte, with its mode, and what the folder holds.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ReplacingFile.h"
#include "SystemErrorText.h"
#include "XOException.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own mkdtemp folder under the system temp path, removed with all its contents
// afterwards.
class ReplacingFileTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pelvan-replacing-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path Name(const char* name) const { return folder_ / name; }

    // chmod after writing makes the mode exact, whatever the umask.
    void Put(const fs::path& file, const std::string& bytes, mode_t mode) const {
        std::ofstream(file, std::ios::binary) << bytes;
        ::chmod(file.c_str(), mode);
    }

    static std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Returns only the permission and special bits, or 0 when stat fails, as for a missing file.
    static unsigned Mode(const fs::path& file) {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Returns the XOException text, or an empty string when nothing is thrown; other exceptions
    // pass through.
    static std::string ErrorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const XOException& e) {
            return e.what();
        }
        return "";
    }

    fs::path folder_;
};

}  // namespace

TEST_F(ReplacingFileTest, ACompleteFileReplacesTheOldOneWholeWithItsMode) {
    const fs::path target = Name("lijst.txt");
    Put(target, std::string(50000, 'x'), 0640);
    {
        TReplacingFile file(target.string(), "Het bestand");
        // The temporary file sits in the target's own folder, so the final rename stays within one
        // filesystem.
        EXPECT_EQ(fs::path(file.TemporaryName()).parent_path(), folder_);
        file.Write("eerste regel\n");
        file.Write("tweede regel\n");
        // Until it is put in place the old file stands as it was.
        EXPECT_EQ(Bytes(target), std::string(50000, 'x'));
        file.PutInPlace();
    }
    EXPECT_EQ(Bytes(target), "eerste regel\ntweede regel\n");
    EXPECT_EQ(Mode(target), 0640u);
    // Only the target is listed: no temporary file is left after PutInPlace.
    EXPECT_EQ(Listing(), std::vector<std::string>{"lijst.txt"});

    // A new file gets the mode of any new file of the user.
    const fs::path fresh = Name("nieuw.txt");
    {
        TReplacingFile file(fresh.string(), "Het bestand");
        file.Write("nieuw\n");
        file.PutInPlace();
    }
    // The umask can only be read by setting it, so it is set to 0 and put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(Bytes(fresh), "nieuw\n");
    EXPECT_EQ(Mode(fresh), 0666u & ~mask);
}

TEST_F(ReplacingFileTest, AFileThatIsNotPutInPlaceLeavesNothingBehind) {
    const fs::path target = Name("lijst.txt");
    Put(target, "oud\n", 0600);
    {
        TReplacingFile file(target.string(), "Het bestand");
        // Destroyed without PutInPlace, so the temporary file goes and the old file keeps its
        // bytes and mode.
        file.Write("half");
    }
    EXPECT_EQ(Bytes(target), "oud\n");
    EXPECT_EQ(Mode(target), 0600u);
    EXPECT_EQ(Listing(), std::vector<std::string>{"lijst.txt"});
}

// A write that fails part of the way, as on a full disk: here the process may not write a file beyond 64 KiB
// (the limit holds only in a child process of the test).
TEST_F(ReplacingFileTest, AFailedWriteKeepsTheOldFileAndNamesTheReason) {
    const fs::path target = Name("lijst.txt");
    Put(target, "de lijst van gisteren\n", 0644);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child ignores SIGXFSZ so a write past the limit fails with EFBIG instead of ending the
    // process. It writes 100 x 1000 = 100000 bytes against a 65536-byte limit.
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit size { 65536, 65536 };
        ::setrlimit(RLIMIT_FSIZE, &size);
        std::string message = "geen fout";
        try {
            TReplacingFile file(target.string(), "Het bestand");
            for (int i = 0; i < 100; ++i) {
                file.Write(std::string(1000, 'r'));
            }
            file.PutInPlace();
        } catch (const XOException& e) {
            message = e.what();
        }
        // The text goes back through the pipe, and _exit ends the child at once so it does not go
        // on running the rest of the test program.
        [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], message.data(), message.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string message;
    char buffer[512];
    // read returns 0 only when every write end is closed, which is why the parent closed its own
    // copy first.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        message.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The message is "<description> '<path>' kan niet worden geschreven: <reason>", with the
    // reason from SystemErrorText(EFBIG).
    EXPECT_EQ(message, "Het bestand '" + target.string() +
                           "' kan niet worden geschreven: het bestand wordt groter dan toegestaan");
    EXPECT_EQ(Bytes(target), "de lijst van gisteren\n");
    EXPECT_EQ(Mode(target), 0644u);
    EXPECT_EQ(Listing(), std::vector<std::string>{"lijst.txt"});
}

TEST_F(ReplacingFileTest, ANameThatCannotTakeTheFileIsRefusedBeforeAnythingIsWritten) {
    fs::create_directory(Name("map"));
    Put(Name("ander.txt"), "ander\n", 0644);
    fs::create_symlink(Name("ander.txt"), Name("koppeling.txt"));
    Put(Name("vast.txt"), "vast\n", 0444);
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"map", "dat is een map"},
        {"koppeling.txt", "dat is een symbolische koppeling, geen gewoon bestand"},
        {"vast.txt", "het bestand is alleen-lezen"},
        {"geen-map/lijst.txt", "de map of het bestand bestaat niet"},
    };
    const auto listing = Listing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The constructor alone has to throw, before any Write, for a folder, a symbolic link, a
        // read-only file or a missing folder.
        const std::string target = Name(c.name).string();
        EXPECT_EQ(ErrorOf([&] { TReplacingFile file(target, "Het werkboek"); }),
                  "Het werkboek '" + target + "' kan niet worden geschreven: " + c.reason);
    }
    // The unchanged listing shows that no temporary file was left by a refused name.
    EXPECT_EQ(Listing(), listing);
    EXPECT_EQ(Bytes(Name("ander.txt")), "ander\n");
    EXPECT_EQ(Bytes(Name("vast.txt")), "vast\n");
    EXPECT_EQ(ErrorOf([] { TReplacingFile file("", "Het bestand"); }),
              "Het bestand '' kan niet worden geschreven: er is geen bestandsnaam opgegeven");
}

// With Keep a file that took the name in the meantime is never replaced.
TEST_F(ReplacingFileTest, KeepLeavesAFileThatTookTheNameMeanwhile) {
    // The target did not exist when the file was opened; Put then creates one at that name before
    // PutInPlace.
    const fs::path target = Name("werk.xlsx");
    TReplacingFile file(target.string(), "Het werkboek");
    file.Write("nieuw");
    Put(target, "van een collega", 0644);
    EXPECT_EQ(ErrorOf([&] { file.PutInPlace(TReplacingFile::TExisting::Keep); }),
              "Het werkboek '" + target.string() +
                  "' kan niet worden geschreven: er staat al een bestand met die naam");
    EXPECT_EQ(Bytes(target), "van een collega");
}

// A few errno values map to fixed Dutch texts; any other value gives the text from strerror.
TEST(SystemErrorTextTest, UsualCausesOfAFailedWriteInDutchOthersAsTheSystemSaysThem) {
    EXPECT_EQ(SystemErrorText(ENOSPC), "schijf vol");
    EXPECT_EQ(SystemErrorText(EFBIG), "het bestand wordt groter dan toegestaan");
    EXPECT_EQ(SystemErrorText(EACCES), "geen toestemming");
    EXPECT_EQ(SystemErrorText(EROFS), "het bestandssysteem is alleen-lezen");
    EXPECT_EQ(SystemErrorText(ECONNRESET), std::strerror(ECONNRESET));
}
