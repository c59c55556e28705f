#pragma once

#include <string>

// Full path of the running program, resolved from /proc/self/exe.
std::string ProgramFileName();
// The program's folder, always ending in "/".
std::string ProgramFolder();
// Tests point the program at a file in a temporary folder (the file need not exist); an empty path restores
// the real executable.
void SetProgramFileNameOverride(const std::string& path);
