#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SetupPrompts.h"
#include "SetupSettings.h"
#include "uLog.h"

// Small helpers shared by the wizard's database and window tests.

// A temporary folder, removed with everything in it when the object goes.
class TTempFolder {
  public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // Writes the bytes to a file in the folder and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;

  private:
    std::filesystem::path path_;
};

std::string ReadFileBytes(const std::string& path);

// A brand-new database without any table, created by the embedded engine; the file goes with the object.
class TEmptyDatabase {
  public:
    TEmptyDatabase();
    ~TEmptyDatabase();
    TEmptyDatabase(const TEmptyDatabase&) = delete;
    TEmptyDatabase& operator=(const TEmptyDatabase&) = delete;
    const std::string& Path() const { return path_; }

  private:
    TTempFolder folder_;
    std::string path_;
};

// Settings that reach an embedded database file.
TSetupSettings EmbeddedSettings(const std::string& path);

// A single-threaded log that hands every accepted line to a list at once.
class TCapturedLog : public ILogTextControl {
  public:
    TCapturedLog();
    ~TCapturedLog() override;
    TLog& Log() { return log_; }
    const std::vector<std::string>& Lines() const { return lines_; }
    // All lines joined with "\n".
    std::string Text() const;

    void BeginUpdate() override {}
    void EndUpdate() override {}
    int LineCount() const override { return static_cast<int>(lines_.size()); }
    void Clear() override { lines_.clear(); }
    void AppendLines(const std::vector<std::string>& lines) override;
    void ScrollToEnd() override {}

  private:
    TLog log_;
    std::vector<std::string> lines_;
};

// Answers the version check's decisions as a test says and remembers what was asked.
class TScriptedPrompts : public ISetupPrompts {
  public:
    bool Answer = false;
    std::vector<std::string> Asked;
    std::vector<std::string> Told;
    bool ConfirmRerun(const std::string& question) override {
        Asked.push_back(question);
        return Answer;
    }
    bool WrongVersion(const std::string& message) override {
        Told.push_back(message);
        return Answer;
    }
};
