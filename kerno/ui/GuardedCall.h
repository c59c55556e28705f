#pragma once

#include <exception>
#include <functional>
#include <string>

#include "ReportModule.h"
#include "XOException.h"
#include "uLog.h"

// Runs a user-interface handler and hands any error to the application's error handler (logged as
// "Exception raised: '...'" and shown in an error box), so that the program goes on with a usable window.
inline void GuardedCall(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        AppLog().HandleApplicationException(e);
    } catch (...) {
        AppLog().HandleApplicationException(std::runtime_error("Onbekende fout"));
    }
}

// Runs a report's computation. An error other than a setting that does not fit (whose text names the setting
// already) is raised again with the report named before its reason: "De berekening van 'Leges' is mislukt:
// <reason>", so that a database's own text reaches the user with a Dutch sentence around it.
inline void NamedComputation(const std::string& caption, const std::function<void()>& work) {
    try {
        work();
    } catch (const TSettingError&) {
        throw;
    } catch (const std::exception& e) {
        throw XOException("De berekening van '" + caption + "' is mislukt: " + e.what());
    }
}
