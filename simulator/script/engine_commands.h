#pragma once
// The commands every run has: time, touches, keys, system events, rotation, shots and the dumps
// of the display tree.
//
//   wait MS                      let MS milliseconds of app time pass
//   tap X Y | tap "TEXT"         tap a point (content units) or the topmost visible text
//   drag X1 Y1 X2 Y2 MS          press, move in a straight line over MS ms, release
//   key back | key CHAR          a hardware key
//   type TEXT                    text into the focused text field
//   submit                       the keyboard's submit key
//   suspend | resume | exit      system events (exit ends the script)
//   rotate landscape|portrait    turn the device
//   shot FILE.png                a picture of the screen
//   dump scene | dump texts | dump tree

#include "simulator/script/command_registry.h"

namespace simulator {

struct SessionState {
    bool exited = false;  // the script sent applicationExit
};

void registerEngineCommands(CommandRegistry& registry, SessionState& session);

}  // namespace simulator
