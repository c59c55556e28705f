/*
 * Turns PasswordCipherSettings into one shift at construction and applies it byte by byte.
 * Scramble and Unscramble wrap the byte methods in conversion between UTF-8 and Windows-1252, and
 * the two free functions use the default settings.
 */
#include "PasswordCipher.h"

#include <charconv>

#include "SettingsFile.h"
#include "Win1252.h"
#include "XOException.h"

namespace {

int ShiftFor(const PasswordCipherSettings& settings) {
    int number = 0;
    const char* first = settings.Key.data();
    const char* last = first + settings.Key.size();
    const auto [end, ec] = std::from_chars(first, last, number);
    // The whole key must parse as a decimal number from 1 to 255, so "7" gives 7; otherwise Shift
    // is brought into 0..255, so -3 gives ((-3 % 256) + 256) % 256 = 253.
    if (!settings.Key.empty() && ec == std::errc{} && end == last && number >= 1 && number <= 255) {
        return number;
    }
    return ((settings.Shift % 256) + 256) % 256;
}

std::string ShiftBytes(std::string_view bytes, int amount) {
    std::string out(bytes);
    for (char& c : out) {
        // Example with shift 13: byte 250 becomes 263 & 0xFF = 7.
        c = static_cast<char>((static_cast<unsigned char>(c) + amount) & 0xFF);
    }
    return out;
}

}  // namespace

PasswordCipher::PasswordCipher(PasswordCipherSettings settings) : shift_(ShiftFor(settings)) {}

std::string PasswordCipher::ScrambleBytes(std::string_view bytes) const {
    return ShiftBytes(bytes, shift_);
}

std::string PasswordCipher::UnscrambleBytes(std::string_view bytes) const {
    // 256 - shift_ undoes the shift modulo 256, so 7 + 243 gives 250; a shift of 0 gives 256,
    // which the mask turns into no change.
    return ShiftBytes(bytes, 256 - shift_);
}

std::string PasswordCipher::Scramble(std::string_view plain) const {
    if (!SettingsFile::FitsWindows1252(plain)) {
        throw XOException(
            "Het wachtwoord bevat een teken dat niet versleuteld in het instellingenbestand kan worden "
            "opgeslagen.");
    }
    const std::string scrambled = ScrambleBytes(Utf8ToWin1252(plain));
    // The view is given length 3 so that the null byte is part of the set.
    if (scrambled.find_first_of(std::string_view("\0\n\r", 3)) != std::string::npos) {
        throw XOException(
            "Het wachtwoord bevat een teken dat versleuteld niet op één regel van het instellingenbestand "
            "past. "
            "Kies een ander wachtwoord of sla het onversleuteld op.");
    }
    return Win1252ToUtf8(scrambled);
}

std::string PasswordCipher::Unscramble(std::string_view stored) const {
    return Win1252ToUtf8(UnscrambleBytes(Utf8ToWin1252(stored)));
}

std::string ScramblePassword(std::string_view plain) {
    return PasswordCipher().Scramble(plain);
}

std::string UnscramblePassword(std::string_view stored) {
    return PasswordCipher().Unscramble(stored);
}
