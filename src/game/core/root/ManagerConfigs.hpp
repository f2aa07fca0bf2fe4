#pragma once
// The sub-configurations that the game configuration asset holds for managers of the other
// parts of the game. Each holds what those managers are known to read so far; engine objects
// (templates, cameras, sprites, text assets) are named by their asset names, and records that
// belong to their own managers' data stay raw JSON for those managers to read.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/managers/EFriendGameState.hpp"
#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/player/CosmeticItems.hpp"
#include "platform/engine/assets/AssetLoader.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/vendors/screenrecorder/RecorderConfig.hpp"

namespace SKV {

// --- networked race and matchmaking ------------------------------------------------------

struct RegionString {
  std::string regionName;   // a NetworkManager.REGIONS value by name
  std::string displayName;  // localised text
  std::string regionCode;   // the networking engine's region code
};
AERORIG_ASSET(RegionString, regionName, displayName, regionCode);

struct NetworkConfig {
  std::string NetworkedGamesLogicPrefab;
  std::vector<RegionString> networkRegions;
  std::string GameVersion = "1.0.0";
  std::string LobbyName = "default";
  std::int32_t MaxPlayerCount = 6;
  bool RandomTracks = true;
  float TimeoutTime = 30.0f;
  std::int32_t MaxRandomGameAttempts = 5;
  std::int32_t MM_startingScore = 1000;
  std::int32_t MM_gameStartedLoss = 500;
  std::int32_t MM_finishedPlayerBonus = 100;
  float MM_timeBonus = 0.1f;
  std::int32_t MM_rankDifferenceLoss = 10;
  std::int32_t MM_realPlayerBonus = 15;
};
AERORIG_ASSET(NetworkConfig, NetworkedGamesLogicPrefab, networkRegions, GameVersion, LobbyName, MaxPlayerCount,
              RandomTracks, TimeoutTime, MaxRandomGameAttempts, MM_startingScore, MM_gameStartedLoss,
              MM_finishedPlayerBonus, MM_timeBonus, MM_rankDifferenceLoss, MM_realPlayerBonus);

// --- levels --------------------------------------------------------------------------------

struct LevelConfig {
  std::string DisplayName;
  std::string Scene;
  bool IsMultiplayer = true;
  bool IsSingleplayer = true;
  bool IsApproved = true;
  bool IsInReview = false;
  bool IsWip = false;
  Platform::Color Color;
  std::string MusicTrack;  // an EMusicName by name
  std::string Thumbnail;
  nlohmann::json Minimap;
  nlohmann::json DefaultGameRules;
};
AERORIG_ASSET(LevelConfig, DisplayName, Scene, IsMultiplayer, IsSingleplayer, IsApproved, IsInReview, IsWip, Color,
              MusicTrack, Thumbnail, Minimap, DefaultGameRules);

struct LevelManagerConfig {
  std::vector<LevelConfig> Levels;
  LevelConfig TutorialLevel;
};
AERORIG_ASSET(LevelManagerConfig, Levels, TutorialLevel);

// --- ships and race --------------------------------------------------------------------------

struct ShipManagerConfig {
  std::string ShipPrefab;
  nlohmann::json BotPersonalities = nlohmann::json::array();  // ShipPersonality records
  std::string BotNamesFile;                                    // asset name of the bot-name text
  std::vector<Platform::Color> PlacementGradients;             // two each for 1st, 2nd, 3rd, others

  // The "botNames" array of the bot-name asset; empty (with an error logged) when the asset
  // is missing or malformed.
  std::vector<std::string> GetBotNames() const;
};
AERORIG_ASSET(ShipManagerConfig, ShipPrefab, BotPersonalities, BotNamesFile, PlacementGradients);

struct RaceManagerConfig {
  float RBDistanceScalar = 25.0f;  // rubber-banding distance scale
};
AERORIG_ASSET(RaceManagerConfig, RBDistanceScalar);

// --- interface, cameras, localisation, friends ---------------------------------------------------

struct UIManagerConfig {
  // Screens, popups and overlays by template name (see UITemplates); empty for none.
  std::string MainScreen = "MainScreen";
  std::string GarageScreen = "GarageScreen";
  std::string LoadingScreen = "LoadingScreen";
  std::string LobbyScreen = "LobbyScreen";
  std::string TrafficLightsScreen = "TrafficLightsScreen";
  std::string PlayScreen = "PlayScreen";
  std::string TutorialPlayScreen = "TutorialPlayScreen";
  std::string ResultsScreen = "ResultsScreen";
  std::string UnlockScreen = "UnlockScreen";
  std::string PlacementScreen = "PlacementScreen";
  std::string SpectateScreen = "SpectateScreen";
  std::string LevelSelectScreen = "LevelSelectScreen";
  std::string EmoteUI = "EmoteUI";
  std::string ToastUI = "ToastUI";
  std::string DialogueUI = "DialogueUI";
  std::string DebugUI = "DebugUI";
  std::string PopupStack = "PopupStack";
  std::string SettingsPopup = "SettingsPopup";
  std::string CreditsPopup = "CreditsPopup";
  std::string SocialPopup = "SocialPopup";
  std::string DiscordPopup = "DiscordPopup";
  std::string HighlightsPopup = "HighlightsPopup";
  std::string CreatePrivateRacePopup = "CreatePrivateRacePopup";
  std::string PlayerInfoPopup = "PlayerInfoPopup";
  std::string SharingPopup = "SharingPopup";
  std::string InviteFriendsToPartyPopup = "InviteFriendsToPartyPopup";
  std::string ConfirmationDialoguePopup = "ConfirmationDialoguePopup";
  std::string RewardPopup = "RewardPopup";
  std::string TimeoutPopup = "TimeoutPopup";
  std::string LoadingNotice = "LoadingNotice";
  std::string HandNotice = "HandNotice";
  std::string TransitionOverlay = "TransitionOverlay";
  std::string VignetteOverlay = "VignetteOverlay";
  std::string QrCodeScannerOverlay = "QrCodeScannerOverlay";
  std::string SeasonPassToast = "SeasonPassToast";
  std::string FTFEndScreen = "FTFEndScreen";
  std::string FirstTimeFlowPopup = "FirstTimeFlowPopup";
  std::string CardsRendering = "CardsRendering";
};
AERORIG_ASSET(UIManagerConfig, MainScreen, GarageScreen, LoadingScreen, LobbyScreen, TrafficLightsScreen,
              PlayScreen, TutorialPlayScreen, ResultsScreen, UnlockScreen, PlacementScreen, SpectateScreen,
              LevelSelectScreen, EmoteUI, ToastUI, DialogueUI, DebugUI, PopupStack, SettingsPopup, CreditsPopup,
              SocialPopup, DiscordPopup, HighlightsPopup, CreatePrivateRacePopup, PlayerInfoPopup, SharingPopup,
              InviteFriendsToPartyPopup, ConfirmationDialoguePopup, RewardPopup, TimeoutPopup, LoadingNotice,
              HandNotice, TransitionOverlay, VignetteOverlay, QrCodeScannerOverlay, SeasonPassToast, FTFEndScreen,
              FirstTimeFlowPopup, CardsRendering);

struct TransitionConfig {
  // Maps the wipe's progress (0 clear, 1 covered) to the overlay's wipe value.
  Platform::AnimationCurve Curve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float Speed = 2.0f;  // progress per second
};
AERORIG_ASSET(TransitionConfig, Curve, Speed);

struct CameraConfig {
  std::string MainCamera;
  std::string UICamera;
  std::string ParticleCamera;
};
AERORIG_ASSET(CameraConfig, MainCamera, UICamera, ParticleCamera);

struct FriendStatusDescription {
  Managers::EFriendGameState status = Managers::EFriendGameState::None;
  std::string description;  // localised term
};
AERORIG_ASSET(FriendStatusDescription, status, description);

struct LocalizationConfig {
  std::string LocalizeAsset;
  std::string PartyInviteHeader;
  std::vector<std::string> PartyInviteMessages;
  std::vector<std::string> RaceInviteMessages;
  std::string PlayingGameTerm;
  std::vector<FriendStatusDescription> SKVGameStatus;
  std::vector<FriendStatusDescription> OtherGameStatus;
  std::string PartyTerm_Solo;
  std::string PartyTerm_YourParty;
  std::string PartyTerm_InParty;
  std::string PartyTerm_FullParty;
};
AERORIG_ASSET(LocalizationConfig, LocalizeAsset, PartyInviteHeader, PartyInviteMessages, RaceInviteMessages,
              PlayingGameTerm, SKVGameStatus, OtherGameStatus, PartyTerm_Solo, PartyTerm_YourParty, PartyTerm_InParty,
              PartyTerm_FullParty);

class FriendManagerConfig {
 public:
  const Platform::Color& StatusOnlineColor() const { return _statusOnlineColor; }
  const Platform::Color& StatusOfflineColor() const { return _statusOfflineColor; }
  const Platform::Color& AvatarBackingInYourPartyColor() const { return _avatarBackingInYourPartyColor; }
  const Platform::Color& AvatarBackingDefaultColor() const { return _avatarBackingDefaultColor; }

  Platform::Color _statusOnlineColor;
  Platform::Color _statusOfflineColor;
  Platform::Color _avatarBackingInYourPartyColor;
  Platform::Color _avatarBackingDefaultColor;
};
AERORIG_ASSET(FriendManagerConfig, _statusOnlineColor, _statusOfflineColor, _avatarBackingInYourPartyColor,
              _avatarBackingDefaultColor);

// --- filled in by the managers that read them ------------------------------------------------------

// The cosmetic catalogue. Each definition list holds its items in enumeration order without
// gaps: the garage's tiles take an item's position in its list as its value. The lists are
// made with the game (their templates and pictures are engine objects), the rest reads from
// the asset.
struct SocialAvatar {
  std::string id;
  std::int32_t price = 0;
};
AERORIG_ASSET(SocialAvatar, id, price);

struct CosmeticConfig {
  std::string PreloadCosmeticsScene;
  bool IsBetaVersion = false;
  std::vector<std::shared_ptr<CharacterItem>> CharacterDefinitions;
  std::vector<std::shared_ptr<ShipItem>> ShipDefinitions;
  std::vector<std::shared_ptr<TrailItem>> TrailDefinitions;
  std::vector<std::shared_ptr<EmoteItem>> EmoteDefinitions;
  std::vector<Managers::ICosmeticManager::RarityColour> rarityColours;
  std::string GoldString;
  std::string MetalString;
  std::shared_ptr<Platform::Material> LockedBlackMaterial;
  Platform::Color LockedTrailColor{0.0f, 0.0f, 0.0f, 1.0f};
  std::vector<SocialAvatar> SocialAvatars;
  // The garage's tile poolers, by template name.
  std::string GaragePoolers = "GaragePoolers";
  std::string SHIP_KEY = "UNLOCK_SHIP";
  std::string TRAIL_KEY = "UNLOCK_TRAIL";
  std::string CHARACTER_KEY = "UNLOCK_CHARACTER";
  std::string EMOTE_KEY = "UNLOCK_EMOTE";
};
AERORIG_ASSET(CosmeticConfig, PreloadCosmeticsScene, IsBetaVersion, rarityColours, GoldString, MetalString,
              LockedTrailColor, SocialAvatars, GaragePoolers, SHIP_KEY, TRAIL_KEY, CHARACTER_KEY, EMOTE_KEY);

// The audio manager's four templates and five data assets, by name: the race presentation
// reads the sounds, voices, music, engine-sound values and mixer. An empty or unknown
// template name gets the plain template; an empty data name leaves that part silent.
class AudioManagerAssets;
struct AudioManagerConfig {
  std::string musicPlayer;
  std::string shipAudioListener;
  std::string soundCueTrigger;
  std::string musicCueTrigger;
  std::string SoundData;
  std::string VoiceData;
  std::string MusicData;
  std::string RtpcsData;
  std::string MixerData;
  // Data already read (tests): when set, the named data assets are not read.
  std::shared_ptr<AudioManagerAssets> Assets;
};
AERORIG_ASSET(AudioManagerConfig, musicPlayer, shipAudioListener, soundCueTrigger, musicCueTrigger, SoundData,
              VoiceData, MusicData, RtpcsData, MixerData);

// The emote bubble of the races (a template by name; empty for none).
struct EmoteConfig {
  std::string EmoteBubblePrefab = "GrabEmote";
};
AERORIG_ASSET(EmoteConfig, EmoteBubblePrefab);

struct LeaderboardManagerConfig {};
AERORIG_ASSET(LeaderboardManagerConfig);

// The highlight recorder's settings (the screen recorder's own record among them) and its
// file store's names and limits.
struct RecordingConfig {
  bool UseCombinedClips = true;
  Tessarine::ScreenRecorder::RecorderConfig RecorderConfig = DefaultRecorderConfig();
  float StandardClipDuraiton = 7.0f;
  float StandardClipSpacing = 2.0f;
  float CombinedClipsDuration = 5.0f;
  float CombinedClipsSpacing = 0.0f;
  float DisposeDuration = 1.0f;
  std::int32_t TotalClips = 5;
  std::int32_t MaximumHighlights = 48;
  std::int32_t WallCollidedPoints = -3;
  std::int32_t WallCollidedBoostingPoints = -1;
  std::int32_t BoostAbilityShovePoints = 3;
  std::int32_t ChargeZoneEnteredPoints = 0;
  std::int32_t InstantBoostZoneEnteredPoints = 1;
  std::int32_t BoostAbilityUsedPoints = 3;
  std::int32_t SlipstreamBoostPerformedPoints = 4;
  std::int32_t OvertakePoints = 6;
  std::int32_t BlockPoints = 1;
  float FinalHighlightMinimumTimeBeforeLevelIsFinished = 2.0f;
  float FinalHighligthMinimumTimeAfterLevelIsFinished = 3.0f;

  std::string HighlightFilePrefix = "highlight";
  std::string SavedHighlightsFolder = "Saved Highlights";
  std::string RecentGamesFolder = "Recent Games";
  std::string ThumbnailFolder = "Thumbnails";
  std::int32_t MaximumRecentGames = 5;
  std::int32_t MaximumSavedHighlights = 50;

  static Tessarine::ScreenRecorder::RecorderConfig DefaultRecorderConfig() {
    namespace Recorder = Tessarine::ScreenRecorder;
    Recorder::RecorderConfig config;
    config.WatermarkConfig.WatermarkSize = {180, 99};
    config.WatermarkConfig.WatermarkMargin = {48, 48};
    config.WatermarkConfig.WatermarkAlignmentH = Recorder::WatermarkHorizontalAlignment::Right;
    config.WatermarkConfig.WatermarkAlignmentV = Recorder::WatermarkVerticalAlignment::Bottom;
    return config;
  }
};
AERORIG_ASSET(RecordingConfig, UseCombinedClips, RecorderConfig, StandardClipDuraiton, StandardClipSpacing,
              CombinedClipsDuration, CombinedClipsSpacing, DisposeDuration, TotalClips, MaximumHighlights,
              WallCollidedPoints, WallCollidedBoostingPoints, BoostAbilityShovePoints, ChargeZoneEnteredPoints,
              InstantBoostZoneEnteredPoints, BoostAbilityUsedPoints, SlipstreamBoostPerformedPoints, OvertakePoints,
              BlockPoints, FinalHighlightMinimumTimeBeforeLevelIsFinished,
              FinalHighligthMinimumTimeAfterLevelIsFinished, HighlightFilePrefix, SavedHighlightsFolder,
              RecentGamesFolder, ThumbnailFolder, MaximumRecentGames, MaximumSavedHighlights);

struct PartyManagerConfig {};
AERORIG_ASSET(PartyManagerConfig);

}  // namespace SKV
