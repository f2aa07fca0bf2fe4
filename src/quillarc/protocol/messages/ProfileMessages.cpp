#include "quillarc/protocol/messages/ProfileMessages.hpp"

#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc {

const Wire::Fields<ProfileGame> ProfileGame::WireFields{
    Wire::Member<&ProfileGame::m_gameId>("game_id", "GameId"),
    Wire::Member<&ProfileGame::m_sessions>("sessions", "Sessions"),
    Wire::Decimal<&ProfileGame::m_timePlayedDecoded>("time_played", "TimePlayed"),
    Wire::Decimal<&ProfileGame::m_lastPlayedDecoded>("last_played", "LastPlayed"),
};

const Wire::Fields<PublicProfile> PublicProfile::WireFields{
    Wire::Member<&PublicProfile::m_userId>("user_id", "UserId"),
    Wire::Member<&PublicProfile::m_nakamaUserId>("nakama_user_id", "NakamaUserId"),
    Wire::Member<&PublicProfile::m_displayName>("display_name", "DisplayName"),
    Wire::Member<&PublicProfile::m_gamerTag>("gamer_tag", "GamerTag"),
    Wire::Member<&PublicProfile::m_avatarId>("avatar_id", "AvatarId"),
    Wire::Member<&PublicProfile::m_tier>("tier", "Tier"),
    Wire::Member<&PublicProfile::m_installedGamesDecoded>("installed_games", "InstalledGames"),
    Wire::Decimal<&PublicProfile::m_creationTimestampDecoded>("creation_timestamp", "CreationTimestamp"),
};

const Wire::Fields<PrivateProfile> PrivateProfile::WireFields{
    Wire::Member<&PrivateProfile::m_userId>("user_id", "UserId"),
    Wire::Member<&PrivateProfile::m_nakamaUserId>("nakama_user_id", "NakamaUserId"),
    Wire::Member<&PrivateProfile::m_email>("email", "Email"),
    Wire::Member<&PrivateProfile::m_subscribed>("subscribed", "Subscribed"),
    Wire::Member<&PrivateProfile::m_registered>("registered", "Registered"),
};

const Wire::Fields<GetPublicProfilesRequest> GetPublicProfilesRequest::WireFields{
    Wire::Member<&GetPublicProfilesRequest::m_userIdsDecoded>("user_ids", "UserIds"),
};

const Wire::Fields<GetPublicProfilesResponse> GetPublicProfilesResponse::WireFields{
    Wire::Member<&GetPublicProfilesResponse::m_profilesDecoded>("profiles", "Profiles"),
    Wire::Member<&GetPublicProfilesResponse::m_notFoundDecoded>("not_found", "NotFound"),
};

const Wire::Fields<GetPrivateProfileRequest> GetPrivateProfileRequest::WireFields{
    Wire::Member<&GetPrivateProfileRequest::m_userId>("user_id", "UserId"),
};

const Wire::Fields<GetPrivateProfileResponse> GetPrivateProfileResponse::WireFields{
    Wire::Member<&GetPrivateProfileResponse::m_profileDecoded>("profile", "Profile"),
};

const Wire::Fields<UpdatePrivateProfileRequest> UpdatePrivateProfileRequest::WireFields{
    Wire::Member<&UpdatePrivateProfileRequest::m_userId>("user_id", "UserId"),
    Wire::Member<&UpdatePrivateProfileRequest::m_gamerTag>("gamer_tag", "GamerTag"),
    Wire::Member<&UpdatePrivateProfileRequest::m_avatarId>("avatar_id", "AvatarId"),
    Wire::Member<&UpdatePrivateProfileRequest::m_installedGamesDecoded>("installed_games", "InstalledGames"),
};

const Wire::Fields<UpdatePrivateProfileResponse> UpdatePrivateProfileResponse::WireFields{
    Wire::Member<&UpdatePrivateProfileResponse::m_publicProfileDecoded>("public_profile", "PublicProfile"),
    Wire::Member<&UpdatePrivateProfileResponse::m_profileDecoded>("profile", "Profile"),
};

const Wire::Fields<GenerateRandomGamerTagRequest> GenerateRandomGamerTagRequest::WireFields{
    Wire::Member<&GenerateRandomGamerTagRequest::m_count>("count", "Count"),
};

const Wire::Fields<GenerateRandomGamerTagResponse> GenerateRandomGamerTagResponse::WireFields{
    Wire::Member<&GenerateRandomGamerTagResponse::m_gamertagsDecoded>("gamertags", "Gamertags"),
};

}  // namespace Quillarc
