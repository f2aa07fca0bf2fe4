#include <cstdio>
#include <string>

#include "FrameworkDemo.hpp"

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "demo";
  if (command == "demo") return Aerorig::RunFrameworkDemo();
  std::fprintf(stderr, "usage: aerorig [demo]\n");
  return 2;
}
