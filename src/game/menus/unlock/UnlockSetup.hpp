#pragma once
// The unlock reveal's templates: the reveal's scene object (platform, crate stand, display,
// effects and cameras) and the panel over it, under the names the unlock state's and the
// interface's configurations give them.

namespace SKV {

void RegisterUnlock();

}  // namespace SKV
