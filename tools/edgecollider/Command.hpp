#pragma once
// The edgecollider command itself, apart from main so that tests can run it:
//
//   edgecollider PICTURE.png [--ppu N] [--out FILE.json]
//
// Exit status: 0 written (or the help printed), 1 the picture cannot be read, its points are
// not finite at that scale, or the output cannot be written; 2 wrong arguments.

#include <ostream>
#include <string>
#include <vector>

namespace EdgeColliderTool {

// `arguments` without the program's name; the JSON goes to `out` unless --out names a file.
int RunCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace EdgeColliderTool
