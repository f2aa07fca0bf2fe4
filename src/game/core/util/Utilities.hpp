#pragma once
// The game's shared helpers: the fixed-point angle arithmetic of the ship physics and the
// 2D collision shapes, small numeric and geometry functions, lap-time texts, the zone tag
// names, and a few engine and sharing helpers.
//
// Index angles: a full turn is 65,536 units. Degrees convert at 182 units per degree, so
// 360 degrees give 65,520, a little short of the full turn; the physics was tuned that way.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class Camera;
class GameObject;
class Sprite;
class Transform;
namespace UI {
class CanvasGroup;
class Image;
enum class EventTriggerType : int;
}  // namespace UI
}

namespace SKV {

class Utilities {
 public:
  // The tags that track colliders carry; each value is its own name.
  struct MATERIAL_TYPE {
    static constexpr std::string_view MATERIAL_TYPE_MAT_START = "MATERIAL_TYPE_MAT_START";
    static constexpr std::string_view MATERIAL_TYPE_SOLID = "MATERIAL_TYPE_SOLID";
    static constexpr std::string_view MATERIAL_TYPE_START = "MATERIAL_TYPE_START";
    static constexpr std::string_view MATERIAL_TYPE_FINISH = "MATERIAL_TYPE_FINISH";
    static constexpr std::string_view MATERIAL_TYPE_BOOST = "MATERIAL_TYPE_BOOST";
    static constexpr std::string_view MATERIAL_TYPE_INSTANT_BOOST = "MATERIAL_TYPE_INSTANT_BOOST";
    static constexpr std::string_view MATERIAL_TYPE_WALLBOOST = "MATERIAL_TYPE_WALLBOOST";
    static constexpr std::string_view MATERIAL_TYPE_CUTOUT = "MATERIAL_TYPE_CUTOUT";
    static constexpr std::string_view MATERIAL_TYPE_SPONGE = "MATERIAL_TYPE_SPONGE";
    static constexpr std::string_view MATERIAL_TYPE_MAX = "MATERIAL_TYPE_MAX";
    static constexpr std::string_view MATERIAL_TYPE_SLOW = "MATERIAL_TYPE_SLOW";
    static constexpr std::string_view MATERIAL_TYPE_CUTOUT_TIME = "MATERIAL_TYPE_CUTOUT_TIME";
    static constexpr std::string_view MATERIAL_TYPE_WIND = "MATERIAL_TYPE_WIND";
    static constexpr std::string_view MATERIAL_TYPE_SWITCH = "MATERIAL_TYPE_SWITCH";
    static constexpr std::string_view MATERIAL_TYPE_PUSH_BACK = "MATERIAL_TYPE_PUSH_BACK";
  };

  // The kinds of the 2D collision shapes.
  AERORIG_NESTED_ENUM(COLLISION_TYPE, std::int32_t, (COL_AABB, 0), (COL_LINE, 1), (COL_BEZIER2ND, 2),
                      (COL_BEZIER3RD, 3), (COL_SPHERE, 4), (COL_SATBOX, 5), (COL_2DTRI, 6), (COL_EDGE2D, 7));

  static constexpr int kSinTableSize = 4096;
  static constexpr int kAtanTableSize = 129;

  // --- fixed-point angles ------------------------------------------------------------------
  // Entry k is sin(2 x 3.14159 x k / 4096) in single precision; filled once on first use.
  static const std::array<float, kSinTableSize>& sinTable() {
    static const std::array<float, kSinTableSize> table = MakeSinTable();
    return table;
  }
  // Entry i is the index angle whose tangent is i / 128.
  static const std::array<std::int32_t, kAtanTableSize>& FX_AtanIdxTable_() {
    static const std::array<std::int32_t, kAtanTableSize> table = MakeAtanTable();
    return table;
  }

  // angle x 182, truncated towards zero, modulo 65,536 (so -90 degrees gives 49,156).
  static std::uint16_t DEGREE_TO_IDX(float angle);
  // The table entry of the upper twelve bits of the index angle. Negative angles wrap the
  // way positive ones do (-16 reads the last entry), so any angle is a valid lookup.
  static float SinIdx(float idx) { return sinTable()[TableIndex(idx)]; }
  static float CosIdx(float idx) { return sinTable()[(TableIndex(idx) + 1024) & (kSinTableSize - 1)]; }
  // The angle whose tangent is dec, for 0 <= dec <= 1 (the ratio is cut to steps of 1/128).
  static float DEC2TAN_LOOKUP(float dec);
  // The direction of (x, y) in index units, from -32,768 (exclusive) to 32,768.
  static std::int32_t Atan2Idx(float y, float x);

  // --- numbers -----------------------------------------------------------------------------
  template <typename T>
  static constexpr bool BETWEEN(T prog, T min, T max) {
    return min <= prog && prog <= max;
  }
  template <typename T>
  static constexpr bool BETWEEN_COLINSIDE(T proj, T min, T max) {
    return min < proj && proj < max;
  }
  // The range is min to max + 1: with 0 and 359, 365 wraps to 5 and -5 to 355.
  static constexpr float WRAP(float f, float min, float max) {
    if (min <= f && f <= max) return f;
    if (f > max) return f - (max + 1.0f) + min;
    return (max + 1.0f) - (min - f);
  }
  static constexpr float MATH_SIGN(float x) { return x < 0.0f ? -1.0f : 1.0f; }
  static constexpr float SIGN(float a) { return a > 0.0f ? 1.0f : (a < 0.0f ? -1.0f : 0.0f); }
  static constexpr int SIGN(int a) { return a > 0 ? 1 : (a < 0 ? -1 : 0); }
  static float fabsolute(float v);
  static constexpr int ABS(int a) { return Platform::Mathf::Abs(a); }
  template <typename T>
  static constexpr T MAX(T a, T b) {
    return a > b ? a : b;
  }
  template <typename T>
  static constexpr T MIN(T a, T b) {
    return a < b ? a : b;
  }
  // Linear map from the old range to the new; when clamped, held to newMin first and then
  // to newMax, so newMin must not exceed newMax.
  static float ConvertRange(float oldValue, float oldMin, float oldMax, float newMin, float newMax,
                            bool isClamped);
  // The same map; when clamped, held between the smaller and the larger end, so reversed
  // ranges work.
  static float Remap(float value, float oldMin, float oldMax, float newMin, float newMax, bool clamped);
  // Normally distributed around the middle of the range, six standard deviations wide, clamped.
  static float RandomRangeGaussian(float min, float max);

  // --- geometry (x and y only) ---------------------------------------------------------------
  // Intersection of the segments p1-p2 and p3-p4, ends included; intersect is written only
  // on a hit.
  static bool LineIntersect2D(Platform::Vector2 p1, Platform::Vector2 p2, Platform::Vector2 p3,
                              Platform::Vector2 p4, Platform::Vector2& intersect);
  // The same on four 3D points; intersect gets p1's z, and (0, 0, p1.z) without a hit.
  static bool LineIntersect(Platform::Vector3 p1, Platform::Vector3 p2, Platform::Vector3 p3,
                            Platform::Vector3 p4, Platform::Vector3& intersect);
  static bool PointOnPlaneSide(Platform::Vector3 pos, Platform::Vector3 planeCenter, Platform::Vector3 normal,
                               float dist);
  // The foot of the perpendicular from point onto the line through lineStart and lineDir
  // (a second point of the line, not a direction).
  static void MathClosestPointOnLine(Platform::Vector3 lineStart, Platform::Vector3 lineDir,
                                     Platform::Vector3 point, Platform::Vector3& result);
  // Strictly inside the box of a shape's relative centre and extents, in x and y.
  static bool ColPointInsideRect(Platform::Vector3 point, Platform::Vector3 relativeCenter,
                                 Platform::Vector3 extents);
  // The two index angles of a quarter curve from its extents.
  static void GetRotations(Platform::Vector3 extents, int& theta1, int& theta2);
  // Writes the first three corners of a box from its centre and extents, unless the centre
  // is where the last call left it. Needs at least three vertices.
  static void UpdateVertices(std::span<Platform::Vector3> vertices, Platform::Vector3 centre,
                             Platform::Vector3 extents);
  static Platform::Vector3 oldCentre;

  // --- text and data -------------------------------------------------------------------------
  // Whole minutes and seconds: 65.7 gives "1:05".
  static std::string ConvertFloatToMinSec(float time);
  // The fraction in whole milliseconds with three digits: 65.042 gives ".042".
  static std::string ConvertFloatToMilli(float time);
  // The average placement with one decimal, held to 1..6; "6.0" when a count is missing or
  // not a number, "--" when no game was played.
  static std::string GetAveragePlacement(std::string_view playedGames, std::string_view placementTotal);
  // Keys and values of the query between the first question mark and the next (or the
  // end), percent-decoded. A repeated key keeps its first value.
  static std::map<std::string, std::string> ParseQueryString(std::string_view url);
  // Percent-decodes a URL value ("%3a" and "%3A" both give ":").
  static std::string ParseUrlValue(std::string_view urlValue);
  // The SHA-256 of the file's bytes in lower-case hexadecimal; none when it cannot be read.
  static std::optional<std::string> GetSHA256(const std::string& filePath);

  // --- engine helpers ------------------------------------------------------------------------
  // Every descendant's rendering layer, depth first, then the object's own.
  static void SetLayerRecursive(Platform::Transform& transform, int layer);
  // A pulse: local scale = initialScale x (sin(game time x frequency) x amplitude + baseScale).
  static void ScaleUI(Platform::Transform& ui, Platform::Vector3 initialScale, float frequency,
                      float amplitude, float baseScale);

  // --- interface helpers ---------------------------------------------------------------------
  // Scales the object uniformly by min(safe-area aspect x minscale, maxscale) and moves it to
  // the x and z of the world point under (screen width x xperc, 0) at `distance`, keeping y.
  static void PositionObjectOnScreen(Platform::GameObject& obj, float minscale, float maxscale, float distance,
                                     float xperc, const Platform::Camera& camera);
  // The object's position minus that world point.
  static Platform::Vector3 PositionCameraFromScreenPoint(const Platform::GameObject& obj, float minscale,
                                                         float maxscale, float distance, float xperc,
                                                         const Platform::Camera& camera);
  // Sets, or tweens over lerpTime seconds, the image colour's alpha; then plays the pressed
  // bounce of the image's button when it has one. No image: the error "Missing image component".
  static void ChangeImageAlpha(Platform::UI::Image* image, float amount);
  static void ChangeImageAlpha(Platform::UI::Image* image, float amount, float lerpTime);
  // The same with alpha = min(alpha, 1) + amount.
  static void AddImageAlpha(Platform::UI::Image* image, float amount);
  static void AddImageAlpha(Platform::UI::Image* image, float amount, float lerpTime);
  // alpha += frame time x amount, held to [0, 1].
  static void ChangeCanvasGroupAlpha(Platform::UI::CanvasGroup* canvas, float amount);
  // Adds to the object's event trigger (made when missing) an entry of `type` calling `action`.
  static void AddEventTrigger(Platform::GameObject* obj, Platform::UI::EventTriggerType type,
                              std::function<void()> action);
  // Opens the device's share sheet; its answer is reported as a content share of "share_user".
  static void NativeShareString(const std::string& text, const std::string& subject, const std::string& placement);
  static void SharingCallback(const std::string& placement, bool shared, const std::string& target);
  // The avatar picture that the services root holds for the id; none without the root.
  static std::shared_ptr<Platform::Sprite> GetAvatarSprite(const std::string& avatarID);

  // A new list in random order (Fisher-Yates on a copy, drawing from the engine's random source).
  template <typename T>
  static std::vector<T> ShuffleList(const std::vector<T>& list) {
    std::vector<T> result(list);
    for (int i = static_cast<int>(result.size()) - 1; i > 0; --i) {
      int j = Platform::Random::Range(0, i + 1);
      if (j != i) std::swap(result[static_cast<std::size_t>(i)], result[static_cast<std::size_t>(j)]);
    }
    return result;
  }

 private:
  static std::array<float, kSinTableSize> MakeSinTable();
  static std::array<std::int32_t, kAtanTableSize> MakeAtanTable();
  // An arithmetic shift keeps negative angles negative; the mask then wraps them like a
  // Euclidean modulo, where a plain remainder would index before the table.
  static int TableIndex(float idx) {
    return (Platform::MathfDetail::SaturatingToInt(idx) >> 4) & (kSinTableSize - 1);
  }
};

}  // namespace SKV
