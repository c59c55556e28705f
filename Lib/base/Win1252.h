#pragma once

#include <string>
#include <string_view>

// The Windows ANSI code page of the settings, export and instruction files.
std::string Win1252ToUtf8(std::string_view text);
// Characters that Windows-1252 cannot hold become "?"; malformed UTF-8 bytes likewise.
std::string Utf8ToWin1252(std::string_view text);
// True when the bytes form valid UTF-8.
bool IsValidUtf8(std::string_view text);
// How text without a byte-order mark is read: as UTF-8 when its bytes are valid UTF-8 and hold at least one
// multi-byte sequence (plain ASCII reads the same either way), otherwise as Windows-1252.
bool IsUtf8WithoutMark(std::string_view bytes);
// Reads file contents that may start with a UTF-8 byte-order mark: with the mark the rest is UTF-8, without
// it the bytes are Windows-1252.
std::string DecodeAnsiOrUtf8(std::string_view bytes);
