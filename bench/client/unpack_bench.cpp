/*
 * Compares DecompressPackage::UnpackArchive with plain liblzma decoding, then four unpacking
 * workers with one. Each Archive generates its content, packs it to disk and keeps the plan of
 * members that the unpacker needs; its two methods are the two sides of the first ratio. All files
 * live in one temporary folder, where names built from the seed keep the archives apart.
 */
#include <lzma.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "bench/support/bench.h"
#include "client/update/unpack/decompress_package.h"
#include "engine/base/compress.h"
#include "engine/base/error.h"
#include "engine/base/files.h"

namespace {

namespace fs = std::filesystem;
using GameFrameWork::DecompressPackage;

constexpr std::size_t memberCount = 1000;
constexpr std::size_t memberSize = 102400;  // 1,000 of them: 100 MB.
constexpr int fastPreset = 1;               // The archives' preset only changes how long the set-up takes.

/// Bundle-like bytes: words from a small vocabulary, so the archive compresses as content does.
Engine::Bytes Body(std::size_t size, unsigned seed) {
    static const char* words[] = {"mesh", "texture", "clip", "bone", "shader", "atlas", "sprite", "prefab"};
    std::mt19937 random(seed);
    Engine::Bytes bytes;
    bytes.reserve(size);
    while (bytes.size() < size) {
        const std::string_view word = words[random() % std::size(words)];
        bytes.insert(bytes.end(), word.begin(), word.end());
        // A random byte after each word breaks up the repetition, so the content does not shrink
        // to almost nothing.
        bytes.push_back(static_cast<std::uint8_t>(random()));
    }
    // The last word may run past the requested size; the excess is cut off.
    bytes.resize(size);
    return bytes;
}

/// An archive of `members` members of the same size, in `folder`.
struct Archive {
    // The seed selects the content and also names the archive, the keys and the output folder, so
    // archives sharing a folder need different seeds.
    Archive(const fs::path& folder, std::size_t members, unsigned seed) : folder(folder) {
        const Engine::Bytes body = Body(members * memberSize, seed);
        bodyLength = static_cast<std::int64_t>(body.size());
        path = folder / ("ABAsset.pkglzma_" + std::to_string(seed));
        const Engine::Bytes packed = Engine::Compress::LzmaEncodeSized(body, fastPreset);
        Engine::Files::Replace(path, Engine::AsText(packed));
        for (std::size_t i = 0; i < members; ++i) {
            const std::string key = "Bundles_" + std::to_string(seed) + "/b" + std::to_string(i);
            // Members lie back to back in the unpacked body: member 3 starts at 307200 and is
            // 102400 bytes long.
            plan.push_back(
                {key, "b" + std::to_string(i) + ".assetbundles",
                 (folder / "ABAsset" / std::to_string(seed) / ("b" + std::to_string(i) + ".assetbundles")).string(),
                 static_cast<std::int64_t>(i * memberSize), static_cast<std::int64_t>(memberSize)});
        }
    }
    /// What one worker does; the job deletes its copy of the archive, so it gets a fresh link each time.
    void Unpack() const {
        const fs::path copy = folder / ("copy_" + path.filename().string());
        fs::remove(copy);
        // A hard link is a second name for the same data, so nothing is copied, and deleting it
        // leaves the original archive for the next pass.
        fs::create_hard_link(path, copy);
        std::vector<std::string> errors;
        // Like the copy, the body file is named after the archive, so parallel workers do not
        // write to the same one.
        const fs::path body = folder / ("ABAsset.pkg_" + path.filename().string());
        if (DecompressPackage::UnpackArchive(copy.string(), body.string(), bodyLength, plan, errors) != 0)
            throw Engine::Error("unpacking failed: {}", errors.empty() ? "" : errors.front());
    }
    /// The bare library: the same archive decoded into a buffer that is thrown away.
    void DecodeOnly() const {
        std::ifstream in(path, std::ios::binary);
        lzma_stream stream = LZMA_STREAM_INIT;
        // The largest possible memory limit means the decoder never refuses an archive for its
        // dictionary size.
        if (lzma_alone_decoder(&stream, UINT64_MAX) != LZMA_OK) throw Engine::Error("no decoder");
        std::vector<std::uint8_t> input(1 << 20), output(1 << 20);
        lzma_action action = LZMA_RUN;
        for (lzma_ret result = LZMA_OK; result != LZMA_STREAM_END;) {
            // Input is read again only when the decoder has used up the whole buffer; unread bytes
            // must not be overwritten.
            if (stream.avail_in == 0 && action == LZMA_RUN) {
                in.read(reinterpret_cast<char*>(input.data()), static_cast<std::streamsize>(input.size()));
                stream.next_in = input.data();
                stream.avail_in = static_cast<std::size_t>(in.gcount());
                // A read that reaches the end fails the stream but still counts its bytes, so the
                // last part is decoded too. From then on the decoder is told that no more input
                // will come.
                if (!in) action = LZMA_FINISH;
            }
            // The same output buffer is offered on every turn, so each decoded block overwrites
            // the previous one.
            stream.next_out = output.data();
            stream.avail_out = output.size();
            result = lzma_code(&stream, action);
            // Damaged or truncated input ends up here as an error code instead of keeping the loop
            // running.
            if (result != LZMA_OK && result != LZMA_STREAM_END) throw Engine::Error("decode failed");
        }
        lzma_end(&stream);
    }

    fs::path folder, path;
    std::int64_t bodyLength = 0;
    std::vector<DecompressPackage::Member> plan;
};

}  // namespace

BENCH(unpack) {
    const fs::path folder = fs::temp_directory_path() / ("unpack-bench-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        const Archive whole(folder, memberCount, 0);
        Bench::Ratio(
            "unpack 100 MB in 1,000 members on one worker / liblzma alone", [&] { whole.Unpack(); },
            [&] { whole.DecodeOnly(); }, 1.25);
    }
    {
        constexpr std::size_t workers = 4;
        std::vector<Archive> parts;
        // Seeds 1 to 4 stay clear of the 0 used above in the same folder. Each archive gets 1000 /
        // 4 = 250 members.
        for (unsigned i = 1; i <= workers; ++i) parts.emplace_back(folder, memberCount / workers, i);
        const auto parallel = [&] {
            // The threads join when this vector is destroyed, so the measured time lasts until the
            // slowest worker is done.
            std::vector<std::jthread> threads;
            for (const Archive& part : parts) threads.emplace_back([&part] { part.Unpack(); });
        };
        const auto oneAfterAnother = [&] {
            for (const Archive& part : parts) part.Unpack();
        };
        // Four archives on four workers take at most half as long as on one.
        Bench::Ratio("unpack 4 archives of 25 MB on 4 workers / on 1", parallel, oneAfterAnother, 0.5);
    }
    fs::remove_all(folder);
}
