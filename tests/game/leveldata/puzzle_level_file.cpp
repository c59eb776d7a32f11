/*
 * Turns a puzzle level's XML into a plain struct without judging its values, then turns that
 * struct into the plants of one start. A failed load is reported through `loaded` and `error`, so
 * callers test `loaded` before using the rest. Randomness comes only from the generator passed in,
 * so the same level and the same generator state give the same board.
 */
#include "puzzle_level_file.h"

#include <algorithm>
#include <cstring>
#include <pugixml.hpp>

#include "engine/random.h"

namespace leveldata {

namespace {

const char* const kKnownAttributes[] = {"line",      "random",    "zb0",       "zb1",       "zb2",
                                        "zb3",       "zb4",       "zb5",       "num_type0", "num_type1",
                                        "num_type2", "num_type3", "num_type4", "row",       "col"};

}  // namespace

int PuzzleLevelFile::poolSize() const {
    int n = 0;
    for (int c : pool) n += c;
    return n;
}

// Mode 1 draws every cell of its block, mode 2 only the listed plants of type -1; in other modes a
// -1 stays as written.
int PuzzleLevelFile::draws() const {
    if (mode == 1) return rows * cols;
    if (mode != 2) return 0;
    return static_cast<int>(
        std::count_if(listed.begin(), listed.end(), [](const PuzzlePlant& p) { return p.type == -1; }));
}

PuzzleLevelFile readPuzzleLevel(const std::string& path) {
    PuzzleLevelFile out;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        out.error = path + ": " + parsed.description();
        return out;
    }
    pugi::xml_node level = doc.child("level");
    if (!level) {
        out.error = path + ": no <level> element";
        return out;
    }
    // From here on nothing fails: a missing attribute reads as 0 or false, so only range checks on
    // the values can reveal it.
    out.loaded = true;
    out.line = level.attribute("line").as_int();
    out.mode = level.attribute("random").as_int();
    for (int i = 0; i < 6; ++i)
        out.offered[i] = level.attribute(("zb" + std::to_string(i)).c_str()).as_bool();
    for (int i = 0; i < 5; ++i)
        out.pool[i] = level.attribute(("num_type" + std::to_string(i)).c_str()).as_int();
    out.rows = level.attribute("row").as_int();
    out.cols = level.attribute("col").as_int();
    for (pugi::xml_attribute a : level.attributes()) {
        bool known = std::any_of(std::begin(kKnownAttributes), std::end(kKnownAttributes),
                                 [&](const char* k) { return std::strcmp(k, a.name()) == 0; });
        if (!known) out.unknownAttributes.push_back(a.name());
    }
    for (pugi::xml_node p : level.children("plant")) {
        out.listed.push_back(
            {p.attribute("type").as_int(), p.attribute("row").as_int(), p.attribute("col").as_int()});
    }
    return out;
}

std::vector<PuzzlePlant> placePlants(const PuzzleLevelFile& level, engine::Random& random) {
    std::vector<int> pool;
    // A negative count adds nothing here, while poolSize() still subtracts it from the sum.
    for (int type = 0; type < 5; ++type) pool.insert(pool.end(), std::max(0, level.pool[type]), type);
    auto draw = [&]() {
        if (pool.empty()) return -1;
        // With five left, a fraction of 0.5 picks index 2; the clamp below covers a fraction of
        // exactly 1.
        size_t i = static_cast<size_t>(random.nextFraction() * static_cast<double>(pool.size()));
        i = std::min(i, pool.size() - 1);
        const int type = pool[i];
        // The last entry fills the hole, so the pool's order changes: taking index 1 of {0, 0, 1,
        // 2} leaves {0, 2, 1}.
        pool[i] = pool.back();
        pool.pop_back();
        return type;
    };
    std::vector<PuzzlePlant> plants;
    if (level.mode == 1) {
        for (int r = 0; r < level.rows; ++r)
            for (int c = 0; c < level.cols; ++c) plants.push_back({draw(), r, c});
        return plants;
    }
    for (PuzzlePlant p : level.listed) {
        if (level.mode == 2 && p.type == -1) p.type = draw();
        plants.push_back(p);
    }
    return plants;
}

}  // namespace leveldata
