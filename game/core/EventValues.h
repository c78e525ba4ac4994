/*
 * Holds the exact texts sent as analytics parameter values, with getters that choose among them
 * from the state at the moment of the call. The constants are views of string literals, so they
 * can be kept or passed on without copying. The text, not the constant's name, is what a receiver
 * sees: renaming a constant changes nothing outside the program, while editing its text starts a
 * new value beside the ones already recorded.
 */
#pragma once
#include <string_view>

namespace PTQ {

// The fixed parameter values of the analytics events, and the five values read from the run.
class EventValues {
public:
    static constexpr std::string_view EXP = "exp";
    static constexpr std::string_view COINS = "coins";
    // A real word, not empty text, so it still reads as a value.
    static constexpr std::string_view NONE = "none";
    static constexpr std::string_view GAMEPLAY_FINISHED = "gameplay_finished";
    // Replays have texts of their own, here and for going back, so they can be told apart from
    // ordinary play without a second parameter.
    static constexpr std::string_view REPLAY_GAMEPLAY_FINISHED = "replay_gameplay_finished";
    static constexpr std::string_view CHALLENGE_FINISHED = "challenge_finished";
    static constexpr std::string_view REPLAY_GAMEPLAY_BACK = "replay_gameplay_back";
    static constexpr std::string_view GAMEPLAY_BACK = "gameplay_back";
    static constexpr std::string_view GAMEPLAY_REWARDED_BTN = "gameplay_rewarded_btn";
    static constexpr std::string_view LEVEL_ENDSCREEN_BONUS_GIFT_BTN = "level_endscreen_bonus_gift_btn";
    static constexpr std::string_view LEVEL_ENDSCREEN_MULTIPLIER_BTN = "level_endscreen_multiplier_btn";
    static constexpr std::string_view SCRATCH_CARD_2X_BTN = "scratch_card_2x_btn";
    static constexpr std::string_view INSUFFICIENT_REWARDED_BTN = "insufficient_rewarded_btn";
    static constexpr std::string_view CHALLENGE_ENDSCREEN_REWARD_BTN = "challenge_endscreen_reward_btn";
    static constexpr std::string_view CHALLENGE_POWERPLAY_REWARD_BTN = "challenge_powerplay_reward_btn";
    static constexpr std::string_view CHALLENGE_CONTINUE_REWARD_BTN = "challenge_continue_reward_btn";
    static constexpr std::string_view CHALLENGE_RETRY_REWARD_BTN = "challenge_retry_reward_btn";
    static constexpr std::string_view LETTER_REVEAL_REWARD_BTN = "letter_reveal_reward_btn";
    // GetOnlineStatus answers with one of these two.
    static constexpr std::string_view ONLINE = "online";
    static constexpr std::string_view OFFLINE = "offline";
    // GetUserType answers with one of these three: isExistingUser 1 gives NEW, 2 gives EXISTING,
    // and anything else FRESH_INSTALL.
    static constexpr std::string_view EXISTING = "existing";
    static constexpr std::string_view NEW = "new";
    static constexpr std::string_view FRESH_INSTALL = "fresh_install";
    static constexpr std::string_view REGULAR = "regular";
    static constexpr std::string_view TUTORIAL = "tutorial";
    static constexpr std::string_view REPLAY = "replay";
    static constexpr std::string_view CHALLENGE = "challenge";
    static constexpr std::string_view COMPLETED = "completed";
    // The text is shorter than the name: "partial", without "completed".
    static constexpr std::string_view PARTIAL_COMPLETED = "partial";
    // Shared by the music and the sound effects getters, so only the parameter they are sent under
    // tells the two apart.
    static constexpr std::string_view STATUS_ON = "on";
    static constexpr std::string_view STATUS_OFF = "off";
    static constexpr std::string_view AUTO_SIGNIN = "auto_signin";
    // The text carries a "_signin" ending that the name leaves out, as does the next one.
    static constexpr std::string_view SETTINGS = "settings_signin";
    static constexpr std::string_view ACHIVEMENTS = "achievements_signin";
    static constexpr std::string_view PURCHASED = "purchased";
    static constexpr std::string_view NOT_PURCHASED = "not_purchased";
    static constexpr std::string_view VIDEO_WATCHED = "video_watched";
    static constexpr std::string_view FIRST_FOUND = "first_found";
    static constexpr std::string_view ALREADY_FOUND = "already_found";
    static constexpr std::string_view LOADING = "loading";
    static constexpr std::string_view LOADED = "loaded";
    static constexpr std::string_view COOLDOWN = "cooldown";
    static constexpr std::string_view NOTAVAILABLE = "not_available";
    // The texts from here to NO are in capitals, unlike those above; a comparison with "failed" or
    // "guest" would not match.
    static constexpr std::string_view FAILED = "FAILED";
    static constexpr std::string_view SUCCESS = "SUCCESS";
    static constexpr std::string_view GUEST = "GUEST";
    static constexpr std::string_view REGISTERED = "REGISTERED";
    static constexpr std::string_view YES = "YES";
    static constexpr std::string_view NO = "NO";
    // Mixed case, and distinct from GUEST, which is what GetSignInState gives for a player who is
    // not signed in.
    static constexpr std::string_view NOT_SIGNED_IN = "NotSignedIn";
    static constexpr std::string_view ORGANIC = "organic";
    static constexpr std::string_view UPDATE_BUTTON = "update_button";
    static constexpr std::string_view CHALLENGE_GAMEPLAY_QUIT = "challenge_gameplay_quit";
    static constexpr std::string_view LOADING_FROM_NEXT_LEVEL = "loading_from_next_level";
    static constexpr std::string_view LOADING_FROM_PLAY_BUTTON = "loading_from_play_button";
    static constexpr std::string_view LOADING_FROM_CHAPTER_TRANSITION = "loading_from_chapter_transition";
    static constexpr std::string_view BUTTON_CLOSE = "button_close";

    // "online" or "offline", from the connectivity flag.
    static std::string_view GetOnlineStatus();
    // "REGISTERED" when signed in, else "GUEST".
    static std::string_view GetSignInState();
    // These two read Preferences at each call, so a changed setting shows in the next event.
    static std::string_view GetMusicStatus();
    static std::string_view GetSFXStatus();
    // "new" for an account without a cloud record, "existing" for one with, else "fresh_install".
    static std::string_view GetUserType();
};

} // namespace PTQ
