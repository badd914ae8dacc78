#include "player/engine/variables.h"

#include "player/engine/player.h"

namespace kobri {

// Placeholder until the variable references are built: text passes unchanged.
std::u16string ExpandVariables(const Player&, const std::u16string& text) { return text; }

}  // namespace kobri
