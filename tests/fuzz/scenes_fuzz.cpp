// Scene and template files. The first byte picks which: a scene is loaded as the package's loose boot scene is, as
// the single scene that replaces the one before; a template is read, instantiated and thrown away.
#include "engine/base/error.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

void Scene(std::string_view text) {
    // The builder of a scene throws at load; the scene manager logs it and the load goes on empty.
    Engine::SceneManager::RegisterScene("boot", [text = std::string(text)](Engine::Scene& scene) {
        Engine::SceneFile::LoadScene(text, "boot.scene", scene);
    });
    Engine::SceneManager::LoadScene("boot");
    Engine::SceneManager::ProcessLoads();
}

void Template(std::string_view text) {
    try {
        const Engine::Ref<Engine::SceneObject> root = Engine::SceneFile::LoadTemplate(text, "fuzz.prefab");
        Engine::SceneFile::SaveTemplate(*root);
        Engine::SceneObject::DestroyImmediate(Engine::SceneObject::Instantiate(*root).get());
        Engine::SceneObject::DestroyImmediate(root.get());
    } catch (const std::exception&) {
    }
}

}  // namespace

FUZZ_TARGET(scenes) {
    if (input.empty()) return;
    Fuzz::RequireGraphics();  // Cameras, renderers and widgets make their GPU state as they load.
    const bool scene = (input[0] & 1) == 0;
    const std::string_view text = Fuzz::Text(input.subspan(1));
    if (scene)
        Scene(text);
    else
        Template(text);
}
