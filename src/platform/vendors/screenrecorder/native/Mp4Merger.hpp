#pragma once
// Joins video files end to end into one MP4, without re-encoding where every input carries the
// same streams with the same codec parameters as the first (the clips of one encoder do).
// Each input's time stamps move on by the length of the inputs before it, so sound and
// pictures stay in step across the joins. Inputs encoded differently are decoded and encoded
// again at the first input's size and rates.

#include <string>
#include <vector>

namespace Tessarine::ScreenRecorder::Native {

// An input that cannot be read is left out and the rest are joined. False, with the reason in
// `error`, when none can be read or the output cannot be written; a failed output is removed.
bool MergeMp4(const std::vector<std::string>& inputs, const std::string& output, std::string& error);

}  // namespace Tessarine::ScreenRecorder::Native
