#include <cstdio>

#include "platform/engine/MainThreadQueue.hpp"

int main() {
  Platform::MainThreadQueue queue;
  queue.Post([] { std::puts("aerorig: engine queue ready"); });
  queue.Drain();
  return 0;
}
