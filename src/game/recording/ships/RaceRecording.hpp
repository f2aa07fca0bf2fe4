#pragma once
// A developer's recording of a race: every racer sampled at a fixed rate, and its file form,
// one line of Base64 over a GZip stream over the JSON text (members in declaration order,
// no white space).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

struct ShipPoint {
  Platform::Vector3 p;  // position
  Platform::Quaternion r = Platform::Quaternion::identity;  // the ship model's rotation
  Platform::Vector3 lf;  // left flame's local scale
  Platform::Vector3 rf;  // right flame's local scale
  float pg = 0.0f;       // ping
  std::int32_t pl = 1;   // race place
  bool iB = false;       // boosting
  bool iCZ = false;      // in a charge zone
  bool iSZ = false;      // in a slow zone
  bool iCT = false;      // in a cut-out zone
  bool iSS = false;      // in a slipstream
  bool sR = false;       // slipstream boost ready
  Platform::Vector3 sD;  // slipstream direction
};

struct ShipRecording {
  std::int32_t modelType = 0;
  std::string playerName;
  std::int32_t playerIcon = 0;
  bool isBot = false;
  std::int32_t NetID = 0;
  bool stateAuthority = false;
  bool isRecordingPlayer = false;
  bool isBoss = false;
  std::vector<ShipPoint> recordedPoints;
};

struct RaceRecording {
  // Samples closer than this are refused: the recorder takes at most one a frame.
  static constexpr float kMinimumRecordingRate = 0.001f;

  float recordingRate = 0.1f;
  float recordingLength = 0.0f;
  std::string mapScene;
  std::string sessionCode;
  std::vector<ShipRecording> shipRecordings;

  std::string ToJson() const;
  // None for text that is not a recording, or one with a value its field cannot hold, with
  // the reason in `why`.
  static std::optional<RaceRecording> FromJson(const std::string& json, std::string* why = nullptr);
};

// The file's codec.
class RaceRecordingCodec {
 public:
  // The most text a recording inflates to: eight ships sampled every tenth of a second for
  // fifteen minutes take about 30 MiB.
  static constexpr std::size_t kMaximumTextSize = 64u << 20;

  static std::string CompressAndConvertToBase64(const std::string& json);
  // None, with the reason in `why`, when the text is not Base64 of a GZip stream or inflates
  // past kMaximumTextSize.
  static std::optional<std::string> DecompressFromBase64(const std::string& text, std::string* why = nullptr);
  static std::string Compress(const std::string& json);
  static std::optional<std::string> Decompress(const std::string& bytes, std::string* why = nullptr);
};

}  // namespace SKV
