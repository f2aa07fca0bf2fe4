#pragma once
// Whether an application version is older than a required one. Components are split at ".",
// read up to a "-" as 32-bit integers (anything else counts as 0, with a console warning),
// and a missing component counts as 0: 1.10 is newer than 1.9, 2.0.1-beta is 2.0.1, 1.2 is 1.2.0.

#include <string>

namespace Quillarc::Framework::Systems::GameVersion {

// Never outdated against an empty requirement.
bool IsOutdated(const std::string& applicationVersion, const std::string& requiredVersion);

}  // namespace Quillarc::Framework::Systems::GameVersion
