#include "WizardVersion.h"

#include <algorithm>

#include "XOVersionInfo.h"

std::string WizardVersion() {
    // The version table holds the four-part form of a version resource; the build gives fewer parts.
    std::string version = TXOVersionInfo().ProductVersion();
    for (auto parts = std::count(version.begin(), version.end(), '.') + 1; parts < 4; ++parts) {
        version += ".0";
    }
    return version;
}
