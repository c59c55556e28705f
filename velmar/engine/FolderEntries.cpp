/*
 * Small helpers for reading the update folders. Each passes a std::error_code, so a missing or
 * unreadable folder gives false or an empty list rather than an exception.
 */
#include "FolderEntries.h"

#include <algorithm>
#include <filesystem>

#include "xolib.h"

namespace fs = std::filesystem;

std::string WithSeparator(const std::string& folder) {
    if (folder.empty() || folder.back() == '/') {
        return folder;
    }
    return folder + "/";
}

bool HasEntries(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return false;
    }
    return fs::directory_iterator(folder, ec) != fs::directory_iterator();
}

bool IsXmlName(const std::string& name) {
    if (name.size() < 4) {
        return false;
    }
    // Takes the last four characters, so "a.XML" counts and a bare ".xml" does too.
    std::string ext = LowerCase(name.substr(name.size() - 4));
    return ext == ".xml";
}

std::vector<std::string> SortedEntries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        std::string name = e.path().filename().string();
        if (!name.starts_with(".")) {
            names.push_back(name);
        }
    }
    // Lower-cased names are compared first, with byte order used only on a tie. "B.xml", "a.xml"
    // and "A.xml" sort as "A.xml", "a.xml", "B.xml".
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string la = LowerCase(a);
        std::string lb = LowerCase(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}
