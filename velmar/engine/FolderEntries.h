#pragma once

#include <string>
#include <vector>

// The folders beside the update tool as the engine reads them.

// The folder with a trailing separator (an empty text stays empty).
std::string WithSeparator(const std::string& folder);
// True when the folder exists and holds anything.
bool HasEntries(const std::string& folder);
bool IsFile(const std::string& path);
// True for a name ending in ".xml", letter case not regarded.
bool IsXmlName(const std::string& name);
// The names in a folder in the order a directory listing of the product's platform gives: compared without
// regard to case ("a.xml" before "B.xml"), names that differ only in case in byte order. Names that begin
// with "." are skipped.
std::vector<std::string> SortedEntries(const std::string& folder);
