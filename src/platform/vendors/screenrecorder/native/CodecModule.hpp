#pragma once
// Where the recorder's video work reaches FFmpeg: the codec module (codecs/CodecTable.hpp),
// opened on the first call from any thread and kept for the process, so a run that never
// films, decodes or merges never maps FFmpeg's libraries.
//
// The module is looked for beside the program, then in the lib folder beside the program's
// folder, then where the build made it: a copied program finds the module copied with it
// before a build tree's newer one. The environment's AERORIG_CODEC_MODULE names the one file
// to open instead.

#include <string>

#include "platform/vendors/screenrecorder/codecs/CodecTable.hpp"

namespace Tessarine::ScreenRecorder::Native {

// The module's functions; null when it cannot be opened or lacks its entry point, with the
// reason in `error` (and in the recorder's log, once).
const Codecs::CodecTable* LoadCodecs(std::string& error);

}  // namespace Tessarine::ScreenRecorder::Native
