/*
 * Gives events their text names as compile-time constants, grouped in structs that hold no data
 * and serve as scopes. Scripts use the same texts, so a value has to agree with theirs letter for
 * letter, case included. GameEventType and InputEventType also offer their constants at run time
 * as a table of (name, value) pairs. The table's length is part of its type, so adding or removing
 * a constant there changes the declaration of all() as well.
 */
#pragma once

#include <array>
#include <string_view>

namespace Engine {
// Declared without its definition because the Reflect functions take the builder by reference;
// includers of this header then need no engine header.
template <class T>
class TypeBuilder;
}

/// The framework's event names. Each value is its constant's name, except the two of the platform bridges; the
/// misspellings are part of what the scripts send and listen to.
struct GameEventType {
    static void Reflect(Engine::TypeBuilder<GameEventType>& type);

    // The views point at string literals, which live as long as the program, so a view may be
    // stored without copying the text. Comparing two views compares the characters, not the
    // addresses.
    static constexpr std::string_view DYNAMIC_RES_DOWN_LOAD_COMPLETE = "DYNAMIC_RES_DOWN_LOAD_COMPLETE";
    static constexpr std::string_view DYNAMIC_RES_DOWN_LOAD_PROGRESS = "DYNAMIC_RES_DOWN_LOAD_PROGRESS";
    static constexpr std::string_view DYNAMIC_RES_DOWN_LOAD_ERROR = "DYNAMIC_RES_DOWN_LOAD_ERROR";
    // Spelt DYANAMIC, unlike the three above: a search or prefix test for "DYNAMIC_RES_" finds
    // those and misses this one.
    static constexpr std::string_view DYANAMIC_RES_LOCAL_FILE_ERROR = "DYANAMIC_RES_LOCAL_FILE_ERROR";
    static constexpr std::string_view GAME_UPDATE_ERROR = "GAME_UPDATE_ERROR";
    static constexpr std::string_view GAME_SERVER_TIME_UPDATE = "GAME_SERVER_TIME_UPDATE";
    static constexpr std::string_view APPLICATION_QUIT = "APPLICATION_QUIT";
    static constexpr std::string_view APPLICATION_RESTART = "APPLICATION_RESTART";
    static constexpr std::string_view ON_APPLICATION_PAUSE = "ON_APPLICATION_PAUSE";
    static constexpr std::string_view START_GAME_LUA_MAIN = "START_GAME_LUA_MAIN";
    static constexpr std::string_view LOGIN_COMPLETE = "LOGIN_COMPLETE";
    static constexpr std::string_view LOG_WRITE = "LOG_WRITE";
    static constexpr std::string_view INIT_GAME_START_PROGRESS = "INIT_GAME_START_PROGRESS";
    static constexpr std::string_view UPDATE_GAME_START_PROGRESS = "UPDATE_GAME_START_PROGRESS";
    static constexpr std::string_view DISABLE_GAME_START_PROGRESS = "DISABLE_GAME_START_PROGRESS";
    static constexpr std::string_view UPDATE_GAME_START_PROGRESS_TIPS = "UPDATE_GAME_START_PROGRESS_TIPS";
    static constexpr std::string_view START_GAME_START_PROGRESS_TIPS = "START_GAME_START_PROGRESS_TIPS";
    static constexpr std::string_view GAME_START_SET_PROGRESS_SHOW = "GAME_START_SET_PROGRESS_SHOW";
    static constexpr std::string_view GAME_START_SET_TIPS_SHOW = "GAME_START_SET_TIPS_SHOW";
    static constexpr std::string_view CHANGE_LANGUAGE = "CHANGE_LANGUAGE";
    // Here and in the next constant the value differs from the name in case: SDK_EVENT_TYPE holds
    // "SDK_Event_Type". A listener registered under the literal "SDK_EVENT_TYPE" would not match,
    // so use the constant or its exact value.
    static constexpr std::string_view SDK_EVENT_TYPE = "SDK_Event_Type";
    static constexpr std::string_view SDK_EVENT_ERROR_TYPE = "SDK_Event_Error_Type";
    static constexpr std::string_view SCREENSHOT_COMPLETE = "SCREENSHOT_COMPLETE";
    static constexpr std::string_view WINDOW_LIFE_READY_OPEN = "WINDOW_LIFE_READY_OPEN";
    static constexpr std::string_view WINDOW_LOAD = "WINDOW_LOAD";
    static constexpr std::string_view WINDOW_LOAD_ASSETS = "WINDOW_LOAD_ASSETS";
    static constexpr std::string_view WINDOW_LOAD_COMPLEGE = "WINDOW_LOAD_COMPLEGE";
    static constexpr std::string_view WINDOW_LOAD_STOP = "WINDOW_LOAD_STOP";
    static constexpr std::string_view WINDOW_OPEN = "WINDOW_OPEN";
    // Spelt LIEF where the opening counterpart has LIFE, so one name cannot be formed from the
    // other by swapping OPEN and CLOSE.
    static constexpr std::string_view WINDOW_LIEF_READY_CLOSE = "WINDOW_LIEF_READY_CLOSE";
    static constexpr std::string_view WINDOW_CLOSE = "WINDOW_CLOSE";
    static constexpr std::string_view WINDOW_SHOW = "WINDOW_SHOW";
    static constexpr std::string_view WINDOW_HIDE = "WINDOW_HIDE";
    static constexpr std::string_view KEYBOARD_CLICK_EMOJI = "KEYBOARD_CLICK_EMOJI";
    static constexpr std::string_view KEYBOARD_OPEN_CLOSE = "KEYBOARD_OPEN_CLOSE";
    static constexpr std::string_view WRITE_FILE_FROM_STEAMINGASSEET = "WRITE_FILE_FROM_STEAMINGASSEET";
    static constexpr std::string_view UPLOAD_INFO = "UPLOAD_INFO";
    static constexpr std::string_view UPLOAD_HEAD_PIC = "UPLOAD_HEAD_PIC";
    static constexpr std::string_view SCENE_CHANGE_DISPOSE = "SCENE_CHANGE_DISPOSE";
    static constexpr std::string_view SCENE_CHANGE_BEFORE = "SCENE_CHANGE_BEFORE";
    static constexpr std::string_view SCENE_CHANGE_AFTER = "SCENE_CHANGE_AFTER";
    static constexpr std::string_view WindowsOpenWins = "WindowsOpenWins";
    static constexpr std::string_view LANGUAGE_TRANS_CAMERA = "LANGUAGE_TRANS_CAMERA";
    static constexpr std::string_view LUA_EVENT_ALL_FORWARD = "LUA_EVENT_ALL_FORWARD";
    static constexpr std::string_view EndOpenAreaFireEffect = "EndOpenAreaFireEffect";
    // Last of the 46 constants, which is the length written in the type of all(). The End name
    // stands before the Start name, and the table keeps that order.
    static constexpr std::string_view StartOpenAreaFireEffect = "StartOpenAreaFireEffect";

    /// Every constant, in declaration order, as (name, value).
    static const std::array<std::pair<std::string_view, std::string_view>, 46>& all();
};

namespace GameFrameWork {

/// Sent by the language change before the labels are localised again.
struct FrameWorkEventType {
    static void Reflect(Engine::TypeBuilder<FrameWorkEventType>& type);

    // The only name in this struct, which therefore has no all() table.
    static constexpr std::string_view BEFORE_ON_LOCALIZE = "BEFORE_ON_LOCALIZE";
};

/// Names for the scripts' own input events; the client neither sends nor hears them.
struct InputEventType {
    static void Reflect(Engine::TypeBuilder<InputEventType>& type);

    static constexpr std::string_view GROUND_ON_CLICK = "GROUND_ON_CLICK";
    static constexpr std::string_view NPC_ON_CLICK = "NPC_ON_CLICK";
    static constexpr std::string_view TRANSMIT_ON_CLICK = "TRANSMIT_ON_CLICK";
    static constexpr std::string_view DEAFULT_ON_CLICK = "DEAFULT_ON_CLICK";
    static constexpr std::string_view NULL_ON_CLICK_SEND = "NULL_ON_CLICK_SEND";

    // Pairs each name with its value as GameEventType::all() does; the 5 counts the constants
    // above, whose names and values are equal.
    static const std::array<std::pair<std::string_view, std::string_view>, 5>& all();
};

}  // namespace GameFrameWork
