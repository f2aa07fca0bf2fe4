#pragma once
// Level-work tool: draws racing lines for path nodes, keeping only the newest few.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/rendering/LineRenderer.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class IRacer;
class PathPoint;

class RaceLine_PlayerAssist : public Platform::Behaviour {
 public:
  // Not used by code.
  AERORIG_NESTED_ENUM(RacingLineMode, std::int32_t, (Disabled, 0), (Recorded, 1), (Bezier, 2));

  // Once more lines than this exist, adding one drops the oldest.
  static constexpr std::size_t kMaxLinesBeforeDrop = 4;
  static constexpr float kLineWidth = 50.0f;

  class LineController {
   public:
    Platform::Ref<Platform::LineRenderer> lineRenderer;
    std::vector<Platform::Vector3> points;

    // The renderer takes exactly these points.
    void SetPoints(std::span<const Platform::Vector3> newPoints);
  };

  class RaceLine {
   public:
    const PathPoint* node = nullptr;
    LineController lineController;
  };

  Platform::Ref<IRacer> networkedShip;
  std::vector<RaceLine> raceLines;
  std::shared_ptr<Platform::Material> lineMaterial;

  // A new "Line" object for the node, drawn with lineMaterial; returns its line.
  RaceLine& AddRaceLine(const PathPoint* node);
  bool ContainsNode(const PathPoint* targetNode) const noexcept;
};

}  // namespace SKV
