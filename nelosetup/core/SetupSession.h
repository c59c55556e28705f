#pragma once

#include <optional>
#include <string>

#include "SetupSettings.h"

// The one connection of a connection test or a script run, with its one transaction. The wizard opens it for
// a single test or run and closes it again.
class ISetupSession {
  public:
    virtual ~ISetupSession() = default;
    virtual void Connect(const TSetupConnectionParams& params) = 0;
    // Creates the database file with the connection's character set as its default and leaves the connection
    // open to it.
    virtual void CreateDatabase(const TSetupConnectionParams& params) = 0;
    virtual bool Connected() const = 0;
    // Rolls back whatever was not committed. Never throws.
    virtual void Disconnect() noexcept = 0;
    // Runs one statement in the transaction of the connection.
    virtual void Execute(const std::string& sql) = 0;
    // Commits and keeps the transaction open, so that a new table is usable by the statements that follow.
    virtual void CommitRetaining() = 0;
    virtual void Commit() = 0;
    // Undoes the work since the last commit and keeps the transaction open.
    virtual void RollbackRetaining() = 0;
    // The named column of the first row of a query; std::nullopt when the query has no row. A null value
    // reads as the empty text.
    virtual std::optional<std::string> FirstRowField(const std::string& sql, const std::string& field) = 0;
};
