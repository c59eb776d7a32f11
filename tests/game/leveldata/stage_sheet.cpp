/*
 * Reads the worksheet into raw cell texts first and interprets them in a second pass, so the
 * checks can see both what a row wrote and what it means. The second pass carries values down from
 * row to row, which makes row order significant: moving or removing a row can change the ones
 * after it. Text that is not a number becomes 0 without an error.
 */
#include "stage_sheet.h"

#include <cstdlib>
#include <pugixml.hpp>

namespace leveldata {

int leadingInt(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// The fraction of a tick is cut off, not rounded: 1500 ms gives 90 ticks and 1010 ms gives 60.
int ticksOf(int ms) {
    return static_cast<int>(static_cast<float>(ms) / 1000.0f * 60.0f);
}

Sheet readSheet(const std::string& path) {
    Sheet sheet;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        sheet.error = path + ": " + parsed.description();
        return sheet;
    }
    // Lookups on a missing node yield another empty node, so this one test covers all three
    // levels.
    pugi::xml_node table = doc.child("Workbook").find_child_by_attribute("ss:Name", "stage").child("Table");
    if (!table) {
        sheet.error = path + ": no Workbook / stage worksheet / Table";
        return sheet;
    }
    sheet.loaded = true;
    int index = 0;
    for (pugi::xml_node row : table.children("Row")) {
        ++index;
        if (index == 1) continue;  // the header, whatever it holds
        SheetRow r;
        r.sheetRow = index;
        for (pugi::xml_node cell : row.children("Cell")) {
            ++r.cellsWritten;
            if (cell.attribute("ss:Index")) r.usesCellIndex = true;
            // A cell without data still adds an empty text, which keeps later cells in position
            // and overwrites the carried value.
            r.text.push_back(cell.child("Data").text().get());
        }
        sheet.rows.push_back(r);
    }
    return sheet;
}

// `columns` must be at least 6, and at least 9 once it exceeds 6, because the carried cells are
// indexed directly.
SheetLevels levelsOf(const Sheet& sheet, int columns) {
    SheetLevels out;
    std::vector<std::string> carried(static_cast<size_t>(columns));
    int current = -1;
    bool reading = false;
    for (const SheetRow& row : sheet.rows) {
        for (int c = 0; c < columns && c < static_cast<int>(row.text.size()); ++c) carried[c] = row.text[c];
        WaveRow w;
        w.sheetRow = row.sheetRow;
        w.cellsWritten = row.cellsWritten;
        w.level = leadingInt(carried[0]);
        w.typeText = carried[1];
        const size_t comma = w.typeText.find(',');
        // "3,2" gives type 3 at level 2. A row that writes fewer than two cells inherits that text
        // but keeps level 1.
        if (comma == std::string::npos || comma == 0 || row.cellsWritten < 2) {
            w.type = leadingInt(w.typeText);
        } else {
            w.type = leadingInt(w.typeText.substr(0, comma));
            w.zombieLevel = leadingInt(w.typeText.substr(comma + 1));
            w.levelWritten = true;
        }
        w.count = leadingInt(carried[2]);
        w.interval = leadingInt(carried[3]);
        w.time = leadingInt(carried[4]);
        w.column5 = row.cellsWritten > 5 ? leadingInt(carried[5]) : 0;
        if (columns > 6) {
            w.graveMaxPerRow = leadingInt(carried[6]);
            w.graveCount = leadingInt(carried[7]);
            w.graveColumns = leadingInt(carried[8]);
        }
        // Level numbers running 1, 1, 2, 1 give an order of 1, 2, 1, and the last row is left out
        // of level 1. The lookup happens only when a run starts, so a run's own first row does not
        // stop the rows after it.
        if (w.level != current) {
            current = w.level;
            out.order.push_back(w.level);
            // Only the first run of a level's rows is read.
            reading = out.levels.find(w.level) == out.levels.end();
        }
        if (reading) out.levels[w.level].push_back(w);
    }
    return out;
}

}  // namespace leveldata
