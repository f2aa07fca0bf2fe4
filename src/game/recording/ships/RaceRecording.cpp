/*
 * Turns a race recording into one line of text and back. Writing goes from compact JSON through
 * GZip to Base64; reading undoes those steps in reverse, and a step whose input does not fit gives
 * no result and a reason. FromJson pulls its fields through one Reader, whose first refusal sticks
 * and turns later reads into no-ops, so failure must be checked before a recording is returned.
 * The key names in ToJson and FromJson must stay the same: a key changed on one side is read as
 * missing and silently leaves the default.
 */
#include "game/recording/ships/RaceRecording.hpp"

#include <nlohmann/json.hpp>
#include <zlib.h>

#include <cmath>
#include <limits>

#include "platform/net/Base64.hpp"
#include "platform/net/JsonRead.hpp"

namespace SKV {

namespace {

using Json = nlohmann::ordered_json;

// GZip rather than raw deflate: zlib's window bits plus 16.
constexpr int kGzipWindow = 15 + 16;
// Output is collected in pieces of this size: 40000 bytes arrive as 16384, 16384 and 7232.
constexpr int kChunk = 16384;

// Floats are widened to double before they are written, so 0.1f appears as 0.10000000149011612 and
// narrows back to the same float on reading.
Json Vector(const Platform::Vector3& v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
Json Rotation(const Platform::Quaternion& q) { return Json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }

// The file's readers. A member that is missing keeps its default; one of the wrong kind, or
// a number its field cannot hold, refuses the whole recording with its name: a file is no
// place to trust, and an out-of-range number turned into an int or a float is undefined.
class Reader {
 public:
  // The reason string belongs to the caller, must outlive the reader and has to start empty,
  // because a non-empty reason is what counts as failure.
  explicit Reader(std::string& reason) : m_reason(reason) {}

  bool Failed() const noexcept { return !m_reason.empty(); }

  // The value is fetched as 64 bits and only then compared with the 32-bit limits, so 2147483648
  // is refused instead of wrapping to a negative number. The output is untouched on refusal.
  void Int(const nlohmann::json& j, const char* key, std::int32_t& out) {
    const nlohmann::json* value = Member(j, key);
    if (!value) return;
    const std::optional<std::int64_t> number = Platform::Net::Json::CheckedInt(*value);
    if (!value->is_number() || !number || *number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::int32_t>::max())
      return Refuse(key, *value, "is out of range");
    out = static_cast<std::int32_t>(*number);
  }

  void Float(const nlohmann::json& j, const char* key, float& out) {
    const nlohmann::json* value = Member(j, key);
    if (!value) return;
    if (!value->is_number()) return Refuse(key, *value, "is no number");
    const double number = value->get<double>();
    // Written as a negated comparison so that a NaN would fail it too. 1e39 is a valid double but
    // exceeds the float maximum of about 3.4e38, so it is refused.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return Refuse(key, *value, "is out of range");
    out = static_cast<float>(number);
  }

  void Bool(const nlohmann::json& j, const char* key, bool& out) {
    const nlohmann::json* value = Member(j, key);
    if (!value) return;
    if (!value->is_boolean()) return Refuse(key, *value, "is no truth value");
    out = value->get<bool>();
  }

  void String(const nlohmann::json& j, const char* key, std::string& out) {
    const nlohmann::json* value = Member(j, key);
    if (!value) return;
    if (!value->is_string()) return Refuse(key, *value, "is no text");
    out = value->get<std::string>();
  }

  // A missing vector keeps its default whole, and a missing component keeps just its own. A
  // refusal inside names the component, such as "x", not the vector's key.
  void Vector(const nlohmann::json& j, const char* key, Platform::Vector3& out) {
    const nlohmann::json* value = Object(j, key);
    if (!value) return;
    Float(*value, "x", out.x);
    Float(*value, "y", out.y);
    Float(*value, "z", out.z);
  }

  void Rotation(const nlohmann::json& j, const char* key, Platform::Quaternion& out) {
    const nlohmann::json* value = Object(j, key);
    if (!value) return;
    Float(*value, "x", out.x);
    Float(*value, "y", out.y);
    Float(*value, "z", out.z);
    Float(*value, "w", out.w);
  }

  // The array member's elements, none when it is missing.
  const nlohmann::json* Array(const nlohmann::json& j, const char* key) {
    // A missing list and a refused one both come back as null; Failed() tells them apart.
    const nlohmann::json* value = Member(j, key);
    if (value && !value->is_array()) Refuse(key, *value, "is no list");
    return value && value->is_array() ? value : nullptr;
  }

  // Where the next refusal is, for its reason: "ship 2, sample 40".
  std::string where;

 private:
  // The shared gate of the typed readers. Returning null once something has failed keeps the first
  // reason from being overwritten by later reads.
  const nlohmann::json* Member(const nlohmann::json& j, const char* key) {
    if (Failed()) return nullptr;
    // Catches list elements that are not objects, such as a bare number among the ships, since a
    // lookup by key needs an object.
    if (!j.is_object()) {
      m_reason = (where.empty() ? "" : where + ": ") + "an entry is no object";
      return nullptr;
    }
    const auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
  }

  const nlohmann::json* Object(const nlohmann::json& j, const char* key) {
    const nlohmann::json* value = Member(j, key);
    if (value && !value->is_object()) Refuse(key, *value, "is no object");
    return value && value->is_object() ? value : nullptr;
  }

  void Refuse(const char* key, const nlohmann::json& value, const char* why) {
    std::string shown = value.dump();
    // Keeps the reason short when the offending value is a long list or text.
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    m_reason = (where.empty() ? "" : where + ": ") + "\"" + key + "\" " + shown + " " + why;
  }

  std::string& m_reason;
};

}  // namespace

// Built on the ordered JSON type, so members come out in the order listed here, not sorted by
// name. Reading looks them up by key and does not depend on that order.
std::string RaceRecording::ToJson() const {
  Json ships = Json::array();
  for (const ShipRecording& ship : shipRecordings) {
    Json points = Json::array();
    for (const ShipPoint& point : ship.recordedPoints)
      points.push_back(Json{{"p", Vector(point.p)},   {"r", Rotation(point.r)}, {"lf", Vector(point.lf)},
                            {"rf", Vector(point.rf)}, {"pg", point.pg},         {"pl", point.pl},
                            {"iB", point.iB},         {"iCZ", point.iCZ},       {"iSZ", point.iSZ},
                            {"iCT", point.iCT},       {"iSS", point.iSS},       {"sR", point.sR},
                            {"sD", Vector(point.sD)}});
    ships.push_back(Json{{"modelType", ship.modelType},
                         {"playerName", ship.playerName},
                         {"playerIcon", ship.playerIcon},
                         {"isBot", ship.isBot},
                         {"NetID", ship.NetID},
                         {"stateAuthority", ship.stateAuthority},
                         {"isRecordingPlayer", ship.isRecordingPlayer},
                         {"isBoss", ship.isBoss},
                         {"recordedPoints", std::move(points)}});
  }
  return Json{{"recordingRate", recordingRate},
              {"recordingLength", recordingLength},
              {"mapScene", mapScene},
              {"sessionCode", sessionCode},
              {"shipRecordings", std::move(ships)}}
      .dump();
}

std::optional<RaceRecording> RaceRecording::FromJson(const std::string& json, std::string* why) {
  std::string reason;
  // The caller may pass no place for the reason, so it is written only when there is one.
  const auto refused = [&](std::string text) -> std::optional<RaceRecording> {
    if (why) *why = std::move(text);
    return std::nullopt;
  };
  // With exceptions switched off, malformed text yields a discarded value, which is not an object
  // and so fails the next check along with valid JSON of another kind.
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (!parsed.is_object()) return refused("the text is no JSON object");
  Reader read(reason);
  RaceRecording recording;
  read.Float(parsed, "recordingRate", recording.recordingRate);
  read.Float(parsed, "recordingLength", recording.recordingLength);
  read.String(parsed, "mapScene", recording.mapScene);
  read.String(parsed, "sessionCode", recording.sessionCode);
  // Checked before the range tests below, so that a field of the wrong kind is reported as such
  // and not judged by its default.
  if (read.Failed()) return refused(reason);
  // The replay divides its clock by the rate: a rate of next to nothing makes sample numbers
  // no integer holds.
  if (!(recording.recordingRate >= kMinimumRecordingRate))
    return refused("\"recordingRate\" " + std::to_string(recording.recordingRate) + " is below " +
                   std::to_string(kMinimumRecordingRate) + " s");
  if (!(recording.recordingLength >= 0.0f)) return refused("\"recordingLength\" is negative");
  // A missing list gives a valid recording without ships; one of the wrong kind skips the loop and
  // is caught after it.
  const nlohmann::json* ships = read.Array(parsed, "shipRecordings");
  for (std::size_t s = 0; ships && s < ships->size(); ++s) {
    const nlohmann::json& ship = (*ships)[s];
    // Set before the ship's own fields are read; the sample loop below replaces it with a more
    // exact place.
    read.where = "ship " + std::to_string(s);
    ShipRecording r;
    read.Int(ship, "modelType", r.modelType);
    read.String(ship, "playerName", r.playerName);
    read.Int(ship, "playerIcon", r.playerIcon);
    read.Bool(ship, "isBot", r.isBot);
    read.Int(ship, "NetID", r.NetID);
    read.Bool(ship, "stateAuthority", r.stateAuthority);
    read.Bool(ship, "isRecordingPlayer", r.isRecordingPlayer);
    read.Bool(ship, "isBoss", r.isBoss);
    const nlohmann::json* points = read.Array(ship, "recordedPoints");
    // Stops at the first bad sample, so the rest of a long list is not walked for nothing.
    for (std::size_t i = 0; points && i < points->size() && !read.Failed(); ++i) {
      const nlohmann::json& point = (*points)[i];
      read.where = "ship " + std::to_string(s) + ", sample " + std::to_string(i);
      ShipPoint p;
      read.Vector(point, "p", p.p);
      read.Rotation(point, "r", p.r);
      read.Vector(point, "lf", p.lf);
      read.Vector(point, "rf", p.rf);
      read.Float(point, "pg", p.pg);
      read.Int(point, "pl", p.pl);
      read.Bool(point, "iB", p.iB);
      read.Bool(point, "iCZ", p.iCZ);
      read.Bool(point, "iSZ", p.iSZ);
      read.Bool(point, "iCT", p.iCT);
      read.Bool(point, "iSS", p.iSS);
      read.Bool(point, "sR", p.sR);
      read.Vector(point, "sD", p.sD);
      r.recordedPoints.push_back(p);
    }
    // Leaves before the half-read ship is added.
    if (read.Failed()) return refused(reason);
    recording.shipRecordings.push_back(std::move(r));
  }
  // Still needed after the loop: a "shipRecordings" that is no list never enters it.
  if (read.Failed()) return refused(reason);
  return recording;
}

// An empty result means zlib failed, since even empty input compresses to a GZip header and
// trailer.
std::string RaceRecordingCodec::Compress(const std::string& json) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string out;
  // The cast only satisfies zlib's non-const pointer type; deflate reads its input and does not
  // write to it.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(json.data()));
  stream.avail_in = static_cast<uInt>(json.size());
  char buffer[kChunk];
  int status = Z_OK;
  do {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = kChunk;
    // All input is supplied at once, so each call asks to finish. Z_OK means the buffer filled up
    // and more output is waiting; Z_STREAM_END means the trailer has been written.
    status = deflate(&stream, Z_FINISH);
    out.append(buffer, kChunk - stream.avail_out);
  } while (status == Z_OK);
  deflateEnd(&stream);
  return status == Z_STREAM_END ? out : std::string();
}

// Accepts GZip framing only. Reading ends with the first complete stream, and bytes after it are
// ignored.
std::optional<std::string> RaceRecordingCodec::Decompress(const std::string& bytes, std::string* why) {
  const auto refused = [&](const char* reason) -> std::optional<std::string> {
    if (why) *why = reason;
    return std::nullopt;
  };
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindow) != Z_OK) return refused("the GZip reader did not start");
  std::string out;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  char buffer[kChunk];
  int status = Z_OK;
  bool tooLarge = false;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = kChunk;
    status = inflate(&stream, Z_NO_FLUSH);
    // Corrupt data ends here, and so does a call that can make no progress, as with empty input.
    // The status is kept for the final check.
    if (status != Z_OK && status != Z_STREAM_END) break;
    // A few megabytes of text can stand for gigabytes: a race's text never comes near the cap.
    if (out.size() + (kChunk - stream.avail_out) > kMaximumTextSize) {
      // The size is tested before the append, so the text never grows beyond 67108864 bytes;
      // exactly that many are still accepted.
      tooLarge = true;
      break;
    }
    out.append(buffer, kChunk - stream.avail_out);
    // Input used up with room left in the buffer means nothing more can come. A full buffer may
    // still hide pending output, so that case goes round again.
    if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) break;  // cut short
  }
  inflateEnd(&stream);
  if (tooLarge) return refused("it inflates to more than the 64 MiB a recording may hold");
  // A stream cut short leaves the loop with Z_OK, so anything but Z_STREAM_END counts as
  // incomplete.
  if (status != Z_STREAM_END) return refused("it is no whole GZip stream");
  return out;
}

std::string RaceRecordingCodec::CompressAndConvertToBase64(const std::string& json) {
  return Platform::Net::Base64Encode(Compress(json));
}

std::optional<std::string> RaceRecordingCodec::DecompressFromBase64(const std::string& text, std::string* why) {
  const std::optional<std::string> bytes = Platform::Net::Base64Decode(text);
  if (!bytes) {
    if (why) *why = "it is no Base64 text";
    return std::nullopt;
  }
  return Decompress(*bytes, why);
}

}  // namespace SKV
