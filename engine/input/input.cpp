/*
 * Turns input events queued from any thread into the state of one frame. The injecting functions
 * only append to a queue under a lock; BeginFrame, on the frame loop's thread, drains it, ages the
 * touches of the previous frame, applies the events in order and derives the mouse from finger 0.
 * An event that would hide a touch phase or key change not yet seen goes to `deferred` and is
 * tried first on the next frame. The getters read the result without a lock, so they belong on the
 * frame loop's thread.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/error.h"

namespace Engine {
namespace {

enum class EventKind { Press, Move, Release, Key, Text, Wheel };

struct Event {
    EventKind kind;
    int finger = 0;
    Vector2 position;  // Or the wheel's turn.
    KeyCode key = KeyCode::None;
    bool down = false;
    std::string text;
};

struct ActiveTouch {
    Touch touch;
    double lastChange = 0;  // When the touch last began, moved or ended.
    Vector2 start;          // Where it was when the frame began.
    bool moved = false;     // Moved or ended this frame.
    bool began = false;     // Began this frame.
};

// A finger's last release, kept after its touch is gone so that the next press can continue the
// count.
struct Tap {
    Vector2 position;
    double time = 0;
    int count = 0;
};

struct State {
    std::mutex mutex;  // Guards `queue`, the only part that injectors touch.
    std::vector<Event> queue;

    // Read and written by the frame loop's thread only.
    std::vector<Event> deferred;       // Events held back for the next frame.
    std::vector<ActiveTouch> touches;  // In the order their fingers went down.
    std::map<int, Tap> lastTaps;       // By finger.
    // A key in `down` is also in `held`, and a key in `up` is not, because ApplyKey lets a key
    // change only once per frame.
    std::set<KeyCode> held, down, up;
    std::string typed;
    Vector2 scroll;
    Vector2 mouse;
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
    bool multiTouch = true, simulateMouse = true;
    double time = 0;
};

// Never destroyed: a window thread may still inject while statics die.
State& state() {
    static State& instance = *new State;
    return instance;
}

void Queue(Event event) {
    State& s = state();
    const std::lock_guard lock(s.mutex);
    s.queue.push_back(std::move(event));
}

ActiveTouch* FindTouch(State& s, int finger) {
    const auto found = std::find_if(s.touches.begin(), s.touches.end(),
                                    [&](const ActiveTouch& active) { return active.touch.fingerId == finger; });
    return found == s.touches.end() ? nullptr : &*found;
}

bool Ended(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }

// The delta is measured from the start of the frame, not from the last event, so several moves in
// one frame add up: from (10, 10) through (14, 10) to (20, 10) gives (10, 0).
void MoveTo(ActiveTouch& active, Vector2 position) {
    active.touch.position = position;
    active.touch.deltaPosition = position - active.start;
}

// Applies a finger's event; false when it must wait for the next frame, so that each phase is seen.
bool ApplyTouch(State& s, const Event& event) {
    ActiveTouch* active = FindTouch(s, event.finger);
    switch (event.kind) {
        case EventKind::Press: {
            if (active) {
                // The end must show for a frame before the same finger can begin a new touch.
                if (Ended(active->touch)) return false;
                if (active->began) return false;
                // A press of a finger already down counts as a move, so one finger never has two
                // touches.
                active->moved = true;
                active->touch.phase = TouchPhase::Moved;
                MoveTo(*active, event.position);
                return true;
            }
            const bool othersDown = std::any_of(s.touches.begin(), s.touches.end(),
                                                [](const ActiveTouch& other) { return !Ended(other.touch); });
            // The press is dropped, not deferred: true means that the event is used up. A release
            // that follows finds no touch and is ignored.
            if (!s.multiTouch && othersDown) return true;
            ActiveTouch& added = s.touches.emplace_back();
            added.touch.fingerId = event.finger;
            added.touch.position = added.start = event.position;
            added.touch.phase = TouchPhase::Began;
            added.lastChange = s.time;
            added.began = true;
            const auto tap = s.lastTaps.find(event.finger);
            // Example: after a release at 10.0 s with count 1, a press at 10.4 s within 40 pixels
            // gives 2; at 10.6 s, or farther away, the count starts again at 1.
            const bool again = tap != s.lastTaps.end() && s.time - tap->second.time <= Input::tapInterval &&
                               Vector2::Distance(event.position, tap->second.position) <= Input::tapDistance;
            added.touch.tapCount = again ? tap->second.count + 1 : 1;
            return true;
        }
        case EventKind::Move:
            if (!active) {
                if (event.finger == 0 && s.simulateMouse) s.mouse = event.position;
                return true;
            }
            // A touch that began this frame must be seen as Began, so its move waits. A press,
            // move and release queued together show as Began, then on the next frame as Ended at
            // the moved position.
            if (active->began || Ended(active->touch)) return false;
            active->moved = true;
            active->touch.phase = TouchPhase::Moved;
            MoveTo(*active, event.position);
            return true;
        case EventKind::Release:
            if (!active) return true;
            if (active->began || Ended(active->touch)) return false;
            active->moved = true;
            active->touch.phase = TouchPhase::Ended;
            s.lastTaps[event.finger] = Tap{active->touch.position, s.time, active->touch.tapCount};
            return true;
        default:
            return true;
    }
}

// Applies a key's event; false when it must wait for the next frame.
bool ApplyKey(State& s, const Event& event) {
    if (event.down) {
        if (s.held.count(event.key)) return true;  // Auto-repeat.
        if (s.up.count(event.key)) return false;
        s.held.insert(event.key);
        s.down.insert(event.key);
    } else {
        if (!s.held.count(event.key)) return true;
        if (s.down.count(event.key)) return false;
        s.held.erase(event.key);
        s.up.insert(event.key);
    }
    return true;
}

// Touches that ended have been seen for a frame and are removed; the others count as still until
// an event of this frame says otherwise.
void AgeTouches(State& s) {
    std::erase_if(s.touches, [](const ActiveTouch& active) { return Ended(active.touch); });
    for (ActiveTouch& active : s.touches) {
        active.touch.phase = TouchPhase::Stationary;
        active.touch.deltaPosition = Vector2::zero;
        // Taken before this frame's events: a touch that last changed at 1.0 s and moves at 1.5 s
        // reports 0.5, not 0.
        active.touch.deltaTime = static_cast<float>(s.time - active.lastChange);
        active.start = active.touch.position;
        active.moved = active.began = false;
    }
}

// Runs after the events, as it reads the final phase of finger 0. On the frame the finger ends, up
// is true and held is already false; on the next frame the touch is gone and both are false.
// Without finger 0 the mouse keeps its last position.
void SimulateMouse(State& s) {
    s.mouseDown = s.mouseUp = false;
    const ActiveTouch* first = s.simulateMouse ? FindTouch(s, 0) : nullptr;
    if (!first) {
        s.mouseHeld = false;
        return;
    }
    s.mouse = first->touch.position;
    s.mouseDown = first->began;
    s.mouseUp = Ended(first->touch);
    s.mouseHeld = !s.mouseUp;
}

KeyCode KeyByName(std::string_view name) {
    const std::optional<KeyCode> key = FindKey(name);
    if (!key) throw Error("unknown key name '{}'", name);
    return *key;
}

std::optional<int> MouseButtonOf(KeyCode key) {
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2)
        return static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0);
    return std::nullopt;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(state().touches.size()); }

Touch Input::GetTouch(int index) {
    const State& s = state();
    if (index < 0 || index >= static_cast<int>(s.touches.size())) {
        throw Error("touch index {} is out of range: {} touches", index, s.touches.size());
    }
    return s.touches[index].touch;
}

bool Input::multiTouchEnabled() { return state().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { state().multiTouch = enabled; }
Vector3 Input::mousePosition() { return Vector3(state().mouse); }
bool Input::GetMouseButton(int button) { return button == 0 && state().mouseHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && state().mouseDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && state().mouseUp; }
Vector2 Input::mouseScrollDelta() { return state().scroll; }
bool Input::simulateMouseWithTouches() { return state().simulateMouse; }
void Input::SetSimulateMouseWithTouches(bool simulate) { state().simulateMouse = simulate; }

bool Input::GetKey(KeyCode key) {
    // Mouse codes never enter `held`, since Key refuses them, so they are answered from the mouse
    // state.
    if (const auto button = MouseButtonOf(key)) return GetMouseButton(*button);
    return state().held.count(key) != 0;
}
bool Input::GetKeyDown(KeyCode key) {
    if (const auto button = MouseButtonOf(key)) return GetMouseButtonDown(*button);
    return state().down.count(key) != 0;
}
bool Input::GetKeyUp(KeyCode key) {
    if (const auto button = MouseButtonOf(key)) return GetMouseButtonUp(*button);
    return state().up.count(key) != 0;
}
bool Input::GetKey(std::string_view name) { return GetKey(KeyByName(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(KeyByName(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(KeyByName(name)); }
bool Input::anyKey() { return !state().held.empty() || state().mouseHeld; }
bool Input::anyKeyDown() { return !state().down.empty() || state().mouseDown; }
// The reference is to the live string, which BeginFrame clears and refills; copy it to keep the
// text.
const std::string& Input::inputString() { return state().typed; }

void Input::Press(float x, float y, int finger) {
    Queue({.kind = EventKind::Press, .finger = finger, .position = {x, y}});
}
void Input::Move(float x, float y, int finger) {
    Queue({.kind = EventKind::Move, .finger = finger, .position = {x, y}});
}
void Input::Release(int finger) { Queue({.kind = EventKind::Release, .finger = finger}); }

void Input::Key(std::string_view name, bool down) {
    const KeyCode key = KeyByName(name);
    // Both have names that KeyByName accepts, yet neither can be injected as a key; the left mouse
    // button follows finger 0 instead. The check runs in the caller, so the error reaches whoever
    // gave the name and not the frame loop.
    if (key == KeyCode::None || MouseButtonOf(key)) throw Error("'{}' is not a key of the keyboard", name);
    Queue({.kind = EventKind::Key, .key = key, .down = down});
}

void Input::Type(std::string_view text) { Queue({.kind = EventKind::Text, .text = std::string(text)}); }
void Input::Wheel(float dx, float dy) { Queue({.kind = EventKind::Wheel, .position = {dx, dy}}); }

void Input::BeginFrame() {
    State& s = state();
    const double time = Clock::Realtime();
    // Deferred events are older than those in the queue, so they go first.
    std::vector<Event> events = std::move(s.deferred);
    s.deferred.clear();
    {
        const std::lock_guard lock(s.mutex);
        std::move(s.queue.begin(), s.queue.end(), std::back_inserter(events));
        s.queue.clear();
    }
    s.time = time;
    // Must come before the events: it removes ended touches, which lets a deferred press of the
    // same finger begin now.
    AgeTouches(s);
    s.down.clear();
    s.up.clear();
    s.typed.clear();
    s.scroll = Vector2::zero;

    // Once one event of a finger or key waits, the later ones wait behind it, to keep their order.
    std::set<int> waitingFingers;
    // Example: down, up, down of one key in a single frame. The up waits because the down must be
    // seen; tried by itself, the second down would pass for auto-repeat and be lost. Kept behind
    // the up, it takes effect on the third frame.
    std::set<KeyCode> waitingKeys;
    for (Event& event : events) {
        switch (event.kind) {
            case EventKind::Press:
            case EventKind::Move:
            case EventKind::Release:
                if (waitingFingers.count(event.finger) || !ApplyTouch(s, event)) {
                    waitingFingers.insert(event.finger);
                    s.deferred.push_back(std::move(event));
                }
                break;
            case EventKind::Key:
                if (waitingKeys.count(event.key) || !ApplyKey(s, event)) {
                    waitingKeys.insert(event.key);
                    s.deferred.push_back(std::move(event));
                }
                break;
            case EventKind::Text:
                s.typed += event.text;
                break;
            case EventKind::Wheel:
                s.scroll = s.scroll + event.position;
                break;
        }
    }
    for (ActiveTouch& active : s.touches) {
        if (active.moved || active.began) active.lastChange = time;
    }
    SimulateMouse(s);
}

// For the frame loop's thread, as everything but the queue is cleared without the lock. An event
// injected after the lock is released stays queued for the next BeginFrame.
void Input::Reset() {
    State& s = state();
    {
        const std::lock_guard lock(s.mutex);
        s.queue.clear();
    }
    s.deferred.clear();
    s.touches.clear();
    s.lastTaps.clear();
    s.held.clear();
    s.down.clear();
    s.up.clear();
    s.typed.clear();
    s.scroll = s.mouse = Vector2::zero;
    s.mouseHeld = s.mouseDown = s.mouseUp = false;
    s.multiTouch = s.simulateMouse = true;
    s.time = 0;
}

}  // namespace Engine
