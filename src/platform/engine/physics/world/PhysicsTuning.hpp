#pragma once
// Every tunable constant of the 3D physics in one place.

namespace Platform::PhysicsTuning {

// Hits one CharacterController::Move resolves before it gives up the rest of the motion.
inline constexpr int kMaxSlideIterations = 4;

// Distance, along the surface's normal, that a controller keeps from a surface it hits, so
// the next sweep starts clear of it. Bullet's conservative advancement stops within 0.001 of
// a surface; a larger gap keeps the two sweep paths from disagreeing about a start in contact.
inline constexpr float kContactGap = 0.002f;

// A circle that starts overlapping a wall segment (by rounding) is stopped by it only when it
// moves in at more than this cosine; a slide along the wall goes on.
inline constexpr float kGrazingCosine = 1e-4f;

// Remaining motion shorter than this is dropped.
inline constexpr float kMinMoveDistance = 1e-6f;

// A motion counts as horizontal when its vertical part is at most this share of its length.
inline constexpr float kHorizontalMotionTolerance = 1e-6f;

// How far (as a sine) a wall's axes may lean out of the vertical and the horizontal and its
// horizontal scale may differ between its axes for the wall path to treat it as upright.
inline constexpr float kWallAxisTolerance = 1e-4f;

// A contact whose point lies this far (as a share of the radius) beyond the capsule's
// straight part counts as above or below rather than at the side.
inline constexpr float kFlagBandTolerance = 1e-3f;

// Initial capacity of the broad-phase traversal stacks (grown only by a degenerate tree).
inline constexpr int kTraversalStack = 128;

}  // namespace Platform::PhysicsTuning
