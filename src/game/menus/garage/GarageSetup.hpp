#pragma once
// The garage's templates: the tile poolers the cosmetic manager makes once, and the garage
// screen the garage state shows.

namespace SKV {

void RegisterGarage();

}  // namespace SKV
