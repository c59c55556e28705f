#pragma once

#include <string>

#include "XOException.h"

// Another update run holds the lock of the program folder.
class TRunLocked : public XOException {
  public:
    using XOException::XOException;
};

// Keeps two update runs from working on the same program folder at once (possible where the database is on a
// server: two people start the tool, or a scheduled run meets one by hand). The lock is the operating
// system's lock on the file ".velmar.lock" in the instruction folder (in the program folder when there is no
// instruction folder): it goes with the process that holds it, also when that process is killed, so a stale
// lock never blocks a later run. The file itself stays; it is not an instruction file (not *.xml, and its
// name starts with a dot). It holds the process, machine and start time of the run that holds the lock, so
// that a refused run can say which one it waits for.
class TRunLock {
  public:
    // Takes the lock for the program folder (ending in a separator). Raises TRunLocked when another run holds
    // it, XOException when the lock file cannot be made.
    explicit TRunLock(const std::string& programFolder);
    ~TRunLock();
    TRunLock(const TRunLock&) = delete;
    TRunLock& operator=(const TRunLock&) = delete;

    // The lock file of a program folder.
    static std::string LockFile(const std::string& programFolder);

  private:
    int fd_ = -1;
};
