#include <algorithm>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "social/DataBuffer.h"
#include "social/ServerMessage.h"
#include "social/crc32.h"
#include "temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const DataBuffer& buffer) {
    return Bytes(buffer.getData(), buffer.getData() + buffer.getSize());
}

// A frame around version, id and body bytes, with the checksum they need.
Bytes frameOf(const Bytes& unsealed) {
    crc32 sum;
    sum.ProcessCRC(unsealed.data(), unsealed.size());
    const uint32_t c = sum.getValue();
    Bytes frame(4 + unsealed.size());
    for (int i = 0; i < 4; ++i) frame[static_cast<std::size_t>(i)] = uint8_t(c >> (8 * i));
    std::copy(unsealed.begin(), unsealed.end(), frame.begin() + 4);
    return frame;
}

std::unique_ptr<ServerMessage> parseBytes(const Bytes& bytes) {
    DataBuffer buffer(bytes.data(), bytes.size());
    return ServerMessage::parse(buffer);
}

template <class T>
const T* as(const std::unique_ptr<ServerMessage>& message) {
    return dynamic_cast<const T*>(message.get());
}

}  // namespace

// --- frames -----------------------------------------------------------------------

TEST(ScoreMessage, APostedScoreIsThe19BytesTheServerExpects) {
    std::unique_ptr<DataBuffer> frame = PostScoreMessage("abc", 7, 300).pack();
    ASSERT_NE(frame, nullptr);
    // The checksum was worked out apart from this code, from the algorithm and
    // the mixing constant 0x5BD1E995.
    const Bytes expected = {0x8D, 0x5A, 0x25, 0x02, 0x01, 0x01, 0x03, 0x00, 0x61, 0x62,
                            0x63, 0x07, 0x00, 0x00, 0x00, 0x2C, 0x01, 0x00, 0x00};
    EXPECT_EQ(bytesOf(*frame), expected);
    EXPECT_EQ(frame->getPosition(), 0u);
}

TEST(ScoreMessage, EveryKindComesBackFromItsFrameUnchanged) {
    {
        auto copy = PostScoreMessage("player-1", -12, 4000000000u).copy();
        const auto* post = as<PostScoreMessage>(copy);
        ASSERT_NE(post, nullptr);
        EXPECT_EQ(post->getMessageID(), ServerMessage::ID_POST_SCORE);
        EXPECT_EQ(post->getUserId(), "player-1");
        EXPECT_EQ(post->getLevelId(), -12);
        EXPECT_EQ(post->getScore(), 4000000000u);
    }
    {
        auto copy = GetScoresMessage({"a", "", "1000000000000001"}).copy();
        const auto* get = as<GetScoresMessage>(copy);
        ASSERT_NE(get, nullptr);
        EXPECT_EQ(get->getUserIds(), (std::vector<std::string>{"a", "", "1000000000000001"}));
    }
    {
        const std::vector<ScoreRecord> records = {{"ana", 1000016, 50}, {"bea", 3, 0}, {"", -2, 7}};
        auto copy = ScoresDataMessage(records).copy();
        const auto* data = as<ScoresDataMessage>(copy);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->getScores(), records);
    }
    {
        auto copy = GetTotalScoreMessage("ana").copy();
        const auto* total = as<GetTotalScoreMessage>(copy);
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->getUserId(), "ana");
    }
    {
        auto copy = TotalScoreDataMessage(123456).copy();
        const auto* total = as<TotalScoreDataMessage>(copy);
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->getTotalScore(), 123456u);
    }
    {
        auto copy = ScoresDataMessage().copy();
        ASSERT_NE(as<ScoresDataMessage>(copy), nullptr);
        EXPECT_TRUE(as<ScoresDataMessage>(copy)->getScores().empty());
        EXPECT_EQ(as<TotalScoreDataMessage>(TotalScoreDataMessage().copy())->getTotalScore(), 0u);
    }
}

TEST(ScoreMessage, AnyChangedByteOfAFrameIsRefused) {
    std::vector<std::unique_ptr<DataBuffer>> frames;
    frames.push_back(PostScoreMessage("abc", 7, 300).pack());
    frames.push_back(GetScoresMessage({"x", "yz"}).pack());
    frames.push_back(ScoresDataMessage({{"ana", 1, 2}}).pack());
    frames.push_back(TotalScoreDataMessage(9).pack());
    for (const auto& frame : frames) {
        ASSERT_NE(frame, nullptr);
        const Bytes good = bytesOf(*frame);
        ASSERT_NE(parseBytes(good), nullptr);
        for (size_t at = 0; at < good.size(); ++at) {
            for (int delta = 1; delta < 256; ++delta) {
                Bytes bad = good;
                bad[at] = static_cast<uint8_t>(bad[at] ^ delta);
                EXPECT_EQ(parseBytes(bad), nullptr) << "byte " << at << " xor " << delta;
            }
        }
    }
}

TEST(ScoreMessage, TheVersionIsReadAsSentAndKeptOnlyByAPostedScore) {
    auto post = parseBytes(frameOf({7, ServerMessage::ID_POST_SCORE, 1, 0, 'a', 1, 0, 0, 0, 2, 0, 0, 0}));
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->getVersion(), 7);
    auto total = parseBytes(frameOf({7, ServerMessage::ID_TOTAL_SCORE_DATA, 1, 0, 0, 0}));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->getVersion(), 1);
}

struct RefusedCase {
    const char* why;
    Bytes bytes;
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.why;
}

class ScoreMessageRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ScoreMessageRefused, ParsesToNothing) {
    EXPECT_EQ(parseBytes(GetParam().bytes), nullptr);
}

Bytes oversizedFrame() {
    Bytes unsealed = {1, ServerMessage::ID_TOTAL_SCORE_DATA};
    unsealed.resize(ServerMessage::MAX_FRAME_SIZE - 4 + 1, 0);
    return frameOf(unsealed);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ScoreMessageRefused,
    ::testing::Values(
        RefusedCase{"an empty buffer (its checksum passes, its id reads 0)", {}},
        RefusedCase{"three bytes", {1, 2, 3}},
        RefusedCase{"id 6 with a good checksum", frameOf({1, 6, 0, 0, 0, 0})},
        RefusedCase{"id 0 with a good checksum", frameOf({1, 0})},
        RefusedCase{"a frame one byte past the cap", oversizedFrame()},
        RefusedCase{"get scores counting 2^32-1 ids in 4 bytes",
                    frameOf({1, ServerMessage::ID_GET_SCORES, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0})},
        RefusedCase{"get scores counting 3 ids where 2 fit", frameOf({1, ServerMessage::ID_GET_SCORES, 3, 0, 0, 0, 0, 0, 0, 0})},
        RefusedCase{"scores data counting 2 records where 1 fits",
                    frameOf({1, ServerMessage::ID_SCORES_DATA, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 9, 9})},
        RefusedCase{"scores data counting 2^31 records",
                    frameOf({1, ServerMessage::ID_SCORES_DATA, 0, 0, 0, 0x80})}));

TEST(ScoreMessage, CountsThatTheBytesLeftCanHoldAreRead) {
    // Two empty ids take their two length fields, four bytes.
    auto get = parseBytes(frameOf({1, ServerMessage::ID_GET_SCORES, 2, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_NE(as<GetScoresMessage>(get), nullptr);
    EXPECT_EQ(as<GetScoresMessage>(get)->getUserIds(), (std::vector<std::string>{"", ""}));
    auto data = parseBytes(frameOf({1, ServerMessage::ID_SCORES_DATA, 1, 0, 0, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0}));
    ASSERT_NE(as<ScoresDataMessage>(data), nullptr);
    EXPECT_EQ(as<ScoresDataMessage>(data)->getScores(), (std::vector<ScoreRecord>{{"", 5, 6}}));
}

TEST(ScoreMessage, FieldsCutOffAtTheEndReadAsZeroOrEmpty) {
    auto post = parseBytes(frameOf({1, ServerMessage::ID_POST_SCORE, 2, 0, 'h', 'i', 9, 0}));
    ASSERT_NE(as<PostScoreMessage>(post), nullptr);
    EXPECT_EQ(as<PostScoreMessage>(post)->getUserId(), "hi");
    EXPECT_EQ(as<PostScoreMessage>(post)->getLevelId(), 0) << "two of its four bytes";
    EXPECT_EQ(as<PostScoreMessage>(post)->getScore(), 0u);

    auto bare = parseBytes(frameOf({1, ServerMessage::ID_POST_SCORE}));
    ASSERT_NE(as<PostScoreMessage>(bare), nullptr);
    EXPECT_EQ(as<PostScoreMessage>(bare)->getUserId(), "");

    auto total = parseBytes(frameOf({1, ServerMessage::ID_TOTAL_SCORE_DATA, 5, 0}));
    ASSERT_NE(as<TotalScoreDataMessage>(total), nullptr);
    EXPECT_EQ(as<TotalScoreDataMessage>(total)->getTotalScore(), 0u);

    auto name = parseBytes(frameOf({1, ServerMessage::ID_GET_TOTAL_SCORE, 9, 0, 'a', 'b'}));
    ASSERT_NE(as<GetTotalScoreMessage>(name), nullptr);
    EXPECT_EQ(as<GetTotalScoreMessage>(name)->getUserId(), "") << "a length longer than the bytes left";
}

TEST(ScoreMessage, AMessageThatCannotBeFramedPacksToNothing) {
    const std::string tooLong(65536, 'x');
    EXPECT_EQ(PostScoreMessage(tooLong, 1, 1).pack(), nullptr);
    EXPECT_EQ(PostScoreMessage(tooLong, 1, 1).copy(), nullptr);
    EXPECT_EQ(GetTotalScoreMessage(tooLong).pack(), nullptr);
    // Each id fits, but together they pass the frame cap.
    EXPECT_EQ(GetScoresMessage({std::string(40000, 'a'), std::string(40000, 'b')}).pack(), nullptr);
    // The longest string a frame can carry next to its other fields.
    const std::string longest(ServerMessage::MAX_FRAME_SIZE - 4 - 2 - 2, 'y');
    auto copy = GetTotalScoreMessage(longest).copy();
    ASSERT_NE(as<GetTotalScoreMessage>(copy), nullptr);
    EXPECT_EQ(as<GetTotalScoreMessage>(copy)->getUserId(), longest);
}

TEST(ScoreMessage, ParsingStartsAtTheBuffersPosition) {
    std::unique_ptr<DataBuffer> frame = TotalScoreDataMessage(77).pack();
    DataBuffer stream;
    stream.writeBytes("junk", 4);
    stream.writeBytes(frame->getData(), frame->getSize());
    stream.seekTo(4);
    auto message = ServerMessage::parse(stream);
    ASSERT_NE(as<TotalScoreDataMessage>(message), nullptr);
    EXPECT_EQ(as<TotalScoreDataMessage>(message)->getTotalScore(), 77u);
}

// --- the buffer ---------------------------------------------------------------------

TEST(DataBufferTest, GrowsInStepsOf1024Bytes) {
    DataBuffer buffer;
    EXPECT_EQ(buffer.getCapacity(), 1024u);
    const Bytes kilobyte(1024, 0xAB);
    ASSERT_TRUE(buffer.writeBytes(kilobyte.data(), kilobyte.size()));
    EXPECT_EQ(buffer.getCapacity(), 1024u);
    ASSERT_TRUE(buffer.writeByte(0xCD));
    EXPECT_EQ(buffer.getCapacity(), 2048u);
    EXPECT_EQ(buffer.getSize(), 1025u);
    EXPECT_EQ(buffer.getData()[1023], 0xAB) << "the bytes held move to the new room";
    EXPECT_EQ(buffer.getData()[1024], 0xCD);
}

TEST(DataBufferTest, NumbersAreLittleEndianAndReadBackInOrder) {
    DataBuffer buffer;
    buffer.writeByte(uint8_t{0xFE});
    buffer.writeWord(int16_t{-2});
    buffer.writeWord(uint16_t{0x1234});
    buffer.writeInt(int32_t{-5});
    buffer.writeInt(uint32_t{0xA1B2C3D4});
    buffer.writeLong(int64_t{-7});
    buffer.writeLong(uint64_t{0x0102030405060708ull});
    buffer.writeFloat(1.5f);
    buffer.writeDouble(-0.25);
    EXPECT_EQ(buffer.getSize(), 1u + 2 + 2 + 4 + 4 + 8 + 8 + 4 + 8);
    EXPECT_EQ(buffer.getData()[3], 0x34);
    EXPECT_EQ(buffer.getData()[4], 0x12);
    EXPECT_EQ(buffer.getData()[9], 0xD4);
    buffer.reset();
    EXPECT_EQ(buffer.readByte(), 0xFE);
    EXPECT_EQ(buffer.readWord(), -2);
    EXPECT_EQ(buffer.readUnsignedWord(), 0x1234);
    EXPECT_EQ(buffer.readInt(), -5);
    EXPECT_EQ(buffer.readUnsignedInt(), 0xA1B2C3D4u);
    uint32_t before = buffer.getPosition();
    EXPECT_EQ(buffer.readLong(), -7);
    EXPECT_EQ(buffer.getPosition(), before + 8);
    EXPECT_EQ(buffer.readUnsignedLong(), 0x0102030405060708ull);
    EXPECT_EQ(buffer.getPosition(), before + 16);
    EXPECT_EQ(buffer.readFloat(), 1.5f);
    EXPECT_EQ(buffer.readDouble(), -0.25);
    EXPECT_EQ(buffer.remaining(), 0u);
}

TEST(DataBufferTest, ANumberLongerThanWhatRemainsReadsZeroWithoutMoving) {
    const Bytes three = {1, 2, 3};
    DataBuffer buffer(three.data(), three.size());
    EXPECT_EQ(buffer.readUnsignedInt(), 0u);
    EXPECT_EQ(buffer.readLong(), 0);
    EXPECT_EQ(buffer.readDouble(), 0.0);
    EXPECT_EQ(buffer.getPosition(), 0u);
    EXPECT_EQ(buffer.readUnsignedWord(), 0x0201);
    uint8_t out[2] = {};
    EXPECT_FALSE(buffer.readBytes(out, 2));
    EXPECT_EQ(buffer.getPosition(), 2u);
    EXPECT_TRUE(buffer.readBytes(out, 1));
    EXPECT_EQ(out[0], 3);
}

TEST(DataBufferTest, AStringLongerThanWhatRemainsReadsEmptyWithItsLengthConsumed) {
    const Bytes shortString = {0x05, 0x00, 0x61, 0x62};
    DataBuffer buffer(shortString.data(), shortString.size());
    EXPECT_EQ(buffer.readString(), "");
    EXPECT_EQ(buffer.getPosition(), 2u);
}

TEST(DataBufferTest, AStringReadsUpToItsFirstZeroByteAndSkipsItsWholeLength) {
    const Bytes bytes = {0x04, 0x00, 'a', 0, 'b', 'c', 0x01, 0x00, 'z'};
    DataBuffer buffer(bytes.data(), bytes.size());
    EXPECT_EQ(buffer.readString(), "a");
    EXPECT_EQ(buffer.readString(), "z");
}

TEST(DataBufferTest, AStringTooLongForItsLengthFieldWritesNothing) {
    DataBuffer buffer;
    buffer.writeByte(uint8_t{9});
    EXPECT_FALSE(buffer.writeString(std::string(65536, 'x')));
    EXPECT_FALSE(buffer.writeString(std::string(70000, 'x')));
    EXPECT_EQ(buffer.getSize(), 1u);
    EXPECT_EQ(buffer.getPosition(), 1u);
    EXPECT_TRUE(buffer.writeString(std::string(65535, 'x')));
    EXPECT_EQ(buffer.getSize(), 1u + 2 + 65535);
    buffer.seekTo(1);
    EXPECT_EQ(buffer.readString().size(), 65535u);
}

TEST(DataBufferTest, NoWriteGrowsItPastItsCap) {
    DataBuffer buffer;
    const size_t cap = DataBuffer::MAX_CAPACITY;
    EXPECT_FALSE(buffer.extendIfNeeded(cap + 1));
    EXPECT_FALSE(buffer.extendIfNeeded(SIZE_MAX));
    EXPECT_EQ(buffer.getCapacity(), 1024u);
    EXPECT_TRUE(buffer.extendIfNeeded(cap));
    EXPECT_EQ(buffer.getCapacity(), cap);
}

TEST(DataBufferTest, SeeksStopAtTheEnds) {
    const Bytes ten(10, 0);
    DataBuffer buffer(ten.data(), ten.size());
    buffer.seekBy(4);
    EXPECT_EQ(buffer.getPosition(), 4u);
    buffer.seekBy(-3);
    EXPECT_EQ(buffer.getPosition(), 1u);
    buffer.seekBy(-2);  // before the start: taken as a long way forward
    EXPECT_EQ(buffer.getPosition(), 10u);
    buffer.seekTo(-5);
    EXPECT_EQ(buffer.getPosition(), 0u);
    buffer.seekTo(11);
    EXPECT_EQ(buffer.getPosition(), 10u);
    buffer.seekTo(3);
    EXPECT_EQ(buffer.getPosition(), 3u);
    buffer.reset();
    EXPECT_EQ(buffer.getPosition(), 0u);
}

TEST(DataBufferTest, AWriteAfterSeekingBackOverwritesWithoutGrowingTheSize) {
    DataBuffer buffer;
    buffer.writeInt(uint32_t{0});
    buffer.writeInt(uint32_t{0});
    buffer.seekTo(2);
    buffer.writeWord(uint16_t{0xBEEF});
    EXPECT_EQ(buffer.getSize(), 8u);
    buffer.seekTo(6);
    buffer.writeInt(uint32_t{0x11223344});
    EXPECT_EQ(buffer.getSize(), 10u);
    buffer.reset();
    EXPECT_EQ(buffer.readUnsignedInt(), 0xBEEF0000u);
}

// --- the checksum --------------------------------------------------------------------

TEST(Crc32Test, AFilesChecksumIsThatOfItsBytesAndLeavesTheRunningValueAtZero) {
    TempDir folder;
    const std::string path = folder.file("frame.bin");
    const std::string content(5000, 'q');
    writeAll(path, content);
    crc32 direct;
    direct.ProcessCRC(content.data(), content.size());

    crc32 sum;
    EXPECT_EQ(sum.ProcessFileCRC(path), direct.getValue());
    EXPECT_EQ(sum.getValue(), 0u);
    EXPECT_EQ(sum.ProcessFileCRC(folder.file("missing.bin")), 0u);
    EXPECT_EQ(sum.getValue(), 0u);
}

TEST(Crc32Test, ContinuesFromItsRunningValue) {
    const std::string text = "the score server";
    crc32 whole;
    whole.ProcessCRC(text.data(), text.size());
    crc32 parts;
    parts.ProcessCRC(text.data(), 5);
    parts.ProcessCRC(text.data() + 5, text.size() - 5);
    EXPECT_EQ(parts.getValue(), whole.getValue());
    EXPECT_NE(whole.getValue(), 0u);
}
