#pragma once

#include <exception>
#include <functional>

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
