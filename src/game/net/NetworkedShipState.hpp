#pragma once
// The networked racer's replicated state: one block of 342 words that every device of a
// session holds for each racer. The order and the encodings are what the peers exchange,
// so a property may never move, grow or change its kind:
//
//   word  property                 kind           word  property                 kind
//      0  RotVelocity              float            49  HasLoaded                flag
//      1  NET_Rotation             vector           50  InSpectatorMode          flag
//      4  IgnoreCollisions         bool             51  NET_SpectatingId         int
//      5  NET_PlayerName           short string     52  NET_SpectatorDidntRace   flag
//     23  NetRank                  int              53  BotPersonality           int
//     24  Stat_GamesPlayed         int              54  BotPath                  int
//     25  Stat_TotalPlacement      int              55  HasBotName               flag
//     26  ModelChoice              int              56  BotBeingClaimed          flag
//     27  TrailChoice              int              57  NetworkedBot             int
//     28  CharChoice               int              58  HasBoosted               flag
//     29  NET_LastUpdateTimestamp  float            59  IsBoostActive            flag
//     30  ConnectionCheck          flag             60  OvertakeCharge           float
//     31  NetworkedState           int              61  SlipstreamActive         flag
//     32  NET_Boss                 bool             62  SlipstreamedShip         int
//     33  NET_PlayerSessionCode    int              63  IsInSlowzone             flag
//     34  NET_DoingFinalCountdown  flag             64  IsInChargeZone           flag
//     35  Net_WaitCountdown        float            65  IsInCutoutZone           flag
//     36  NET_EndGameCountdown     float            66  IsInTimedCutout          flag
//     37  NET_EndingGame           flag             67  NET_QlarcUsername        short string
//     38  NET_WillLeave            bool             85  NET_QlarcAvatarID        short string
//     39  NetGameTime              float           103  NakamaUserID             long string
//     40  NetStartTime             float           168  TessarineID              long string
//     41  NET_Started              flag            233  IsInParty                flag
//     42  NET_LapNumber            int             234  FlameObjectScales        2 vectors
//     43  NET_Backwards            int             240  NetworkedBestThruster    int
//     44  NET_LapNode              int             241  VisualPosition           vector
//     45  NET_Place                int             244  VisualActive             flag
//     46  NET_Finished             flag            245  NET_SimulatedPoints      64 bytes
//     47  NET_DNF                  flag            309  NET_SimulatedRotations   12 bytes
//     48  NetSpawnID               int             321  NET_SimulatedTimestamps  10 floats
//                                                  331  SimulatedCol             10 ints
//                                                  341  totalSimulations         int
//
// A short string is 18 words (count of at most 16 characters, a hash of the text, 16 code
// points), a long string 65 (count of at most 64, 64 code points); a reader never takes
// more than the capacity, whatever the count word says.

#include <cstdint>

#include "platform/engine/math/Vector3.hpp"
#include "platform/realtime/objects/NetworkStateLayout.hpp"

namespace SKV {

struct NetworkedShipState {
  using Layout = Platform::Realtime::NetworkStateLayout;
  template <typename T>
  using Array = Platform::Realtime::ArrayProperty<T>;

  static constexpr std::uint16_t kWords = 342;
  static constexpr std::uint16_t kShortStringCharacters = 16;
  static constexpr std::uint16_t kLongStringCharacters = 64;
  static constexpr std::uint16_t kPackedPointBytes = 64;
  static constexpr std::uint16_t kPackedRotationBytes = 12;
  static constexpr std::uint16_t kSimulatedSlots = 10;
  static constexpr std::uint16_t kBoosters = 2;

  // The one layout of the class, made on first use. Every replicated accessor asks for it:
  // inline, so an ask is a load and a test.
  static const NetworkedShipState& Get() {
    const NetworkedShipState* state = s_made;
    if (!state) [[unlikely]]
      state = Make();
    return *state;
  }

  Layout layout{"NetworkedShip"};
  Platform::Realtime::FloatProperty RotVelocity = layout.AddFloat("RotVelocity");
  Platform::Realtime::Vector3Property NET_Rotation = layout.AddVector3("NET_Rotation");
  Platform::Realtime::BoolProperty IgnoreCollisions = layout.AddBool("IgnoreCollisions");
  Platform::Realtime::HashedStringProperty NET_PlayerName =
      layout.AddHashedString("NET_PlayerName", kShortStringCharacters);
  Platform::Realtime::IntProperty NetRank = layout.AddInt("NetRank");
  Platform::Realtime::IntProperty Stat_GamesPlayed = layout.AddInt("Stat_GamesPlayed");
  Platform::Realtime::IntProperty Stat_TotalPlacement = layout.AddInt("Stat_TotalPlacement");
  Platform::Realtime::IntProperty ModelChoice = layout.AddInt("ModelChoice");
  Platform::Realtime::IntProperty TrailChoice = layout.AddInt("TrailChoice");
  Platform::Realtime::IntProperty CharChoice = layout.AddInt("CharChoice");
  Platform::Realtime::FloatProperty NET_LastUpdateTimestamp = layout.AddFloat("NET_LastUpdateTimestamp");
  Platform::Realtime::FlagProperty ConnectionCheck = layout.AddFlag("ConnectionCheck");
  Platform::Realtime::IntProperty NetworkedState = layout.AddInt("NetworkedState");
  Platform::Realtime::BoolProperty NET_Boss = layout.AddBool("NET_Boss");
  Platform::Realtime::IntProperty NET_PlayerSessionCode = layout.AddInt("NET_PlayerSessionCode");
  Platform::Realtime::FlagProperty NET_DoingFinalCountdown = layout.AddFlag("NET_DoingFinalCountdown");
  Platform::Realtime::FloatProperty Net_WaitCountdown = layout.AddFloat("Net_WaitCountdown");
  Platform::Realtime::FloatProperty NET_EndGameCountdown = layout.AddFloat("NET_EndGameCountdown");
  Platform::Realtime::FlagProperty NET_EndingGame = layout.AddFlag("NET_EndingGame");
  Platform::Realtime::BoolProperty NET_WillLeave = layout.AddBool("NET_WillLeave");
  Platform::Realtime::FloatProperty NetGameTime = layout.AddFloat("NetGameTime");
  Platform::Realtime::FloatProperty NetStartTime = layout.AddFloat("NetStartTime");
  Platform::Realtime::FlagProperty NET_Started = layout.AddFlag("NET_Started");
  Platform::Realtime::IntProperty NET_LapNumber = layout.AddInt("NET_LapNumber");
  Platform::Realtime::IntProperty NET_Backwards = layout.AddInt("NET_Backwards");
  Platform::Realtime::IntProperty NET_LapNode = layout.AddInt("NET_LapNode");
  Platform::Realtime::IntProperty NET_Place = layout.AddInt("NET_Place");
  Platform::Realtime::FlagProperty NET_Finished = layout.AddFlag("NET_Finished");
  Platform::Realtime::FlagProperty NET_DNF = layout.AddFlag("NET_DNF");
  Platform::Realtime::IntProperty NetSpawnID = layout.AddInt("NetSpawnID");
  Platform::Realtime::FlagProperty HasLoaded = layout.AddFlag("HasLoaded");
  Platform::Realtime::FlagProperty InSpectatorMode = layout.AddFlag("InSpectatorMode");
  Platform::Realtime::IntProperty NET_SpectatingId = layout.AddInt("NET_SpectatingId");
  Platform::Realtime::FlagProperty NET_SpectatorDidntRace = layout.AddFlag("NET_SpectatorDidntRace");
  Platform::Realtime::IntProperty BotPersonality = layout.AddInt("BotPersonality");
  Platform::Realtime::IntProperty BotPath = layout.AddInt("BotPath");
  Platform::Realtime::FlagProperty HasBotName = layout.AddFlag("HasBotName");
  Platform::Realtime::FlagProperty BotBeingClaimed = layout.AddFlag("BotBeingClaimed");
  Platform::Realtime::IntProperty NetworkedBot = layout.AddInt("NetworkedBot");
  Platform::Realtime::FlagProperty HasBoosted = layout.AddFlag("HasBoosted");
  Platform::Realtime::FlagProperty IsBoostActive = layout.AddFlag("IsBoostActive");
  Platform::Realtime::FloatProperty OvertakeCharge = layout.AddFloat("OvertakeCharge");
  Platform::Realtime::FlagProperty SlipstreamActive = layout.AddFlag("SlipstreamActive");
  Platform::Realtime::IntProperty SlipstreamedShip = layout.AddInt("SlipstreamedShip");
  Platform::Realtime::FlagProperty IsInSlowzone = layout.AddFlag("IsInSlowzone");
  Platform::Realtime::FlagProperty IsInChargeZone = layout.AddFlag("IsInChargeZone");
  Platform::Realtime::FlagProperty IsInCutoutZone = layout.AddFlag("IsInCutoutZone");
  Platform::Realtime::FlagProperty IsInTimedCutout = layout.AddFlag("IsInTimedCutout");
  Platform::Realtime::HashedStringProperty NET_QlarcUsername =
      layout.AddHashedString("NET_QlarcUsername", kShortStringCharacters);
  Platform::Realtime::HashedStringProperty NET_QlarcAvatarID =
      layout.AddHashedString("NET_QlarcAvatarID", kShortStringCharacters);
  Platform::Realtime::StringProperty NakamaUserID = layout.AddString("NakamaUserID", kLongStringCharacters);
  Platform::Realtime::StringProperty TessarineID = layout.AddString("TessarineID", kLongStringCharacters);
  Platform::Realtime::FlagProperty IsInParty = layout.AddFlag("IsInParty");
  Array<Platform::Vector3> FlameObjectScales = layout.AddVector3Array("FlameObjectScales", kBoosters);
  Platform::Realtime::IntProperty NetworkedBestThruster = layout.AddInt("NetworkedBestThruster");
  Platform::Realtime::Vector3Property VisualPosition = layout.AddVector3("VisualPosition");
  Platform::Realtime::FlagProperty VisualActive = layout.AddFlag("VisualActive");
  Array<std::uint8_t> NET_SimulatedPoints = layout.AddByteArray("NET_SimulatedPoints", kPackedPointBytes);
  Array<std::uint8_t> NET_SimulatedRotations = layout.AddByteArray("NET_SimulatedRotations", kPackedRotationBytes);
  Array<float> NET_SimulatedTimestamps = layout.AddFloatArray("NET_SimulatedTimestamps", kSimulatedSlots);
  Array<int> SimulatedCol = layout.AddIntArray("SimulatedCol", kSimulatedSlots);
  Platform::Realtime::IntProperty totalSimulations = layout.AddInt("totalSimulations");

 private:
  NetworkedShipState();
  // A plain pointer rather than a guarded local: the test and load stay small enough to inline.
  static const NetworkedShipState* Make();
  static inline const NetworkedShipState* s_made = nullptr;
};

}  // namespace SKV
