#include <cstdio>
#include <string_view>

#include "GameBoot.hpp"

int main(int argc, char** argv) {
  std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode.empty()) return Aerorig::RunGame();
  if (mode == "demo") return Aerorig::RunQueueDemo();
  std::fprintf(stderr, "usage: aerorig [demo]\n");
  return 2;
}
