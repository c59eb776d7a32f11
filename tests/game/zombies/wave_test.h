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
    // A classic sheet of these rows after the header, for level 1 and any other in it.
    void useRows(const std::vector<Row>& rows, const Row& header = {"level"}) {
        std::filesystem::create_directories(sheets_.file("raw"));
        writeAll(sheets_.file(STAGE_FILE), sheetXml(rows, header));
        writeAll(sheets_.file(STAGE_ENDLESS_FILE), sheetXml({}, header));
        useSheets(sheets_.path());
    }
    static std::string sheetXml(const std::vector<Row>& rows, const Row& header = {"level"}) {
        std::string xml =
            "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
            "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet "
            "ss:Name=\"stage\"><Table>\n";
        std::vector<Row> all{header};
        all.insert(all.end(), rows.begin(), rows.end());
        for (const Row& row : all) {
            xml += "<Row>";
            for (const std::string& text : row) xml += "<Cell><Data>" + text + "</Data></Cell>";
            xml += "</Row>\n";
        }
        return xml + "</Table></Worksheet></Workbook>\n";
    }
    static cWaveManagement& waves() { return *cWaveManagement::getInstance(); }
    // One frame of the schedule alone (the zombies it releases stand where they enter).
    float scheduleFrame() { return waves().update(level->m_list_zombies); }
    // Frames of the schedule alone until it has released `n` zombies in all, at
    // most `most`; the frame (counted from 1) of each release.
    std::vector<int> releaseFrames(std::size_t n, int most) {
        std::vector<int> at;
        for (int frame = 1; frame <= most && level->m_list_zombies.size() < n; ++frame) {
            const std::size_t before = level->m_list_zombies.size();
            scheduleFrame();
            for (std::size_t i = before; i < level->m_list_zombies.size(); ++i) at.push_back(frame);
        }
        return at;
    }
    // The zombies released so far, in order.
    cZombie* released(std::size_t i) const { return level->m_list_zombies.at(i); }

  private:
    TempDir sheets_;
};
