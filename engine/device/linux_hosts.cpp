/*
 * Does on Linux what scripts expect from the device's Java classes, using the local file system
 * and state inside the process. Register connects the functions above it to JavaBridge, with
 * lambdas that check arguments and box results. Scripts reach the window's visible height through
 * a chain: the currentActivity field, getPlayer, getView, then getWindowVisibleDisplayFrame, which
 * fills a rectangle. The clipboard text is guarded by a mutex and the keyboard inset is atomic, so
 * both can be used from several threads.
 */
#include "engine/device/linux_hosts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/device/java_bridge.h"
#include "engine/device/system_info.h"
#include "engine/gpu/context.h"

namespace Engine::LinuxHosts {
namespace fs = std::filesystem;
namespace {

struct Clipboard {
    std::mutex mutex;
    std::string text;
};

Clipboard& clipboard() {
    static Clipboard& instance = *new Clipboard;
    return instance;
}

// The file functions below pass their device paths through here before touching the disk, while
// error messages keep the path the caller gave.
fs::path Local(std::string_view devicePath) { return Application::MapDevicePath(fs::path(devicePath)); }

std::atomic<int> keyboardInset{0};

}  // namespace

// A negative inset counts as no keyboard: -20 is stored as 0.
void SetKeyboardInset(int pixels) { keyboardInset = std::max(0, pixels); }

std::vector<std::string> ListFiles(std::string_view folder) {
    std::vector<std::string> names;
    for (const fs::path& file : Files::List(Local(folder))) names.push_back(file.filename().string());
    return names;
}

void CopyFile(std::string_view from, std::string_view to) {
    const fs::path target = Local(to);
    std::error_code error;
    // A folder that already exists is no error. The copy runs only if this step succeeded, so the
    // shared error code still describes the first failure.
    fs::create_directories(target.parent_path(), error);
    if (!error) fs::copy_file(Local(from), target, fs::copy_options::overwrite_existing, error);
    if (error) throw Error("cannot copy {} to {}: {}", from, to, error.message());
}

std::int64_t FreeSpace(std::string_view path) {
    fs::path local = Local(path);
    // Climbs to the nearest existing folder, since a path about to be written may not exist yet:
    // with only /data/game present, /data/game/new/a.bin is measured at /data/game. The root has
    // no relative part, which ends the loop there.
    std::error_code error;
    while (!fs::exists(local, error) && local.has_relative_path()) local = local.parent_path();
    return static_cast<std::int64_t>(Files::FreeSpace(local));
}

std::string GetClipboard() {
    Clipboard& c = clipboard();
    const std::lock_guard lock(c.mutex);
    // The copy is made before the lock is released.
    return c.text;
}

void SetClipboard(std::string_view text) {
    Clipboard& c = clipboard();
    const std::lock_guard lock(c.mutex);
    c.text = text;
}

void Register() {
    // The list goes back as one text value holding a JSON array, such as ["a.txt","b.txt"], which
    // the script has to decode.
    JavaBridge::Class("engine.device.Files")
        .Static("list", [](const JavaArguments& args) { return Value(nlohmann::json(ListFiles(args.Text(0))).dump()); })
        .Static("copy",
                [](const JavaArguments& args) {
                    CopyFile(args.Text(0), args.Text(1));
                    return Value(true);
                })
        .Static("freeSpace", [](const JavaArguments& args) { return Value(FreeSpace(args.Text(0))); });
    JavaBridge::Class("engine.device.Device").Static("id", [](const JavaArguments&) {
        return Value(SystemInfo::deviceUniqueIdentifier());
    });
    JavaBridge::Class("engine.device.Clipboard")
        .Static("get", [](const JavaArguments&) { return Value(GetClipboard()); })
        .Static("set", [](const JavaArguments& args) {
            SetClipboard(args.Text(0));
            return Value();
        });
    JavaBridge::Class("engine.device.App").Static("restart", [](const JavaArguments&) {
        Application::RequestRestart();
        return Value();
    });

    // The player class with the current activity, whose clipboard service stores plain-text clips.
    JavaBridge::Class("android.content.ClipData").Static("newPlainText", [](const JavaArguments& args) {
        // The clip's state is the second argument, the text; the first, Android's label, is not
        // read.
        return Value(JavaBridge::NewObject("android.content.ClipData", Value(args.Text(1))));
    });
    JavaBridge::Class("android.content.ClipboardManager")
        .Instance("setPrimaryClip",
                  [](JavaObject&, const JavaArguments& args) {
                      auto* clip = dynamic_cast<JavaObject*>(args[0].AsObject());
                      // The host objects share one C++ type, so the cast alone cannot tell a clip
                      // from a rectangle; the class name does.
                      if (!clip || clip->className() != "android.content.ClipData")
                          throw Error("setPrimaryClip: argument 1 should be a clip");
                      SetClipboard(clip->state().AsText());
                      return Value();
                  })
        .Instance("getPrimaryClip", [](JavaObject&, const JavaArguments&) {
            // Each call makes a new clip holding the text as it is now; later changes to the
            // clipboard do not reach it.
            return Value(JavaBridge::NewObject("android.content.ClipData", Value(GetClipboard())));
        });
    JavaBridge::Class("engine.device.Activity")
        .Instance("getSystemService",
                  [](JavaObject&, const JavaArguments& args) {
                      // Other services give an empty value and no error, so the script has to
                      // check the result.
                      if (args.Text(0) != "clipboard") return Value();
                      return Value(JavaBridge::NewObject("android.content.ClipboardManager"));
                  })
        .Instance("getPlayer", [](JavaObject&, const JavaArguments&) {
            // Made on the first call and then shared, with the static Ref keeping it alive.
            // Because the class is looked up only at that call, it may be registered further down.
            static Ref<JavaObject> player = JavaBridge::NewObject("engine.device.PlayerObject");
            return Value(player.get());
        });
    JavaBridge::Class("engine.device.PlayerObject").Instance("getView", [](JavaObject&, const JavaArguments&) {
        static Ref<JavaObject> view = JavaBridge::NewObject("engine.device.View");
        return Value(view.get());
    });
    // The desktop's visible frame is the whole window, less what a keyboard covers.
    JavaBridge::Class("engine.device.View")
        .Instance("getWindowVisibleDisplayFrame", [](JavaObject&, const JavaArguments& args) {
            auto* rect = dynamic_cast<JavaObject*>(args[0].AsObject());
            if (!rect || rect->className() != "android.graphics.Rect")
                throw Error("getWindowVisibleDisplayFrame: argument 1 should be a rectangle");
            const Gpu::Context* window = Gpu::Context::Current();
            // Without a window the height is 0, and so is the visible frame.
            const int height = window ? window->height() : 0;
            // The result travels back in the rectangle's state, as Java fills the object it is
            // passed. A window 1080 high with an inset of 300 gives 780; an inset of 1200 gives 0,
            // not a negative height.
            rect->SetState(Value(std::int64_t(std::max(0, height - keyboardInset.load()))));
            return Value();
        });
    JavaBridge::Class("android.graphics.Rect").Instance("height", [](JavaObject& self, const JavaArguments&) {
        // A rectangle that was never filled has no state and answers 0. The result is narrowed to
        // 32 bits, the size of a Java int.
        return Value(std::int32_t(self.state().IsNone() ? 0 : self.state().AsInt64()));
    });
    JavaBridge::Class("engine.device.Player").StaticField("currentActivity", [] {
        // The getter runs on each read but returns the same activity.
        static Ref<JavaObject> activity = JavaBridge::NewObject("engine.device.Activity");
        return Value(activity.get());
    });
}

}  // namespace Engine::LinuxHosts
