#pragma once
// The score server's messages. A frame is, little-endian with no padding:
//
//   offset 0  uint32 checksum (crc32) of every byte from offset 4 to the end
//   offset 4  uint8  version, 1 when written; any value is read
//   offset 5  uint8  message id, 1..5
//   offset 6  the body of that kind:
//     1 post score        string user id, int32 level id, uint32 score
//     2 get scores        uint32 n, n x string user id
//     3 scores data       uint32 n, n x (string user id, int32 level id, uint32 score)
//     4 get total score   string user id
//     5 total score data  uint32 total score
//
// A string is a uint16 byte length and that many bytes. Level ids are the
// score manager's: the classic level, the negated puzzle level, or the
// endless level + 1000000.
//
// A frame is at most MAX_FRAME_SIZE bytes. Parsing refuses a longer one, a
// wrong checksum, an unknown id, and a count in bodies 2 and 3 larger than
// the bytes left could hold; fields cut off at the end read as 0 or "".
// No transport is attached: nothing in the game sends or receives a frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "social/DataBuffer.h"

class ServerMessage {
  public:
    enum : uint8_t {
        ID_POST_SCORE = 1,
        ID_GET_SCORES = 2,
        ID_SCORES_DATA = 3,
        ID_GET_TOTAL_SCORE = 4,
        ID_TOTAL_SCORE_DATA = 5,
    };
    static constexpr uint8_t VERSION = 1;
    static constexpr uint32_t MAX_FRAME_SIZE = 65536;

    explicit ServerMessage(uint8_t id) : m_messageID(id) {}
    virtual ~ServerMessage() = default;

    uint8_t getMessageID() const { return m_messageID; }
    uint8_t getVersion() const { return m_version; }

    // The message as a frame, read from its start; null when it cannot be one
    // (a string of 65,536 bytes or more, a frame past MAX_FRAME_SIZE). This
    // base writes only the version and the id, with no checksum: each kind
    // starts from it, adds its body and seals it.
    virtual std::unique_ptr<DataBuffer> pack() const;
    // The message framed at the buffer's position, or null.
    static std::unique_ptr<ServerMessage> parse(DataBuffer& buffer);
    // pack, then parse; null when either fails.
    std::unique_ptr<ServerMessage> copy() const;

  protected:
    // The frame of version, id and body: the checksum, then those bytes.
    static std::unique_ptr<DataBuffer> seal(const DataBuffer& unsealed);

    uint8_t m_messageID;
    uint8_t m_version = VERSION;
};

struct ScoreRecord {
    std::string userId;
    int32_t levelId = 0;
    uint32_t score = 0;

    bool operator==(const ScoreRecord& o) const {
        return userId == o.userId && levelId == o.levelId && score == o.score;
    }
};

class PostScoreMessage : public ServerMessage {
  public:
    PostScoreMessage(std::string userId, int32_t levelId, uint32_t score);
    // The body at the buffer's position; keeps the version read.
    static std::unique_ptr<PostScoreMessage> read(DataBuffer& buffer, uint8_t version);
    std::unique_ptr<DataBuffer> pack() const override;

    const std::string& getUserId() const { return m_userId; }
    int32_t getLevelId() const { return m_levelId; }
    uint32_t getScore() const { return m_score; }

  private:
    std::string m_userId;
    int32_t m_levelId;
    uint32_t m_score;
};

class GetScoresMessage : public ServerMessage {
  public:
    explicit GetScoresMessage(std::vector<std::string> userIds);
    static std::unique_ptr<GetScoresMessage> read(DataBuffer& buffer, uint8_t version);
    std::unique_ptr<DataBuffer> pack() const override;

    const std::vector<std::string>& getUserIds() const { return m_userIds; }

  private:
    std::vector<std::string> m_userIds;
};

class ScoresDataMessage : public ServerMessage {
  public:
    ScoresDataMessage() : ServerMessage(ID_SCORES_DATA) {}
    // The server's answer, for a server or a test that speaks it.
    explicit ScoresDataMessage(std::vector<ScoreRecord> scores);
    static std::unique_ptr<ScoresDataMessage> read(DataBuffer& buffer, uint8_t version);
    std::unique_ptr<DataBuffer> pack() const override;

    std::vector<ScoreRecord> getScores() const { return m_scores; }

  private:
    std::vector<ScoreRecord> m_scores;
};

class GetTotalScoreMessage : public ServerMessage {
  public:
    explicit GetTotalScoreMessage(std::string userId);
    static std::unique_ptr<GetTotalScoreMessage> read(DataBuffer& buffer, uint8_t version);
    std::unique_ptr<DataBuffer> pack() const override;

    const std::string& getUserId() const { return m_userId; }

  private:
    std::string m_userId;
};

class TotalScoreDataMessage : public ServerMessage {
  public:
    TotalScoreDataMessage() : ServerMessage(ID_TOTAL_SCORE_DATA) {}
    explicit TotalScoreDataMessage(uint32_t totalScore);
    static std::unique_ptr<TotalScoreDataMessage> read(DataBuffer& buffer, uint8_t version);
    std::unique_ptr<DataBuffer> pack() const override;

    uint32_t getTotalScore() const { return m_totalScore; }

  private:
    uint32_t m_totalScore = 0;
};
