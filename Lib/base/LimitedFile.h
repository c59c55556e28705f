#pragma once

#include <cstddef>
#include <string>

#include "XOException.h"

// Reading a settings file, a script or an instruction file as a whole, with a size limit fitting its kind.
//
// Only a regular file (also one reached through a symbolic link) is read: a folder, device, pipe or socket
// given as such a file is refused before anything is read from it, so that a link to an endless device or a
// pipe nobody writes to can neither fill the memory nor keep the program waiting. A file larger than maxBytes
// is refused as well. Every refusal and every failure raises TLimitedFileError with a Dutch message that
// starts with kind and names the file, for example "Het instellingenbestand /opt/pelvan/nelo.ini is groter
// dan 1 MB en wordt niet gelezen."
class TLimitedFileError : public XOException {
  public:
    using XOException::XOException;
};

// kind: the file's kind as the message opens with it, e.g. "Het instellingenbestand", "Het script".
std::string ReadLimitedFile(const std::string& path, std::size_t maxBytes, const std::string& kind);

// The limits of the programs' own kinds of file; each is many times the largest file of its kind in use.
constexpr std::size_t kSettingsFileLimit = std::size_t{1} << 20;      // nelo.ini, the switch file
constexpr std::size_t kInstructionFileLimit = std::size_t{16} << 20;  // an instruction file of velmar
constexpr std::size_t kScriptFileLimit = std::size_t{32} << 20;       // a database script
