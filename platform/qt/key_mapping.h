#pragma once
// Qt keys onto the Windows virtual-key codes that scripts compare.
#include <Qt>

namespace kobri {

// 0 for keys that have no virtual-key code.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
// The shift state as InputSink::Shift bits.
int ShiftStateFromQt(Qt::KeyboardModifiers modifiers);

}  // namespace kobri
