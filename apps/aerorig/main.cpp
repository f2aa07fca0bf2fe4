#include <cstdio>
#include <string_view>

#include "FrameworkDemo.hpp"
#include "GameBoot.hpp"

int main(int argc, char** argv) {
  std::string_view command = argc > 1 ? argv[1] : "";
  if (command.empty()) return Aerorig::RunGame();
  if (command == "demo") return Aerorig::RunFrameworkDemo();
  std::fprintf(stderr, "usage: aerorig [demo]\n");
  return 2;
}
