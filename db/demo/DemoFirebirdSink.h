#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DemoRowSink.h"
#include "FbTransaction.h"

class TFbConnection;
class TFbQuery;
class TFbParam;

// Writes the demo rows into a Firebird database: one prepared INSERT per table with its parameters, in
// large transactions that are committed every `rowsPerCommit` rows.
class TDemoFirebirdSink : public TDemoRowSink {
  public:
    explicit TDemoFirebirdSink(TFbConnection& connection, int rowsPerCommit = 50000);
    ~TDemoFirebirdSink() override;

    int DefineTable(const std::string& table, const std::vector<std::string>& columns) override;
    void AddRow(int table, const std::vector<TDemoValue>& values) override;
    std::int64_t MaxId(const std::string& table, const std::string& column) override;
    void Execute(const std::string& sql, const std::vector<TDemoValue>& params) override;
    void SetGenerator(const std::string& name, std::int64_t value) override;
    void Finish() override;

  private:
    struct Insert;
    void CountRow();

    TFbConnection& FConnection;
    TFbTransaction FTransaction;
    int FRowsPerCommit;
    int FPending = 0;
    std::vector<std::unique_ptr<Insert>> FInserts;
};

// Creates `path` as a new database with forced writes off, runs the schema script in it and leaves the
// connection open. The caller switches forced writes on again when the file is complete.
void CreateDemoDatabase(TFbConnection& connection, const std::string& path, const std::string& schemaScript);
