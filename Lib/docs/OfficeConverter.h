#pragma once

#include <string>
#include <vector>

// How a program run by RunProgram ended.
struct TProgramRun {
    enum class TEnd { NotStarted, Exited, Signalled, TimedOut };
    TEnd End = TEnd::NotStarted;
    // The exit code (Exited), the signal (Signalled), the error number (NotStarted) or the time-out in
    // seconds (TimedOut).
    int Code = -1;
    // The end of what the program wrote to its standard output and error, when that was kept.
    std::string Output;

    bool Succeeded() const { return End == TEnd::Exited && Code == 0; }
    // Why the run did not succeed, in words for the user ("het programma stopte met afsluitcode 3: ...").
    std::string Describe() const;
};

// Runs a program with arguments, without a shell. Its standard output and error go to outputFile when one is
// given (the last part is returned in Output), otherwise they are discarded. A program that runs longer than
// timeoutSeconds is killed together with the processes it started.
TProgramRun RunProgram(const std::vector<std::string>& argv, int timeoutSeconds,
                       const std::string& outputFile = "");

// Converts documents with the office suite in headless mode. Each converter has its own private profile
// folder, so that a conversion never meets a window the user has open. The program is run directly (no
// shell), so file names can hold any character.
class TOfficeConverter {
  public:
    static constexpr int kDefaultTimeoutSeconds = 300;

    // program: the office program; empty means soffice (or libreoffice) found on the PATH. A conversion that
    // takes longer than timeoutSeconds is stopped and counts as failed.
    explicit TOfficeConverter(std::string program = "", int timeoutSeconds = kDefaultTimeoutSeconds);
    ~TOfficeConverter();
    TOfficeConverter(const TOfficeConverter&) = delete;
    TOfficeConverter& operator=(const TOfficeConverter&) = delete;

    // The office program found on the PATH, or "" when none is installed.
    static std::string FindOfficeProgram();
    bool Available() const { return !program_.empty(); }

    // Converts every file into outputDir with the given target ("docx", "txt:Text", "doc:MS Word 97", ...) in
    // one run of the office program, and returns the output paths in the order of the inputs. A run that
    // ends with a non-zero exit code, by a signal or by the time-out raises XOException with the program's
    // reason; the office program also reports success when it failed, so each output file must exist and
    // hold something, or XOException names the input. What the output holds is the caller's to check.
    std::vector<std::string> Convert(const std::vector<std::string>& files, const std::string& target,
                                     const std::string& outputDir, const std::string& outputExtension);

  private:
    std::string program_;
    int timeoutSeconds_;
    std::string profileDir_;
};
