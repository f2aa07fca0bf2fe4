#pragma once
// `aerorig demo`: the services framework on the engine, as a player would never see it:
// a registry with one provider, an operation finishing on the main thread, and a retry run
// against a flaky fake, over simulated frames at 60 per second.

namespace Aerorig {

int RunFrameworkDemo();

}  // namespace Aerorig
