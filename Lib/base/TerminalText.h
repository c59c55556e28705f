#pragma once

#include <string>
#include <string_view>

// A message as it may be written to a terminal. A value from the command line or a file can hold control
// characters (escape sequences that clear the screen, move the cursor or retitle the window); those are
// shown as \xNN, C1 controls as \u0080..\u009F, and bytes that are not UTF-8 as \xNN. Line feeds and tabs
// stay, as messages use them for their layout.
std::string TerminalText(std::string_view text);
