/*
 * Runs the asset writer, the version model, the audio padding and the loose-file copy against a
 * temporary package and storage tree. The writer tests share one path: build a record whose digest
 * comes from known bytes, queue it with callbacks, step frames until the callbacks have reported,
 * then compare storage and the version text. Nothing may be checked before that wait, because
 * queued jobs finish later. The writer object, the version model and the alias length outlive a
 * single test, so the fixture or the test itself resets them.
 */
#include <mutex>

#include "client/assets/storage/md5_util.h"
#include "client/assets/writer/custom_data_controler.h"
#include "client/assets/writer/decompression_and_write_file_util.h"
#include "client/assets/writer/res_text.h"
#include "client/platform/android/android_bright.h"
#include "client/update/hot/res_update.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/device/java_bridge.h"
#include "engine/device/linux_hosts.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/script/lua_reference.h"
#include "engine/script/lua_vm.h"
#include "tests/client/assets/asset_fixture.h"

namespace AssetTest {
namespace {

// Fixture for tests that need real storage, install files and the shared writer. TearDown destroys
// the writer before anything else, so no job is left to use the model, the Java bridge or the base
// fixture's folders once those are reset.
class FileWriter : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        PersistentFileUtil::InitDirectory();
        // Install files are read by the platform's Java helper.
        Engine::LinuxHosts::Register();
        GameFrameWork::RegisterAndroidHosts();
        ResUpdate::instance().Init();
    }
    void TearDown() override {
        DecompressionAndWriteFileUtil::DestoryUtilObj();
        ResUpdate::instance().Init();
        Engine::JavaBridge::Clear();
        AssetsTest::TearDown();
    }
    /// Frames until `done` or about two seconds.
    template <class F>
    static void FramesUntil(F done) {
        // Each round steps 0.01 s of game time but sleeps 5 ms of real time, which gives the
        // writer's thread a chance to work. A timeout returns silently, so callers must check the
        // result themselves.
        for (int i = 0; i < 400 && !done(); ++i) {
            Engine::Player::Step(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The digest and size are taken from the bytes passed here, not from those queued later.
    // Passing different bytes is how a test makes a record that the writer has to reject.
    static ResVORef Record(const std::string& name, const std::string& fileName, const Engine::Bytes& bytes) {
        auto record = Engine::MakeRef<ResVO>();
        record->name = name;
        record->fileName = fileName;
        record->md5 = MD5Util::GetMD5WithBytes(&bytes);
        record->size = static_cast<std::int32_t>(bytes.size());
        return record;
    }
};

TEST_F(FileWriter, ChecksTheDigestOnItsThreadThenWritesAndRecords) {
    const Engine::Bytes good = Engine::ToBytes("bundle bytes");
    const ResVORef ok = Record("UI/Win.prefab", "win.assetbundles", good);
    // The folder part is now "UI/Win", six characters, which gives the "ABAsset/6/" looked up
    // below. The digest covers only the bytes, so renaming leaves it valid.
    ok->name = "UI/Win/Win.prefab";
    // The digest belongs to "other" while the job below carries "bundle bytes", so this job must
    // fail its check.
    const ResVORef bad = Record("UI/Bag.prefab", "bag.assetbundles", Engine::ToBytes("other"));
    std::vector<std::string> completed, failed;
    std::string failure;
    DecompressionAndWriteFileUtil* writer = DecompressionAndWriteFileUtil::instance();
    ASSERT_NE(writer, nullptr);
    EXPECT_NE(Engine::SceneObject::Find("ResCompress"), nullptr);
    // The callbacks change plain locals by reference without a lock, so the test relies on them
    // running on its own thread while frames are stepped.
    const FileCompleteBack complete([&](std::string name, ResVORef) { completed.push_back(name); });
    const FileErrorBack error([&](std::string name, Engine::Ref<FileHandleVO> job) {
        failed.push_back(name);
        failure = job->requestError.otherErorr;
    });
    writer->AddDecompressFile(good, ok, true, complete, error, false, false);
    writer->AddDecompressFile(good, bad, true, complete, error, false, false);
    // Either outcome ends the wait, so a job that takes the wrong path shows up in the two lists
    // rather than as a timeout.
    FramesUntil([&] { return completed.size() + failed.size() == 2; });

    EXPECT_EQ(completed, std::vector<std::string>{"win.assetbundles"});
    EXPECT_EQ(failed, std::vector<std::string>{"bag.assetbundles"});
    // Only the start of the message is fixed; text after the file name may vary.
    EXPECT_TRUE(failure.starts_with("解压线程 写入文件md5异常:bag.assetbundles"));
    // A bundle lands below the length of its folder part.
    EXPECT_EQ(PersistentFileUtil::ReadFileByte("ABAsset/6/win.assetbundles"), good);
    EXPECT_FALSE(PersistentFileUtil::IsExistFile("ABAsset/0/bag.assetbundles"));
    // Recorded in the model and saved at once; nothing for the failed file.
    const std::string model = ResUpdate::instance().resText()->text();
    EXPECT_NE(model.find("UI/Win/Win.prefab"), std::string::npos) << model;
    EXPECT_EQ(model.find("bag.assetbundles"), std::string::npos) << model;
    EXPECT_EQ(PersistentFileUtil::ReadFile("ABAsset/Version.txt"), model);
}

TEST_F(FileWriter, OnDemandFilesLeaveTheModelAndVersionTextsAreSavedInOrder) {
    const Engine::Bytes bytes = Engine::ToBytes("loose");
    const ResVORef loose = Record("Config/a.json", "Config/a.json", bytes);
    // This job differs from those of the first test in two ways: the record is marked as a custom
    // asset and the last argument is true. Together they put the file at its own path and keep it
    // out of the model.
    loose->isCustomAsset = true;
    bool done = false;
    DecompressionAndWriteFileUtil* writer = DecompressionAndWriteFileUtil::instance();
    // Both texts are queued ahead of the file, so once the file has completed they have been
    // written too. Were the order swapped, Version.txt would end as "first".
    writer->AddVersionSave("first");
    writer->AddVersionSave("second");
    // Without an error callback a failed job leaves `done` false, and the assertion after the wait
    // reports it.
    writer->AddDecompressFile(bytes, loose, true, FileCompleteBack([&](std::string, ResVORef) { done = true; }),
                              nullptr, false, true);
    FramesUntil([&] { return done; });
    ASSERT_TRUE(done);
    EXPECT_EQ(PersistentFileUtil::ReadFileByte("Config/a.json"), bytes);  // At its own path.
    EXPECT_EQ(ResUpdate::instance().resText()->text().find("Config/a.json"), std::string::npos);
    EXPECT_EQ(PersistentFileUtil::ReadFile("ABAsset/Version.txt"), "second");
}

TEST_F(FileWriter, TheModelKeepsEntryOrderAndReplacesByPath) {
    ResText model;
    // The "l" entry has only a path and a digest. It must come out in the same form, with no size
    // or file name filled in.
    model.SetData(R"({"abList":[{"pathName":"a","fileName":"a.ab","md5":"1","size":3,"dynamic":false}],)"
                  R"("notABList":[],"languageList":[{"pathName":"l","md5":"9"}]})");
    auto b = Engine::MakeRef<ResVO>();
    b->name = "b";
    b->fileName = "b.ab";
    b->md5 = "2";
    b->size = 5;
    b->dynamic = true;
    model.AddResVO(*b);
    // "a" exists already, so its entry changes in place and stays ahead of "b". The size 7.9 is
    // cut to 7, not rounded.
    model.AddResName("a", "a.ab", 7.9f, "3", false);
    model.AddNotABResName("n", "4", 1, false);
    EXPECT_EQ(
        model.text(),
        R"({"abList":[{"pathName":"a","fileName":"a.ab","md5":"3","size":7,"dynamic":false},)"
        R"({"pathName":"b","fileName":"b.ab","md5":"2","size":5,"dynamic":true}],)"
        R"("notABList":[{"pathName":"n","md5":"4","size":1,"dynamic":false}],"languageList":[{"pathName":"l","md5":"9"}]})");
    model.RemoveResVO(*b);
    // The quotes are part of the search, so only an entry whose whole value is "b" matches, not a
    // name such as "b.ab".
    EXPECT_EQ(model.text().find("\"b\""), std::string::npos);
    // Valid JSON without the lists is refused just like text that is no JSON at all.
    EXPECT_THROW(model.SetData("{}"), Engine::Error);
    EXPECT_THROW(model.SetData("not json"), Engine::Error);
}

TEST_F(FileWriter, PaddedAudioFiles) {
    // The registered text yields the length 130 and the suffix "-130" on which the sizes below
    // depend.
    Engine::Resources::Register("AliasNameExt.txt", Engine::Ref<Engine::Object>(Engine::MakeRef<Engine::TextAsset>(
                                                        "AliasNameExt", Engine::ToBytes("AB"))));
    CustomDataControler::ResetAliasLen();
    EXPECT_EQ(CustomDataControler::GetAliasLen(), 130);
    EXPECT_EQ(CustomDataControler::GetAliasNameExt(), "-130");

    const Engine::Bytes thousand(1000, 1);
    struct Case {
        std::string name;
        std::size_t kept;
    };
    // The name decides how much is removed: "-130" leaves 1000 - 130 = 870 bytes and "-0" removes
    // nothing. Names with no dash, or with something other than a number after it, leave the data
    // whole.
    for (const Case& c : {Case{"Voice-130.wem", 870}, Case{"Voice-0.wem", 1000}, Case{"Init_2023.bnk", 1000},
                          Case{"Init.bnk", 1000}, Case{"Voice-x.wem", 1000}}) {
        EXPECT_EQ(CustomDataControler::AudioFileUnConfusion(thousand, c.name).size(), c.kept) << c.name;
    }
    // Ten bytes cannot give up 130, and the call throws instead of returning a short or empty
    // result.
    EXPECT_THROW(CustomDataControler::AudioFileUnConfusion(Engine::Bytes(10), "Short-130.wem"), Engine::Error);

    // The build step pads and renames; the reader gets the original back.
    const fs::path audio = root / "package" / "CustomDatas" / "Audio" / "Music";
    fs::create_directories(audio);
    Engine::Files::Replace(audio / "Music_01.bnk", std::string_view("sound"));
    Engine::Files::Replace(audio / "Init.bnk", std::string_view("init"));
    Engine::Files::Replace(audio / "notes.txt", std::string_view("text"));
    CustomDataControler::AudioFileConfusion();
    EXPECT_FALSE(fs::exists(audio / "Music_01.bnk"));
    const Engine::Bytes padded = Engine::Files::ReadBytes(audio / "Music_01-130.bnk");
    EXPECT_EQ(padded.size(), 5u + 130u);
    EXPECT_EQ(CustomDataControler::AudioFileUnConfusion(padded, "Music_01-130.bnk"), Engine::ToBytes("sound"));
    EXPECT_TRUE(fs::exists(audio / "Init.bnk") && fs::exists(audio / "notes.txt"));
    // The alias length is static, so it is reset again to keep this test's value from reaching the
    // next one.
    CustomDataControler::ResetAliasLen();
}

TEST_F(FileWriter, BundlesAreCopiedOutOfTheInstallPackageOneAtATime) {
    fs::create_directories(root / "package" / "ABAsset");
    std::vector<ResVORef> records;
    for (const std::string name : {"UI/A", "Atlas", "Gone"}) {
        const Engine::Bytes bytes = Engine::ToBytes("bytes of " + name);
        // For "UI/A" this takes the text after the slash. "Atlas" has no slash: rfind returns
        // npos, adding 1 wraps to 0, and the whole name is kept.
        const std::string fileName = name.substr(name.rfind('/') + 1) + ".assetbundles";
        // "Gone" gets a valid record but no file, so its failure comes from the read and not from
        // the digest.
        if (name != "Gone") Engine::Files::Replace(root / "package" / "ABAsset" / fileName, bytes);
        records.push_back(Record(name, fileName, bytes));
    }
    std::vector<std::string> completed, failed;
    const FileCompleteBack complete([&](std::string name, ResVORef) { completed.push_back(name); });
    const FileErrorBack error([&](std::string name, Engine::Ref<FileHandleVO>) { failed.push_back(name); });
    DecompressionAndWriteFileUtil* writer = DecompressionAndWriteFileUtil::instance();
    // Only the first read is asked for; the platform reads the others once they are polled.
    writer->AddDecompressFile(records[0], true, complete, error);
    writer->AddDecompressFile(records[1], complete);
    writer->AddDecompressFile(records[2], false, complete, error);
    // Queuing alone must not complete a job inside the call; results come only with later frames.
    EXPECT_TRUE(completed.empty());
    FramesUntil([&] { return completed.size() + failed.size() == 3; });
    EXPECT_EQ(completed, (std::vector<std::string>{"A.assetbundles", "Atlas.assetbundles"}));
    EXPECT_EQ(failed, std::vector<std::string>{"Gone.assetbundles"});
    // The folder "UI" has two characters, hence "ABAsset/2/", while "Atlas" has no folder and
    // lands under 0.
    EXPECT_EQ(PersistentFileUtil::ReadFileByte("ABAsset/2/A.assetbundles"), Engine::ToBytes("bytes of UI/A"));
    EXPECT_EQ(PersistentFileUtil::ReadFileByte("ABAsset/0/Atlas.assetbundles"), Engine::ToBytes("bytes of Atlas"));
}

TEST_F(FileWriter, ScriptsQueueInstallCopiesAndSeeTheFailedJob) {
    const Engine::Bytes bytes = Engine::ToBytes("bytes of A");
    Engine::Files::Replace(root / "package" / "ABAsset" / "A.assetbundles", bytes);
    Engine::LuaVM vm;
    vm.globals()->Set(Engine::Value("a"), Engine::Value(Record("UI/A", "A.assetbundles", bytes)));
    vm.globals()->Set(Engine::Value("gone"), Engine::Value(Record("Gone", "Gone.assetbundles", bytes)));
    vm.DoString(R"(
        local writer = Client.GameFrameWork.DecompressionAndWriteFileUtil.instance
        seen = {}
        local function done(name) seen[#seen + 1] = "ok " .. name end
        local function failed(name, job)
            seen[#seen + 1] = "failed " .. name .. " " .. tostring(job.isDecompressOk) .. " " ..
                tostring(job.fileErrorBack == failed)
        end
        -- A job with no resource is refused at once, before anything is queued or owed.
        for _, add in ipairs({function() writer:AddDecompressFile(nil, done) end,
                              function() writer:AddDecompressFile(nil, true, done, failed) end,
                              function() writer:AddCustomWWWDecompressFile(nil, true, done, failed, true) end}) do
            if pcall(add) then seen[#seen + 1] = "a nil resource was taken" end
        end
        writer:AddDecompressFile(a, done)
        writer:AddDecompressFile(gone, true, done, failed)
    )");
    // A refused nil job adds nothing to `seen`. If one were accepted, its extra entry would break
    // the text comparison below.
    FramesUntil([&] { return vm.DoString("return #seen").at(0).AsInt32() == 2; });
    // The final "true" shows that the job hands back the very function the script passed in, not a
    // new wrapper around it.
    EXPECT_EQ(vm.DoString("return table.concat(seen, ', ')").at(0).AsText(),
              "ok A.assetbundles, failed Gone.assetbundles false true");
    EXPECT_EQ(PersistentFileUtil::ReadFileByte("ABAsset/2/A.assetbundles"), bytes);
}

TEST_F(FileWriter, LooseFilesMissingFromStorageAreCopiedWithProgress) {
    std::vector<ResVORef> records;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "CustomDatas/f" + std::to_string(i) + ".txt";
        const Engine::Bytes bytes = Engine::ToBytes("file " + std::to_string(i));
        fs::create_directories(root / "package" / "CustomDatas");
        Engine::Files::Replace(root / "package" / name, bytes);
        ResVORef record = Record(name, name, bytes);
        record->isCustomAsset = true;
        if (i == 7) record->md5 = "wrong";  // Fails, and still counts as finished.
        versions->looseFiles[name] = record;
    }
    std::vector<std::int32_t> progress;
    bool complete = false;
    CustomDataControler::instance().StartCustomDataCheck(
        Engine::Delegate<void()>([&] { complete = true; }),
        Engine::Delegate<void(Engine::Ref<AsynProgressVO>)>([&](Engine::Ref<AsynProgressVO> vo) {
            // Packs both counters into one number, so 808 means eight of eight finished.
            progress.push_back(vo->curCompleteAsynNum * 100 + vo->allAsynNum);
        }));
    FramesUntil([&] { return complete; });
    ASSERT_TRUE(complete);
    // One report arrives per file, the failed one included.
    ASSERT_EQ(progress.size(), 8u);
    EXPECT_EQ(progress.back(), 808);
    EXPECT_TRUE(PersistentFileUtil::IsExistFile("CustomDatas/f0.txt"));
    EXPECT_FALSE(PersistentFileUtil::IsExistFile("CustomDatas/f7.txt"));

    // Nothing left to copy: completion inside the call.
    complete = false;
    // f7 never reached storage and would be copied again. With it removed, the seven remaining
    // files are all present.
    versions->looseFiles.erase("CustomDatas/f7.txt");
    CustomDataControler::instance().StartCustomDataCheck(Engine::Delegate<void()>([&] { complete = true; }), nullptr);
    // No frames are stepped here, so the flag can only have been set inside the call itself.
    EXPECT_TRUE(complete);
}

}  // namespace
}  // namespace AssetTest
