#pragma once
// The wave suites' lawn: level spreadsheets read from a fixture folder, or
// from rows a test writes, ahead of the generated art.

#include <filesystem>
#include <string>
#include <vector>

#include "core/LevelFiles.h"
#include "engine/file_utils.h"
#include "game/actors/cWave.h"
#include "game/actors/cWaveManagement.h"
#include "temp_dir.h"
#include "zombie_test.h"

class WaveTest : public ZombieTest {
  protected:
    using Row = std::vector<std::string>;  // the cells' texts, in order

    void TearDown() override {
        freeLevelDocuments();
        ZombieTest::TearDown();
    }
    // The spreadsheets of that folder (with raw/stage.xml and raw/stageEndless.xml).
    void useSheets(const std::string& folder) {
        freeLevelDocuments();
        engine::FileUtils::instance().setSearchPaths({folder, "res"});
        engine::FileUtils::instance().purgeCachedEntries();
        loadStage();
        loadStageEndless();
    }
    void useFixtureSheets() { useSheets(std::string(LAWN_FIXTURE_DIR) + "/waves"); }
    // A classic sheet of these rows (after a header), for level 1 and any other in it.
    void useRows(const std::vector<Row>& rows) {
        std::filesystem::create_directories(sheets_.file("raw"));
        writeAll(sheets_.file(STAGE_FILE), sheetXml(rows));
        writeAll(sheets_.file(STAGE_ENDLESS_FILE), sheetXml({}));
        useSheets(sheets_.path());
    }
    static std::string sheetXml(const std::vector<Row>& rows) {
        std::string xml =
            "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
            "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet ss:Name=\"stage\"><Table>\n"
            "<Row><Cell><Data>level</Data></Cell></Row>\n";
        for (const Row& row : rows) {
            xml += "<Row>";
            for (const std::string& text : row) xml += "<Cell><Data>" + text + "</Data></Cell>";
            xml += "</Row>\n";
        }
        return xml + "</Table></Worksheet></Workbook>\n";
    }
    static cWaveManagement& waves() { return *cWaveManagement::getInstance(); }
    // One frame of the schedule alone (the zombies it releases stand where they enter).
    float scheduleFrame() { return waves().update(level->m_list_zombies); }

  private:
    TempDir sheets_;
};
