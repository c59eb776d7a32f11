#pragma once
// The byte buffer of the score-server messages: little-endian numbers,
// strings as a 16-bit byte length and the bytes, one cursor for reading and
// writing.
//
// Reads never pass the end: a number that does not fit in what remains reads
// as 0 and leaves the cursor where it was, so a frame cut short reads as one
// whose missing fields are zero or empty. Every bound is checked as
// "n > size - position", which cannot wrap.
//
// Writes grow the buffer in steps of 1024 bytes, up to MAX_CAPACITY; a write
// that would pass it, or a string of 65,536 bytes or more (its length field
// has 16 bits), writes nothing and returns false.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class DataBuffer {
  public:
    static constexpr uint32_t GROWTH_STEP = 1024;
    static constexpr uint32_t MAX_CAPACITY = 16u * 1024u * 1024u;
    static constexpr std::size_t MAX_STRING_BYTES = 65535;

    // Empty, with room for GROWTH_STEP bytes.
    DataBuffer();
    // A copy of n bytes, read from the start. More than MAX_CAPACITY bytes
    // are not taken: the buffer stays empty.
    DataBuffer(const void* bytes, std::size_t n);
    virtual ~DataBuffer();
    DataBuffer(const DataBuffer&) = delete;
    DataBuffer& operator=(const DataBuffer&) = delete;

    const uint8_t* getData() const { return m_data.get(); }
    uint32_t getSize() const { return m_size; }
    uint32_t getCapacity() const { return m_capacity; }
    uint32_t getPosition() const { return m_position; }
    uint32_t remaining() const { return m_size - m_position; }

    // Room for n more bytes at the position: the capacity becomes position +
    // n rounded up to GROWTH_STEP, keeping the bytes held. False (and nothing
    // changed) past MAX_CAPACITY.
    bool extendIfNeeded(std::size_t n);

    bool writeByte(uint8_t value);
    bool writeWord(uint16_t value);
    bool writeWord(int16_t value);
    bool writeInt(uint32_t value);
    bool writeInt(int32_t value);
    bool writeLong(uint64_t value);
    bool writeLong(int64_t value);
    bool writeFloat(float value);
    bool writeDouble(double value);
    bool writeString(const std::string& text);
    bool writeBytes(const void* bytes, std::size_t n);

    uint8_t readByte();
    uint16_t readUnsignedWord();
    int16_t readWord();
    uint32_t readUnsignedInt();
    int32_t readInt();
    uint64_t readUnsignedLong();
    int64_t readLong();
    float readFloat();
    double readDouble();
    // The length, then the text up to its first zero byte. A length longer
    // than what remains gives "" with the length consumed.
    std::string readString();
    // False, without moving, when fewer than n bytes remain.
    bool readBytes(void* out, std::size_t n);

    // A result past the size, moving back before the start included (the
    // sum is taken as unsigned), stops at the size.
    void seekBy(int32_t delta);
    // Clamped to 0 .. size.
    void seekTo(int64_t position);
    void reset() { m_position = 0; }

  private:
    // Little-endian, n bytes of value.
    bool writeNumber(uint64_t value, unsigned n);
    // 0 without moving when n bytes do not remain.
    uint64_t readNumber(unsigned n);

    std::unique_ptr<uint8_t[]> m_data;
    uint32_t m_size = 0;
    uint32_t m_capacity = 0;
    uint32_t m_position = 0;
};
