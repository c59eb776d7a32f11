// Every shipped puzzle level file builds its board: the plants, the line, the
// zombie buttons, the big brains, the brains in hand and the coin carriers
// match a reading of the file made here, apart from the game's reader.

#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "puzzle_test_env.h"

namespace {

struct FilePlant {
    int type, row, col;  // type -1: drawn from the pool
};

// What a level file says, read with pugixml directly.
struct LevelFile {
    int line = 0;
    int mode = 0;
    int rows = 0, cols = 0;
    bool buttons[6] = {};
    int pool[5] = {};
    std::vector<FilePlant> plants;
};

LevelFile readLevelFile(int level) {
    LevelFile f;
    const std::string path = std::string(LAWN_SOURCE_DIR) + "/res/levels/level" + std::to_string(level) + ".xml";
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(path.c_str())) << path;
    const pugi::xml_node node = doc.child("level");
    f.line = node.attribute("line").as_int();
    f.mode = node.attribute("random").as_int();
    f.rows = node.attribute("row").as_int();
    f.cols = node.attribute("col").as_int();
    for (int i = 0; i < 6; ++i) f.buttons[i] = node.attribute(("zb" + std::to_string(i)).c_str()).as_bool();
    for (int t = 0; t < 5; ++t) f.pool[t] = node.attribute(("num_type" + std::to_string(t)).c_str()).as_int();
    for (pugi::xml_node p : node.children("plant"))
        f.plants.push_back({p.attribute("type").as_int(), p.attribute("row").as_int(), p.attribute("col").as_int()});
    return f;
}

struct LevelCase {
    int level;
};
void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << "levels/level" << c.level << ".xml";
}

std::vector<LevelCase> allLevels() {
    std::vector<LevelCase> out;
    for (int level = 0; level < PUZZLE_LEVELS; ++level) out.push_back({level});
    return out;
}

class PuzzleLevelFiles : public PuzzleTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(PuzzleLevelFiles, BuildTheBoardTheFileDescribes) {
    const int level = GetParam().level;
    const LevelFile file = readLevelFile(level);
    StateMinigameZombie* puzzle = enterPuzzle(level);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(logs.errors(), 0u) << "a shipped level reads cleanly";

    // The plants, in reading order.
    const ActorList<cPlant>& plants = puzzle->plants();
    std::vector<FilePlant> got;
    for (std::size_t i = 0; i < plants.size(); ++i)
        got.push_back({plants.at(i)->m_type, plants.at(i)->m_row, plants.at(i)->m_col});
    int drawn[5] = {};
    if (file.mode == 1) {
        ASSERT_EQ(got.size(), static_cast<std::size_t>(file.rows * file.cols));
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].row, static_cast<int>(i) / file.cols) << i;
            EXPECT_EQ(got[i].col, static_cast<int>(i) % file.cols) << i;
            ++drawn[got[i].type];
        }
    } else {
        ASSERT_EQ(got.size(), file.plants.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].row, file.plants[i].row) << i;
            EXPECT_EQ(got[i].col, file.plants[i].col) << i;
            if (file.plants[i].type == -1)
                ++drawn[got[i].type];
            else
                EXPECT_EQ(got[i].type, file.plants[i].type) << i;
        }
    }
    for (int t = 0; t < 5; ++t) EXPECT_LE(drawn[t], file.pool[t]) << "type " << t << " drawn beyond its pool";
    for (const FilePlant& p : got) EXPECT_TRUE(m_slot_plant.get(p.row, p.col)) << p.row << "," << p.col;

    // One coin carrier for each full ten plants.
    const int carriers = plants.count([](cPlant* p) { return p->m_hasMoney; });
    EXPECT_EQ(carriers, static_cast<int>(got.size()) / 10);

    // The line marker stands at the first column a zombie may be dropped on.
    engine::Widget* line = widget(puzzle, "img_line");
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->toWorldSpace(engine::Vec2(line->size().width * line->anchor().x, 0.f)).x,
                    puzzle->dragArea().minX() + 65.f * static_cast<float>(file.line));

    // Offered buttons are enabled, without their lock, when 150 brains buy them.
    for (int kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        auto* button = dynamic_cast<engine::Button*>(widget(puzzle, "btn_spawn" + std::to_string(kind)));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->tag(), kind);
        const bool usable = file.buttons[kind] && ZOMBIE_SPAWN_BRAIN[kind] <= 150;
        EXPECT_EQ(button->isEnabled(), usable);
        EXPECT_EQ(widget(button, "lock")->isVisible(), !usable);
    }

    // Five big brains, one a lane, and 150 brains in hand.
    const ActorList<cBigBrain>& brains = puzzle->bigBrains();
    ASSERT_EQ(brains.size(), 5u);
    for (int lane = 0; lane < 5; ++lane) {
        EXPECT_EQ(brains.at(static_cast<std::size_t>(lane))->getLane(), lane);
        EXPECT_TRUE(puzzle->IsBigBrainExist(lane));
    }
    EXPECT_EQ(s_num_brains, 150);
    EXPECT_EQ(textOf(widget(puzzle, "lbl_num_brains")), "150");
    EXPECT_EQ(textOf(widget(puzzle, "lbl_progress")), "Progress 0/5");
}

INSTANTIATE_TEST_SUITE_P(Shipped, PuzzleLevelFiles, ::testing::ValuesIn(allLevels()));

}  // namespace
