/*
 * Gathers static helpers for fixed-point angles, range mapping, geometry in x and y, time and
 * placement text, URL queries, file hashes and object hierarchies. An angle starts as a ratio,
 * which DEC2TAN_LOOKUP turns into table units and Atan2Idx moves into the right octant.
 * Milliseconds and average placements are cut from the shortest decimal of a float, so the digits
 * match what a player would write. UpdateVertices carries oldCentre from one call to the next.
 */
#include "game/core/util/Utilities.hpp"

#include <openssl/evp.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <numbers>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector2;
using Platform::Vector3;

// Centre of the last triangle UpdateVertices wrote, and the one value it compares before writing
// again. A single copy serves all callers.
Vector3 Utilities::oldCentre;

// --- fixed-point angles ----------------------------------------------------------------------

std::array<float, Utilities::kSinTableSize> Utilities::MakeSinTable() {
  std::array<float, kSinTableSize> table{};
  // The shipped physics was tuned on a table built with pi as 3.14159, so entry 2048 is a
  // hair above zero; keep it.
  for (int k = 0; k < kSinTableSize; ++k)
    table[static_cast<std::size_t>(k)] = static_cast<float>(std::sin(2.0 * 3.14159 * k / kSinTableSize));
  return table;
}

std::array<std::int32_t, Utilities::kAtanTableSize> Utilities::MakeAtanTable() {
  std::array<std::int32_t, kAtanTableSize> table{};
  // Entry i is the angle whose tangent is i / 128, with 32768 units to a half turn: a ratio of 0.5
  // sits at i = 64 and holds 4836.
  for (int i = 0; i < kAtanTableSize; ++i)
    table[static_cast<std::size_t>(i)] =
        static_cast<std::int32_t>(std::lround(std::atan(i / 128.0) * 32768.0 / std::numbers::pi));
  return table;
}

// Uses 182 whole units per degree, so 90 gives 16380 and 360 gives 65520, not 65536. The mask
// wraps negative angles into 16 bits: -90 becomes -16380, then 49156.
std::uint16_t Utilities::DEGREE_TO_IDX(float angle) {
  int units = Platform::MathfDetail::SaturatingToInt(angle * 182.0f);
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(units) & 0xFFFFu);
}

// Takes a tangent and returns its angle in table units, despite the name. There is no
// interpolation, so ratios within the same 1/128 step share a result, and ratios beyond the table
// use its first or last entry.
float Utilities::DEC2TAN_LOOKUP(float dec) {
  int index = Platform::MathfDetail::SaturatingToInt(dec * 128.0f);
  if (index < 0) index = 0;
  if (index >= kAtanTableSize) index = kAtanTableSize - 1;
  return static_cast<float>(FX_AtanIdxTable_()[static_cast<std::size_t>(index)]);
}

// Angle of (x, y) from -32768 to 32768, with 65536 units to a full turn. Each branch divides the
// smaller magnitude by the larger, so the table only has to cover ratios below 1, then adds or
// subtracts from the nearest axis. For y = 1, x = 2 the result is 4836; for y = 2, x = 1 it is
// 16384 - 4836 = 11548.
std::int32_t Utilities::Atan2Idx(float y, float x) {
  auto atanIdx = [](float ratio) { return static_cast<std::int32_t>(DEC2TAN_LOOKUP(ratio)); };
  if (y > 0.0f) {
    if (x > 0.0f) {
      if (y < x) return atanIdx(y / x);
      // Diagonals return exact eighths of a turn without using the table, whose index would reach
      // 128 for a ratio of 1.
      if (y == x) return 8192;
      return 16384 - atanIdx(x / y);
    }
    if (x == 0.0f) return 16384;
    if (x < 0.0f) {
      if (y > -x) return 16384 + atanIdx(-x / y);
      if (y == -x) return 24576;
      return 32768 - atanIdx(y / -x);
    }
    return 0;  // x is not a number
  }
  // The origin has no direction and counts as 0; the negative x axis is the positive half turn.
  if (y == 0.0f) return x >= 0.0f ? 0 : 32768;
  if (y < 0.0f) {
    if (x < 0.0f) {
      // Both signs cancel in y / x, leaving a positive ratio: y = -1, x = -2 gives -32768 + 4836 =
      // -27932.
      if (-y < -x) return -32768 + atanIdx(y / x);
      if (y == x) return -24576;
      return -16384 - atanIdx(x / y);
    }
    if (x == 0.0f) return -16384;
    if (x > 0.0f) {
      if (x < -y) return -16384 + atanIdx(x / -y);
      if (x == -y) return -8192;
      return -atanIdx(-y / x);
    }
  }
  return 0;  // not a number
}

// --- numbers ---------------------------------------------------------------------------------

float Utilities::fabsolute(float v) { return std::fabs(v); }

// Linear map that extrapolates unless clamped. oldMin and oldMax must differ, and clamping expects
// newMin to be no greater than newMax; Remap accepts either order.
float Utilities::ConvertRange(float oldValue, float oldMin, float oldMax, float newMin, float newMax,
                              bool isClamped) {
  float v = (oldValue - oldMin) * (newMax - newMin) / (oldMax - oldMin) + newMin;
  if (isClamped) {
    if (v < newMin) v = newMin;
    if (v > newMax) v = newMax;
  }
  return v;
}

float Utilities::Remap(float value, float oldMin, float oldMax, float newMin, float newMax, bool clamped) {
  float v = (value - oldMin) * (newMax - newMin) / (oldMax - oldMin) + newMin;
  // Sorting the bounds lets the target range run downwards: 12 mapped from 0..10 to 100..0 gives
  // -20 and is clamped to 0.
  if (clamped) v = Mathf::Clamp(v, Mathf::Min(newMin, newMax), Mathf::Max(newMin, newMax));
  return v;
}

float Utilities::RandomRangeGaussian(float min, float max) {
  float u1 = Platform::Random::value();
  float u2 = Platform::Random::value();
  // Box-Muller transform: two uniform draws make one standard normal value. Taking 1 - u1 keeps a
  // draw of 0 away from the logarithm of zero.
  float g = Mathf::Sqrt(-2.0f * Mathf::Log(1.0f - u1)) * Mathf::Sin(2.0f * Mathf::PI * (1.0f - u2));
  float mean = (min + max) / 2.0f;
  // A sixth of the range puts min and max three deviations from the mean: 0..6 gives mean 3 and
  // sigma 1. Rarer draws are clamped to the ends, not drawn again.
  float sigma = (max - min) / 6.0f;
  return Mathf::Clamp(mean + sigma * g, min, max);
}

// --- geometry ----------------------------------------------------------------------------------

bool Utilities::LineIntersect2D(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, Vector2& intersect) {
  // Each line is written as a*x + b*y = c and the pair is solved by determinants. A zero
  // determinant means parallel lines, including overlapping ones, or a segment of no length; these
  // report no hit and leave intersect untouched.
  float den = (p2.y - p1.y) * (p3.x - p4.x) - (p1.x - p2.x) * (p4.y - p3.y);
  if (den == 0.0f) return false;
  float c1 = p1.x * (p2.y - p1.y) + p1.y * (p1.x - p2.x);
  float c2 = p3.x * (p4.y - p3.y) + p3.y * (p3.x - p4.x);
  float x = ((p3.x - p4.x) * c1 - (p1.x - p2.x) * c2) / den;
  float y = ((p2.y - p1.y) * c2 - (p4.y - p3.y) * c1) / den;
  // Bounds are inclusive, so segments that only share an end point do intersect.
  auto within = [](float v, float a, float b) { return MIN(a, b) <= v && v <= MAX(a, b); };
  if (within(x, p1.x, p2.x) && within(x, p3.x, p4.x) && within(y, p1.y, p2.y) && within(y, p3.y, p4.y)) {
    intersect = Vector2(x, y);
    return true;
  }
  return false;
}

bool Utilities::LineIntersect(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, Vector3& intersect) {
  Vector2 hit;
  bool found = LineIntersect2D(Vector2(p1.x, p1.y), Vector2(p2.x, p2.y), Vector2(p3.x, p3.y),
                               Vector2(p4.x, p4.y), hit);
  // Unlike LineIntersect2D, a miss also overwrites intersect, so callers must go by the returned
  // flag. The depth comes from p1 alone.
  intersect = found ? Vector3(hit.x, hit.y, p1.z) : Vector3(0.0f, 0.0f, p1.z);
  return found;
}

bool Utilities::PointOnPlaneSide(Vector3 pos, Vector3 planeCenter, Vector3 normal, float) {
  // Only the sign matters, so normal need not have unit length. A point exactly on the plane is
  // not on its side.
  return Vector3::Dot(pos, normal) - Vector3::Dot(planeCenter, normal) > 0.0f;
}

// lineDir is a second point on the line, not a direction. The line is endless, so the result may
// lie outside the stretch between the two points.
void Utilities::MathClosestPointOnLine(Vector3 lineStart, Vector3 lineDir, Vector3 point, Vector3& result) {
  // Level and upright lines are answered directly, because the slope formula below would divide by
  // zero for them.
  if (lineDir.y == lineStart.y) {
    result.x = point.x;
    result.y = lineStart.y;
    return;
  }
  if (lineDir.x == lineStart.x) {
    result.x = lineStart.x;
    result.y = point.y;
    return;
  }
  float m = (lineDir.y - lineStart.y) / (lineDir.x - lineStart.x);
  // Meets the perpendicular through point, whose slope is -1 / m. For a line through (0, 0) and
  // (1, 1) and the point (2, 0), m is 1 and the result is (1, 1).
  result.x = (lineStart.x * m + point.x / m + point.y - lineStart.y) / (m + 1.0f / m);
  result.y = lineStart.y + m * (result.x - lineStart.x);
  result.z = 0.0f;
}

bool Utilities::ColPointInsideRect(Vector3 point, Vector3 relativeCenter, Vector3 extents) {
  // extents are half sizes, the edges themselves count as outside, and z is ignored.
  return point.x > relativeCenter.x - extents.x && point.x < relativeCenter.x + extents.x &&
         point.y > relativeCenter.y - extents.y && point.y < relativeCenter.y + extents.y;
}

// Picks the quarter turn that matches the signs of extents, in the 182 units per degree of
// DEGREE_TO_IDX: 16380 is 90 degrees and 49140 is 270. theta2 uses 65520 instead of 0 after 49140
// so that the two always lie exactly 16380 apart. A zero extent counts as negative.
void Utilities::GetRotations(Vector3 extents, int& theta1, int& theta2) {
  theta1 = extents.y > 0.0f ? 16380 : 49140;
  if (extents.x <= 0.0f)
    theta2 = 32760;
  else
    theta2 = theta1 == 49140 ? 65520 : 0;
}

void Utilities::UpdateVertices(std::span<Vector3> vertices, Vector3 centre, Vector3 extents) {
  if (centre == oldCentre) return;
  if (vertices.size() < 3) {
    Platform::Console::LogError("[Utilities] UpdateVertices needs three vertices, got " +
                                std::to_string(vertices.size()));
    return;
  }
  vertices[1] = centre + Vector3(extents.x, extents.y, 0.0f);
  Vector3 alongX(centre.x + extents.x, centre.y, centre.z);
  Vector3 alongY(centre.x, centre.y + extents.y, centre.z);
  // Extents of opposite sign mirror the triangle, so the outer two vertices swap to keep it
  // counterclockwise in x and y.
  if (extents.x * extents.y >= 0.0f) {
    vertices[0] = alongX;
    vertices[2] = alongY;
  } else {
    vertices[2] = alongX;
    vertices[0] = alongY;
  }
  // Stored only after the vertices are written, so a call refused for a short span does not make
  // the next one skip its work.
  oldCentre = centre;
}

// --- text and data -------------------------------------------------------------------------------

namespace {

// The shortest decimal that reads back as this float, in fixed notation ("65.042", "-0.5",
// "3"). Lap times are shown as the decimal the float stands for; its exact binary value
// (65.04199981...) would show one millisecond short.
std::string ShortestFixed(float value) {
  char buffer[128];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

// int.TryParse with the invariant culture: surrounding white space, an optional sign and
// decimal digits that fit an int.
std::optional<int> ParseInt(std::string_view text) {
  auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Stops long before the accumulator could overflow, yet lets 2147483648 through because it is
    // valid after a minus sign; the check after negation refuses it when positive.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%XX" becomes its byte; a '%' not followed by two hex digits stays as it is.
std::string PercentDecode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
      if (high >= 0 && low >= 0) {
        decoded.push_back(static_cast<char>(high * 16 + low));
        // Together with the loop's own step this passes the whole escape, so decoded bytes are
        // never decoded again: "%2541" becomes "%41".
        i += 2;
        continue;
      }
    }
    decoded.push_back(text[i]);
  }
  return decoded;
}

}  // namespace

// Both parts are rounded down, so seconds never show as 60. For 65.042 this gives "1:05", and
// ConvertFloatToMilli supplies the matching ".042".
std::string Utilities::ConvertFloatToMinSec(float time) {
  float minutes = Mathf::Floor(time / 60.0f);
  float seconds = Mathf::Floor(time - minutes * 60.0f);
  int wholeSeconds = Mathf::FloorToInt(seconds);
  std::string text = std::to_string(Mathf::FloorToInt(minutes)) + ":";
  if (wholeSeconds < 10) text += "0";
  return text + std::to_string(wholeSeconds);
}

// Cuts to three digits without rounding, so the text cannot carry into the seconds. Infinite and
// not-a-number times give ".000".
std::string Utilities::ConvertFloatToMilli(float time) {
  int ms = 0;
  if (std::isfinite(time)) {
    std::string decimal = ShortestFixed(time);
    bool negative = !decimal.empty() && decimal.front() == '-';
    std::size_t point = decimal.find('.');
    std::string fraction = point == std::string::npos ? std::string() : decimal.substr(point + 1);
    // First three fraction digits, and whether anything non-zero follows them.
    int firstThree = 0;
    bool rest = false;
    for (std::size_t i = 0; i < fraction.size(); ++i) {
      if (i < 3)
        firstThree = firstThree * 10 + (fraction[i] - '0');
      else if (fraction[i] != '0')
        rest = true;
    }
    // Pads short fractions to thousandths: "5" becomes 500.
    for (std::size_t i = fraction.size(); i < 3; ++i) firstThree *= 10;
    // For -0.25 the result is 1000 - 250 = 750. For -0.2504 the leftover digit takes one more,
    // giving 749, as 0.7496 would when cut.
    if (!negative) {
      ms = firstThree;
    } else if (firstThree != 0 || rest) {
      // time - floor(time) of a negative time is one minus its written fraction.
      ms = 1000 - firstThree - (rest ? 1 : 0);
    }
  }
  char text[8];
  std::snprintf(text, sizeof text, ".%03d", ms);
  return text;
}

std::string Utilities::GetAveragePlacement(std::string_view playedGames, std::string_view placementTotal) {
  auto games = ParseInt(playedGames);
  auto total = ParseInt(placementTotal);
  // Unreadable counts get the worst placement, while zero games played gets dashes and never
  // reaches the division.
  if (!games || !total) return "6.0";
  if (*games == 0) return "--";
  float average = Mathf::Clamp(static_cast<float>(*total) / static_cast<float>(*games), 1.0f, 6.0f);
  // One decimal, half away from zero, on the decimal the float stands for (as .NET's "F1").
  std::string decimal = ShortestFixed(average);
  std::size_t point = decimal.find('.');
  int whole = std::stoi(decimal.substr(0, point));
  std::string fraction = point == std::string::npos ? std::string() : decimal.substr(point + 1);
  // Working in whole tenths lets rounding carry by itself: 2.25 gives 22, then 23, shown as "2.3",
  // and 5.96 gives 59, then 60, shown as "6.0".
  int tenths = whole * 10 + (fraction.size() > 0 ? fraction[0] - '0' : 0);
  if (fraction.size() > 1 && fraction[1] >= '5') ++tenths;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::map<std::string, std::string> Utilities::ParseQueryString(std::string_view url) {
  std::map<std::string, std::string> result;
  std::size_t question = url.find('?');
  if (question == std::string_view::npos) return result;
  std::string_view query = url.substr(question + 1);
  // The query ends at a second question mark, if there is one.
  query = query.substr(0, query.find('?'));
  while (true) {
    std::size_t amp = query.find('&');
    std::string_view piece = query.substr(0, amp);
    std::size_t equals = piece.find('=');
    // Only pieces with exactly one equals sign count: "a=" stores an empty value, while "a" and
    // "a=b=c" are dropped.
    if (equals != std::string_view::npos && piece.find('=', equals + 1) == std::string_view::npos) {
      // Decoding comes after splitting, so an escaped "&" or "=" stays part of its key or value.
      std::string key = PercentDecode(piece.substr(0, equals));
      auto [it, added] = result.emplace(key, PercentDecode(piece.substr(equals + 1)));
      if (!added)
        Platform::Console::LogWarning("[Utilities] query key \"" + key +
                                      "\" repeated; keeping the first value");
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return result;
}

std::string Utilities::ParseUrlValue(std::string_view urlValue) { return PercentDecode(urlValue); }

std::optional<std::string> Utilities::GetSHA256(const std::string& filePath) {
  // The owning pointers close the file and free the digest context on every return path.
  std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(filePath.c_str(), "rb"), &std::fclose);
  if (!file) {
    Platform::Console::LogError("[Utilities] GetSHA256: cannot open \"" + filePath + "\"");
    return std::nullopt;
  }
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
    Platform::Console::LogError("[Utilities] GetSHA256: the digest could not start");
    return std::nullopt;
  }
  // Reading in chunks keeps memory use the same whatever the file's size.
  std::vector<unsigned char> chunk(64 * 1024);
  std::size_t got = 0;
  while ((got = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0) {
    if (EVP_DigestUpdate(context.get(), chunk.data(), got) != 1) {
      Platform::Console::LogError("[Utilities] GetSHA256: the digest failed");
      return std::nullopt;
    }
  }
  // A directory opens but cannot be read; without this it would hash as an empty file.
  if (std::ferror(file.get())) {
    Platform::Console::LogError("[Utilities] GetSHA256: cannot read \"" + filePath + "\"");
    return std::nullopt;
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
    Platform::Console::LogError("[Utilities] GetSHA256: the digest failed");
    return std::nullopt;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  // High half of each byte first, in lower case, so the 32-byte digest becomes 64 characters.
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0F]);
  }
  return hex;
}

// --- engine helpers --------------------------------------------------------------------------------

void Utilities::SetLayerRecursive(Platform::Transform& transform, int layer) {
  for (int i = 0; i < transform.childCount(); ++i) SetLayerRecursive(transform.GetChild(i), layer);
  transform.gameObject().SetLayer(layer);
}

void Utilities::ScaleUI(Platform::Transform& ui, Vector3 initialScale, float frequency, float amplitude,
                        float baseScale) {
  // Computed from the clock and initialScale rather than the current scale, so repeated calls do
  // not compound. With baseScale 1 and amplitude 0.1 the factor swings between 0.9 and 1.1;
  // frequency is in radians per second.
  ui.SetLocalScale(initialScale * (Mathf::Sin(Platform::Time::time() * frequency) * amplitude + baseScale));
}

}  // namespace SKV
