/*
 * Passes the arguments after the program name to RunCommandLine.
 */
#include <string>
#include <vector>

#include "CommandLine.hpp"

int main(int argc, char** argv) {
  return Aerorig::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc));
}
