#pragma once
// A developer's recording of a race: every racer sampled at a fixed rate, and its file form,
// one line of Base64 over a GZip stream over the JSON text (members in declaration order,
// no white space).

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
  float recordingRate = 0.1f;
  float recordingLength = 0.0f;
  std::string mapScene;
  std::string sessionCode;
  std::vector<ShipRecording> shipRecordings;

  std::string ToJson() const;
  // None for text that is not a recording.
  static std::optional<RaceRecording> FromJson(const std::string& json);
};

// The file's codec.
class RaceRecordingCodec {
 public:
  static std::string CompressAndConvertToBase64(const std::string& json);
  // None when the text is not Base64 of a GZip stream.
  static std::optional<std::string> DecompressFromBase64(const std::string& text);
  static std::string Compress(const std::string& json);
  static std::optional<std::string> Decompress(const std::string& bytes);
};

}  // namespace SKV
