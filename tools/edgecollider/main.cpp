// edgecollider: a track's collision outline from its picture. The picture's pure black
// pixels become edge colliders (lines of points in world units, the picture centred on the
// origin), written as JSON. See Command.hpp for the arguments and exit status.

#include <iostream>
#include <string>
#include <vector>

#include "Command.hpp"

int main(int argc, char** argv) {
  return EdgeColliderTool::RunCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
