#pragma once

// Replays statements that a session sent, through the bare Firebird client interface and nothing of ours:
// its own attachment and read-committed transaction (as the session's), each statement prepared when its
// text is not among the last seven prepared in the same run (the session keeps seven queries, each prepared
// for its last text; a run keeps nothing of the run before, as a calculation prepares its statements when
// it runs them), its parameters bound as the session bound them, every row fetched and every column read into
// a value of its own (numbers, texts, blob contents). The anchor for the overhead of the data-access layer
// and the report code over the database's own work.

#include <memory>
#include <string>
#include <vector>

#include "FbQuery.h"

class TRawReplay {
  public:
    // "path" (embedded) or "host:path"; the password only counts on a server.
    TRawReplay(const std::string& target, const std::string& user, const std::string& password);
    ~TRawReplay();
    TRawReplay(const TRawReplay&) = delete;
    TRawReplay& operator=(const TRawReplay&) = delete;

    // Runs the statements in order and returns the milliseconds it took.
    double Run(const std::vector<TFbSentStatement>& statements);
    // Rows fetched and values read by the last Run (for a check against the session's work).
    long Rows() const { return rows_; }
    long Values() const { return values_; }

  private:
    struct State;
    std::unique_ptr<State> state_;
    long rows_ = 0;
    long values_ = 0;
};
