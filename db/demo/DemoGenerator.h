#pragma once

#include <functional>
#include <map>
#include <string>

#include "DemoOptions.h"
#include "DemoRowSink.h"

// Fills a product database (already holding the schema) with the demo data of the options: reference data,
// the address register, subjects and cases, all from one seed. The same options give the same rows in the
// same order.
class TDemoGenerator {
  public:
    using TProgress = std::function<void(const std::string&)>;

    TDemoGenerator(const TDemoOptions& options, TDemoRowSink& sink, TProgress progress = {});

    void Run();

    // Rows written per table, and flag rows per code, after Run.
    const std::map<std::string, std::int64_t>& RowCounts() const { return FRowCounts; }
    const std::map<std::string, int>& CodeCounts() const { return FCodeCounts; }
    double Today() const { return FToday; }

  private:
    const TDemoOptions& FOptions;
    TDemoRowSink& FSink;
    TProgress FProgress;
    double FToday = 0;
    std::map<std::string, std::int64_t> FRowCounts;
    std::map<std::string, int> FCodeCounts;
};

// The pairs of table and key column whose generator ("GEN_" + column) the demo data moves on, so that the
// product goes on numbering after the demo rows.
const std::vector<std::pair<std::string, std::string>>& DemoKeyColumns();
