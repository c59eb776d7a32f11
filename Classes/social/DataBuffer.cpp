#include "social/DataBuffer.h"

#include <cstring>

DataBuffer::DataBuffer() : m_data(new uint8_t[GROWTH_STEP]), m_capacity(GROWTH_STEP) {}

DataBuffer::DataBuffer(const void* bytes, std::size_t n) {
    if (n > MAX_CAPACITY) n = 0;
    m_data.reset(new uint8_t[n > 0 ? n : 1]);
    if (n > 0) std::memcpy(m_data.get(), bytes, n);
    m_size = static_cast<uint32_t>(n);
    m_capacity = static_cast<uint32_t>(n);
}

DataBuffer::~DataBuffer() = default;

bool DataBuffer::extendIfNeeded(std::size_t n) {
    if (n <= m_capacity - m_position) return true;
    if (n > MAX_CAPACITY - m_position) return false;
    const uint64_t wanted = uint64_t(m_position) + n;
    const uint64_t capacity = (wanted + GROWTH_STEP - 1) / GROWTH_STEP * GROWTH_STEP;
    std::unique_ptr<uint8_t[]> grown(new uint8_t[capacity]);
    if (m_size > 0) std::memcpy(grown.get(), m_data.get(), m_size);
    m_data = std::move(grown);
    m_capacity = static_cast<uint32_t>(capacity);
    return true;
}

bool DataBuffer::writeBytes(const void* bytes, std::size_t n) {
    if (!extendIfNeeded(n)) return false;
    if (n > 0) std::memcpy(m_data.get() + m_position, bytes, n);
    m_position += static_cast<uint32_t>(n);
    // A write after seeking back overwrites; the size is the end of the data.
    if (m_position > m_size) m_size = m_position;
    return true;
}

bool DataBuffer::writeNumber(uint64_t value, unsigned n) {
    uint8_t bytes[8];
    for (unsigned i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    return writeBytes(bytes, n);
}

bool DataBuffer::writeByte(uint8_t value) {
    return writeNumber(value, 1);
}
bool DataBuffer::writeWord(uint16_t value) {
    return writeNumber(value, 2);
}
bool DataBuffer::writeWord(int16_t value) {
    return writeNumber(static_cast<uint16_t>(value), 2);
}
bool DataBuffer::writeInt(uint32_t value) {
    return writeNumber(value, 4);
}
bool DataBuffer::writeInt(int32_t value) {
    return writeNumber(static_cast<uint32_t>(value), 4);
}
bool DataBuffer::writeLong(uint64_t value) {
    return writeNumber(value, 8);
}
bool DataBuffer::writeLong(int64_t value) {
    return writeNumber(static_cast<uint64_t>(value), 8);
}
bool DataBuffer::writeFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return writeNumber(bits, 4);
}
bool DataBuffer::writeDouble(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return writeNumber(bits, 8);
}

// A longer text would get a length field of its size mod 65,536 in front of
// all its bytes: a frame that reads back as something else.
bool DataBuffer::writeString(const std::string& text) {
    if (text.size() > MAX_STRING_BYTES) return false;
    if (!extendIfNeeded(2 + text.size())) return false;
    return writeNumber(text.size(), 2) && writeBytes(text.data(), text.size());
}

uint64_t DataBuffer::readNumber(unsigned n) {
    if (n > remaining()) return 0;
    uint64_t value = 0;
    for (unsigned i = 0; i < n; ++i) value |= uint64_t(m_data[m_position + i]) << (8 * i);
    m_position += n;
    return value;
}

uint8_t DataBuffer::readByte() {
    return static_cast<uint8_t>(readNumber(1));
}
uint16_t DataBuffer::readUnsignedWord() {
    return static_cast<uint16_t>(readNumber(2));
}
int16_t DataBuffer::readWord() {
    return static_cast<int16_t>(readUnsignedWord());
}
uint32_t DataBuffer::readUnsignedInt() {
    return static_cast<uint32_t>(readNumber(4));
}
int32_t DataBuffer::readInt() {
    return static_cast<int32_t>(readUnsignedInt());
}
uint64_t DataBuffer::readUnsignedLong() {
    return readNumber(8);
}
int64_t DataBuffer::readLong() {
    return static_cast<int64_t>(readUnsignedLong());
}
float DataBuffer::readFloat() {
    const uint32_t bits = readUnsignedInt();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
double DataBuffer::readDouble() {
    const uint64_t bits = readUnsignedLong();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string DataBuffer::readString() {
    const uint16_t length = readUnsignedWord();
    if (length == 0 || length > remaining()) return "";
    const char* text = reinterpret_cast<const char*>(m_data.get() + m_position);
    m_position += length;
    return std::string(text, strnlen(text, length));
}

bool DataBuffer::readBytes(void* out, std::size_t n) {
    if (n > remaining()) return false;
    if (n > 0) std::memcpy(out, m_data.get() + m_position, n);
    m_position += static_cast<uint32_t>(n);
    return true;
}

void DataBuffer::seekBy(int32_t delta) {
    const uint32_t moved = m_position + static_cast<uint32_t>(delta);
    m_position = moved > m_size ? m_size : moved;
}

void DataBuffer::seekTo(int64_t position) {
    if (position < 0)
        m_position = 0;
    else if (position > m_size)
        m_position = m_size;
    else
        m_position = static_cast<uint32_t>(position);
}
