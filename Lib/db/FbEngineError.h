#pragma once

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "XOException.h"

// An error the database engine reported. what() is the text for the user: the data-access layer gives the
// engine's text alone, the session puts a Dutch sentence of what failed before it. The engine's own text, its
// error codes and its SQL code stay available for the log and for callers that react to one error.
class TFbEngineError : public XOException {
  public:
    TFbEngineError(const std::string& message, std::string engineText, std::vector<long> codes, int sqlCode)
        : XOException(message),
          engineText_(std::move(engineText)),
          codes_(std::move(codes)),
          sqlCode_(sqlCode) {}

    // The engine's text, as its client library formats it (several lines).
    const std::string& EngineText() const { return engineText_; }
    // The engine's error codes (isc_... values) in the order it gave them.
    const std::vector<long>& Codes() const { return codes_; }
    bool HasCode(long code) const;
    // The SQL code the engine gives the error (negative), 0 when it gives none.
    int SqlCode() const { return sqlCode_; }

  private:
    std::string engineText_;
    std::vector<long> codes_;
    int sqlCode_;
};

// whatFailed, a Dutch sentence for the user, with the error's text on its own line below it: for an engine
// error its own text, for any other its message.
std::string DatabaseErrorText(const std::string& whatFailed, const std::exception& error);

// Raises the error as DatabaseErrorText says, with error nested inside. An engine error stays one (with its
// text, codes and SQL code); any other becomes XOException. Call it only while handling error.
[[noreturn]] void RaiseDatabaseError(const std::string& whatFailed, const std::exception& error);
