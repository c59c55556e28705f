/*
 * Puts a Dutch sentence of what failed above the error's own text and rethrows it with the
 * original nested, so an engine error keeps its text, codes and SQL code.
 */
#include "FbEngineError.h"

#include <algorithm>

bool TFbEngineError::HasCode(long code) const {
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

std::string DatabaseErrorText(const std::string& whatFailed, const std::exception& error) {
    const auto* engine = dynamic_cast<const TFbEngineError*>(&error);
    return whatFailed + "\n" + (engine != nullptr ? engine->EngineText() : std::string(error.what()));
}

void RaiseDatabaseError(const std::string& whatFailed, const std::exception& error) {
    const std::string message = DatabaseErrorText(whatFailed, error);
    // The rethrown engine error's what() holds the combined message, while EngineText stays the
    // engine's text alone.
    if (const auto* engine = dynamic_cast<const TFbEngineError*>(&error)) {
        std::throw_with_nested(
            TFbEngineError(message, engine->EngineText(), engine->Codes(), engine->SqlCode()));
    }
    std::throw_with_nested(XOException(message));
}
