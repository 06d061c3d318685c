/*
 * Pairs the identifiers of event constants with their values in two fixed tables, one for the
 * game's general events and one for input events. Both accessors hand out a reference to a
 * constant array, so callers can walk the names without copying or registering anything. The first
 * text of a pair is the identifier as spelled in the code and the second is the value the constant
 * holds, so the two need not be equal.
 */
#include "client/core/events/game_event_type.h"

using namespace std::string_view_literals;

// A new constant needs its own line here and a larger size in three places: this return type, the
// array below and the declaration. A size raised without a new line still compiles and leaves a
// pair of empty texts at the end, while an extra line without a larger size does not compile.
const std::array<std::pair<std::string_view, std::string_view>, 46>& GameEventType::all() {
    // The static array is built at compile time, so it can be used even while other static objects
    // are being initialized. The sv literals view text that lives as long as the program, and each
    // constant must itself be usable at compile time.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 46> names{{
        std::pair{"DYNAMIC_RES_DOWN_LOAD_COMPLETE"sv, GameEventType::DYNAMIC_RES_DOWN_LOAD_COMPLETE},
        std::pair{"DYNAMIC_RES_DOWN_LOAD_PROGRESS"sv, GameEventType::DYNAMIC_RES_DOWN_LOAD_PROGRESS},
        std::pair{"DYNAMIC_RES_DOWN_LOAD_ERROR"sv, GameEventType::DYNAMIC_RES_DOWN_LOAD_ERROR},
        std::pair{"DYANAMIC_RES_LOCAL_FILE_ERROR"sv, GameEventType::DYANAMIC_RES_LOCAL_FILE_ERROR},
        std::pair{"GAME_UPDATE_ERROR"sv, GameEventType::GAME_UPDATE_ERROR},
        std::pair{"GAME_SERVER_TIME_UPDATE"sv, GameEventType::GAME_SERVER_TIME_UPDATE},
        std::pair{"APPLICATION_QUIT"sv, GameEventType::APPLICATION_QUIT},
        std::pair{"APPLICATION_RESTART"sv, GameEventType::APPLICATION_RESTART},
        std::pair{"ON_APPLICATION_PAUSE"sv, GameEventType::ON_APPLICATION_PAUSE},
        std::pair{"START_GAME_LUA_MAIN"sv, GameEventType::START_GAME_LUA_MAIN},
        std::pair{"LOGIN_COMPLETE"sv, GameEventType::LOGIN_COMPLETE},
        std::pair{"LOG_WRITE"sv, GameEventType::LOG_WRITE},
        std::pair{"INIT_GAME_START_PROGRESS"sv, GameEventType::INIT_GAME_START_PROGRESS},
        std::pair{"UPDATE_GAME_START_PROGRESS"sv, GameEventType::UPDATE_GAME_START_PROGRESS},
        std::pair{"DISABLE_GAME_START_PROGRESS"sv, GameEventType::DISABLE_GAME_START_PROGRESS},
        std::pair{"UPDATE_GAME_START_PROGRESS_TIPS"sv, GameEventType::UPDATE_GAME_START_PROGRESS_TIPS},
        std::pair{"START_GAME_START_PROGRESS_TIPS"sv, GameEventType::START_GAME_START_PROGRESS_TIPS},
        std::pair{"GAME_START_SET_PROGRESS_SHOW"sv, GameEventType::GAME_START_SET_PROGRESS_SHOW},
        std::pair{"GAME_START_SET_TIPS_SHOW"sv, GameEventType::GAME_START_SET_TIPS_SHOW},
        std::pair{"CHANGE_LANGUAGE"sv, GameEventType::CHANGE_LANGUAGE},
        std::pair{"SDK_EVENT_TYPE"sv, GameEventType::SDK_EVENT_TYPE},
        std::pair{"SDK_EVENT_ERROR_TYPE"sv, GameEventType::SDK_EVENT_ERROR_TYPE},
        std::pair{"SCREENSHOT_COMPLETE"sv, GameEventType::SCREENSHOT_COMPLETE},
        std::pair{"WINDOW_LIFE_READY_OPEN"sv, GameEventType::WINDOW_LIFE_READY_OPEN},
        std::pair{"WINDOW_LOAD"sv, GameEventType::WINDOW_LOAD},
        std::pair{"WINDOW_LOAD_ASSETS"sv, GameEventType::WINDOW_LOAD_ASSETS},
        std::pair{"WINDOW_LOAD_COMPLEGE"sv, GameEventType::WINDOW_LOAD_COMPLEGE},
        std::pair{"WINDOW_LOAD_STOP"sv, GameEventType::WINDOW_LOAD_STOP},
        std::pair{"WINDOW_OPEN"sv, GameEventType::WINDOW_OPEN},
        std::pair{"WINDOW_LIEF_READY_CLOSE"sv, GameEventType::WINDOW_LIEF_READY_CLOSE},
        std::pair{"WINDOW_CLOSE"sv, GameEventType::WINDOW_CLOSE},
        std::pair{"WINDOW_SHOW"sv, GameEventType::WINDOW_SHOW},
        std::pair{"WINDOW_HIDE"sv, GameEventType::WINDOW_HIDE},
        std::pair{"KEYBOARD_CLICK_EMOJI"sv, GameEventType::KEYBOARD_CLICK_EMOJI},
        std::pair{"KEYBOARD_OPEN_CLOSE"sv, GameEventType::KEYBOARD_OPEN_CLOSE},
        std::pair{"WRITE_FILE_FROM_STEAMINGASSEET"sv, GameEventType::WRITE_FILE_FROM_STEAMINGASSEET},
        std::pair{"UPLOAD_INFO"sv, GameEventType::UPLOAD_INFO},
        std::pair{"UPLOAD_HEAD_PIC"sv, GameEventType::UPLOAD_HEAD_PIC},
        std::pair{"SCENE_CHANGE_DISPOSE"sv, GameEventType::SCENE_CHANGE_DISPOSE},
        std::pair{"SCENE_CHANGE_BEFORE"sv, GameEventType::SCENE_CHANGE_BEFORE},
        std::pair{"SCENE_CHANGE_AFTER"sv, GameEventType::SCENE_CHANGE_AFTER},
        std::pair{"WindowsOpenWins"sv, GameEventType::WindowsOpenWins},
        std::pair{"LANGUAGE_TRANS_CAMERA"sv, GameEventType::LANGUAGE_TRANS_CAMERA},
        std::pair{"LUA_EVENT_ALL_FORWARD"sv, GameEventType::LUA_EVENT_ALL_FORWARD},
        std::pair{"EndOpenAreaFireEffect"sv, GameEventType::EndOpenAreaFireEffect},
        std::pair{"StartOpenAreaFireEffect"sv, GameEventType::StartOpenAreaFireEffect},
    }};
    // The reference stays valid for the whole run, and entries keep the order written above;
    // finding one by its identifier means a scan.
    return names;
}

namespace GameFrameWork {

// A walk over GameEventType::all() does not meet these five, so code that wants both groups has to
// read both tables.
const std::array<std::pair<std::string_view, std::string_view>, 5>& InputEventType::all() {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> names{{
        std::pair{"GROUND_ON_CLICK"sv, InputEventType::GROUND_ON_CLICK},
        std::pair{"NPC_ON_CLICK"sv, InputEventType::NPC_ON_CLICK},
        std::pair{"TRANSMIT_ON_CLICK"sv, InputEventType::TRANSMIT_ON_CLICK},
        std::pair{"DEAFULT_ON_CLICK"sv, InputEventType::DEAFULT_ON_CLICK},
        std::pair{"NULL_ON_CLICK_SEND"sv, InputEventType::NULL_ON_CLICK_SEND},
    }};
    return names;
}

}  // namespace GameFrameWork
