#pragma once

#include <string>

// The connection character sets in which the layer exchanges texts correctly: UTF8 and UNICODE_FSS pass
// UTF-8 through, WIN1252 and ISO8859_1 are converted both ways, NONE is read as UTF-8 or the Windows code
// page. With any other set (KOI8R, WIN1251 ...) a text with a letter outside that set fails to read or is
// sent as the wrong letters, so the connection refuses it. name as the engine spells it (upper case).
bool IsExchangedCharSet(const std::string& name);

// The Dutch message for a connection character set that is refused.
std::string RefusedCharSetText(const std::string& name);
