#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// A value of one demo column: null, a whole number, a moment (TDateTime), a text or the text of a blob.
struct TDemoMoment {
    double Value = 0;
    bool operator==(const TDemoMoment&) const = default;
};

struct TDemoBlob {
    std::string Text;
    bool operator==(const TDemoBlob&) const = default;
};

using TDemoValue = std::variant<std::monostate, std::int64_t, TDemoMoment, std::string, TDemoBlob>;

inline TDemoValue DemoNull() {
    return std::monostate{};
}
inline TDemoValue DemoInt(std::int64_t v) {
    return v;
}
inline TDemoValue DemoMoment(double v) {
    return TDemoMoment{v};
}
inline TDemoValue DemoText(std::string v) {
    return v;
}
inline TDemoValue DemoBlob(std::string v) {
    return TDemoBlob{std::move(v)};
}
// An id that means "none" when it is 0 or below.
inline TDemoValue DemoRef(std::int64_t v) {
    return v > 0 ? TDemoValue{v} : TDemoValue{std::monostate{}};
}
// A text that is null when empty.
inline TDemoValue DemoOptText(std::string v) {
    return v.empty() ? TDemoValue{std::monostate{}} : TDemoValue{std::move(v)};
}

// Where the generator puts its rows: a database, or a recorder in tests. Tables are announced once with
// their columns; rows follow in any interleaving.
class TDemoRowSink {
  public:
    virtual ~TDemoRowSink() = default;
    // Returns the handle by which rows of this table are added.
    virtual int DefineTable(const std::string& table, const std::vector<std::string>& columns) = 0;
    virtual void AddRow(int table, const std::vector<TDemoValue>& values) = 0;
    // The highest value of an id column, 0 for an empty table (the schema script seeds some tables).
    virtual std::int64_t MaxId(const std::string& table, const std::string& column) = 0;
    // Runs one statement whose parameters are named :p0, :p1, ... in the order of `params`.
    virtual void Execute(const std::string& sql, const std::vector<TDemoValue>& params) = 0;
    // Sets a generator (sequence) to a value, when the database has one of that name.
    virtual void SetGenerator(const std::string& name, std::int64_t value) = 0;
    // Makes everything added so far durable.
    virtual void Finish() = 0;
};
