#pragma once

#include <stdexcept>
#include <string>

// The one error type of the system: an exception that carries a message text meant for the user or the log.
class XOException : public std::runtime_error {
public:
    explicit XOException(const std::string& message) : std::runtime_error(message) {}
};
