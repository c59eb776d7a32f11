#include "social/crc32.h"

#include <cstdio>

crc32::crc32() {
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? (c >> 1) ^ POLYNOMIAL : c >> 1;
        m_table[i] = c;
    }
}

void crc32::ProcessCRC(const void* bytes, std::size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    uint32_t value = m_value;
    for (std::size_t i = 0; i < n; ++i) {
        value = m_table[(value ^ p[i]) & 0xFFu] ^ (value >> 8);
        value ^= MIXING_CONSTANT;
    }
    m_value = value;
}

uint32_t crc32::ProcessFileCRC(const std::string& path) {
    uint32_t sum = 0;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        uint8_t chunk[4096];
        std::size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) ProcessCRC(chunk, n);
        std::fclose(file);
        sum = m_value;
    }
    m_value = 0;
    return sum;
}
