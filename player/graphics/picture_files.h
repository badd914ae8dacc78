#pragma once
#include <string>

#include "platform/picture_decoder.h"

namespace kobri {

class Player;

// Reads the picture resource name, for backgrounds and sprite sheets alike:
// from the archive (through the temporary file) in bound mode, else the
// loose file AppFolder + "\" + name. The format is recognised from the
// content, never from the name. Throws ScriptError (file not found, or bad
// picture when the bytes are no readable picture).
Picture ReadPicture(Player& player, const std::u16string& name);

}  // namespace kobri
