/*
 * Declares a single enum whose entries pair a sound name with an explicit number, from 0
 * (amb_garage_lp) to 135 (zone_slow_exit_player) with no gap and no repeat. Since the number is a
 * position in a list kept elsewhere, this table and that list have to change together. The include
 * supplies the macro that builds the enum from the pairs, and std::int32_t fixes its underlying
 * type, so a value keeps the same width wherever it is stored.
 */
#pragma once
// The game's sound vocabulary: every game sound has a name, and its value indexes the game
// audio manager's cue list.

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace SKV {

// The numbers are the contract, not the order of the lines: inserting a name in the middle and
// renumbering would make every later name pick its neighbour's cue. A new sound takes 136, with a
// cue added at that index; a list covering today's names needs 136 entries. Pilot lines cannot be
// reached by adding a VoiceData::VoiceLineType to a pilot's first value: Select is 0 and Boost is
// 2, but 91 + 0 is vo_pellow_boost and 91 + 2 is vo_pellow_select. Nor can names be composed from
// a pattern: vo_king_select sits beside vo_kingvespero_boost, and ui_Button_Boost beside
// ui_button_boost_reminder.
AERORIG_ENUM(ESoundName, std::int32_t,
             (amb_garage_lp, 0), (amb_garage_sfx_A, 1), (amb_garage_sfx_B, 2), (amb_garage_sfx_C, 3),
             (amb_garage_sfx_rnd, 4), (boost_recharge, 5), (crate_unlock_common, 6),
             (crate_unlock_legendary, 7), (crate_unlock_rare, 8), (emote_send, 9),
             (menu_vehicle_engine_base_layer_lp, 10), (menu_vehicle_engine_lp, 11),
             (menu_vehicle_engine_start, 12), (menu_vehicle_thruster_layer_lp, 13),
             (opponent_boost_active, 14), (opponent_engine_base_lp_NEW, 15),
             (opponent_engine_base_lp_old, 16), (opponent_engine_boost_lp, 17),
             (opponent_engine_fullspeed_lp, 18), (opponent_engine_stall, 19),
             (opponent_vehicle_engine_stall, 20), (opponent_vehicle_thruster_boost_lp, 21),
             (player_boost_activate_short, 22), (player_booster_activate, 23), (player_booster_end, 24),
             (player_vehicle_base_thrusters_center_bunsen_lp, 25), (player_vehicle_engine_base_lp, 26),
             (player_vehicle_engine_boost_lp, 27), (player_vehicle_engine_boostcombined_lp, 28),
             (player_vehicle_engine_cutout, 29), (player_vehicle_engine_startup, 30),
             (player_vehicle_impact_heavy_layered, 31), (player_vehicle_impact_heavy_new, 32),
             (player_vehicle_impact_heavy_old, 33), (player_vehicle_impact_light, 34),
             (player_vehicle_impact_medium_layered, 35), (player_vehicle_impact_medium_new, 36),
             (player_vehicle_impact_medium_old, 37), (player_vehicle_impact_wall, 38),
             (player_vehicle_thruster_center_lp, 39), (player_vehicle_thruster_left_lp, 40),
             (player_vehicle_thruster_right_lp, 41), (player_vehicle_wallthrust_flame_01_lp, 42),
             (player_vehicle_wallthrust_turbine_oneshot_01_lp, 43),
             (player_vehicle_wallthrust_turbine_release, 44), (race_over, 45),
             (sfx_garage_unlock_crate_seq_01, 46), (silencio, 47), (stinger_race_lose, 48),
             (stinger_race_win, 49), (test_tone, 50), (test_tone_lp, 51), (tutorial_achievement, 52),
             (ui_Button_Boost, 53), (ui_button_boost_reminder, 54), (ui_Button_Cancel, 55),
             (ui_Button_Confirm, 56), (ui_button_equip, 57), (ui_Button_Garage, 58), (ui_button_locked, 59),
             (ui_Button_Race, 60), (ui_Button_Select, 61), (ui_Button_SelectSmall, 62), (ui_Button_Tab, 63),
             (ui_crate_unlock_common, 64), (ui_crate_unlock_legendary, 65), (ui_crate_unlock_rare, 66),
             (ui_dialogue_lp, 67), (ui_dialogue_per_letter, 68), (ui_Lobby_RacerFound, 69),
             (ui_notify_boost_button_ready, 70), (ui_objective_complete, 71), (ui_Race_Countdown_Go, 72),
             (ui_Race_Countdown_Ready, 73), (ui_race_lap_final_marker_player, 74),
             (ui_Race_Lap_Marker_Player, 75), (ui_Race_Wrongway, 76), (ui_ship_trail_LP, 77),
             (ui_timer_tick_normal, 78), (ui_timer_tick_notify, 79), (ui_token_add, 80),
             (ui_token_earned, 81), (ui_token_spawn_01, 82), (ui_token_tally_01, 83),
             (ui_token_tally_up_LP, 84), (ui_token_total, 85), (ui_token_win_01, 86), (ui_transition, 87),
             (ui_whoosh, 88), (ui_whoosh_pellow, 89), (ui_whoosh_generic, 90), (vo_pellow_boost, 91),
             (vo_pellow_flinch, 92), (vo_pellow_select, 93), (vo_pellow_victory, 94), (vo_odile_boost, 95),
             (vo_odile_flinch, 96), (vo_odile_select, 97), (vo_odile_victory, 98), (vo_morwick_boost, 99),
             (vo_morwick_flinch, 100), (vo_morwick_select, 101), (vo_morwick_victroy, 102),
             (vo_hollis_boost, 103), (vo_hollis_flinch, 104), (vo_hollis_select, 105),
             (vo_hollis_victroy, 106), (vo_korvath_boost, 107), (vo_korvath_flinch, 108),
             (vo_korvath_select, 109), (vo_korvath_victroy, 110), (vo_linnet_boost, 111),
             (vo_linnet_flinch, 112), (vo_linnet_select, 113), (vo_linnet_victroy, 114),
             (vo_king_select, 115), (vo_kingvespero_boost, 116), (vo_kingvespero_flinch, 117),
             (vo_kingvespero_victroy, 118), (vo_robopellow_boost, 119), (vo_robopellow_flinch, 120),
             (vo_robopellow_select, 121), (vo_robopellow_victory, 122), (vo_scientist_boost, 123),
             (vo_scientist_flinch, 124), (vo_scientist_select, 125), (vo_scientist_victory, 126),
             (zone_boost_enter_opponent, 127), (zone_boost_enter_player, 128), (zone_cutout_enter, 129),
             (zone_cutout_exit, 130), (zone_recharge_player_lp, 131), (zone_recharge_player_old_lp, 132),
             (zone_slow_enter_opponent, 133), (zone_slow_enter_player, 134), (zone_slow_exit_player, 135));

}  // namespace SKV
