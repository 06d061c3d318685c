/*
 * Packs a small atlas, a sprite list and a plain file into one bundle, then fetches them through
 * the client's asset path. One test goes through the engine's atlas requests, which the sprite
 * manager answers by name from a table it shares with scripts. The other loads the list as an
 * asset and looks sprites up by index and name, first from C++ and then from Lua. Loads finish on
 * later frames, so the tests pump `Frame()` before they look at answers.
 */
#include "tests/client/assets/asset_fixture.h"

#include "client/assets/sprites/sprite_assets.h"
#include "client/assets/sprites/sprite_manager.h"
#include "engine/canvas/graphic.h"
#include "engine/gpu/image.h"
#include "engine/graphics/import/graphics_importers.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/script/lua_vm.h"

using namespace AssetTest;

namespace {

class Sprites : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        Engine::RegisterGraphicsImporters();
        // The manager is a singleton, so names entered by an earlier test would still be in its
        // table; they are cleared before it is bound again.
        SpriteManager::instance().DictName2Path->Clear();
        SpriteManager::instance().Bind();
        // An atlas of three sprites, two of them named "a", and a list taking them in that order.
        Engine::Gpu::Image image{.width = 32, .height = 16, .rgba = std::vector<uint8_t>(32 * 16 * 4, 200)};
        // The picture goes to disk only to get its encoded bytes, which are then packed under the
        // asset path that the atlas names as its texture.
        const fs::path png = root / "icons.png";
        image.WritePng(png.string());
        Engine::BundleWriter writer;
        writer.Add("Assets/ResourcesData/Art/Icons_A/icons.png", Engine::Files::ReadBytes(png));
        // Three 8 × 8 cells side by side cover x = 0 to 24 of the 32 pixel wide picture, and the
        // atlas test counts these three.
        writer.Add("Assets/ResourcesData/Art/Icons_A/icons.spriteatlas", std::string_view(R"({
            "texture": "Assets/ResourcesData/Art/Icons_A/icons.png",
            "sprites": [{"name": "a", "rect": [0, 0, 8, 8]}, {"name": "b", "rect": [8, 0, 8, 8]},
                        {"name": "c", "rect": [16, 0, 8, 8]}]})"));
        // The list names "a" at index 0 and again at 3, so it has four entries from three sprites.
        // The lookup checks depend on this duplicate.
        writer.Add("Assets/ResourcesData/Art/Icons_A/list.sprites",
                   std::string_view(R"({"atlas": "Assets/ResourcesData/Art/Icons_A/icons.spriteatlas",
                                        "sprites": ["a", "b", "c", "a"]})"));
        // An asset that loads but is no atlas, for the request that must be answered with none.
        writer.Add("Assets/ResourcesData/Art/Icons_A/notes.thing", std::string_view("x"));
        writer.Write(root / "package" / "ABAsset" / "icons.assetbundles");
        // Maps the folder, written relative to Assets/ResourcesData, to the bundle just written.
        // The manifest below lists that bundle with no dependencies.
        versions->Add("Art/Icons_A", "icons.assetbundles");
        Manifest({{"icons.assetbundles", {}}});
    }
};

TEST_F(Sprites, TheEngineAsksForAnAtlasByNameAndGetsItFromItsBundle) {
    SpriteManager& manager = SpriteManager::instance();
    // SetUp has bound the manager once already, so these are the second and third calls; the count
    // of one shows that repeated binding adds no handler.
    manager.Bind();
    manager.Bind();
    EXPECT_EQ(Engine::SpriteAtlasManager::handlerCount(), 1u) << "registered exactly once";
    manager.AddAtlas("icons", "Art/Icons_A/icons.spriteatlas");
    // Scripts share the table of names: what they enter is asked for like what AddAtlas enters.
    Engine::LuaVM vm;
    vm.DoString(R"(Client.SpriteManager.instance.DictName2Path["notes"] = "Art/Icons_A/notes.thing")");
    std::vector<std::string> answers;
    // Tags each answer with the name asked for, so the order of arrival can be compared as well as
    // the content. The callback keeps a reference to `answers`, which must therefore outlive the
    // frames run below.
    auto answer = [&answers](std::string who) {
        return Engine::SpriteAtlasManager::Answer([&answers, who](Engine::SpriteAtlas* atlas) {
            answers.push_back(who + ":" + (atlas ? std::to_string(atlas->spriteCount()) : "none"));
        });
    };
    Engine::SpriteAtlasManager::RequestAtlas("icons", answer("icons"));
    Engine::SpriteAtlasManager::RequestAtlas("notes", answer("notes"));      // Not a sprite atlas.
    Engine::SpriteAtlasManager::RequestAtlas("unknown", answer("unknown"));  // Answered, without an atlas.
    EXPECT_TRUE(answers.empty());
    // Nothing is answered inside the request calls. "unknown" comes first although it was asked
    // for last, as it has no path to load; the other two follow in the order of their requests.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"unknown:none", "icons:3", "notes:none"}));
    // Clearing also takes the handler out of the engine, so this test leaves none registered.
    manager.Clear();
    EXPECT_EQ(Engine::SpriteAtlasManager::handlerCount(), 0u);
}

TEST_F(Sprites, ASpriteListLooksUpByIndexAndNameAndSetsRenderers) {
    Calls calls;
    AssetManager::LoadAsset("Art/Icons_A/list.sprites", calls.callback(), {});
    // The callback runs during a frame, not inside LoadAsset, so the list can be read only after
    // this.
    Frame();
    ASSERT_EQ(calls.seen.size(), 1u);
    auto* assets = dynamic_cast<SpriteAssets*>(calls.seen[0].first.AsObject());
    ASSERT_NE(assets, nullptr);
    ASSERT_EQ(assets->sprites.size(), 4u);
    EXPECT_THROW(assets->GetMapIndex("a"), Engine::Error) << "the map is not built";
    // Lookups by name throw until these two have run. They build separate tables, one of sprites
    // and one of indices.
    assets->InitMap();
    assets->InitIndexMap();
    // With "a" at 0 and 3, the index table answers the first place.
    EXPECT_EQ(assets->GetMapIndex("a"), 0);
    // Despite its name this gives an index too: "c" stands at 2.
    EXPECT_EQ(assets->GetMapSprite("c"), 2);
    // The sprite table's entry for "a" is compared with the last place, index 3, not the first.
    EXPECT_EQ(assets->_map()->at("a").get(), assets->sprites[3].get());
    EXPECT_THROW(assets->GetMapIndex("z"), Engine::Error);
    // Valid indices are 0 to 3. Asking for a sprite at the count throws, while the setters below
    // ignore the same index and leave the renderer as it was.
    EXPECT_THROW(assets->GetSprite(4), Engine::Error);

    Engine::Ref<Engine::SceneObject> holder = Engine::SceneObject::Create("holder");
    auto* renderer = holder->AddComponent<Engine::SpriteRenderer>();
    assets->SetSprite(renderer, 1);
    EXPECT_EQ(renderer->sprite()->name, "b");
    assets->SetSprite(renderer, 4);  // The count: nothing.
    EXPECT_EQ(renderer->sprite()->name, "b");
    assets->SetSpriteWithStr(renderer, "c");
    EXPECT_EQ(renderer->sprite()->name, "c");
    // An absent name is ignored here, though GetMapIndex throws for it.
    assets->SetSpriteWithStr(renderer, "z");
    EXPECT_EQ(renderer->sprite()->name, "c");
    auto* image = holder->AddComponent<Engine::Image>();

    // The script reaches the list through this component on the object it finds by name. The
    // object "bare" has none, so the guarded call on it fails and `ok` is false.
    holder->AddComponent<SpriteAssetsRef>()->assets = assets;
    Engine::LuaVM vm;
    // The sprite's name is noted after each of the four setters. A call that does nothing repeats
    // the name before it, which gives "b b c c".
    const std::vector<Engine::Value> results = vm.DoString(R"(
        local assets = Client.SpriteAssetsRef.GetSpriteAssets(Engine.SceneObject.Find("holder"))
        local ok = pcall(Client.SpriteAssetsRef.GetSpriteAssets, Engine.SceneObject("bare"))
        -- A canvas image takes its sprite the same two ways; an index at the count or an absent name does nothing.
        local image = Engine.SceneObject.Find("holder"):GetComponent(Engine.Image)
        local names = {}
        for _, set in ipairs({function() assets:SetImageSprite(image, 1) end,
                              function() assets:SetImageSprite(image, 4) end,
                              function() assets:SetImageSpriteWithStr(image, "c") end,
                              function() assets:SetImageSpriteWithStr(image, "z") end}) do
            set()
            names[#names + 1] = image.sprite.name
        end
        return assets:GetMapIndex("b"), assets:GetSprite(2).name, ok, table.concat(names, " ")
    )");
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].AsInt32(), 1);
    EXPECT_EQ(results[1].AsText(), "c");
    EXPECT_FALSE(results[2].AsBool());
    EXPECT_EQ(results[3].AsText(), "b b c c");
    // Index 2 of the list is "c", so the sprite set by name is the list's own object and not a
    // copy.
    EXPECT_EQ(image->sprite(), assets->sprites[2].get());
}

}  // namespace
