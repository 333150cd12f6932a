#include "game/progress/register_progress.h"

namespace tg {

void registerProgressTypes(TypeRegistry&) {}

}  // namespace tg
