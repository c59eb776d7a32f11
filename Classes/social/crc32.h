#pragma once
// The checksum of the score-server frames: the table of the reflected CRC-32
// polynomial (0xEDB88320, as in ISO 3309 and IEEE 802.3), a running value
// that starts at 0 with no final inversion, and after every byte an XOR with
// MIXING_CONSTANT, which makes these sums differ from a plain CRC-32.
//
// MIXING_CONSTANT is 0x5BD1E995. Sender and receiver must use the same value.
// It is no secret: it is in every copy of the game, so the checksum detects
// damaged frames and nothing more. It proves no sender and hides nothing.

#include <cstddef>
#include <cstdint>
#include <string>

class crc32 {
  public:
    static constexpr uint32_t POLYNOMIAL = 0xEDB88320u;
    static constexpr uint32_t MIXING_CONSTANT = 0x5BD1E995u;

    // Builds the table; the running value starts at 0.
    crc32();

    // Runs n bytes through the checksum, continuing from the running value.
    void ProcessCRC(const void* bytes, std::size_t n);
    uint32_t getValue() const { return m_value; }
    // The checksum of the whole file at path (0 when it cannot be read); the
    // running value is 0 again afterwards.
    uint32_t ProcessFileCRC(const std::string& path);

  private:
    uint32_t m_table[256];
    uint32_t m_value = 0;
};
