#pragma once
// Reads a level spreadsheet the way the game's wave schedule walks it: the worksheet
// named "stage" of the workbook, its table's rows after the header, cells by position
// (the sheet's own cell index is not consulted), every column but the zombie column read
// as its leading integer, and a row's missing trailing cells keeping the row before's
// values (the zombie level and the flag mark excepted).

#include <map>
#include <string>
#include <vector>

namespace leveldata {

struct SheetRow {
    int sheetRow = 0;               // 1-based position in the table, header included
    int cellsWritten = 0;           // cells the row writes out
    bool usesCellIndex = false;     // a cell carries ss:Index, which the game ignores
    std::vector<std::string> text;  // the row's cell texts, as written
};

struct Sheet {
    bool loaded = false;
    std::string error;
    std::vector<SheetRow> rows;  // header skipped
};

Sheet readSheet(const std::string& path);

// One row of a level as the schedule loads it.
struct WaveRow {
    int sheetRow = 0;
    int cellsWritten = 0;
    int level = 0;
    std::string typeText;
    int type = 0;
    int zombieLevel = 1;
    bool levelWritten = false;  // the zombie column reads "T,L"
    int count = 0;
    int interval = 0;  // ms
    int time = 0;      // ms: start (classic) or gap after the row (endless)
    int column5 = 0;   // fog width on a level's first row, flag mark (1) on the others
    int graveMaxPerRow = 0, graveCount = 0, graveColumns = 0;  // classic first row only
};

struct SheetLevels {
    std::map<int, std::vector<WaveRow>> levels;  // by level number, the rows the loader reads
    std::vector<int> order;                      // level numbers in sheet order, one per run of rows
};

// `columns` is 9 for the classic sheet and 6 for the endless one.
SheetLevels levelsOf(const Sheet& sheet, int columns);

// The text's leading decimal integer, 0 when there is none.
int leadingInt(const std::string& text);

// Time columns become ticks as the game converts them.
int ticksOf(int ms);

}  // namespace leveldata
