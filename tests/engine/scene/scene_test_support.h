#pragma once
// Components that write what happens to them into one shared log.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/player.h"
#include "engine/scene/time.h"

namespace Engine::Testing {

inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

/// The label the next `Recorder` takes.
inline std::string& NextLabel() {
    static std::string label = "r";
    return label;
}

/// Logs every hook as "label:hook".
class Recorder : public Behaviour {
public:
    std::string label = NextLabel();

protected:
    void Note(const char* hook) { Log().push_back(label + ":" + hook); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnGui() override { Note("gui"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

/// Adds a recorder that logs as `label` from its first hook on.
template <class T = Recorder>
T* AddRecorder(SceneObject& object, const std::string& label) {
    NextLabel() = label;
    T* added = object.AddComponent<T>();
    NextLabel() = "r";
    return added;
}

/// Tears the scenes down after each test, so that sanitizers see every object freed.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { Log().clear(); }
    void TearDown() override { Player::Shutdown(); }
};

}  // namespace Engine::Testing
