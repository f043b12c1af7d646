#include "platform/core/log.h"

#include <SDL.h>

namespace qm {

void logInfo(const std::string& line) { SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str()); }
void logWarn(const std::string& line) { SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str()); }
void logError(const std::string& line) { SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str()); }

}  // namespace qm
