/*
 * A gtest fixture that makes a fresh folder under /tmp with an App subfolder, and points the
 * program file override at Velmar.exe inside it so the log takes its default place from there;
 * TearDown clears the override and removes the whole temporary tree. Its read and write helpers
 * work byte for byte, so marks and CRLFs survive unchanged.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ProgramFolder.h"

// A temporary program folder holding a pretend program file; the log takes its default place from it.
class TempProgramFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/pelvan-base-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        folder_ += "/App";
        std::filesystem::create_directory(folder_);
        SetProgramFileNameOverride(folder_ + "/Velmar.exe");
    }
    void TearDown() override {
        // Cleared so later tests see the real program file name again.
        SetProgramFileNameOverride("");
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(folder_).parent_path(), ec);
    }
    std::string Folder() const { return folder_ + "/"; }

    // Binary mode keeps the mark and CRLF bytes as they are; a missing file yields an empty
    // string.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void WriteFile(const std::string& path, const std::string& contents) {
        std::ofstream out(path, std::ios::binary);
        out << contents;
    }

    std::string folder_;
};
