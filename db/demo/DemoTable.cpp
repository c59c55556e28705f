/*
 * Registers the table with the sink once, at construction, then forwards each row after checking
 * that its value count matches the column count.
 */
#include "DemoTable.h"

#include "Format.h"
#include "XOException.h"

TDemoTable::TDemoTable(TDemoRowSink& sink, std::string name, std::vector<std::string> columns)
    : FSink(sink),
      FName(std::move(name)),
      FColumnCount(columns.size()),
      FHandle(sink.DefineTable(FName, columns)) {}

void TDemoTable::Add(const std::vector<TDemoValue>& values) {
    // A mismatched row throws and is neither written nor counted.
    if (values.size() != FColumnCount) {
        throw XOException(Format("%s: %d waarden voor %d kolommen", FName, static_cast<int>(values.size()),
                                 static_cast<int>(FColumnCount)));
    }
    FSink.AddRow(FHandle, values);
    ++FRows;
}
