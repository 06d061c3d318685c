/*
 * Runs the atlas manager against real bundle files and a headless screen, to check what a sprite
 * shows while its atlas material loads and what becomes of the requests, marks and loading
 * indicators around it. Store writes the bundles, LateAtlas makes an atlas that names a material
 * not yet loaded, and each Frame runs the two phases the fixture adds: one pumps the asset facade,
 * the other the manager's LoopCheck. Clearing pumpAssets lets frames pass while no load moves on.
 * The manager is a single instance shared by the tests, so the fixture empties it before and after
 * each one.
 */
#include "tests/client/assets/asset_fixture.h"
#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include "client/assets/atlas/web_loading_ui.h"
#include "client/assets/atlas/web_ui_atlas_manager.h"
#include "client/core/events/event_manager.h"
#include "client/ui/toolkit/widget_shaders.h"
#include "engine/gpu/image.h"
#include "engine/graphics/import/graphics_importers.h"
#include "engine/script/lua_vm.h"
#include "tests/support/log_capture.h"

using namespace Engine;
using namespace GameFrameWork;
using AssetTest::VersionTable;

namespace {

namespace fs = std::filesystem;

constexpr const char* materialPath = "UI/AtlasMat_A/common.mat";
constexpr const char* atlasPath = "UI/Atlas/common.thing";

/// Widgets on a headless screen over a real bundle store: the late material of the fixture's atlas sits in a bundle
/// of its own, its texture beside it. Every frame pumps the asset facade, and the atlas manager's late check runs
/// after the toolkit's passes.
class LateMaterials : public ToolkitTest {
public:
    LateMaterials() : ToolkitTest(120, 160) {
        AssetTest::RegisterThings();
        RegisterGraphicsImporters();
        WidgetShaders::Install();
        WebUIAtlasManager::Install();
        WebUIAtlasManager::instance().DestroyAll();
        root = fs::path(testing::TempDir()) /
               ("client-atlas-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "package" / "ABAsset");
        Application::Configure({.data = root / "data", .package = root / "package"});
        PersistentFileUtil::ResetRoots();
        StreamingFileUtil::InitStreamPath();
        versions = std::make_shared<VersionTable>();
        VersionLookup::SetCurrent(versions);
        AssetManager::ResetForTests();
        assets = Player::AddPhase(Player::Phase::Input, [this] {
            if (!pumpAssets) return;
            AsyncOperation::Update();
            AssetManager::Update();
        });
        late = Player::AddPhase(Player::Phase::Animation, [] { WebUIAtlasManager::instance().LoopCheck(); });
    }
    ~LateMaterials() override {
        // The phase captures this object, so it is taken out before the members it reads are gone.
        Player::RemovePhase(assets);
        Player::RemovePhase(late);
        WebUIAtlasManager::instance().DestroyAll();
        AssetManager::DestroyAll();
        AsyncOperation::Flush();
        VersionLookup::SetCurrent(nullptr);
        fs::remove_all(root);
    }

    /// The material bundle (a white texture of the fixture atlas's layout), the atlas's own bundle and the manifest.
    void Store(bool withMaterial = true) {
        if (withMaterial) {
            // 64 by 64 pixels of four bytes are 16384 bytes, all 255: opaque white, which stands
            // out from the black background and from the green sprite with the ready atlas.
            Gpu::Image image{.width = 64, .height = 64, .rgba = std::vector<uint8_t>(64 * 64 * 4, 255)};
            const fs::path png = root / "common.png";
            image.WritePng(png.string());
            BundleWriter writer;
            // The texture lies in the bundle of the material, so the full path in the material's
            // JSON resolves without a dependency in the manifest.
            writer.Add("Assets/ResourcesData/UI/AtlasMat_A/common.png", Files::ReadBytes(png));
            writer.Add("Assets/ResourcesData/UI/AtlasMat_A/common.mat",
                       std::string_view(R"({"shader": "Unlit/Transparent Colored",
                           "textures": {"_MainTex": "Assets/ResourcesData/UI/AtlasMat_A/common.png"}})"));
            writer.Write(root / "package" / "ABAsset" / "atlasmat.assetbundles");
        }
        // Recorded even when no file was written, so that Store(false) gives a bundle the versions
        // know but the disk does not have.
        versions->Add("UI/AtlasMat_A", "atlasmat.assetbundles");
        BundleWriter owner;
        owner.Add(std::string("Assets/ResourcesData/") + atlasPath, std::string_view("atlas"));
        owner.Write(root / "package" / "ABAsset" / "atlas.assetbundles");
        versions->Add(atlasPath, "atlas.assetbundles");
        std::string json = R"({"bundles":{"atlasmat.assetbundles":[],"atlas.assetbundles":[]}})";
        BundleWriter manifest;
        manifest.Add("assetbundlemanifest.manifest", std::string_view(json));
        manifest.Write(root / "package" / "ABAsset" / "ABAsset");
        AssetManager::LoadAllManifest(nullptr);
    }

    // Each call makes a separate atlas with the same two paths, so two of them can ask for one
    // material.
    Ref<WidgetAtlas> LateAtlas() {
        Ref<WidgetAtlas> late = MakeAtlas(materialPath);
        late->assetsPath = atlasPath;
        return late;
    }

    /// An inactive indicator template whose sign is `signWidth` wide.
    SceneObject* IndicatorTemplate(int signWidth) {
        Ref<SceneObject> indicator = SceneObject::Create("loading");
        indicator->SetActive(false);
        Ref<SceneObject> sign = SceneObject::Create("sign");
        sign->transform().SetParent(&indicator->transform(), false);
        sign->AddComponent<WidgetWidget>()->SetDimensions(signWidth, signWidth);
        indicator->AddComponent<WebLoadingUI>();
        // This reference keeps the template alive after the local one ends, for the rest of the
        // test.
        templates.push_back(indicator);
        WebUIAtlasManager::instance().SetObject(indicator.get());
        return indicator.get();
    }

    fs::path root;
    std::shared_ptr<VersionTable> versions;
    int assets = 0, late = 0;
    bool pumpAssets = true;
    std::vector<Ref<SceneObject>> templates;
};

// Two halves: with the pump off the sprite stays blank under an indicator and the ready sprite
// still draws; with it on the material arrives, the sprite turns white and the indicator is
// parked.
TEST_F(LateMaterials, ASpriteShowsNothingWrongWhileItsMaterialLoadsAndItselfAfterwards) {
    Store();
    IndicatorTemplate(60);
    WebUIAtlasManager& manager = WebUIAtlasManager::instance();
    WidgetPanel* panel = Add<WidgetPanel>("panel");
    Sprite("arrow", {-30, 40, 0}, 30, 30, panel->object());  // A ready atlas beside the late one.
    Ref<WidgetAtlas> late = LateAtlas();
    WidgetSprite* sprite = Add<WidgetSprite>("late", panel->object(), {20, -20, 0});
    sprite->SetDimensions(40, 40);
    sprite->SetAtlas(late.get());
    sprite->SetSpriteName("frame");

    pumpAssets = false;  // The download is slow.
    Frame(3);
    Save("late-atlas-waiting");
    EXPECT_TRUE(manager.checkLoad());
    EXPECT_EQ(manager._resDic().at(materialPath).size(), 1u);
    ASSERT_NE(manager.indicatorOf(sprite), nullptr);
    EXPECT_EQ(manager.indicatorOf(sprite)->transform()->localScale().x, 1.5f);  // 60 over the 40 of the sprite.
    EXPECT_TRUE(Near(Pixel(ScreenX(20), ScreenY(-20)), 0, 0, 0)) << "nothing where the late sprite goes";
    EXPECT_TRUE(Near(Pixel(ScreenX(-38), ScreenY(40)), 0, 255, 0)) << "the ready sprite draws meanwhile";

    pumpAssets = true;
    // The bound of 20 frames ends the loop if the material does not come, and the assertion after
    // it reports that.
    for (int i = 0; i < 20 && !late->CheckMaterial(); ++i) Frame();
    ASSERT_TRUE(late->CheckMaterial());
    Frame(3);
    Save("late-atlas-arrived");
    EXPECT_FALSE(manager.checkLoad());
    EXPECT_TRUE(manager._resDic().empty());
    // The atlas's own bundle was not open, so the tie waits for the next scene load.
    EXPECT_EQ(manager._checkList(), (std::vector<std::string>{materialPath, atlasPath}));
    // With the atlas's own bundle open, CheckUnLoad can settle the waiting pair: the list empties
    // and the message counted below is not logged.
    AssetTest::Calls opened;
    AssetManager::LoadAsset(atlasPath, opened.callback(), {});
    for (int i = 0; i < 10 && opened.seen.empty(); ++i) Frame();
    LogCapture log;
    manager.CheckUnLoad();
    EXPECT_TRUE(manager._checkList().empty());
    EXPECT_EQ(log.Count("检测AB资源出现游离数据"), 0u);
    // The frame sprite of a white texture: white all over, where nothing was drawn before.
    EXPECT_TRUE(Near(Pixel(ScreenX(20), ScreenY(-20)), 255, 255, 255));
    // The sprite is 40 wide around (20, -20), so it reaches from 0 to 40 across and from 0 to -40
    // down; this point lies two units inside its corner.
    EXPECT_TRUE(Near(Pixel(ScreenX(2), ScreenY(-2)), 255, 255, 255));
    EXPECT_EQ(manager.indicatorOf(sprite), nullptr);
    EXPECT_EQ(manager.cacheCount(), 1u) << "the indicator is parked for reuse";
}

// A request counts as a repeat when path, atlas and parameter all match, whatever its callback. Of
// the first four below, "a again" is dropped, "a other" differs in its parameter and "b" in its
// atlas, so three wait and one load serves them in request order.
TEST_F(LateMaterials, RequestsWhileLoadingShareOneLoadAndRepeatsAreAnsweredOnce) {
    Store();
    WebUIAtlasManager& manager = WebUIAtlasManager::instance();
    Ref<WidgetAtlas> first = LateAtlas(), second = LateAtlas();
    std::vector<std::string> answers;
    auto record = [&answers](std::string who) {
        // The name is captured by value because the callback runs long after record has returned.
        return AtlasMaterialCallback([&answers, who](Value material, Value param) {
            answers.push_back(who + ":" + (material.IsNone() ? "none" : "material") + ":" + param.AsText());
        });
    };
    manager.GetRes(materialPath, record("a"), first.get(), Value("p"));
    manager.GetRes(materialPath, record("a again"), first.get(), Value("p"));  // A repeat: ignored.
    manager.GetRes(materialPath, record("a other"), first.get(), Value("q"));
    manager.GetRes(materialPath, record("b"), second.get(), Value("p"));
    EXPECT_EQ(manager._resDic().at(materialPath).size(), 3u);
    EXPECT_EQ(AssetManager::abAdapter().startQueueLength(), 1u) << "one load";
    for (int i = 0; i < 10 && answers.empty(); ++i) Frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"a:material:p", "a other:material:q", "b:material:p"}));
    EXPECT_FALSE(manager.checkLoad());
    // At hand now: answered at once, without waiting.
    manager.GetRes(materialPath, record("c"), second.get(), Value("r"));
    EXPECT_EQ(answers.back(), "c:material:r");
    EXPECT_TRUE(manager._resDic().empty());
    // A later load of a path marked finished does not make loading true again, until the mark is removed.
    AssetManager::DestroyAsset(materialPath);
    // DestroyAsset released the material, so this request has to wait again, unlike "c".
    manager.GetRes("UI/AtlasMat_A/common.mat", record("d"), second.get(), Value("s"));
    EXPECT_FALSE(manager.checkLoad());
    // Even without the mark checkLoad stays false, although the request is still waiting; its
    // answer arrives in the loop below.
    manager.RemoveLoadingDic(materialPath);
    EXPECT_FALSE(manager.checkLoad());
    for (int i = 0; i < 10 && answers.back() != "d:material:s"; ++i) Frame();
    EXPECT_EQ(answers.back(), "d:material:s");
}

TEST_F(LateMaterials, AFailedDownloadDropsTheListAndTheMarkSoThatTheNextRequestLoadsAgain) {
    Store(false);  // The material's bundle is not on disk: it would have to be downloaded.
    WebUIAtlasManager& manager = WebUIAtlasManager::instance();
    Ref<WidgetAtlas> atlas = LateAtlas();
    int answers = 0;
    const AtlasMaterialCallback count([&answers](Value, Value) { ++answers; });
    manager.GetRes(materialPath, count, atlas.get(), Value("p"));
    EXPECT_TRUE(manager.checkLoad());
    // The downloader gives up on the path for good.
    EventManager::instance().SendEvent(std::string(WebUIAtlasManager::downloadErrorEvent) + materialPath, Value(),
                                       {Value(materialPath), Value(), Value(false), Value("timeout")});
    EXPECT_FALSE(manager.checkLoad()) << "window disposal is not held up";
    EXPECT_TRUE(manager._resDic().empty()) << "no dead list for later requests to join";
    EXPECT_EQ(answers, 1) << "the request ended, with none";
    manager.GetRes(materialPath, count, atlas.get(), Value("p"));
    // The list holds one entry, so the failed request was not carried over into the new one.
    EXPECT_EQ(manager._resDic().at(materialPath).size(), 1u);
    EXPECT_TRUE(manager.checkLoad()) << "a new load runs";

    // A material path the versions do not know ends at the next update, and holds nothing up.
    std::vector<std::string> unknown;
    manager.GetRes("UI/AtlasMat_A/none.mat", AtlasMaterialCallback([&unknown](Value material, Value param) {
                       unknown.push_back((material.IsNone() ? "none:" : "material:") + param.AsText());
                   }),
                   atlas.get(), Value("u"));
    // Even a request that cannot succeed is not answered inside the call.
    EXPECT_TRUE(unknown.empty());
    Frame();
    EXPECT_EQ(unknown, std::vector<std::string>{"none:u"});
    // The path gets the finished mark although nothing was loaded, so it does not count as
    // loading.
    EXPECT_EQ(manager._loadingDic().at("UI/AtlasMat_A/none.mat"), WebUIAtlasManager::loadedMark);
}

TEST_F(LateMaterials, IndicatorsScaleToSmallSpritesParkAtMost31AndStraysAreDestroyed) {
    // Store is not called: an indicator needs a request that waits, not one that succeeds.
    IndicatorTemplate(60);
    WebUIAtlasManager& manager = WebUIAtlasManager::instance();
    Ref<WidgetAtlas> late = LateAtlas();
    // The scale is the sign's width over the sprite's side, held between 1 and 2: 60 over 20 is 3
    // and becomes 2, 60 over 40 is 1.5, and 60 over 100 is 0.6 and becomes 1.
    const struct {
        int side;
        float scale;
    } cases[] = {{20, 2}, {40, 1.5f}, {100, 1}};
    for (const auto& c : cases) {
        WidgetSprite* sprite = Add<WidgetSprite>("s");
        sprite->SetDimensions(c.side, c.side);
        sprite->SetAtlas(late.get());  // Waits: the manager puts an indicator on it.
        ASSERT_NE(manager.indicatorOf(sprite), nullptr);
        EXPECT_EQ(manager.indicatorOf(sprite)->transform()->localScale().x, c.scale)
            << c.side << " " << sprite->width() << " " << manager.indicatorOf(sprite)->uiWidth();
    }
    // 32 indicators recycled: 31 parked, the last destroyed.
    std::vector<Handle<WebLoadingUI>> made;
    // Handles go null when their object is destroyed, which is how the check on made.back() can
    // see it.
    for (int i = 0; i < 32; ++i) made.emplace_back(manager.GetUI());
    // The first 31 calls fill the store, so the 32nd finds it full and its indicator is destroyed.
    for (const Handle<WebLoadingUI>& ui : made) manager.Recovery(ui.get(), false);
    EXPECT_EQ(manager.cacheCount(), 31u);
    EXPECT_FALSE(made.back());
    // An indicator made outside GetUI goes in the next late frame.
    Ref<SceneObject> stray = SceneObject::Instantiate(*templates[0]);
    stray->SetActive(true);
    Handle<WebLoadingUI> strayUi = stray->GetComponent<WebLoadingUI>();
    // GetUI did not hand this one out, and its state of -1 shows it; LoopCheck destroys it in the
    // next frame.
    EXPECT_EQ(strayUi->state, -1);
    Frame();
    EXPECT_FALSE(strayUi);
}

TEST_F(LateMaterials, ScriptsReachTheManager) {
    Store();
    LuaVM vm;
    // The manager must accept a nil template, and LoopCheck must run without one. The path is
    // copied to a local first because RecoverVO empties the object's own, which the last result
    // shows.
    const std::vector<Value> results = vm.DoString(R"(
        local manager = Client.GameFrameWork.WebUIAtlasManager.instance
        manager:SetObject(nil)
        manager:LoopCheck()
        local vo = Client.GameFrameWork.UIAtlasLoadVO.CreateVO("x", nil, nil, 5)
        local path = vo.path
        Client.GameFrameWork.UIAtlasLoadVO.RecoverVO(vo)
        return manager:checkLoad(), path, vo.path
    )");
    ASSERT_EQ(results.size(), 3u);
    EXPECT_FALSE(results[0].AsBool());
    EXPECT_EQ(results[1].AsText(), "x");
    EXPECT_EQ(results[2].AsText(), "");
}

}  // namespace
