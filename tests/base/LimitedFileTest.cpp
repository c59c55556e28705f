// Reading a settings or script file with a size limit: only a regular file within the limit is read; anything
// else is refused at once, with a message that names the file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <string>

#include "LimitedFile.h"

namespace fs = std::filesystem;

namespace {

class LimitedFileTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pelvan-limited-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    fs::path folder_;
};

// The outcome of a read: the bytes, or the refusal's message.
struct TOutcome {
    std::optional<std::string> Bytes;
    std::string Error;
};

// Reads on a thread of its own, so that a read that waits (a pipe nobody writes to) fails the test instead of
// hanging it; the bound is a hang guard, not a timing check.
TOutcome ReadGuarded(const std::string& path, std::size_t limit) {
    std::future<TOutcome> read = std::async(std::launch::async, [path, limit] {
        TOutcome outcome;
        try {
            outcome.Bytes = ReadLimitedFile(path, limit, "Het instellingenbestand");
        } catch (const TLimitedFileError& e) {
            outcome.Error = e.what();
        }
        return outcome;
    });
    if (read.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        std::fprintf(stderr, "reading %s did not end\n", path.c_str());
        std::_Exit(1);
    }
    return read.get();
}

TEST_F(LimitedFileTest, OnlyARegularFileWithinTheLimitIsRead) {
    const std::string ten = Write("tien.ini", "0123456789");
    const std::string big = Write("groot.ini", std::string(17, 'x'));
    const fs::path fifo = folder_ / "pijp.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path zero = folder_ / "nul.ini";
    fs::create_symlink("/dev/zero", zero);
    const fs::path link = folder_ / "verwijzing.ini";
    fs::create_symlink(ten, link);
    const fs::path folder = folder_ / "map.ini";
    fs::create_directory(folder);

    struct TCase {
        std::string Path;
        std::size_t Limit;
        std::optional<std::string> Bytes;  // read: the bytes; refused: nothing
        std::string Reason;                // the part of the message after the file's name
    };
    const TCase cases[] = {
        {ten, 16, "0123456789", ""},
        {ten, 10, "0123456789", ""},  // exactly at the limit
        {link.string(), 16, "0123456789", ""},
        {big, 16, std::nullopt, " is groter dan 16 bytes en wordt niet gelezen."},
        {ten, 9, std::nullopt, " is groter dan 9 bytes en wordt niet gelezen."},
        {fifo.string(), 16, std::nullopt,
         " is geen gewoon bestand maar een pijp (FIFO) en wordt niet gelezen."},
        {zero.string(), 1 << 20, std::nullopt,
         " is geen gewoon bestand maar een apparaat en wordt niet gelezen."},
        {folder.string(), 16, std::nullopt, " kan niet worden gelezen: dat is een map."},
        {(folder_ / "ontbreekt.ini").string(), 16, std::nullopt,
         " kan niet worden gelezen: de map of het bestand bestaat niet."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path + " limit " + std::to_string(c.Limit));
        const TOutcome outcome = ReadGuarded(c.Path, c.Limit);
        EXPECT_EQ(outcome.Bytes, c.Bytes);
        if (!c.Bytes) {
            EXPECT_EQ(outcome.Error, "Het instellingenbestand " + c.Path + c.Reason);
        }
    }
}

TEST_F(LimitedFileTest, LimitsAreShownInTheirLargestWholeUnit) {
    const std::string file = Write("twee.ini", std::string(2049, 'x'));
    EXPECT_NE(ReadGuarded(file, 2048).Error.find(" is groter dan 2 kB "), std::string::npos);
    const std::string settings = Write("mega.ini", std::string((std::size_t{1} << 20) + 1, 'x'));
    EXPECT_NE(ReadGuarded(settings, kSettingsFileLimit).Error.find(" is groter dan 1 MB "),
              std::string::npos);
}

}  // namespace
