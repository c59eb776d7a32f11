#include "core/LevelFiles.h"

#include <cstdio>
#include <cstring>
#include <pugixml.hpp>
#include <string>

#include "core/AssetFiles.h"
#include "core/MinigameGlobals.h"
#include "engine/log.h"
#include "engine/random.h"

pugi::xml_document* m_doc_stage_item = nullptr;
pugi::xml_document* m_doc_stage_endless = nullptr;
std::vector<int> m_random_zombie_money;

namespace {

constexpr const char* kTag = "LevelFiles";
constexpr int kBoardRows = 5;
constexpr int kBoardCols = 9;
constexpr int kPuzzlePlantTypes = 5;
// A pool never needs more plants than the board has cells.
constexpr int kMaxPoolPerType = kBoardRows * kBoardCols;

bool loadSpreadsheet(const char* path, pugi::xml_document*& doc) {
    // An existing document is not read again, even when its load failed; the answer then depends
    // on whether it holds the table. Another attempt at the file needs freeLevelDocuments first.
    if (doc) return hasStageTable(doc);
    doc = new pugi::xml_document();
    std::string failure;
    if (!loadXmlAsset(path, *doc, failure)) {
        engine::Log::error(kTag, "level spreadsheet %s; its levels cannot be played", failure.c_str());
        return false;
    }
    if (!hasStageTable(doc)) {
        engine::Log::error(
            kTag,
            "level spreadsheet %s has no Workbook worksheet \"stage\" with a Table; its levels "
            "cannot be played",
            path);
        return false;
    }
    return true;
}

// Draws one type from the pool without replacement; -1 when it is empty.
int drawFromPool(std::vector<int>& pool) {
    if (pool.empty()) return -1;
    const size_t m = pool.size();
    // Scales the fraction to an index: 0.5 with 7 entries gives 3. The clamp below keeps a result
    // equal to the pool size from indexing past the end.
    size_t i = static_cast<size_t>(engine::Random::global().nextFraction() * static_cast<double>(m));
    if (i >= m) i = m - 1;
    int type = pool[i];
    // The last entry fills the gap, so nothing has to shift. The pool loses its order, which a
    // random draw does not need.
    pool[i] = pool[m - 1];
    pool.pop_back();
    return type;
}

int poolCount(const pugi::xml_node& level, int type, const std::string& file) {
    char name[24];
    std::snprintf(name, sizeof name, "num_type%d", type);
    // A missing attribute counts as 0. Values out of range move to the nearer limit: -3 becomes 0
    // and 60 becomes 45.
    int n = level.attribute(name).as_int(0);
    if (n < 0 || n > kMaxPoolPerType) {
        int used = n < 0 ? 0 : kMaxPoolPerType;
        engine::Log::error(kTag, "%s: %s is %d, outside 0..%d; using %d", file.c_str(), name, n,
                           kMaxPoolPerType, used);
        n = used;
    }
    return n;
}

// Appends the cell when it lies on the board, names a puzzle plant and is
// not taken yet.
void addCell(int type, int row, int col, const std::string& file, const char* what, int index) {
    const char* problem = nullptr;
    char text[96];
    if (type < 0 || type >= kPuzzlePlantTypes) {
        std::snprintf(text, sizeof text, "plant type %d is outside 0..%d", type, kPuzzlePlantTypes - 1);
        problem = text;
    } else if (row < 0 || row >= kBoardRows) {
        std::snprintf(text, sizeof text, "row %d is outside 0..%d", row, kBoardRows - 1);
        problem = text;
    } else if (col < 0 || col >= kBoardCols) {
        std::snprintf(text, sizeof text, "column %d is outside 0..%d", col, kBoardCols - 1);
        problem = text;
    }
    if (!problem) {
        for (const CellInfo& placed : s_level_info.m_cells) {
            if (placed.m_row != row || placed.m_col != col) continue;
            // Two plants on one cell would stand on each other, and the
            // second would free the cell when it goes.
            std::snprintf(text, sizeof text, "cell (%d, %d) already holds a plant", row, col);
            problem = text;
            break;
        }
    }
    if (problem) {
        engine::Log::error(kTag, "%s: %s %d: %s; skipped", file.c_str(), what, index, problem);
        return;
    }
    s_level_info.m_cells.push_back(CellInfo{type, row, col});
}

}  // namespace

pugi::xml_node stageTable(const pugi::xml_document* doc) {
    if (!doc) return pugi::xml_node();
    // pugixml returns empty handles for missing nodes and attributes, and an empty string as their
    // value, so this chain needs no null checks. The prefix in "ss:Name" is matched as plain text.
    for (pugi::xml_node sheet : doc->child("Workbook").children()) {
        if (sheet.type() == pugi::node_element &&
            std::strcmp(sheet.attribute("ss:Name").value(), "stage") == 0)
            return sheet.child("Table");
    }
    return pugi::xml_node();
}

bool hasStageTable(const pugi::xml_document* doc) {
    return static_cast<bool>(stageTable(doc));
}

bool loadStage() {
    return loadSpreadsheet(STAGE_FILE, m_doc_stage_item);
}

bool loadStageEndless() {
    return loadSpreadsheet(STAGE_ENDLESS_FILE, m_doc_stage_endless);
}

bool LoadMiniGameLevel(int level) {
    char path[64];
    std::snprintf(path, sizeof path, PUZZLE_LEVEL_FILE, level);
    const std::string file = path;

    pugi::xml_document doc;
    std::string failure;
    const bool parsed = loadXmlAsset(path, doc, failure);
    if (!parsed) engine::Log::error(kTag, "puzzle level file %s; the level is empty", failure.c_str());

    // Reading goes on after a failed load: missing attributes give their defaults, so the previous
    // level's cells, line, mode and button flags are still replaced.
    pugi::xml_node node = doc.child("level");
    LevelInfo& info = s_level_info;
    info.m_cells.clear();
    info.m_line = node.attribute("line").as_int(0);
    if (info.m_line < 0 || info.m_line >= kBoardCols) {
        engine::Log::error(kTag, "%s: line %d is outside 0..%d; using 0", path, info.m_line, kBoardCols - 1);
        info.m_line = 0;
    }
    info.m_random = node.attribute("random").as_int(0);
    for (int i = 0; i < LevelInfo::ZOMBIE_BUTTONS; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "zb%d", i);
        info.m_zombieEnabled[i] = node.attribute(name).as_bool(false);
    }

    const int mode = info.m_random;
    // No branch below accepts such a mode, so the cell list stays empty.
    if (mode < 0 || mode > 2)
        engine::Log::error(kTag, "%s: placement mode %d is not 0, 1 or 2; no plants", path, mode);

    std::vector<int> pool;
    if (mode == 1 || mode == 2) {
        // The pool holds one entry per plant: num_type0 = 2 and num_type2 = 1 give 0, 0, 2.
        for (int type = 0; type < kPuzzlePlantTypes; ++type)
            pool.insert(pool.end(), poolCount(node, type, file), type);
        info.m_rows = node.attribute("row").as_int(0);
        info.m_cols = node.attribute("col").as_int(0);
    }

    if (mode == 1) {
        const int rows = info.m_rows < 0 ? 0 : info.m_rows;
        const int cols = info.m_cols < 0 ? 0 : info.m_cols;
        if (rows > kBoardRows || cols > kBoardCols)
            engine::Log::error(kTag,
                               "%s: a %dx%d block does not fit the %dx%d board; its cells off the board are "
                               "skipped",
                               path, rows, cols, kBoardRows, kBoardCols);
        // The block starts at row 0, column 0 and fills row by row. The loops stop at the board's
        // edge, so cells beyond it use up no plants from the pool.
        for (int r = 0; r < rows && r < kBoardRows; ++r) {
            for (int c = 0; c < cols && c < kBoardCols; ++c) {
                int type = drawFromPool(pool);
                if (type < 0) {
                    // The list was cleared above and gains one cell per draw, so its size here
                    // equals the pool's original count. Running short is not a load failure, hence
                    // the return of parsed.
                    engine::Log::error(
                        kTag,
                        "%s: the block asks for more plants than the pool's %d; the rest of the "
                        "block stays empty",
                        path, static_cast<int>(info.m_cells.size()));
                    return parsed;
                }
                s_level_info.m_cells.push_back(CellInfo{type, r, c});
            }
        }
    } else if (mode == 0 || mode == 2) {
        // Counts every plant element from 0, including skipped ones, because continue still runs
        // the increment. The log can thus point to the element in the file.
        int index = 0;
        for (pugi::xml_node plant = node.child("plant"); plant;
             plant = plant.next_sibling("plant"), ++index) {
            int type = plant.attribute("type").as_int(0);
            // In mode 2 a type of -1 asks for a draw, while other types are placed as written. The
            // draw comes before addCell checks the position, so a plant rejected for its row or
            // column has still left the pool. In mode 0 a -1 reaches addCell and is skipped.
            if (mode == 2 && type == -1) {
                type = drawFromPool(pool);
                if (type < 0) {
                    engine::Log::error(kTag, "%s: plant %d draws from an empty pool; skipped", path, index);
                    continue;
                }
            }
            addCell(type, plant.attribute("row").as_int(0), plant.attribute("col").as_int(0), file, "plant",
                    index);
        }
    }
    return parsed;
}

void generateRandomList(int n) {
    m_random_zombie_money.clear();
    // The wider type keeps n * 10 from overflowing. Any n below 10 gives 0, and the return below
    // then also avoids dividing by zero.
    const int count = n > 0 ? static_cast<int>(static_cast<long long>(n) * 10 / 100) : 0;
    if (count == 0) return;
    // For n = 25 there are 2 slices of 12, covering 0..11 and 12..23; the remainder, 24, is not
    // drawn.
    const int step = n / count;
    for (int i = 0; i < count; ++i) {
        float r = static_cast<float>(engine::Random::global().nextFraction());
        // With a step of 12, a fraction of 0.5 in slice 1 gives 6 + 12 = 18. Slices do not
        // overlap, so the list rises without duplicates.
        int value = static_cast<int>(r * static_cast<float>(step) + static_cast<float>(step * i));
        // A fraction just below 1 can round up to 1 in single precision; keep
        // the draw inside its own slice.
        if (value >= step * (i + 1)) value = step * (i + 1) - 1;
        m_random_zombie_money.push_back(value);
    }
}

void freeLevelDocuments() {
    // Deleting null is harmless, so this can run before any load or twice. Nodes taken from these
    // documents become invalid, and the null pointers let the loaders parse again.
    delete m_doc_stage_item;
    m_doc_stage_item = nullptr;
    delete m_doc_stage_endless;
    m_doc_stage_endless = nullptr;
}
