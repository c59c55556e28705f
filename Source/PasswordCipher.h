#pragma once

#include <string>
#include <string_view>

// The scrambling of passwords in the settings file. A scrambled password is its Windows-1252 form with every
// byte shifted up by a fixed amount (modulo 256); unscrambling shifts down. The key and the amount are kept
// here, in one place, because files written by one program must be read by the other two. A key that is a
// decimal number from 1 to 255 is itself the amount; any other key (such as ours) uses Shift.
struct PasswordCipherSettings {
    std::string_view Key;
    int Shift;
};

inline constexpr PasswordCipherSettings DefaultPasswordCipher{.Key = "KQZ", .Shift = 13};

class PasswordCipher {
  public:
    explicit PasswordCipher(PasswordCipherSettings settings = DefaultPasswordCipher);

    // The amount every byte is shifted by.
    int EffectiveShift() const { return shift_; }

    // Plain password (UTF-8) to the stored form (UTF-8 text of the scrambled Windows-1252 bytes).
    // Raises an XOException when the password holds a character without a Windows-1252 byte, or one that
    // would scramble into a line break or a null byte and so could not be kept on one line of the file.
    std::string Scramble(std::string_view plain) const;
    // Stored form (UTF-8) back to the plain password (UTF-8). Characters without a Windows-1252 byte read
    // as '?' before unscrambling, as they always have.
    std::string Unscramble(std::string_view stored) const;

    // The same on raw Windows-1252 bytes: the length never changes.
    std::string ScrambleBytes(std::string_view bytes) const;
    std::string UnscrambleBytes(std::string_view bytes) const;

  private:
    int shift_;
};

// Shortcuts with the default settings.
std::string ScramblePassword(std::string_view plain);
std::string UnscramblePassword(std::string_view stored);
