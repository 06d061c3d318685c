/*
 * Packs small bundles with `BundleWriter`, then opens the resulting bytes through `ZipArchive` or
 * `AssetBundle` and checks what comes back, for sound input as well as damaged. `ZipArchive` shows
 * the raw entries and reports errors by a reason or a thrown `Error`; `AssetBundle` sits above it,
 * makes objects through the registered importers and turns the same errors into null and a log
 * entry. The importers and the list of loaded bundles are shared by the whole process, so the
 * fixture prepares them before each test and empties the list after it.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/base/error.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/bundle_writer.h"
#include "engine/content/text_asset.h"
#include "engine/content/zip_archive.h"
#include "tests/engine/content/content_fixtures.h"
#include "tests/support/log_capture.h"

namespace Engine {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Testing::TempFolder;

class ContentBundle : public ::testing::Test {
protected:
    // Runs once per test, so registering the same importers again has to be harmless.
    void SetUp() override { RegisterContentImporters(); }
    // Some tests compare the complete list of loaded bundles, so one left open here would fail a
    // later test.
    void TearDown() override { AssetBundle::UnloadAllAssetBundles(true); }

    // Holds two entries with the bare name "GameAlert", for the lookup tests, and 5000 equal
    // bytes, which shrink well when deflated. The .txt is added before the .json, yet the default
    // order of `Finish` puts the .json first.
    static BundleWriter SampleWriter() {
        BundleWriter writer;
        writer.Add("Assets/ResourcesData/UI/Alert/GameAlert.txt", "alert");
        writer.Add("Assets/ResourcesData/UI/Alert/GameAlert.json", "{}");
        writer.Add("Assets/ResourcesData/Texts/Common.bytes", "common");
        writer.Add("Assets/ResourcesData/Texts/notes.txt", std::string(5000, 'n'));
        return writer;
    }

    static std::string TextOf(const Ref<Object>& asset) {
        const auto* text = dynamic_cast<const TextAsset*>(asset.get());
        return text ? std::string(text->text()) : "<none>";
    }

    TempFolder folder;
};

TEST_F(ContentBundle, EqualInputGivesEqualBytesWhateverTheOrderOrTimeOfWriting) {
    // The two writers end up with the same two entries, added in opposite orders; in `forward` the
    // later "2" takes the place of "old" and adds no second entry.
    BundleWriter reversed;
    reversed.Add("b/second.txt", "2");
    reversed.Add("a/first.txt", "1");
    BundleWriter forward;
    forward.Add("a/first.txt", "1");
    forward.Add("b/second.txt", "old");
    forward.Add("b/second.txt", "2");  // Replaces.

    const Bytes first = forward.Finish();
    // The pause is longer than one second, so a time stamp counted in seconds would make the two
    // results differ.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // A later second of the clock.
    const Bytes second = reversed.Finish();
    EXPECT_EQ(first, second);
    EXPECT_EQ(Testing::Md5Hex(first), Testing::Md5Hex(second));

    // `Finish` leaves the writer usable: `Write` afterwards still produces the same bytes.
    forward.Write(folder / "one.bundle");
    reversed.Write(folder / "two.bundle");
    EXPECT_EQ(Testing::Md5Hex(Testing::ReadFile(folder / "one.bundle")), Testing::Md5Hex(first));

    // Order kept as added, readable back, and the bytes deflated.
    std::string reason;
    const auto archive = ZipArchive::OpenMemory(reversed.Finish(BundleWriter::Order::AsAdded), reason);
    ASSERT_TRUE(archive) << reason;
    EXPECT_THAT(archive->entries(), ElementsAre("b/second.txt", "a/first.txt"));
    EXPECT_EQ(AsText(archive->Read(0)), "2");
    // The notes alone are 5000 bytes, so the archive with all its headers can only be smaller if
    // the data was compressed.
    EXPECT_LT(SampleWriter().Finish().size(), 5000u);
}

TEST_F(ContentBundle, RefusesEntryPathsThatLeaveTheBundle) {
    BundleWriter writer;
    // In order: empty, absolute, a step up, a step in place, an empty segment, a backslash, and a
    // name that ends as a folder.
    for (const char* path : {"", "/abs.txt", "a/../b.txt", "./a.txt", "a//b.txt", "a\\b.txt", "dir/"}) {
        EXPECT_THROW(writer.Add(path, "x"), Error) << path;
    }
    // A refused path must leave no half-added entry behind.
    EXPECT_EQ(writer.size(), 0u);
}

TEST_F(ContentBundle, OpensAtAnOffsetInsideALargerFileAndTwiceAtOnce) {
    // Offsets inside a bundle count from its own first byte, so a reader has to add 777 to each of
    // them when the bundle sits in `package.bin`.
    const Bytes bundle = SampleWriter().Finish();
    Bytes package;  // Something before it.
    package.reserve(777 + bundle.size());
    package.resize(777, 0xAB);
    std::copy(bundle.begin(), bundle.end(), std::back_inserter(package));
    Testing::WriteFile(folder / "package.bin", package);
    Testing::WriteFile(folder / "plain.bundle", bundle);

    const Ref<AssetBundle> inside = AssetBundle::LoadFromFile(folder / "package.bin", 777);
    const Ref<AssetBundle> again = AssetBundle::LoadFromFile(folder / "package.bin", 777);
    const Ref<AssetBundle> plain = AssetBundle::LoadFromFile(folder / "plain.bundle");
    ASSERT_TRUE(inside && again && plain);
    // Opening the same file at the same offset gives a second bundle, not the first one again.
    EXPECT_NE(inside, again);
    EXPECT_EQ(inside->name(), "package.bin");
    // The list keeps the order of opening.
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), (std::vector{inside, again, plain}));

    EXPECT_EQ(TextOf(inside->LoadAsset("Common")), "common");
    EXPECT_EQ(TextOf(again->LoadAsset("Common")), "common");
    EXPECT_EQ(inside->GetAllAssetNames(), plain->GetAllAssetNames());
    // Each open has its own cache; each cache gives one object per asset.
    EXPECT_NE(inside->LoadAsset("Common"), again->LoadAsset("Common"));
    EXPECT_EQ(inside->LoadAsset("Common"), inside->LoadAsset("Assets/ResourcesData/Texts/Common.bytes"));

    again->Unload(true);
    // "notes" was not loaded before, so it cannot come from the cache: the data must still be
    // readable after the other opening of the same file has gone.
    EXPECT_EQ(TextOf(inside->LoadAsset("notes")), std::string(5000, 'n'));
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), (std::vector{inside, plain}));
}

TEST_F(ContentBundle, FindsAnAssetByFullPathFileNameOrBareName) {
    const Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(SampleWriter().Finish());
    ASSERT_TRUE(bundle);
    // Names are tried as written first and without regard to case afterwards. "GameAlert" gives
    // "{}" because "GameAlert.json" sorts before "GameAlert.txt".
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"Assets/ResourcesData/UI/Alert/GameAlert.json", "{}"},
        {"GameAlert.json", "{}"},
        {"GameAlert.txt", "alert"},
        {"GameAlert", "{}"},   // Two share the bare name: the first in the bundle comes first.
        {"common", "common"},  // Case is a second try.
        {"ASSETS/RESOURCESDATA/TEXTS/COMMON.BYTES", "common"},
        {"Alert/GameAlert.txt", "<none>"},  // Only whole paths, file names and bare names.
        {"Missing", "<none>"},
        {"", "<none>"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(TextOf(bundle->LoadAsset(item.name)), item.text) << item.name;
        // `Contains` must agree with `LoadAsset` for each name, the empty one included.
        EXPECT_EQ(bundle->Contains(item.name), std::string(item.text) != "<none>") << item.name;
    }
    EXPECT_EQ(bundle->LoadAllAssets().size(), 4u);
    // The filter turns down both entries called "GameAlert", so the result is null although the
    // name matches.
    EXPECT_FALSE(bundle->LoadAsset("GameAlert", {[](const Object&) { return false; }}));
}

TEST_F(ContentBundle, TruncatedOrDamagedBundlesOpenAsNullWithAReason) {
    const Bytes good = SampleWriter().Finish();
    // The first half of a zip lacks the end record, from which the directory is found.
    Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    Bytes badDirectory = good;
    // The end record is 22 bytes long without a comment and holds the directory offset at byte 16,
    // which is the sixth byte from the end. XOR with a nonzero value is certain to change it.
    badDirectory[badDirectory.size() - 22 + 16] ^= 0x5A;  // The end record's directory offset.
    Bytes badTail = good;
    // Leaves 19 of the 22 bytes of the end record.
    badTail.resize(badTail.size() - 3);
    // Reading "/dev/null" gives empty input, the shortest case.
    const Bytes cases[] = {truncated, badDirectory, badTail, Testing::ReadFile("/dev/null"), ToBytes("not a zip")};

    const LogCapture log;
    for (const Bytes& bytes : cases) {
        EXPECT_FALSE(AssetBundle::LoadFromMemory(bytes));
        Testing::WriteFile(folder / "bad.bundle", bytes);
        EXPECT_FALSE(AssetBundle::LoadFromFile(folder / "bad.bundle"));
    }
    EXPECT_FALSE(AssetBundle::LoadFromFile(folder / "missing.bundle"));
    Testing::WriteFile(folder / "good.bundle", good);
    // An offset equal to the file size leaves no bytes to read, even though the file itself is
    // sound.
    EXPECT_FALSE(AssetBundle::LoadFromFile(folder / "good.bundle", good.size()));
    // Five inputs, each opened from memory and from a file, make 10 errors; the missing file and
    // the offset at the end add one each, 12 in all.
    EXPECT_EQ(log.errors().size(), 2 * std::size(cases) + 2);
    EXPECT_THAT(log.errors().back(), HasSubstr("good.bundle"));
    // A bundle that failed to open must not enter the list.
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(ContentBundle, AnEntryWithDamagedDataLoadsAsNullAndIsLogged) {
    BundleWriter writer;
    writer.Add("a.txt", std::string(300, 'a'));
    writer.Add("b.txt", "bee");
    Bytes bytes = writer.Finish();
    // Inside a.txt's deflated data, after its local header, name and extra field.
    const std::size_t data = 30 + bytes[26] + (bytes[27] << 8) + bytes[28] + (bytes[29] << 8);
    bytes[data + 2] ^= 0xFF;

    const LogCapture log;
    const Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(bytes);
    // Opening still succeeds, since the directory is intact; the damage shows only when the entry
    // is read.
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->LoadAsset("a"));
    EXPECT_EQ(TextOf(bundle->LoadAsset("b")), "bee");
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], HasSubstr("a.txt"));
}

TEST_F(ContentBundle, AnEntryStatingAHugeSizeIsRefusedBeforeItIsInflated) {
    // Data that does not compress, so that the stated size stays within deflate's own growth bound.
    Bytes noise(800 << 10);
    // A fixed start value gives the same noise on each run. The product wraps at 32 bits, and the
    // top byte is taken: the first step gives 1015568748, whose top byte is 60.
    std::uint32_t state = 1;
    for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>((state = state * 1664525u + 1013904223u) >> 24);
    BundleWriter writer;
    writer.Add("big.bytes", noise);
    Bytes bytes = writer.Finish();
    // The uncompressed size, in the local header and again in the central directory, now says 768 MiB.
    const auto claimHugeSize = [&bytes](std::size_t at) {
        const std::uint32_t size = 768u << 20;
        for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<std::uint8_t>(size >> (8 * b));
    };
    // Byte 22 of a local header is the uncompressed size; the only entry starts at byte 0 of the
    // archive.
    claimHugeSize(22);
    const std::uint8_t central[] = {0x50, 0x4B, 0x01, 0x02};
    const auto directory = std::search(bytes.begin(), bytes.end(), std::begin(central), std::end(central));
    ASSERT_NE(directory, bytes.end());
    // In a central directory entry the same field lies at byte 24. Both places are changed so that
    // they do not contradict each other.
    claimHugeSize(static_cast<std::size_t>(directory - bytes.begin()) + 24);

    std::string reason;
    const auto archive = ZipArchive::OpenMemory(bytes, reason);
    ASSERT_TRUE(archive) << reason;
    // Catching by hand gives access to the message, which must name the entry and the cause.
    try {
        archive->Read(0);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr("big.bytes"), HasSubstr("too large")));
    }
    const LogCapture log;
    const Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(bytes);
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->LoadAsset("big"));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], HasSubstr("too large"));
}

}  // namespace
}  // namespace Engine
