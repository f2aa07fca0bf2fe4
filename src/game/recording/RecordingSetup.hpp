#pragma once

namespace SKV {

// Registers the highlight recorder under its class name, the screen recorder's plug-ins,
// the highlight display on every results screen and the hub's highlights popup. Call it before the game root creates
// its managers.
void RegisterRecording();

}  // namespace SKV
