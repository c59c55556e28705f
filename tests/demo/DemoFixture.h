#pragma once

// The scale-1 demo database (seed 11) of a day for tests that compare a report with the demo data: of today,
// or of a fixed day for tests whose expected output is written down. It is built once per build of the
// generator and day into a cache shared by the test programs (PELVAN_DEMO_CACHE_DIR) and copied for each test
// process, because the embedded engine lets only one process open a file.
//
// Needs PELVAN_DEMO_DB_EXE and PELVAN_DEMO_CACHE_DIR defined by the test's CMakeLists.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "DemoProgramRunner.h"
#include "XODateTime.h"

// day is yyyy-mm-dd.
inline void CopyOfDemoDatabase(const std::string& target, const std::string& day) {
    namespace fs = std::filesystem;
    const fs::path cacheDir = PELVAN_DEMO_CACHE_DIR;
    fs::create_directories(cacheDir);
    const auto stamp = fs::last_write_time(PELVAN_DEMO_DB_EXE).time_since_epoch().count();
    const std::string today = day;
    const std::string name =
        "demo-fixture-" + today + "-" + std::to_string(static_cast<unsigned long long>(stamp)) + ".fdb";
    const fs::path cache = cacheDir / name;
    const int lock = open((cacheDir / "demo-fixture.lock").c_str(), O_CREAT | O_RDWR, 0644);
    ASSERT_GE(lock, 0);
    flock(lock, LOCK_EX);
    if (!fs::exists(cache)) {
        for (const auto& entry : fs::directory_iterator(cacheDir)) {
            const std::string file = entry.path().filename().string();
            if (file.rfind("demo-fixture-", 0) == 0 && file.ends_with(".fdb")) {
                fs::remove(entry.path());
            }
        }
        const TProgramResult run =
            RunDemoProgram({"--out", cache.string(), "--scale", "1", "--seed", "11", "--today", today});
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
    }
    std::error_code ec;
    fs::copy_file(cache, target, ec);
    flock(lock, LOCK_UN);
    close(lock);
    ASSERT_FALSE(ec) << ec.message();
}

inline void CopyOfTodaysDemoDatabase(const std::string& target) {
    CopyOfDemoDatabase(target, FormatDateTime("yyyy-mm-dd", Date()));
}
