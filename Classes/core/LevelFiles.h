#pragma once
// The level data files: the two level spreadsheets, parsed once at start-up and
// kept for the wave schedule, and the puzzle level reader.

#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

constexpr const char* STAGE_FILE = "raw/stage.xml";
constexpr const char* STAGE_ENDLESS_FILE = "raw/stageEndless.xml";
// Formatted with the 0-based puzzle level.
constexpr const char* PUZZLE_LEVEL_FILE = "levels/level%d.xml";

// The parsed spreadsheets; null until their loader ran. A file that could not
// be read or parsed leaves an empty document.
extern pugi::xml_document* m_doc_stage_item;
extern pugi::xml_document* m_doc_stage_endless;
// Ordinals of the puzzle actors that carry a coin, in rising order.
extern std::vector<int> m_random_zombie_money;

// Parse "raw/stage.xml" / "raw/stageEndless.xml" unless already done. True
// when the document holds the "stage" worksheet; false, with an error line,
// when the file is missing, malformed or has no such worksheet.
bool loadStage();
bool loadStageEndless();
// The "Table" of the worksheet named "stage" below "Workbook"; an empty node
// when the document (or any step of that path) is missing.
pugi::xml_node stageTable(const pugi::xml_document* doc);
bool hasStageTable(const pugi::xml_document* doc);

// Reads "levels/level%d.xml" into s_level_info. A missing or malformed file
// gives an empty level and false. Cells off the board or of an unknown plant
// type, and draws beyond the pool, are skipped with a log line.
bool LoadMiniGameLevel(int level);

// Fills the money list for n actors: one ordinal drawn from each of the n/10
// equal slices of 0..n-1.
void generateRandomList(int n);

// Deletes both documents (if loaded) and clears the pointers.
void freeLevelDocuments();
