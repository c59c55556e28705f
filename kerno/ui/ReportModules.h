#pragma once

#include <string>
#include <vector>

#include "ReportModule.h"
#include "modFrames.h"

// The report modules of the client in registry order: the index of a module is its position here.
// A module that is built has its TReportModuleSpec (key, caption, group, settings, computation, export) and
// its frame class; a module not built yet has its key, group and caption and shows "nog niet beschikbaar".
struct TReportModule {
    std::string Tag;
    int Group = 0;  // index in ReportGroups()
    std::string Description;
    TFrameClass FrameClass;
    // The module's spec; nullptr for a module that is not built yet.
    const TReportModuleSpec* Spec = nullptr;
    // The extension (".txt") of a text file that the module's own export writes in place of a workbook when
    // batch mode names such a file (the table export); empty for the other modules.
    std::string TextExtension;
};

// "Algemeen", "Stappen", "Doorlooptijden", "Export", "Leges".
const std::vector<std::string>& ReportGroups();
const std::vector<TReportModule>& ReportModules();
// The module with this key, or nullptr.
const TReportModule* FindReportModule(const std::string& key);
