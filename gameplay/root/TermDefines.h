/*
 * Names the game's localised texts by key, so that code refers to a constant rather than a literal
 * it could mistype. In most entries the part after the slash equals the constant's own name, but
 * some differ, and it is the string that decides which text is found. Nothing here checks that a
 * key exists in the language data, so a new constant needs its entry there as well.
 */
#pragma once

#include <string_view>

// Localisation term keys: an area, a slash and a key in capitals.
struct TermDefines {
    static constexpr std::string_view GAME_NAME = "GAME/GAME_NAME";
    static constexpr std::string_view PLEASE_WAIT = "GAME/PLEASE_WAIT";
    static constexpr std::string_view OK = "GAME/OK";
    static constexpr std::string_view YES = "GAME/YES";
    static constexpr std::string_view NO = "GAME/NO";
    static constexpr std::string_view NOT_ENOUGH_COINS = "GAME/NOT_ENOUGH_COINS";
    static constexpr std::string_view NOT_ENOUGH_COINS_MSG = "GAME/NOT_ENOUGH_COINS_MSG";
    static constexpr std::string_view EQUIP = "GAME/EQUIP";
    static constexpr std::string_view FREE = "GAME/FREE";
    static constexpr std::string_view BACK = "GAME/BACK";
    static constexpr std::string_view SOON = "GAME/SOON";
    static constexpr std::string_view LANGUAGE_NAME = "GAME/LANGUAGE_NAME";
    static constexpr std::string_view DEFAULT_COMPANY_NAME = "GAME/DEFAULT_COMPANY_NAME";
    static constexpr std::string_view NOTIFY_NEW_PRIZES_BODY = "GAME/NOTIFY_NEW_PRIZES_BODY";
    static constexpr std::string_view NOTIFY_NEW_PRIZES_ACTION = "GAME/NOTIFY_NEW_PRIZES_ACTION";
    static constexpr std::string_view NOTIFY_NEW_COINS_BODY = "GAME/NOTIFY_NEW_COINS_BODY";
    static constexpr std::string_view NOTIFY_NEW_COINS_ACTION = "GAME/NOTIFY_NEW_COINS_ACTION";
    static constexpr std::string_view NEW_HEAD_TIME = "GAME/NEW_HEAD_TIME";
    static constexpr std::string_view NEW_COIN_TIME = "GAME/NEW_COIN_TIME";
    static constexpr std::string_view HOW_TO_NOTIFICATIONS_MSG = "GAME/HOW_TO_NOTIFICATIONS_MSG";
    static constexpr std::string_view ACTION_GOTO_SETTINGS = "GAME/ACTION_GOTO_SETTINGS";
    static constexpr std::string_view HOW_TO_NOTIFICATIONS_TITLE = "GAME/HOW_TO_NOTIFICATIONS_TITLE";
    static constexpr std::string_view RATE_TITLE = "GAME/RATE_TITLE";
    static constexpr std::string_view RATE_MSG = "GAME/RATE_MSG";
    static constexpr std::string_view RATE_ACTION = "GAME/RATE_ACTION";
    static constexpr std::string_view ERROR_LOGGING_IN_TITLE = "GAME/ERROR_LOGGING_IN_TITLE";
    static constexpr std::string_view RATE_GAME_EMAIL_SUBJECT = "GAME/RATE_GAME_EMAIL_SUBJECT";
    static constexpr std::string_view RATE_GAME_EMAIL_BODY = "GAME/RATE_GAME_EMAIL_BODY";
    static constexpr std::string_view QUIT_TITLE = "GAME/QUIT_TITLE";
    static constexpr std::string_view QUIT_MSG = "GAME/QUIT_MSG";
    // The joint label has its own key, PRIVACY_AND_SUPPORT below; it is not built from this one
    // and SUPPORT.
    static constexpr std::string_view PRIVACY = "GAME/PRIVACY";
    static constexpr std::string_view SUPPORT = "GAME/SUPPORT";
    static constexpr std::string_view CANCEL = "GAME/CANCEL";
    static constexpr std::string_view GIFT_BODY = "GAME/GIFT_BODY";
    static constexpr std::string_view GIFT_TITLE = "GAME/GIFT_TITLE";
    static constexpr std::string_view CHAR_BEST = "GAME/CHAR_BEST";
    static constexpr std::string_view BEST_EVER = "GAME/BEST_EVER";
    static constexpr std::string_view BCE = "GAME/BCE";
    static constexpr std::string_view NOTIFY_PROMPT_TITLE = "GAME/NOTIFY_PROMPT_TITLE";
    static constexpr std::string_view NOTIFY_PROMPT_BODY = "GAME/NOTIFY_PROMPT_BODY";
    static constexpr std::string_view NOTIFY_PROMPT_TITLE_HEAD = "GAME/NOTIFY_PROMPT_TITLE_HEAD";
    static constexpr std::string_view NOTIFY_PROMPT_TITLE_COIN = "GAME/NOTIFY_PROMPT_TITLE_COIN";
    // The 1 is part of a fixed key, not a number joined on at run time as with the prefixes below.
    static constexpr std::string_view NOTIFY_PROMPT_1_HEAD = "GAME/NOTIFY_PROMPT_1_HEAD";
    static constexpr std::string_view NOTIFY_PROMPT_1_COIN = "GAME/NOTIFY_PROMPT_1_COIN";

    // Cloud saves.
    static constexpr std::string_view CLOUDSAVE_GENERAL_TITLE = "GAME/CLOUDSAVE_GENERAL_TITLE";
    static constexpr std::string_view CLOUDSAVE_RESTORE_TITLE = "GAME/CLOUDSAVE_RESTORE_TITLE";
    static constexpr std::string_view CLOUDSAVE_OFFLINE_TITLE = "GAME/CLOUDSAVE_OFFLINE_TITLE";
    static constexpr std::string_view CLOUDSAVE_NOT_SAVED_YET = "GAME/CLOUDSAVE_NOT_SAVED_YET";
    static constexpr std::string_view CLOUDSAVE_SAVED_OK = "GAME/CLOUDSAVE_SAVED_OK";
    // The iOS and Google texts are separate whole keys, and the choice between them is left to the
    // caller.
    static constexpr std::string_view CLOUDSAVE_FILE_DESCRIPTION_IOS = "GAME/CLOUDSAVE_FILE_DESCRIPTION_IOS";
    static constexpr std::string_view CLOUDSAVE_FILE_DESCRIPTION_GOOGLE = "GAME/CLOUDSAVE_FILE_DESCRIPTION_GOOGLE";
    static constexpr std::string_view CLOUDSAVE_NO_GAMES_BODY = "GAME/CLOUDSAVE_NO_GAMES_BODY";
    static constexpr std::string_view CLOUDSAVE_BUTTON_INFO = "GAME/CLOUDSAVE_BUTTON_INFO";
    static constexpr std::string_view CLOUDSAVE_BUTTON_RESTORE = "GAME/CLOUDSAVE_BUTTON_RESTORE";
    static constexpr std::string_view CLOUDSAVE_BUTTON_MORE = "GAME/CLOUDSAVE_BUTTON_MORE";

    // From here to CLOUDSAVE_BUTTON_FIND the constant and its key differ: a search for GAME/LATER
    // finds nothing here, as the key is GAME/RATE_LATER.
    static constexpr std::string_view LATER = "GAME/RATE_LATER";
    static constexpr std::string_view PRIVACY_AND_SUPPORT = "GAME/PRIVACY_SUPPORT";
    // Shares its key with CLOUDSAVE_RESTORE_OFFER, so one translated text serves both; a change to
    // one string alone splits them.
    static constexpr std::string_view CLOUDSAVE_RESTORE_BODY = "GAME/CLOUDSAVE_RESTORE_BODY_GOOGLE";
    static constexpr std::string_view CLOUDSAVE_RESTORE_OFFER = "GAME/CLOUDSAVE_RESTORE_BODY_GOOGLE";
    // The key ends in GOOGLE though the constant names no platform, and no iOS twin is defined
    // beside it.
    static constexpr std::string_view CLOUDSAVE_OFFLINE_BODY = "GAME/CLOUDSAVE_OFFLINE_BODY_GOOGLE";
    static constexpr std::string_view CLOUDSAVE_BUTTON_FIND = "GAME/CLOUDSAVE_FIND_MY_GAME";

    // Prefixes: a powerup id or a step number follows.
    static constexpr std::string_view POWERUP_PREFIX = "GAME/POWERUP_";
    // Joined with 3 it gives GAME/TUTORIAL_3. It is also the start of TUTORIAL_FEEDBACK_PREFIX, so
    // a test for this prefix matches feedback keys too; test the longer one first.
    static constexpr std::string_view TUTORIAL_STEP_PREFIX = "GAME/TUTORIAL_";
    static constexpr std::string_view TUTORIAL_FEEDBACK_PREFIX = "GAME/TUTORIAL_FEEDBACK_";
    // Does not begin with TUTORIAL_ after the slash, so a test for either tutorial prefix above
    // leaves these keys out.
    static constexpr std::string_view INITIAL_FEEDBACK_PREFIX = "GAME/INITIAL_FEEDBACK_";
    // A complete key again, with nothing to append, and the one entry in the SETS area.
    static constexpr std::string_view ALL = "SETS/ALL";

    // Consent questions.
    static constexpr std::string_view CONSENT_ACCEPT = "CONSENT/CONSENT_ACCEPT";
    static constexpr std::string_view CONSENT_TRACKING_TITLE = "CONSENT/CONSENT_TRACKING_TITLE";
    static constexpr std::string_view CONSENT_TRACKING_MESSAGE = "CONSENT/CONSENT_TRACKING_MESSAGE";
    static constexpr std::string_view CONSENT_TRACKING_QUESTION = "CONSENT/CONSENT_TRACKING_QUESTION";
    // Tracking and adverts each have a title, message and question; age has no question, and its
    // disclaimer key does not start with CONSENT_ after the slash.
    static constexpr std::string_view CONSENT_AGE_TITLE = "CONSENT/CONSENT_AGE_TITLE";
    static constexpr std::string_view CONSENT_AGE_MESSAGE = "CONSENT/CONSENT_AGE_MESSAGE";
    static constexpr std::string_view AGE_CONSENT_DISCLAIMER = "CONSENT/AGE_CONSENT_DISCLAIMER";
    static constexpr std::string_view CONSENT_ADS_TITLE = "CONSENT/CONSENT_ADS_TITLE";
    static constexpr std::string_view CONSENT_ADS_MESSAGE = "CONSENT/CONSENT_ADS_MESSAGE";
    static constexpr std::string_view CONSENT_ADS_QUESTION = "CONSENT/CONSENT_ADS_QUESTION";

    // A failed sign-in to the platform's game services.
    static constexpr std::string_view GAME_SERVICES_SIGN_IN_FAILED = "GAME/GAME_SERVICES_SIGN_IN_FAILED";

    // A single char, so it can be appended to a std::string directly. The prefixes above already
    // end in it: adding it after TUTORIAL_STEP_PREFIX would give GAME/TUTORIAL__3 instead of
    // GAME/TUTORIAL_3.
    static constexpr char TERM_ID_SEPARATOR = '_';
};
