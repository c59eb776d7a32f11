// Score-server frames come from the network. Any bytes must parse to a
// message or to nothing, without reading past the buffer or reserving room a
// count only claims; a message that parses packs to a frame that parses to
// the same frame again.
//
// Random bytes almost never carry a good checksum, so each input is tried
// twice: as a whole frame, and as the bytes after the checksum with the
// checksum they need put in front, which takes the bodies' parsers.
//
// Seeds, fuzz/corpus/score_message/, in hex: a frame of each kind, and
// unsealed bodies (the second try seals them) with hostile counts or cut short.
//   post_score                  8d5a250201010300616263070000002c010000 ("abc", 7, 300)
//   get_scores                  beebc9c101020300000010003130303030303030303030303030303100000300616e61
//   scores_data                 f3c914b80103020000000300616e6150420f00320000000300626561fdffffff00000000
//   get_total_score             e2b3ebc001040300616e61
//   total_score_data            f43ac88f010540e20100
//   body_get_scores_huge_count  0102ffffffff010078
//   body_scores_data_huge_count 0103000000800100780100000002000000
//   body_post_score_cut         010103006162630700

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_env.h"
#include "social/DataBuffer.h"
#include "social/ServerMessage.h"
#include "social/crc32.h"

namespace {

void parseAndRepack(const uint8_t* data, size_t size) {
    DataBuffer buffer(data, size);
    std::unique_ptr<ServerMessage> message = ServerMessage::parse(buffer);
    if (!message) return;
    std::unique_ptr<DataBuffer> frame = message->pack();
    // A parsed message may not fit a frame again: fields cut off at the end
    // come back whole.
    if (!frame) return;
    if (frame->getSize() > ServerMessage::MAX_FRAME_SIZE) std::abort();
    std::unique_ptr<ServerMessage> again = ServerMessage::parse(*frame);
    if (!again || again->getMessageID() != message->getMessageID()) std::abort();
    std::unique_ptr<DataBuffer> second = again->pack();
    if (!second || second->getSize() != frame->getSize() ||
        std::memcmp(second->getData(), frame->getData(), frame->getSize()) != 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::start();
    parseAndRepack(data, size);

    crc32 sum;
    sum.ProcessCRC(data, size);
    const uint32_t c = sum.getValue();
    std::vector<uint8_t> sealed = {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24)};
    sealed.insert(sealed.end(), data, data + size);
    parseAndRepack(sealed.data(), sealed.size());
    return 0;
}
