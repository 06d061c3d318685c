/*
 * Checks the frame codec from both ends: one NetworkAnalyze encodes, another decodes the bytes in
 * reads of chosen sizes. A frame is a two-byte magic, a gzip flag, a check byte, a two-byte name
 * length, the name, a four-byte data length and the scrambled data, so it takes 10 bytes plus name
 * and data. Scrambling depends on a counter that steps with each frame, so sender and receiver
 * must start together and see the same frames in order; Clear puts a side back to its start.
 * Damage shows in two ways, through the error callback for a wrong check byte and as a thrown
 * Engine::Error for a malformed head or bad gzip.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "client/net/codec/constants.h"
#include "client/net/codec/network_analyze.h"
#include "client/net/codec/network_helper.h"
#include "engine/base/compress.h"
#include "engine/base/error.h"

namespace Ulk::Network {
namespace {

using Frames = std::vector<std::pair<std::string, Engine::Bytes>>;

// Holds what the callbacks delivered. Errors that Decode throws are not collected here; they leave
// Feed and reach the test.
struct Decoded {
    Frames frames;
    std::vector<std::string> errors;
};

// Feeds `stream` in pieces of the given sizes (the rest in one piece) and collects what comes out.
Decoded Feed(NetworkAnalyze& codec, const Engine::Bytes& stream, std::vector<std::size_t> pieces = {}) {
    Decoded out;
    std::size_t at = 0;
    // The whole length is a last piece that std::min cuts down to what is left. For an 18-byte
    // stream and pieces {4}, the reads are 4 and 14 bytes; once the stream is used up, further
    // pieces become empty reads, which Decode must accept.
    pieces.push_back(stream.size());
    for (std::size_t piece : pieces) {
        const std::size_t size = std::min(piece, stream.size() - at);
        const Engine::Bytes chunk(stream.begin() + static_cast<std::ptrdiff_t>(at),
                                  stream.begin() + static_cast<std::ptrdiff_t>(at + size));
        codec.Decode(
            chunk, static_cast<std::int32_t>(chunk.size()),
            [&](const std::string& cmd, Engine::Bytes&& data) { out.frames.emplace_back(cmd, std::move(data)); },
            [&](const std::string& cmd, const std::string& text) { out.errors.push_back(cmd + ": " + text); });
        at += size;
    }
    return out;
}

// Keeps the low byte of each draw. The standard fixes the mt19937 sequence, so a seed gives the
// same payload on each run.
Engine::Bytes Random(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    Engine::Bytes bytes(size);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}

TEST(NetworkAnalyze, FramesSplitAtEveryBoundaryDecodeOnceEach) {
    NetworkAnalyze sender, receiver;
    const Engine::Bytes payload = Random(37, 1);
    const Engine::Bytes frame = sender.Encode("hero.move", payload);
    for (std::size_t cut = 0; cut <= frame.size(); ++cut) {
        // The frame was encoded once, with the sender's first counter value, so the receiver's
        // counter must go back to its start before each cut. The frame has 10 + 9 + 37 = 56 bytes;
        // cuts 0 and 56 give an empty first or last read.
        receiver.Clear();
        const Decoded decoded = Feed(receiver, frame, {cut});
        ASSERT_EQ(decoded.frames.size(), 1u) << "cut at " << cut;
        EXPECT_EQ(decoded.frames[0].first, "hero.move");
        EXPECT_EQ(decoded.frames[0].second, payload);
        // The counter steps once per frame, not once per read.
        EXPECT_EQ(receiver.rcvKey(), 1);
    }
}

TEST(NetworkAnalyze, AnIncompleteThirdFrameWaitsForItsRest) {
    NetworkAnalyze sender, receiver;
    Engine::Bytes stream;
    for (const char* name : {"a", "b", "c"}) {
        const Engine::Bytes frame = sender.Encode(name, Engine::ToBytes(std::string_view(name)));
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    // Three frames make 36 bytes, so the first read takes 36 - 12 + 5 = 29: two whole frames and 5
    // bytes of the third one's head.
    const std::size_t twoAndFive = stream.size() - 12 + 5;  // Each frame here is 12 bytes.
    const Decoded first = Feed(receiver, Engine::Bytes(stream.begin(), stream.begin() + twoAndFive));
    EXPECT_EQ(first.frames.size(), 2u);
    EXPECT_EQ(receiver.pendingBytes(), 5);
    const Decoded rest = Feed(receiver, Engine::Bytes(stream.begin() + twoAndFive, stream.end()));
    ASSERT_EQ(rest.frames.size(), 1u);
    EXPECT_EQ(rest.frames[0].first, "c");
}

TEST(NetworkAnalyze, LargePayloadsTravelGzippedAndTheCallersBytesStayAsTheyWere) {
    struct Case {
        std::size_t size;
        std::uint8_t flag;
    };
    // 4095 and 4096 sit on either side of the size at which Encode turns to gzip.
    for (const Case& test : {Case{0, 0}, Case{4095, 0}, Case{4096, 1}, Case{300000, 1}}) {
        NetworkAnalyze sender, receiver;
        const Engine::Bytes payload = Random(test.size, 7);
        const Engine::Bytes before = payload;
        const Engine::Bytes frame = sender.Encode("blob", payload);
        EXPECT_EQ(payload, before) << test.size;
        EXPECT_EQ(frame[2], test.flag) << test.size;
        if (test.size == 0) {
            EXPECT_EQ(frame[3], 0);  // An empty payload carries check byte 0.
        }
        if (test.flag == 1) {
            // The data on the wire is the scrambled gzip form, and the check byte covers those bytes.
            Engine::Bytes data(frame.begin() + 14, frame.end());
            // The data starts at 14, after 10 fixed bytes and the 4 letters of the name.
            // Unscrambling in place leaves plain gzip in data and returns the sum of the plain
            // bytes. The wire carries that sum scrambled with the same counter value, 1 for a
            // first frame.
            const std::uint8_t sum = NetworkAnalyze::Unscramble(1, data.data(), data.data(), data.size());
            EXPECT_EQ(NetworkAnalyze::UnscrambleByte(1, frame[3]), sum);
            EXPECT_EQ(Engine::Compress::GzipDecompress(data), payload);
        }
        const Decoded decoded = Feed(receiver, frame, {4096, 4096, 4096});
        ASSERT_EQ(decoded.frames.size(), 1u) << test.size;
        EXPECT_EQ(decoded.frames[0].second, payload) << test.size;
    }
}

TEST(NetworkAnalyze, AHandlerThatLeavesThePayloadSeesEachFrameWhole) {
    // Sizes that grow, shrink and cross the gzip threshold, so that kept storage is written over in every way.
    NetworkAnalyze sender, receiver;
    const std::vector<std::size_t> sizes = {200, 9000, 3, 0, 4095, 200, 70000, 5000, 1};
    Engine::Bytes stream;
    std::vector<Engine::Bytes> payloads;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        payloads.push_back(Random(sizes[i], static_cast<std::uint32_t>(i)));
        const Engine::Bytes frame = sender.Encode("n" + std::to_string(i), payloads.back());
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    // Reads of one byte force each frame to be put together from pending bytes, while the whole
    // stream in one read never needs them; the sizes between mix both paths.
    for (const std::size_t read : {std::size_t{1}, std::size_t{97}, std::size_t{4096}, stream.size()}) {
        receiver.Clear();
        std::vector<std::pair<std::string, Engine::Bytes>> seen;
        for (std::size_t at = 0; at < stream.size(); at += read) {
            const std::size_t size = std::min(read, stream.size() - at);
            // Inside the handler data is a named reference, so emplace_back copies it and the
            // payload stays with the codec. Feed moves it out instead. If later frames wrote over
            // storage still being read, the comparison below would show it.
            receiver.Decode(
                Engine::ByteView(stream.data() + at, size), static_cast<std::int32_t>(size),
                [&](const std::string& cmd, Engine::Bytes&& data) { seen.emplace_back(cmd, data); },
                [](const std::string&, const std::string& text) { FAIL() << text; });
        }
        ASSERT_EQ(seen.size(), sizes.size()) << "reads of " << read;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            EXPECT_EQ(seen[i].first, "n" + std::to_string(i));
            EXPECT_EQ(seen[i].second, payloads[i]) << "frame " << i << ", reads of " << read;
        }
        EXPECT_EQ(receiver.pendingBytes(), 0);
    }
}

// The handler for frame 0 calls Decode while the outer call still holds frames 1 to 3. The bytes
// of the inner read must queue behind those, or frame 4 would come out before frame 1 and be
// unscrambled with the wrong counter.
TEST(NetworkAnalyze, AHandlerThatDecodesAgainKeepsStreamOrder) {
    NetworkAnalyze sender, receiver;
    Engine::Bytes first, second;
    for (int i = 0; i < 6; ++i) {
        const Engine::Bytes frame = sender.Encode(std::to_string(i), Random(i == 2 ? 6000 : 50, i));
        // Frames 0 to 3 form the outer read, 4 and 5 the one the handler adds. Frame 2 is above
        // the gzip threshold, so both payload forms occur.
        Engine::Bytes& into = i < 4 ? first : second;
        into.insert(into.end(), frame.begin(), frame.end());
    }
    // The second read ends inside frame 5; its rest comes last.
    const Engine::Bytes tail(second.end() - 20, second.end());
    second.resize(second.size() - 20);
    std::vector<std::string> order;
    // Declared before it gets its value because the lambda passes success on to the inner Decode,
    // and so must capture it by reference.
    NetworkAnalyze::SuccessCallback success;
    const NetworkAnalyze::ErrorCallback error = [](const std::string&, const std::string& text) { FAIL() << text; };
    // A read decoded as two, cut at `cut`: a cut inside the handler's frame makes it come out of the pending bytes.
    const auto decodeCut = [&](const Engine::Bytes& read, std::size_t cut, const NetworkAnalyze::SuccessCallback& to) {
        // The first call passes the full buffer with a smaller length, so the length argument
        // decides how much is read. When the cut equals the size, the second call is an empty
        // read.
        receiver.Decode(read, static_cast<std::int32_t>(cut), to, error);
        receiver.Decode(Engine::ByteView(read).subspan(cut), static_cast<std::int32_t>(read.size() - cut), to, error);
    };
    success = [&](const std::string& cmd, Engine::Bytes&& data) {
        order.push_back(cmd + ":" + std::to_string(data.size()));
        // Frame 0 alone decodes again, which keeps the nesting one level deep.
        if (cmd == "0") receiver.Decode(second, static_cast<std::int32_t>(second.size()), success, error);
    };
    // Frame 0 is 61 bytes: whole in the read, or cut in its head or its payload.
    for (const std::size_t cut : {first.size(), std::size_t{7}, std::size_t{30}}) {
        receiver.Clear();
        order.clear();
        decodeCut(first, cut, success);
        EXPECT_EQ(order, (std::vector<std::string>{"0:50", "1:50", "2:6000", "3:50", "4:50"})) << cut;
        EXPECT_EQ(receiver.pendingBytes(), 10 + 1 + 50 - 20);  // What came of frame 5.
        receiver.Decode(tail, static_cast<std::int32_t>(tail.size()), success, error);
        ASSERT_EQ(order.size(), 6u);
        EXPECT_EQ(order[5], "5:50");
        EXPECT_EQ(receiver.pendingBytes(), 0);
    }

    // A handler that clears drops the rest of the read it was called from.
    sender.Clear();
    Engine::Bytes both = sender.Encode("a", Random(10, 1));
    const Engine::Bytes next = sender.Encode("b", Random(10, 2));
    both.insert(both.end(), next.begin(), next.end());
    // Frame a has 10 + 1 + 10 = 21 bytes, so a cut at 15 falls in its payload and it is completed
    // from the pending bytes. In both cases frame b is in the read that the handler clears, and
    // must neither be delivered nor stay pending.
    for (const std::size_t cut : {both.size(), std::size_t{15}}) {
        receiver.Clear();
        order.clear();
        decodeCut(both, cut, [&](const std::string& cmd, Engine::Bytes&&) {
            order.push_back(cmd);
            receiver.Clear();
        });
        EXPECT_EQ(order, std::vector<std::string>{"a"}) << cut;
        EXPECT_EQ(receiver.pendingBytes(), 0);
    }
}

TEST(NetworkAnalyze, UnscramblingInLanesMatchesTheByteRule) {
    const Engine::Bytes wire = Random(300, 5);
    // Takes each length from 0 to 140, then 177, 214, 251 and 288, so that full lanes occur with
    // many different leftovers.
    for (std::size_t size = 0; size <= wire.size(); size += size < 140 ? 1 : 37) {
        Engine::Bytes expected(size);
        std::uint8_t sum = 0;
        for (std::size_t i = 0; i < size; ++i) {
            expected[i] = NetworkAnalyze::UnscrambleByte(9, wire[i]);
            // The check sum is taken over the unscrambled bytes and wraps at 256.
            sum = static_cast<std::uint8_t>(sum + expected[i]);
        }
        // Decoding may use separate buffers or write over its source, and both must give the same
        // bytes and sum.
        Engine::Bytes apart(size), inPlace(wire.begin(), wire.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(NetworkAnalyze::Unscramble(9, wire.data(), apart.data(), size), sum) << size;
        EXPECT_EQ(NetworkAnalyze::Unscramble(9, inPlace.data(), inPlace.data(), size), sum) << size;
        EXPECT_EQ(apart, expected) << size;
        EXPECT_EQ(inPlace, expected) << size;
    }
}

TEST(NetworkAnalyze, CountersWrapAtTheBoundAndRestartOnClear) {
    NetworkAnalyze sender(5), receiver(5);
    Engine::Bytes stream;
    for (int i = 0; i < 12; ++i) {
        const Engine::Bytes frame = sender.Encode("n", Engine::ToBytes(std::to_string(i)));
        stream.insert(stream.end(), frame.begin(), frame.end());
        // With a bound of 5 the counter runs 1, 2, 3, 4, 0, 1 and so on, so it wraps twice in
        // twelve frames.
        EXPECT_EQ(sender.sndKey(), (i + 1) % 5);
    }
    // The receiver has to wrap at the same frames as the sender, or the check bytes stop matching
    // from the first wrap on. The stream is 10 * 12 + 2 * 13 = 146 bytes, read as 1, 2, 3, 50 and
    // 90.
    const Decoded decoded = Feed(receiver, stream, {1, 2, 3, 50});
    ASSERT_EQ(decoded.frames.size(), 12u);
    EXPECT_TRUE(decoded.errors.empty());
    EXPECT_EQ(decoded.frames[11].second, Engine::ToBytes(std::string_view("11")));
    sender.Clear();
    EXPECT_EQ(sender.sndKey(), 0);
    // An empty payload is accepted whatever its check byte, and still steps the counter.
    Engine::Bytes empty = sender.Encode("e", {});
    empty[3] = 0x77;
    // Twelve frames have moved the receive counter, while the cleared sender encoded its first
    // frame again.
    receiver.Clear();
    EXPECT_EQ(Feed(receiver, empty).frames.size(), 1u);
    EXPECT_EQ(receiver.rcvKey(), 1);
}

TEST(NetworkAnalyze, DamagedStreamsGiveTheirErrors) {
    NetworkAnalyze sender;
    const Engine::Bytes good = sender.Encode("x", Engine::ToBytes(std::string_view("payload")));
    const Engine::Bytes after = sender.Encode("y", Engine::ToBytes(std::string_view("next")));

    // A check byte altered: the error callback once, later frames of the same read not delivered but pending. The
    // frame comes whole in one read, or out of the pending bytes, cut in its head or in its payload.
    Engine::Bytes checked = good;
    // Flipping bits with a nonzero mask is sure to change the byte, whatever Encode put there. The
    // error text quotes the byte as it came over the wire.
    checked[3] ^= 0x21;
    checked.insert(checked.end(), after.begin(), after.end());
    // The good frame has 10 + 1 + 7 = 18 bytes: 4 cuts its head, 16 its payload, and the empty
    // list gives it whole.
    for (const std::vector<std::size_t>& cut : {std::vector<std::size_t>{}, {4}, {good.size() - 2}}) {
        NetworkAnalyze receiver;
        const Decoded decoded = Feed(receiver, checked, cut);
        EXPECT_TRUE(decoded.frames.empty()) << cut.size();
        ASSERT_EQ(decoded.errors.size(), 1u) << cut.size();
        EXPECT_EQ(decoded.errors[0], fmt::format("x: Close channel because of invalid summary:{}", checked[3]));
        // The refused frame is consumed, so the 15 bytes of the next one are all that remains.
        EXPECT_EQ(receiver.pendingBytes(), static_cast<std::int32_t>(after.size()));
    }

    struct Case {
        Engine::Bytes stream;
        std::string message;
    };
    Engine::Bytes magic = good;
    // The message shows the received magic in decimal: 0x1DEE is 7662.
    magic[1] = 0xEE;
    // An empty name, then a data length of four 0xFF bytes, which reads as -1 in a signed 32-bit
    // integer.
    Engine::Bytes negative = {0x1D, 0xEF, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    // 0x00400001 is 4194305, one more than 4 MiB.
    Engine::Bytes oversized = {0x1D, 0xEF, 0, 0, 0, 0, 0x00, 0x40, 0x00, 0x01};
    Engine::Bytes gzip = good;
    // The check byte covers the data but not the flag, so it still matches and the error has to
    // come from inflating bytes that are not gzip.
    gzip[2] = 1;
    for (const Case& test :
         {Case{magic, "Close channel because of magic not match: 0x7662"}, Case{negative, "data length of -1 bytes"},
          Case{oversized, "data length of 4194305"}, Case{gzip, "gzip"}}) {
        NetworkAnalyze fresh;
        try {
            Feed(fresh, test.stream);
            ADD_FAILURE() << "no error for " << test.message;
        } catch (const Engine::Error& error) {
            EXPECT_NE(std::string(error.what()).find(test.message), std::string::npos) << error.what();
        }
    }
}

// `size` zero bytes as gzip, written through zlib in pieces so that the plain form is never held whole.
Engine::Bytes GzipOfZeros(std::size_t size) {
    z_stream stream{};
    // For zlib, 15 is the largest window, and adding 16 asks for a gzip header and trailer in
    // place of the zlib ones.
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<std::uint8_t> zeros(1 << 20), piece(1 << 16);
    Engine::Bytes out;
    for (std::size_t left = size;;) {
        const std::size_t now = std::min(left, zeros.size());
        left -= now;
        stream.next_in = zeros.data();
        stream.avail_in = static_cast<uInt>(now);
        // The piece that empties left carries Z_FINISH, so a size of 0 still gives a complete gzip
        // stream. The inner loop repeats while deflate fills the whole output piece, because more
        // output may then be waiting.
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int status = Z_OK;
        do {
            stream.next_out = piece.data();
            stream.avail_out = static_cast<uInt>(piece.size());
            status = deflate(&stream, flush);
            out.insert(out.end(), piece.data(), piece.data() + (piece.size() - stream.avail_out));
        } while (stream.avail_out == 0);
        if (status == Z_STREAM_END) break;
    }
    deflateEnd(&stream);
    return out;
}

// A gzip frame as the peer would write it: the first after a clear, its payload scrambled, with its check byte.
Engine::Bytes GzipFrame(const std::string& cmd, const Engine::Bytes& gzip) {
    constexpr std::int32_t firstCounter = 1;
    Engine::Bytes frame(10 + cmd.size() + gzip.size());
    // Scramble writes the data straight to its place behind the head and returns the sum of the
    // plain bytes, so frame must have its full size before this call.
    const std::uint8_t sum =
        NetworkAnalyze::Scramble(firstCounter, gzip.data(), frame.data() + 10 + cmd.size(), gzip.size());
    frame[0] = NetworkAnalyze::FRAME_MAGIC >> 8;
    frame[1] = NetworkAnalyze::FRAME_MAGIC & 0xFF;
    frame[2] = 1;
    frame[3] = NetworkAnalyze::ScrambleByte(firstCounter, sum);
    // The high byte of the name length is fixed at 0, so this helper suits names of up to 255
    // bytes.
    frame[4] = 0;
    frame[5] = static_cast<std::uint8_t>(cmd.size());
    std::memcpy(frame.data() + 6, cmd.data(), cmd.size());
    // Writes the length with the most significant byte first: 5000 is 0x1388 and becomes 0, 0,
    // 0x13, 0x88.
    for (int i = 0; i < 4; ++i) frame[6 + cmd.size() + i] = static_cast<std::uint8_t>(gzip.size() >> (24 - 8 * i));
    return frame;
}

TEST(NetworkAnalyze, GzipFromThePeerInflatesWithinItsBound) {
    // A small frame of the same making decodes, so the refusal below is the bound's.
    NetworkAnalyze small;
    const Decoded decoded = Feed(small, GzipFrame("zeros", GzipOfZeros(5000)));
    ASSERT_EQ(decoded.frames.size(), 1u);
    EXPECT_EQ(decoded.frames[0].second, Engine::Bytes(5000, 0));

    // About 260 KB on the wire that would inflate to one byte past the bound.
    NetworkAnalyze receiver;
    const Engine::Bytes bomb = GzipFrame("zeros", GzipOfZeros(NetworkHelper::maxInflatedSize + 1));
    // The frame must fit the cache size, or the throw below could come from the length on the wire
    // instead of the inflated size.
    ASSERT_LT(bomb.size(), std::size_t(Constants::DEFAULT_CACHE_BUFF_SIZE));
    EXPECT_THROW(Feed(receiver, bomb), Engine::Error);
}

TEST(NetworkAnalyze, ANameTooLongToFrameIsAnErrorBeforeTheCounterSteps) {
    NetworkAnalyze sender;
    // The name length has two bytes, so 65535 is the longest name that fits. The counter must stay
    // at 0 on refusal, since the peer never sees that frame and would fall out of step.
    EXPECT_THROW(sender.Encode(std::string(65536, 'n'), {}), Engine::Error);
    EXPECT_EQ(sender.sndKey(), 0);
    EXPECT_NO_THROW(sender.Encode(std::string(65535, 'n'), {}));
}

TEST(NetworkAnalyze, RandomAndMutatedStreamsNeverCrashOrHang) {
    // A fixed seed makes a failing round repeatable.
    std::mt19937 random(20261229);
    NetworkAnalyze sender;
    Engine::Bytes valid;
    for (int i = 0; i < 40; ++i) {
        const Engine::Bytes frame = sender.Encode("cmd" + std::to_string(i), Random(random() % 6000, i));
        valid.insert(valid.end(), frame.begin(), frame.end());
    }
    for (int round = 0; round < 400; ++round) {
        // One round in four is pure noise; the others take the valid stream and overwrite 1 to 8
        // of its bytes, so damage also lands deep inside well-formed frames.
        Engine::Bytes stream = round % 4 == 0 ? Random(random() % 20000, round) : valid;
        if (round % 4 != 0) {
            for (int flips = 1 + static_cast<int>(random() % 8); flips > 0; --flips)
                stream[random() % stream.size()] = static_cast<std::uint8_t>(random());
            // May cut the stream down to nothing, in which case Feed makes a single empty read.
            if (round % 3 == 0) stream.resize(random() % stream.size());
        }
        NetworkAnalyze receiver;
        std::vector<std::size_t> pieces;
        for (std::size_t left = stream.size(); left > 0;) {
            const std::size_t piece = std::min<std::size_t>(left, 1 + random() % 5000);
            pieces.push_back(piece);
            left -= piece;
        }
        try {
            Feed(receiver, stream, pieces);
        } catch (const Engine::Error&) {
            // A damaged stream may end in an error; it must not end in anything else.
        }
        // Holds after a throw as well: the codec never keeps more bytes than it was given.
        EXPECT_LE(receiver.pendingBytes(), static_cast<std::int32_t>(stream.size()));
    }
}

}  // namespace
}  // namespace Ulk::Network
