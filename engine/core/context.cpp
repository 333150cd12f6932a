/*
 * Throws a logic_error naming the service a Context accessor found unattached.
 */
#include "engine/core/context.h"

#include <stdexcept>

namespace tg {

void Context::missingService(const char* what) {
  throw std::logic_error(std::string("no ") + what + " attached to the game context");
}

}  // namespace tg
