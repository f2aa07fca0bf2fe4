#pragma once
// What the ship effects and sounds read of the race around a racer, in one place: whether the
// race is networked, whether a racer boosts (its mirrored flag online, its ability offline) or
// rides a slipstream, and the ship manager's game speed.

namespace Platform {
class Component;
}

namespace SKV {

class NetworkedShip;

namespace RaceQueries {

bool IsNetworked();
// False without a racer.
bool IsBoosting(const NetworkedShip* racer);
// The same where the caller knows whether the race is networked.
bool IsBoosting(const NetworkedShip* racer, bool networked);
bool InSlipstream(const NetworkedShip* racer);
// 1 without a ship manager.
float GameSpeed();
// The racer at the root of the component's hierarchy, else the nearest above it; null without.
NetworkedShip* RootRacer(Platform::Component& component);

}  // namespace RaceQueries
}  // namespace SKV
