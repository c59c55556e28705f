#pragma once

#include <string>

// The wizard's own product version in the four-part form the version table holds ("4.10.0.0").
std::string WizardVersion();
