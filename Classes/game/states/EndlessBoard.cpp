#include "game/states/EndlessBoard.h"

#include <rapidjson/document.h>

#include <charconv>
#include <cstdio>

#include "core/cUtils.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cNuclearHole.h"

namespace {

constexpr const char* kTag = "EndlessBoard";
constexpr char kRecordEnd = '|';
constexpr char kFieldEnd = ',';
// A saved record with more than this many characters is no record; it is not quoted whole.
constexpr std::size_t kMostQuoted = 40;
// What one read logs at most, one line each; the rest are counted in one more line.
constexpr int kMostLinesARead = 12;

// The lines of one read: one for each thing left out, up to a few.
class Skips {
  public:
    explicit Skips(const char* key) : key_(key) {}
    ~Skips() {
        if (count_ > kMostLinesARead)
            engine::Log::error(kTag, "%s: %d more left out", key_, count_ - kMostLinesARead);
    }
    template <class... Args>
    void add(const char* format, Args... args) {
        if (++count_ > kMostLinesARead) return;
        char line[256];
        std::snprintf(line, sizeof line, format, args...);
        engine::Log::error(kTag, "%s: %s; left out", key_, line);
    }

  private:
    const char* key_;
    int count_ = 0;
};

std::string quoted(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kMostQuoted; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    return text.size() > kMostQuoted ? out + "..." : out;
}

// A whole decimal number, with an optional minus sign, and nothing else.
bool readNumber(const std::string& text, int& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first == last) return false;
    const std::from_chars_result r = std::from_chars(first, last, out);
    return r.ec == std::errc() && r.ptr == last;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string::npos) {
            out.push_back(text.substr(from));
            return out;
        }
        out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

bool isRestorableType(int type) {
    return (type >= 0 && type < NUM_PLANT_TYPES) || type == PLANT_LIGHT;
}

// The "data" array of a crater or ring text; null (with a line) when the
// text is not an object holding one.
const rapidjson::Value* dataArray(const rapidjson::Document& doc, const std::string& text, Skips& skips) {
    if (doc.HasParseError()) {
        skips.add("\"%s\" is not JSON", quoted(text).c_str());
        return nullptr;
    }
    if (!doc.IsObject() || !doc.HasMember("data") || !doc["data"].IsArray()) {
        skips.add("\"%s\" holds no \"data\" array", quoted(text).c_str());
        return nullptr;
    }
    return &doc["data"];
}

bool intMember(const rapidjson::Value& entry, const char* name, int& out) {
    if (!entry.IsObject()) return false;
    const auto it = entry.FindMember(name);
    if (it == entry.MemberEnd() || !it->value.IsInt()) return false;
    out = it->value.GetInt();
    return true;
}

}  // namespace

// --- text forms --------------------------------------------------------------------------------

std::string plantRecordsText(const std::vector<EndlessPlantRecord>& plants) {
    std::string out;
    for (const EndlessPlantRecord& p : plants) {
        out += std::to_string(p.row) + kFieldEnd + std::to_string(p.col) + kFieldEnd +
               std::to_string(p.type) + kFieldEnd + std::to_string(p.state()) + kFieldEnd +
               std::to_string(p.health);
        // Only a shielded wall has a sixth number: every other record keeps the five of old.
        if (p.shielded) out += kFieldEnd + std::to_string(p.shield);
        out += kRecordEnd;
    }
    return out;
}

std::string carsText(const std::array<bool, NUM_LANES>& cars) {
    std::string out;
    for (bool car : cars) out += car ? "1," : "0,";
    return out;
}

std::string cooldownsText(const std::array<int, ENDLESS_COOLDOWNS>& cooldowns) {
    std::string out;
    for (int ticks : cooldowns) out += std::to_string(ticks) + kFieldEnd;
    return out;
}

namespace {

// {"data":[...]} with one object a record, its members added by `members`; empty for none.
template <class Record, class Members>
std::string cellEntriesText(const std::vector<Record>& records, Members members) {
    if (records.empty()) return "";
    rapidjson::Document doc(rapidjson::kObjectType);
    rapidjson::Document::AllocatorType& a = doc.GetAllocator();
    rapidjson::Value data(rapidjson::kArrayType);
    for (const Record& r : records) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("row", r.row, a);
        entry.AddMember("col", r.col, a);
        members(r, entry, a);
        data.PushBack(entry, a);
    }
    doc.AddMember("data", data, a);
    return cUtils::serializeRapidJsonToString(doc);
}

}  // namespace

std::string cratersText(const std::vector<EndlessCraterRecord>& craters) {
    return cellEntriesText(craters,
                           [](const EndlessCraterRecord& c, rapidjson::Value& entry,
                              rapidjson::Document::AllocatorType& a) { entry.AddMember("time", c.time, a); });
}

std::string ringsText(const std::vector<EndlessRingRecord>& rings) {
    return cellEntriesText(
        rings, [](const EndlessRingRecord&, rapidjson::Value&, rapidjson::Document::AllocatorType&) {});
}

// --- readers -----------------------------------------------------------------------------------

namespace {

// Why a record is no plant on the board, or null when it is one.
const char* plantRecordFault(const std::string& text, EndlessPlantRecord& out) {
    const std::vector<std::string> fields = split(text, kFieldEnd);
    if (fields.size() != 5 && fields.size() != 6) return "not five numbers";
    int v[6] = {};
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!readNumber(fields[i], v[i])) return "not five numbers";
    EndlessPlantRecord p;
    p.row = v[0];
    p.col = v[1];
    p.type = v[2];
    const int state = v[3];
    p.health = v[4];
    if (!isCellOnBoard(p.row, p.col)) return "its cell is off the board";
    if (!isRestorableType(p.type)) return "no plant has its type";
    if (state < 1 || state > 4) return "its state is not 1 to 4";
    p.level = state == 2 || state == 4 ? 2 : 1;
    p.shielded = state >= 3;
    if (p.shielded && p.type != PLANT_WALL) return "only a wall wears a shield";
    if (p.health < 1) return "it has no health";
    if (fields.size() == 6 && !p.shielded) return "a sixth number on an unshielded plant";
    // A shielded wall saved with five numbers had the whole shield.
    p.shield = fields.size() == 6 ? v[5] : p.shielded ? WALL_SHIELD_HEALTH : 0;
    if (p.shielded && (p.shield < 1 || p.shield > WALL_SHIELD_HEALTH)) return "its shield is out of range";
    out = p;
    return nullptr;
}

}  // namespace

bool readPlantRecord(const std::string& text, EndlessPlantRecord& out) {
    return plantRecordFault(text, out) == nullptr;
}

std::vector<EndlessPlantRecord> readPlantRecords(const std::string& text) {
    std::vector<EndlessPlantRecord> out;
    Skips skips(endless_keys::PLANTS);
    CellArray<bool> taken("endless board plants");
    std::size_t from = 0;
    while (from < text.size()) {
        // A last record without its "|" is a record all the same.
        std::size_t end = text.find(kRecordEnd, from);
        if (end == std::string::npos) end = text.size();
        const std::string record = text.substr(from, end - from);
        from = end + 1;
        EndlessPlantRecord p;
        if (const char* fault = plantRecordFault(record, p)) {
            skips.add("record \"%s\": %s", quoted(record).c_str(), fault);
            continue;
        }
        if (taken.get(p.row, p.col)) {
            skips.add("record \"%s\": a plant before it holds its cell", quoted(record).c_str());
            continue;
        }
        taken.set(p.row, p.col, true);
        out.push_back(p);
    }
    return out;
}

std::array<bool, NUM_LANES> readCars(const std::string& text) {
    std::array<bool, NUM_LANES> cars{{true, true, true, true, true}};
    if (text.empty()) return cars;
    Skips skips(endless_keys::CARS);
    std::vector<std::string> tokens = split(text, kFieldEnd);
    // The writer ends every token with ",": what follows the last one is nothing.
    if (tokens.back().empty()) tokens.pop_back();
    if (tokens.size() != NUM_LANES)
        skips.add("\"%s\" has %zu lanes, not %d (a lane without one keeps its car)", quoted(text).c_str(),
                  tokens.size(), NUM_LANES);
    for (std::size_t lane = 0; lane < tokens.size() && lane < cars.size(); ++lane) {
        if (tokens[lane] != "0" && tokens[lane] != "1")
            skips.add("lane %zu's \"%s\" is neither 0 nor 1 (the lane keeps its car)", lane,
                      quoted(tokens[lane]).c_str());
        cars[lane] = tokens[lane] != "0";
    }
    return cars;
}

namespace {

// The entries of a crater or ring text that `read` takes (it names what is
// wrong with one, or null), one a cell, in order.
template <class Record, class Read>
std::vector<Record> readCellEntries(const std::string& text, const char* key, const char* what, Read read) {
    std::vector<Record> out;
    if (text.empty()) return out;
    Skips skips(key);
    rapidjson::Document doc;
    // Iterative: no nesting depth can run the parser's stack out.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    const rapidjson::Value* data = dataArray(doc, text, skips);
    if (!data) return out;
    CellArray<bool> taken(key);
    for (rapidjson::SizeType i = 0; i < data->Size(); ++i) {
        Record r;
        if (const char* fault = read((*data)[i], r)) {
            skips.add("%s %u: %s", what, i, fault);
        } else if (!isCellOnBoard(r.row, r.col)) {
            skips.add("%s %u at (row %d, column %d) is off the board", what, i, r.row, r.col);
        } else if (taken.get(r.row, r.col)) {
            skips.add("%s %u: one before it is on (row %d, column %d)", what, i, r.row, r.col);
        } else {
            taken.set(r.row, r.col, true);
            out.push_back(r);
        }
    }
    return out;
}

}  // namespace

std::vector<EndlessCraterRecord> readCraters(const std::string& text) {
    return readCellEntries<EndlessCraterRecord>(
        text, endless_keys::CRATERS, "crater", [](const rapidjson::Value& entry, EndlessCraterRecord& c) {
            if (!intMember(entry, "row", c.row) || !intMember(entry, "col", c.col) ||
                !intMember(entry, "time", c.time))
                return "no whole row, col and time";
            if (c.time < 1 || c.time > cNuclearHole::LIFE_TICKS)
                return "its time is not 1 to a crater's life";
            return static_cast<const char*>(nullptr);
        });
}

std::vector<EndlessRingRecord> readRings(const std::string& text) {
    return readCellEntries<EndlessRingRecord>(
        text, endless_keys::RINGS, "ring", [](const rapidjson::Value& entry, EndlessRingRecord& r) {
            if (!intMember(entry, "row", r.row) || !intMember(entry, "col", r.col))
                return "no whole row and col";
            return static_cast<const char*>(nullptr);
        });
}

EndlessBoard readEndlessBoard(const std::string& plants, int suns, const std::string& cars,
                              const std::string& craters, const std::string& rings) {
    EndlessBoard board;
    board.suns = suns;
    board.plants = readPlantRecords(plants);
    board.cars = readCars(cars);
    CellArray<bool> planted("endless board cells");
    for (const EndlessPlantRecord& p : board.plants) planted.set(p.row, p.col, true);
    {
        Skips skips(endless_keys::CRATERS);
        for (const EndlessCraterRecord& c : readCraters(craters)) {
            // A crater keeps plants off its cell: a plant there means the two are of different boards.
            if (planted.get(c.row, c.col))
                skips.add("the crater on (row %d, column %d) lies under a plant", c.row, c.col);
            else
                board.craters.push_back(c);
        }
    }
    {
        Skips skips(endless_keys::RINGS);
        for (const EndlessRingRecord& r : readRings(rings)) {
            if (!planted.get(r.row, r.col))
                skips.add("the ring on (row %d, column %d) has no plant to wear it", r.row, r.col);
            else
                board.rings.push_back(r);
        }
    }
    return board;
}

EndlessBoard loadEndlessBoard(engine::KeyValueStore& store) {
    int suns = store.getInt(endless_keys::SUNS, ENDLESS_START_SUNS);
    if (suns < 0) {
        engine::Log::error(kTag, "%s: %d suns; the run goes on with %d", endless_keys::SUNS, suns,
                           ENDLESS_START_SUNS);
        suns = ENDLESS_START_SUNS;
    }
    return readEndlessBoard(store.getString(endless_keys::PLANTS), suns, store.getString(endless_keys::CARS),
                            store.getString(endless_keys::CRATERS), store.getString(endless_keys::RINGS));
}

void storeEndlessBoard(engine::KeyValueStore& store, const EndlessBoard& board) {
    store.setString(endless_keys::PLANTS, plantRecordsText(board.plants));
    store.setInt(endless_keys::SUNS, board.suns);
    store.setString(endless_keys::CARS, carsText(board.cars));
    store.setString(endless_keys::COOLDOWNS, cooldownsText(board.cooldowns));
    store.setString(endless_keys::CRATERS, cratersText(board.craters));
    store.setString(endless_keys::RINGS, ringsText(board.rings));
}

void wipeEndlessBoard(engine::KeyValueStore& store) {
    store.setString(endless_keys::PLANTS, "");
    store.setInt(endless_keys::SUNS, ENDLESS_START_SUNS);
    store.setString(endless_keys::CARS, "");
    store.setString(endless_keys::COOLDOWNS, "");
    store.setString(endless_keys::CRATERS, "");
    store.setString(endless_keys::RINGS, "");
}
