/*
 * Gives analytics one fixed spelling for each place, so that callers share constants instead of
 * typing the text themselves.
 */
#pragma once

namespace SKV::Managers {

// Where in the game a social action happened, as analytics reports it.
struct AnalyticsPlacementStrings {
  static constexpr const char* MAIN_MENU = "main_menu";
  static constexpr const char* SOCIAL_MENU = "social_menu";
  static constexpr const char* LEVEL_START = "level_start";
  static constexpr const char* LEVEL_END = "level_end";
  // Chosen by the game state mapping for playing, placement and spectating, tutorial included;
  // that mapping does not return GAME.
  static constexpr const char* INGAME_NOTI = "ingame_noti";
  static constexpr const char* PUSH = "push";
  static constexpr const char* DEEPLINK = "deeplink";
  static constexpr const char* QR = "qr_code";
  static constexpr const char* LEADERBOARD = "leaderboard";
  static constexpr const char* CHALLENGE = "challenge";
  static constexpr const char* GAME = "in_game";
  static constexpr const char* INFOPOPUP = "info_popup";
};

}  // namespace SKV::Managers
