#pragma once

#include <string>

namespace qm {

// Platform log lines (SDL's log, category application). The game's own log goes elsewhere;
// these are for faults of the engine and of its inputs (a missing image, a bad touch).
void logInfo(const std::string& line);
void logWarn(const std::string& line);
void logError(const std::string& line);

}  // namespace qm
