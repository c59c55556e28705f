#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DemoRowSink.h"

// One table of the demo database as the generator writes it: the sink's handle and the column list,
// so that every row is checked against the columns it fills.
class TDemoTable {
  public:
    TDemoTable(TDemoRowSink& sink, std::string name, std::vector<std::string> columns);

    void Add(const std::vector<TDemoValue>& values);
    const std::string& Name() const { return FName; }
    std::int64_t Rows() const { return FRows; }

  private:
    TDemoRowSink& FSink;
    std::string FName;
    std::size_t FColumnCount;
    int FHandle;
    std::int64_t FRows = 0;
};
