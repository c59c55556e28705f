#pragma once

#include <string>
#include <vector>

#include "modFrames.h"

// The report modules of the client in registry order: the index of a module is its position here.
// A module's own files replace its frame class in ReportModules.cpp.
struct TReportModule {
    std::string Tag;
    int Group = 0;  // index in ReportGroups()
    std::string Description;
    TFrameClass FrameClass;
};

// "Algemeen", "Stappen", "Doorlooptijden", "Export", "Leges".
const std::vector<std::string>& ReportGroups();
const std::vector<TReportModule>& ReportModules();
