#include "social/ServerMessage.h"

#include <utility>

#include "social/crc32.h"

namespace {

// The least an entry of bodies 2 and 3 takes: its string's length field, and
// for a score record its two numbers too. A count that needs more than the
// bytes left is no genuine frame, and is refused before room is reserved.
constexpr uint32_t kMinUserIdBytes = 2;
constexpr uint32_t kMinScoreRecordBytes = 2 + 4 + 4;

uint32_t checksumOf(const uint8_t* bytes, uint32_t n) {
    crc32 sum;
    sum.ProcessCRC(bytes, n);
    return sum.getValue();
}

bool countFits(const DataBuffer& buffer, uint32_t count, uint32_t minEntryBytes) {
    return count <= buffer.remaining() / minEntryBytes;
}

}  // namespace

std::unique_ptr<DataBuffer> ServerMessage::pack() const {
    auto buffer = std::make_unique<DataBuffer>();
    buffer->writeByte(VERSION);
    buffer->writeByte(m_messageID);
    return buffer;
}

std::unique_ptr<DataBuffer> ServerMessage::seal(const DataBuffer& unsealed) {
    if (unsealed.getSize() > MAX_FRAME_SIZE - 4) return nullptr;
    auto frame = std::make_unique<DataBuffer>();
    frame->writeInt(checksumOf(unsealed.getData(), unsealed.getSize()));
    frame->writeBytes(unsealed.getData(), unsealed.getSize());
    frame->reset();
    return frame;
}

std::unique_ptr<ServerMessage> ServerMessage::parse(DataBuffer& buffer) {
    if (buffer.remaining() > MAX_FRAME_SIZE) return nullptr;
    const uint32_t checksum = buffer.readUnsignedInt();
    if (checksum != checksumOf(buffer.getData() + buffer.getPosition(), buffer.remaining())) return nullptr;
    const uint8_t version = buffer.readByte();
    switch (buffer.readByte()) {
        case ID_POST_SCORE:
            return PostScoreMessage::read(buffer, version);
        case ID_GET_SCORES:
            return GetScoresMessage::read(buffer, version);
        case ID_SCORES_DATA:
            return ScoresDataMessage::read(buffer, version);
        case ID_GET_TOTAL_SCORE:
            return GetTotalScoreMessage::read(buffer, version);
        case ID_TOTAL_SCORE_DATA:
            return TotalScoreDataMessage::read(buffer, version);
        default:
            return nullptr;
    }
}

std::unique_ptr<ServerMessage> ServerMessage::copy() const {
    std::unique_ptr<DataBuffer> frame = pack();
    if (!frame) return nullptr;
    return parse(*frame);
}

// --- post score -----------------------------------------------------------------

PostScoreMessage::PostScoreMessage(std::string userId, int32_t levelId, uint32_t score)
    : ServerMessage(ID_POST_SCORE), m_userId(std::move(userId)), m_levelId(levelId), m_score(score) {}

std::unique_ptr<PostScoreMessage> PostScoreMessage::read(DataBuffer& buffer, uint8_t version) {
    std::string userId = buffer.readString();
    const int32_t levelId = buffer.readInt();
    const uint32_t score = buffer.readUnsignedInt();
    auto message = std::make_unique<PostScoreMessage>(std::move(userId), levelId, score);
    message->m_version = version;
    return message;
}

std::unique_ptr<DataBuffer> PostScoreMessage::pack() const {
    std::unique_ptr<DataBuffer> body = ServerMessage::pack();
    if (!body->writeString(m_userId) || !body->writeInt(m_levelId) || !body->writeInt(m_score)) return nullptr;
    return seal(*body);
}

// --- get scores -----------------------------------------------------------------

GetScoresMessage::GetScoresMessage(std::vector<std::string> userIds)
    : ServerMessage(ID_GET_SCORES), m_userIds(std::move(userIds)) {}

std::unique_ptr<GetScoresMessage> GetScoresMessage::read(DataBuffer& buffer, uint8_t) {
    const uint32_t count = buffer.readUnsignedInt();
    if (!countFits(buffer, count, kMinUserIdBytes)) return nullptr;
    std::vector<std::string> userIds;
    userIds.reserve(count);
    for (uint32_t i = 0; i < count; ++i) userIds.push_back(buffer.readString());
    return std::make_unique<GetScoresMessage>(std::move(userIds));
}

std::unique_ptr<DataBuffer> GetScoresMessage::pack() const {
    std::unique_ptr<DataBuffer> body = ServerMessage::pack();
    if (m_userIds.size() > UINT32_MAX || !body->writeInt(static_cast<uint32_t>(m_userIds.size()))) return nullptr;
    for (const std::string& id : m_userIds)
        if (!body->writeString(id)) return nullptr;
    return seal(*body);
}

// --- scores data ----------------------------------------------------------------

ScoresDataMessage::ScoresDataMessage(std::vector<ScoreRecord> scores)
    : ServerMessage(ID_SCORES_DATA), m_scores(std::move(scores)) {}

std::unique_ptr<ScoresDataMessage> ScoresDataMessage::read(DataBuffer& buffer, uint8_t) {
    const uint32_t count = buffer.readUnsignedInt();
    if (!countFits(buffer, count, kMinScoreRecordBytes)) return nullptr;
    std::vector<ScoreRecord> scores(count);
    for (ScoreRecord& record : scores) {
        record.userId = buffer.readString();
        record.levelId = buffer.readInt();
        record.score = buffer.readUnsignedInt();
    }
    return std::make_unique<ScoresDataMessage>(std::move(scores));
}

std::unique_ptr<DataBuffer> ScoresDataMessage::pack() const {
    std::unique_ptr<DataBuffer> body = ServerMessage::pack();
    if (m_scores.size() > UINT32_MAX || !body->writeInt(static_cast<uint32_t>(m_scores.size()))) return nullptr;
    for (const ScoreRecord& record : m_scores)
        if (!body->writeString(record.userId) || !body->writeInt(record.levelId) || !body->writeInt(record.score))
            return nullptr;
    return seal(*body);
}

// --- get total score ------------------------------------------------------------

GetTotalScoreMessage::GetTotalScoreMessage(std::string userId)
    : ServerMessage(ID_GET_TOTAL_SCORE), m_userId(std::move(userId)) {}

std::unique_ptr<GetTotalScoreMessage> GetTotalScoreMessage::read(DataBuffer& buffer, uint8_t) {
    return std::make_unique<GetTotalScoreMessage>(buffer.readString());
}

std::unique_ptr<DataBuffer> GetTotalScoreMessage::pack() const {
    std::unique_ptr<DataBuffer> body = ServerMessage::pack();
    if (!body->writeString(m_userId)) return nullptr;
    return seal(*body);
}

// --- total score data -----------------------------------------------------------

TotalScoreDataMessage::TotalScoreDataMessage(uint32_t totalScore)
    : ServerMessage(ID_TOTAL_SCORE_DATA), m_totalScore(totalScore) {}

std::unique_ptr<TotalScoreDataMessage> TotalScoreDataMessage::read(DataBuffer& buffer, uint8_t) {
    return std::make_unique<TotalScoreDataMessage>(buffer.readUnsignedInt());
}

std::unique_ptr<DataBuffer> TotalScoreDataMessage::pack() const {
    std::unique_ptr<DataBuffer> body = ServerMessage::pack();
    if (!body->writeInt(m_totalScore)) return nullptr;
    return seal(*body);
}
