#pragma once

#include <string>

// Splits a Dutch postcode (four digits, two letters) typed by a user into its parts and writes it in the
// standard form "1234AB" (or "1234 AB" with withBlank). Every output is optional and starts empty.
// Lenient: keeps at most the first four digits and the first two letters; text that does not look like a
// postcode gives empty results. Strict: exactly four digits, an optional blank and two letters, else
// XOException "NormalizePostcodeString: input is geen geldige postcode (<input>)".
void NormalizePostcodeString(const std::string& input, bool strict, bool withBlank, std::string* digits,
                             std::string* letters, std::string* formatted);
// The formatted postcode alone.
std::string NormalizePostcodeString(const std::string& input, bool strict = false, bool withBlank = true);
