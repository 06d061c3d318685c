#include <gtest/gtest.h>

#include "client/assets/loading/loaders.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/reflect/list.h"
#include "tests/client/client_registry.h"
#include "tests/support/log_capture.h"

// The resources and editor modes are build modes the phone build does not use, so their loaders are driven here
// directly.
namespace GameFrameWork {
namespace {

struct Calls {
    std::vector<std::pair<Engine::Value, Engine::Value>> seen;
    AssetCallback callback() {
        return AssetCallback([this](Engine::Value asset, Engine::Value parm) { seen.emplace_back(asset, parm); });
    }
};

/// What a loader of the resources mode does with paths it gives nothing for: `none`, which it does not load, calls
/// back at once with none; `missing`, which is not there, is logged as `logged` and never calls back.
template <class Load>
void ExpectNothingFor(Load load, const std::string& none, const std::string& missing, std::string_view logged) {
    SCOPED_TRACE(none);
    Calls calls;
    EXPECT_TRUE(load(none, calls.callback()).IsNone());
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_TRUE(calls.seen[0].first.IsNone());
    LogCapture log;
    EXPECT_TRUE(load(missing, calls.callback()).IsNone());
    EXPECT_EQ(calls.seen.size(), 1u);
    EXPECT_EQ(log.Count(logged), 1u);
}

class ResourceLoaders : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void SetUp() override {
        text = Engine::MakeRef<Engine::TextAsset>("config", Engine::ToBytes("a=1"));
        Engine::Resources::Register("Data/config.txt", text);
        picture = Engine::MakeRef<Engine::Texture2D>(8, 4);
        picture->name = "icon";
        Engine::Resources::Register("UI/icon.png", picture);
    }
    Engine::Ref<Engine::TextAsset> text;
    Engine::Ref<Engine::Texture2D> picture;
};

TEST_F(ResourceLoaders, ResourcesModeLoadsOnceByPathWithoutExtensionAndCallsBackOnlyWithAnAsset) {
    LoadResources loader;
    Calls calls;
    const Engine::Value first = loader.LoadResource("Data/config.txt", calls.callback(), Engine::Value(1));
    ASSERT_EQ(first.AsObject(), text.get());
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_EQ(calls.seen[0].first.AsObject(), text.get());
    EXPECT_EQ(calls.seen[0].second.AsInt32(), 1);

    // The key has no extension: another extension text is answered from the cache, even once the resource is gone.
    Engine::Resources::Register("Data/config.txt", Engine::MakeRef<Engine::TextAsset>("other", Engine::ToBytes("b=2")));
    EXPECT_EQ(loader.LoadResource("Data/config.bytes", calls.callback(), {}).AsObject(), text.get());
    EXPECT_EQ(calls.seen.size(), 2u);

    // A scene answers none at once; a missing path is logged and never calls back.
    ExpectNothingFor(
        [&](const std::string& path, const AssetCallback& then) { return loader.LoadResource(path, then, {}); },
        "Scenes/Town.scene", "Data/absent.txt", "找不到资源==Data/absent");
}

TEST_F(ResourceLoaders, ResourcesModeSpritesAreEverySubAssetOfAPicture) {
    LoadResources loader;
    Calls calls;
    const Engine::Value value = loader.LoadSpriteResource("UI/icon.png", calls.callback(), {});
    auto* list = dynamic_cast<Engine::ArrayList*>(value.AsObject());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Get(0).AsObject(), picture.get());
    auto* sprite = dynamic_cast<Engine::Sprite*>(list->Get(1).AsObject());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), picture.get());
    EXPECT_EQ(sprite->rect().width, 8);
    EXPECT_EQ(sprite->rect().height, 4);
    EXPECT_EQ(sprite->name, "icon");
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_EQ(loader.LoadSpriteResource("UI/icon.png", nullptr, {}).AsObject(), list) << "cached";

    // Only pictures have sprites: anything else answers none at once; a missing picture is logged.
    ExpectNothingFor(
        [&](const std::string& path, const AssetCallback& then) { return loader.LoadSpriteResource(path, then, {}); },
        "Data/config.txt", "UI/absent.png", "找不到资源==UI/absent");
}

TEST_F(ResourceLoaders, EditorModeAnswersOnlyScenesAndNonPicturesAtOnce) {
    EditorLoadResources loader;
    Calls calls;
    EXPECT_TRUE(loader.LoadResource("Assets/ResourcesData/UI/icon.png", calls.callback(), {}).IsNone());
    EXPECT_TRUE(loader.LoadSpritesResource("Assets/ResourcesData/UI/icon.png", calls.callback(), {}).IsNone());
    EXPECT_TRUE(calls.seen.empty()) << "a path not in its map never calls back";
    EXPECT_TRUE(loader.LoadResource("Assets/ResourcesData/Scenes/Town.scene", calls.callback(), {}).IsNone());
    EXPECT_TRUE(loader.LoadSpritesResource("Assets/ResourcesData/Data/config.txt", calls.callback(), {}).IsNone());
    ASSERT_EQ(calls.seen.size(), 2u);
    EXPECT_TRUE(calls.seen[0].first.IsNone() && calls.seen[1].first.IsNone());
    EXPECT_TRUE(loader.CheckDependsRule("anything"));
    loader.ClearAll();
}

}  // namespace
}  // namespace GameFrameWork
