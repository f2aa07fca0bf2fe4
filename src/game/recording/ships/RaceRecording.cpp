#include "game/recording/ships/RaceRecording.hpp"

#include <nlohmann/json.hpp>
#include <zlib.h>

#include "platform/net/Base64.hpp"

namespace SKV {

namespace {

using Json = nlohmann::ordered_json;

// GZip rather than raw deflate: zlib's window bits plus 16.
constexpr int kGzipWindow = 15 + 16;
constexpr int kChunk = 16384;

Json Vector(const Platform::Vector3& v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
Json Rotation(const Platform::Quaternion& q) { return Json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }

Platform::Vector3 ReadVector(const nlohmann::json& j) {
  return {j.value("x", 0.0f), j.value("y", 0.0f), j.value("z", 0.0f)};
}
Platform::Quaternion ReadRotation(const nlohmann::json& j) {
  return {j.value("x", 0.0f), j.value("y", 0.0f), j.value("z", 0.0f), j.value("w", 1.0f)};
}

}  // namespace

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

std::optional<RaceRecording> RaceRecording::FromJson(const std::string& json) {
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (!parsed.is_object()) return std::nullopt;
  try {
    RaceRecording recording;
    recording.recordingRate = parsed.value("recordingRate", 0.1f);
    recording.recordingLength = parsed.value("recordingLength", 0.0f);
    recording.mapScene = parsed.value("mapScene", std::string());
    recording.sessionCode = parsed.value("sessionCode", std::string());
    for (const nlohmann::json& ship : parsed.value("shipRecordings", nlohmann::json::array())) {
      ShipRecording s;
      s.modelType = ship.value("modelType", 0);
      s.playerName = ship.value("playerName", std::string());
      s.playerIcon = ship.value("playerIcon", 0);
      s.isBot = ship.value("isBot", false);
      s.NetID = ship.value("NetID", 0);
      s.stateAuthority = ship.value("stateAuthority", false);
      s.isRecordingPlayer = ship.value("isRecordingPlayer", false);
      s.isBoss = ship.value("isBoss", false);
      for (const nlohmann::json& point : ship.value("recordedPoints", nlohmann::json::array())) {
        ShipPoint p;
        p.p = ReadVector(point.value("p", nlohmann::json::object()));
        p.r = ReadRotation(point.value("r", nlohmann::json::object()));
        p.lf = ReadVector(point.value("lf", nlohmann::json::object()));
        p.rf = ReadVector(point.value("rf", nlohmann::json::object()));
        p.pg = point.value("pg", 0.0f);
        p.pl = point.value("pl", 1);
        p.iB = point.value("iB", false);
        p.iCZ = point.value("iCZ", false);
        p.iSZ = point.value("iSZ", false);
        p.iCT = point.value("iCT", false);
        p.iSS = point.value("iSS", false);
        p.sR = point.value("sR", false);
        p.sD = ReadVector(point.value("sD", nlohmann::json::object()));
        s.recordedPoints.push_back(p);
      }
      recording.shipRecordings.push_back(std::move(s));
    }
    return recording;
  } catch (const nlohmann::json::exception&) {
    // A member of the wrong type: not a recording.
    return std::nullopt;
  }
}

std::string RaceRecordingCodec::Compress(const std::string& json) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string out;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(json.data()));
  stream.avail_in = static_cast<uInt>(json.size());
  char buffer[kChunk];
  int status = Z_OK;
  do {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = kChunk;
    status = deflate(&stream, Z_FINISH);
    out.append(buffer, kChunk - stream.avail_out);
  } while (status == Z_OK);
  deflateEnd(&stream);
  return status == Z_STREAM_END ? out : std::string();
}

std::optional<std::string> RaceRecordingCodec::Decompress(const std::string& bytes) {
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindow) != Z_OK) return std::nullopt;
  std::string out;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  char buffer[kChunk];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = kChunk;
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) break;
    out.append(buffer, kChunk - stream.avail_out);
    if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) break;  // cut short
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

std::string RaceRecordingCodec::CompressAndConvertToBase64(const std::string& json) {
  return Platform::Net::Base64Encode(Compress(json));
}

std::optional<std::string> RaceRecordingCodec::DecompressFromBase64(const std::string& text) {
  const std::optional<std::string> bytes = Platform::Net::Base64Decode(text);
  if (!bytes) return std::nullopt;
  return Decompress(*bytes);
}

}  // namespace SKV
