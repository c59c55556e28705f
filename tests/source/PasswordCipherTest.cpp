/*
 * These tests check the password scrambling against exact bytes. A scrambled password is a UTF-8
 * string whose characters, converted to Windows-1252, are the original bytes shifted up by the
 * cipher's shift with wrap-around at 256. The shift comes from the key when the key is a usable
 * number and from the Shift field otherwise. The last two tests write a scrambled password into a
 * SettingsFile in each encoding and read it back, so the stored form must survive both.
 */
#include <gtest/gtest.h>

#include <string>

#include "PasswordCipher.h"
#include "SettingsFile.h"
#include "Win1252.h"
#include "XOException.h"

namespace {

TEST(PasswordCipherSettingsTest, DefaultKeyIsNotANumberSoTheShiftIsThirteen) {
    EXPECT_EQ(DefaultPasswordCipher.Key, "KQZ");
    EXPECT_EQ(PasswordCipher().EffectiveShift(), 13);
    // A key of "7" overrides the Shift field; a key of "300" does not and the shift stays 13.
    EXPECT_EQ(PasswordCipher({.Key = "7", .Shift = 13}).EffectiveShift(), 7);
    EXPECT_EQ(PasswordCipher({.Key = "300", .Shift = 13}).EffectiveShift(), 13);
}

// plainUtf8 is what the user types; scrambledWindows1252 is the expected scrambled form as raw
// Windows-1252 bytes.
struct CipherCase {
    const char* plainUtf8;
    std::string scrambledWindows1252;
};

class PasswordCipherBytes : public ::testing::TestWithParam<CipherCase> {};

TEST_P(PasswordCipherBytes, ScramblesByteExactAndBack) {
    const PasswordCipher cipher;
    // The stored form is UTF-8, so it is converted to Windows-1252 before its bytes are compared.
    const std::string stored = cipher.Scramble(GetParam().plainUtf8);
    EXPECT_EQ(Utf8ToWin1252(stored), GetParam().scrambledWindows1252);
    EXPECT_EQ(cipher.Unscramble(stored), GetParam().plainUtf8);
}

INSTANTIATE_TEST_SUITE_P(
    PasswordCipher, PasswordCipherBytes,
    ::testing::Values(CipherCase{"", ""}, CipherCase{"geheim", "trurvz"}, CipherCase{"Az09", "N\x87=F"},
                      // é (0xE9) -> 0xF6; € (0x80) -> 0x8D, a byte Windows-1252 leaves undefined
                      CipherCase{"W\xC3\xA9\xE2\x82\xAC", "d\xF6\x8D"},
                      // ÿ (0xFF) wraps round to 0x0C; ò (0xF2) to 0xFF
                      CipherCase{"\xC3\xBF\xC3\xB2", "\x0C\xFF"},
                      // Œ (0x8C) -> 0x99 (™)
                      CipherCase{"\xC5\x92", "\x99"}));

// Works on raw bytes, so all 256 values must map to distinct values and come back.
TEST(PasswordCipher, EveryByteSurvivesScrambleAndUnscramble) {
    const PasswordCipher cipher;
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const std::string scrambled = cipher.ScrambleBytes(all);
    ASSERT_EQ(scrambled.size(), 256u);
    // Byte 0 plus the shift 13 gives 13.
    EXPECT_EQ(static_cast<unsigned char>(scrambled[0]), 13);
    // Byte 250 plus 13 is 263, which wraps round to 263 − 256 = 7.
    EXPECT_EQ(static_cast<unsigned char>(scrambled[250]), 7);
    EXPECT_EQ(cipher.UnscrambleBytes(scrambled), all);
    // through UTF-8 as the file text holds it
    EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(scrambled)), scrambled);
}

// Scramble throws rather than storing something that cannot be read back as the same password.
TEST(PasswordCipher, RefusesPasswordsThatCannotBeStoredScrambled) {
    const PasswordCipher cipher;
    EXPECT_THROW(cipher.Scramble("\xC5\x82"), XOException);  // ł has no Windows-1252 byte
    EXPECT_THROW(cipher.Scramble("\xC3\xBD"), XOException);  // ý would become a line feed
    EXPECT_THROW(cipher.Scramble("\xC3\xB3"), XOException);  // ó would become a null byte
}

TEST(PasswordCipher, UnknownCharacterInStoredFormReadsAsQuestionMark) {
    // The character has no Windows-1252 byte, so it reads as '?' and unscrambles by subtracting
    // 13.
    EXPECT_EQ(UnscramblePassword("\xC5\x82"), std::string(1, static_cast<char>('?' - 13)));
}

TEST(PasswordCipher, ScrambledPasswordSurvivesAWindows1252FileByteExact) {
    SettingsFile settings;
    settings.SetValue("encryptedpw", "ja");
    settings.SetValue("password", ScramblePassword("W\xC3\xA9\xE2\x82\xAC"));
    const std::string bytes = settings.ToBytes();
    // A new SettingsFile writes Windows-1252 with CRLF breaks, so the stored value appears here as
    // raw scrambled bytes.
    EXPECT_EQ(bytes, "encryptedpw=ja\r\npassword=d\xF6\x8D\r\n");
    const auto reread = SettingsFile::FromBytes(bytes);
    EXPECT_EQ(UnscramblePassword(reread.Value("password")), "W\xC3\xA9\xE2\x82\xAC");
}

TEST(PasswordCipher, ScrambledPasswordSurvivesAUtf8File) {
    SettingsFile settings;
    // The same value in a UTF-8 file must give back the same password after rereading.
    settings.SetEncoding(SettingsFileEncoding::Utf8);
    settings.SetValue("password", ScramblePassword("\xC3\xA9\xE2\x82\xAC"));
    const auto reread = SettingsFile::FromBytes(settings.ToBytes());
    EXPECT_EQ(reread.Encoding(), SettingsFileEncoding::Utf8);
    EXPECT_EQ(UnscramblePassword(reread.Value("password")), "\xC3\xA9\xE2\x82\xAC");
}

}  // namespace
