#pragma once

#include <fmt/printf.h>

#include <string>

#include "XOException.h"

// printf-style formatting ("%s", "%d", "%.2f", ...) as the message texts of the system are written.
// A format that does not fit its arguments raises an XOException instead of producing garbage.
template <typename... Args>
std::string Format(const std::string& pattern, const Args&... args) {
    try {
        return fmt::sprintf(pattern, args...);
    } catch (const fmt::format_error& e) {
        throw XOException("Format error in '" + pattern + "': " + e.what());
    }
}
