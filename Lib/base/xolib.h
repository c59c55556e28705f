#pragma once

// General routines of the base library: text, numbers, dates, files and the shell. They treat untidy input
// (user text, settings values, database strings) without raising errors unless stated.

#include <string>
#include <vector>

#include "FormatSettings.h"
#include "XODateTime.h"

// ---- Text and numbers ----
// Blanks and control characters removed at both ends.
std::string Trim(const std::string& text);
std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);
// ASCII case changes (other bytes, such as UTF-8 sequences, are left alone).
std::string LowerCase(const std::string& text);
std::string UpperCase(const std::string& text);
bool SameText(const std::string& a, const std::string& b);
// Case-insensitive comparison: <0, 0, >0.
int CompareText(const std::string& a, const std::string& b);

std::string AddSuffixIfNotEmpty(const std::string& text, const std::string& suffix);
void TruncateText(std::string& text, int count);
char UpCaseChar(char c);
// Positions are 1-based, as in the system's texts.
std::string DeleteText(const std::string& text, int index, int count);
std::string CutText(std::string& text, int from, int count);
std::string ReplaceChar(const std::string& text, char oldChar, char newChar);
std::string ReplaceAll(const std::string& text, const std::string& search, const std::string& replacement);
bool IsIntegerText(const std::string& text);
bool IsFloatText(const std::string& text, const TFormatSettings& settings = FormatSettings);
int TextToInt(const std::string& text);
int TextToIntOrZero(const std::string& text);
// Reads the whole trimmed text as a whole number; false for anything else.
bool TryStrToInt(const std::string& text, int& value);
// Reads the whole trimmed text as a number with the settings' decimal separator; false for anything else.
bool TryStrToFloat(const std::string& text, double& value, const TFormatSettings& settings = FormatSettings);
double TextToFloat(const std::string& text);
// A number as text with the settings' decimal separator: shortest form that reads back the same.
std::string FloatToStr(double value, const TFormatSettings& settings = FormatSettings);
// printf-style fixed decimals ("%.2f") with the settings' decimal separator.
std::string FloatToStrF(double value, int decimals, const TFormatSettings& settings = FormatSettings);
bool TextToBool(const std::string& text);
int BoolToInt(bool value);
bool IntToBool(int value);
std::string BoolToJaNee(bool value);
std::string BoolToTrueFalse(bool value);
std::string NewGuidString();
int CompareValues(const std::string& a, const std::string& b,
                  const TFormatSettings& settings = FormatSettings);
// Paths: the trailing separator is "/" here.
std::string AddTrailingBackslash(const std::string& path);
std::string RemoveTrailingBackslash(const std::string& path);

// ---- Dates (valid far outside years 1..9999) ----
TDateTime EncodeDateExt(int year, int month, int day);
void DecodeDateExt(TDateTime date, int& year, int& month, int& day);
TDateTime IncMonthExt(int months, TDateTime value);
bool TryNumericTextToDate(const std::string& text, TDateTime& date);
TDateTime DutchTextToDate(const std::string& text);
std::string DutchLongMonthsToEnglish(const std::string& text);
std::string DutchShortMonthsToEnglish(const std::string& text);

// ---- Files ----
bool SafeDeleteFile(const std::string& fileName);
// Loads the lines of a UTF-8 file (byte-order mark dropped; CR LF, LF or CR line ends) into the list,
// replacing its contents; an absent file leaves the list unchanged. Raises XOException when an existing file
// cannot be read.
void LoadStringsFromUTF8File(const std::string& fileName, std::vector<std::string>& lines);
// Any of the outputs may be null. Folder keeps its trailing "/", extension its leading ".".
void SplitFileName(const std::string& fullName, std::string* folder, std::string* bareName,
                   std::string* extension);
// Mask with "*" and "?" ("*.*" matches every name).
void DeleteFolderFiles(const std::string& folder, const std::string& mask, bool removeFolders);
bool DeleteFolder(const std::string& folder);
bool FolderIsEmpty(const std::string& folder);
bool FileExists(const std::string& fileName);
bool DirectoryExists(const std::string& folder);
bool MatchesMask(const std::string& name, const std::string& mask);

// ---- Shell ----
// Opens the file or URL with the desktop's default program (xdg-open), not waiting. The window argument of
// the original call has no meaning here.
void ShellOpen(const std::string& fileName);
// Starts the program with its arguments (each passed as is, never through a shell). Returns whether it
// started. With wait, returns after the program has ended. hidden and maximized are hints without effect
// here.
bool ShellExecuteAndWait(const std::string& fileName, const std::vector<std::string>& parameters, bool wait,
                         bool hidden = false, bool maximized = false);
// The exit status of the last program waited for by ShellExecuteAndWait on this thread (-1 when unknown).
int LastShellExitCode();
