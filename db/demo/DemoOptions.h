#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Command line of pelvan-demo-db.
struct TDemoOptions {
    std::string OutFile;
    int Scale = 1;
    std::uint64_t Seed = 20240101;
    bool Force = false;
    bool Quiet = false;
    bool Help = false;
    // Day value of "today"; 0 means the machine's date at start.
    double Today = 0;
    // The municipality's document folder (area setting 101).
    std::string DocumentFolder = "/srv/pelvan/documenten";
};

// Reads the arguments (without the program name). Raises XOException with a message for the user on
// anything it does not understand; "--help" sets Help and needs no other argument.
TDemoOptions ParseDemoOptions(const std::vector<std::string>& args);

std::string DemoUsageText(const std::string& program);
