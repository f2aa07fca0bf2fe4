#pragma once
// The results scene's podium as the scene lays it out: three places, their name tags on a
// world canvas, and the thin and tablet camera views.

namespace SKV::UI {

class Podium;

Podium& CreatePodiumStage();

}  // namespace SKV::UI
