#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::LinuxHosts {

// What the device's own classes do, done on this machine. Paths are device paths (see
// `Application::MapDevicePath`); each function throws an `Error` saying what failed.

/// The names of the regular files in a folder, sorted.
std::vector<std::string> ListFiles(std::string_view folder);
/// Copies a file over `to`, making its folder if needed.
void CopyFile(std::string_view from, std::string_view to);
/// Bytes free for the game at `path`, or at its nearest existing folder.
std::int64_t FreeSpace(std::string_view path);
/// The clipboard, which here lives inside the process.
std::string GetClipboard();
void SetClipboard(std::string_view text);

/// Pixels at the bottom of the window that a soft keyboard covers, as a device would report it; 0 (the default) on
/// the desktop. Tests set it to show and hide a keyboard.
void SetKeyboardInset(int pixels);

/// Registers the hosts with `JavaBridge` under these class names:
///     engine.device.Files      list(folder) -> JSON array text, copy(from, to) -> true, freeSpace(path) -> int64
///     engine.device.Device     id() -> text
///     engine.device.Clipboard  get() -> text, set(text)
///     engine.device.App        restart(): asks for a restart (`Application::TakeRestartRequest`)
///     engine.device.Player     currentActivity: the activity; its `getPlayer()` is the player object, whose
///                              `getView()` is the game's view; the view's `getWindowVisibleDisplayFrame(rect)` fills
///                              an `android.graphics.Rect` (made by `JavaBridge::NewObject`) with the window less the
///                              keyboard inset; the rectangle answers `height()`
void Register();

}  // namespace Engine::LinuxHosts
