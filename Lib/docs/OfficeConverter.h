#pragma once

#include <string>
#include <vector>

// Converts documents with the office suite in headless mode. Each converter has its own private profile
// folder, so that a conversion never meets a window the user has open. The program is run directly (no
// shell), so file names can hold any character.
class TOfficeConverter {
  public:
    // program: the office program; empty means soffice (or libreoffice) found on the PATH.
    explicit TOfficeConverter(std::string program = "");
    ~TOfficeConverter();
    TOfficeConverter(const TOfficeConverter&) = delete;
    TOfficeConverter& operator=(const TOfficeConverter&) = delete;

    // The office program found on the PATH, or "" when none is installed.
    static std::string FindOfficeProgram();
    bool Available() const { return !program_.empty(); }

    // Converts every file into outputDir with the given target ("docx", "txt:Text", "doc:MS Word 97", ...) in
    // one run of the office program, and returns the output paths in the order of the inputs. The office
    // program reports success even when it failed, so each output file is checked; a missing one raises
    // XOException naming the input.
    std::vector<std::string> Convert(const std::vector<std::string>& files, const std::string& target,
                                     const std::string& outputDir, const std::string& outputExtension);

  private:
    std::string program_;
    std::string profileDir_;
};

// Runs a program with arguments, without a shell, its output discarded. Returns the exit code, or -1 when it
// could not be started or ran longer than timeoutSeconds (it is then killed).
int RunProgram(const std::vector<std::string>& argv, int timeoutSeconds);
