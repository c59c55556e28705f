#pragma once

#include <string>

// The reason of a failed system call as the user reads it in a message: a short Dutch text for the usual
// causes of a failed write (for example "schijf vol"), the system's own text for any other error number.
std::string SystemErrorText(int error);
