// The stored board's texts as the reader takes them: what the writer writes
// comes back whole, and from every malformed text the reader keeps only what
// a board can hold, with one log line for each thing it leaves out.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "game/actors/PlantTables.h"
#include "game/states/EndlessBoard.h"

namespace {

std::string cells(const std::vector<EndlessPlantRecord>& plants) {
    std::string out;
    for (const EndlessPlantRecord& p : plants)
        out += std::to_string(p.row) + ":" + std::to_string(p.col) + " ";
    return out;
}

struct PlantsCase {
    const char* name;
    std::string text;
    std::string kept;  // the cells of the records kept, in order
    int lines;         // log lines
};
void PrintTo(const PlantsCase& c, std::ostream* out) {
    *out << c.name;
}

}  // namespace

TEST(EndlessBoardRecords, WhatTheWriterWritesIsReadBackWhole) {
    EndlessBoard board;
    board.suns = 325;
    board.plants = {{0, 1, PLANT_SUN_FLOWER, 2, false, 300, 0},
                    {2, 3, PLANT_WALL, 1, true, 7200, 3600},
                    {4, 8, PLANT_WALL, 2, true, 5000, 1200},
                    {3, 0, PLANT_CARROT, 1, false, 17, 0}};
    board.cars = {true, false, true, true, false};
    board.craters = {{1, 4, 5000}, {0, 8, 1}};
    board.rings = {{2, 3}, {3, 0}};
    const std::string plants = plantRecordsText(board.plants);
    EXPECT_EQ(plants, "0,1,0,2,300|2,3,2,3,7200,3600|4,8,2,4,5000,1200|3,0,5,1,17|")
        << "the five numbers of old, and a shield's sixth";
    EXPECT_EQ(carsText(board.cars), "1,0,1,1,0,");
    EXPECT_EQ(cratersText(board.craters),
              "{\"data\":[{\"row\":1,\"col\":4,\"time\":5000},{\"row\":0,\"col\":8,\"time\":1}]}");
    EXPECT_EQ(ringsText(board.rings), "{\"data\":[{\"row\":2,\"col\":3},{\"row\":3,\"col\":0}]}");
    EXPECT_EQ(cratersText({}), "");
    EXPECT_EQ(ringsText({}), "");

    engine::LogCapture log;
    const EndlessBoard back = readEndlessBoard(plants, board.suns, carsText(board.cars),
                                               cratersText(board.craters), ringsText(board.rings));
    EXPECT_EQ(log.errors(), 0u);
    EXPECT_EQ(back.suns, 325);
    ASSERT_EQ(back.plants.size(), board.plants.size());
    for (std::size_t i = 0; i < board.plants.size(); ++i) {
        const EndlessPlantRecord &a = board.plants[i], &b = back.plants[i];
        EXPECT_EQ(std::vector<int>({a.row, a.col, a.type, a.level, a.shielded, a.health, a.shield}),
                  std::vector<int>({b.row, b.col, b.type, b.level, b.shielded, b.health, b.shield}))
            << i;
    }
    EXPECT_EQ(back.cars, board.cars);
    ASSERT_EQ(back.craters.size(), 2u);
    EXPECT_EQ(back.craters[0].time, 5000);
    EXPECT_EQ(back.rings.size(), 2u);
}

TEST(EndlessBoardRecords, FromMalformedPlantRecordsOnlyWholePlantsOnTheBoardAreKept) {
    const PlantsCase cases[] = {
        {"empty", "", "", 0},
        {"the_last_record_without_its_bar", "0,1,0,1,300|2,2,1,1,300", "0:1 2:2 ", 0},
        {"one_record_without_a_bar", "4,8,1,2,300", "4:8 ", 0},
        {"an_empty_record_between_bars", "0,1,0,1,300||1,1,0,1,300|", "0:1 1:1 ", 1},
        {"only_bars", "|||", "", 3},
        {"four_numbers", "0,1,0,1|1,1,0,1,300|", "1:1 ", 1},
        {"seven_numbers", "0,1,0,1,300,1,1|", "", 1},
        {"a_word_for_a_number", "0,one,0,1,300|", "", 1},
        {"junk_after_a_number", "0,1x,0,1,300|", "", 1},
        {"a_number_past_int", "0,1,0,1,99999999999|", "", 1},
        {"a_row_below_the_board", "-1,1,0,1,300|", "", 1},
        {"a_row_past_the_board", "5,1,0,1,300|", "", 1},
        {"a_column_past_the_board", "0,9,0,1,300|", "", 1},
        {"a_type_no_plant_has", "0,1,8,1,300|", "", 1},
        {"the_light_plant_is_a_plant", "0,1,7,1,300|", "0:1 ", 0},
        {"state_zero", "0,1,0,0,300|", "", 1},
        {"state_five", "0,1,0,5,300|", "", 1},
        {"a_shielded_gun", "0,1,1,3,300|", "", 1},
        {"no_health", "0,1,0,1,0|", "", 1},
        {"a_shield_past_the_full_one", "0,1,2,3,7200,3601|", "", 1},
        {"a_sixth_number_on_a_plain_wall", "0,1,2,1,3600,100|", "", 1},
        {"a_second_plant_on_a_cell", "0,1,0,1,300|0,1,1,1,300|2,2,0,1,300|", "0:1 2:2 ", 1},
        {"spaces", " 0,1,0,1,300|", "", 1},
    };
    for (const PlantsCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        engine::LogCapture log;
        EXPECT_EQ(cells(readPlantRecords(c.text)), c.kept);
        EXPECT_EQ(log.errors(), static_cast<std::size_t>(c.lines));
        if (c.lines > 0) {
            EXPECT_TRUE(log.contains("PlantTypeArray")) << "the line names the key";
        }
    }
}

TEST(EndlessBoardRecords, AFiveNumberShieldedWallHadTheWholeShield) {
    EndlessPlantRecord p;
    ASSERT_TRUE(readPlantRecord("2,3,2,3,7200", p));
    EXPECT_TRUE(p.shielded);
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.health, 7200);
    EXPECT_EQ(p.shield, WALL_SHIELD_HEALTH);
}

TEST(EndlessBoardRecords, AMillionBadRecordsAreReadInOnePassWithAFewLines) {
    std::string text;
    for (int i = 0; i < 1000000; ++i) text += "x|";
    engine::LogCapture log;
    EXPECT_TRUE(readPlantRecords(text).empty());
    EXPECT_LE(log.errors(), 20u) << "the lines stop, with one that counts the rest";
    EXPECT_TRUE(log.contains("more left out"));
}

struct CarsCase {
    const char* name;
    std::string text;
    std::array<bool, NUM_LANES> cars;
    int lines;
};
void PrintTo(const CarsCase& c, std::ostream* out) {
    *out << c.name;
}

TEST(EndlessBoardRecords, ALaneKeepsItsCarUnlessItsTokenIsZero) {
    const CarsCase cases[] = {
        {"empty_every_car", "", {true, true, true, true, true}, 0},
        {"lane_1_used", "1,0,1,1,1,", {true, false, true, true, true}, 0},
        {"without_the_last_comma", "1,0,1,1,0", {true, false, true, true, false}, 0},
        {"six_tokens", "0,0,0,0,0,0,", {false, false, false, false, false}, 1},
        {"two_tokens", "0,0,", {false, false, true, true, true}, 1},
        {"junk_token", "1,x,0,1,1,", {true, true, false, true, true}, 1},
        {"only_commas", ",,,,,", {true, true, true, true, true}, 5},
    };
    for (const CarsCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        engine::LogCapture log;
        EXPECT_EQ(readCars(c.text), c.cars);
        EXPECT_EQ(log.errors(), static_cast<std::size_t>(c.lines));
    }
}

struct JsonCase {
    const char* name;
    std::string craters;
    std::string rings;
    std::size_t cratersKept, ringsKept;
    int lines;
};
void PrintTo(const JsonCase& c, std::ostream* out) {
    *out << c.name;
}

TEST(EndlessBoardRecords, CratersAndRingsAreKeptOnlyWhereTheBoardCanHoldThem) {
    // A plant stands on (2, 3) only.
    const std::string plants = "2,3,1,1,300|";
    const JsonCase cases[] = {
        {"none", "", "", 0, 0, 0},
        {"one_each", R"({"data":[{"row":1,"col":1,"time":900}]})", R"({"data":[{"row":2,"col":3}]})", 1, 1,
         0},
        {"not_json", "{\"data\":[", "nonsense", 0, 0, 2},
        {"an_array_root", R"([{"row":1,"col":1,"time":900}])", R"([])", 0, 0, 2},
        {"data_not_an_array", R"({"data":3})", R"({"data":{}})", 0, 0, 2},
        {"an_entry_not_an_object", R"({"data":[7,{"row":1,"col":1,"time":9}]})", R"({"data":[null]})", 1, 0,
         2},
        {"a_missing_member", R"({"data":[{"row":1,"time":900}]})", R"({"data":[{"col":3}]})", 0, 0, 2},
        {"a_string_member", R"({"data":[{"row":"1","col":1,"time":900}]})",
         R"({"data":[{"row":2,"col":3.5}]})", 0, 0, 2},
        {"off_the_board", R"({"data":[{"row":5,"col":1,"time":900}]})", R"({"data":[{"row":-1,"col":3}]})", 0,
         0, 2},
        {"times_out_of_range", R"({"data":[{"row":1,"col":1,"time":0},{"row":1,"col":2,"time":10801}]})", "",
         0, 0, 2},
        {"a_crater_under_the_plant", R"({"data":[{"row":2,"col":3,"time":900}]})", "", 0, 0, 1},
        {"a_ring_without_a_plant", "", R"({"data":[{"row":0,"col":0}]})", 0, 0, 1},
        {"twice_on_a_cell", R"({"data":[{"row":1,"col":1,"time":9},{"row":1,"col":1,"time":8}]})",
         R"({"data":[{"row":2,"col":3},{"row":2,"col":3}]})", 1, 1, 2},
        {"nested_deep", std::string(100000, '[') + std::string(100000, ']'), "", 0, 0, 1},
    };
    for (const JsonCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        engine::LogCapture log;
        const EndlessBoard board = readEndlessBoard(plants, 50, "", c.craters, c.rings);
        EXPECT_EQ(board.plants.size(), 1u);
        EXPECT_EQ(board.craters.size(), c.cratersKept);
        EXPECT_EQ(board.rings.size(), c.ringsKept);
        EXPECT_EQ(log.errors(), static_cast<std::size_t>(c.lines));
    }
}
