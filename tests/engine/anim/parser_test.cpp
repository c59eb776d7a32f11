// The export reader: what a good file turns into, and how each kind of bad
// file is refused (one error line naming the file and the faulty element,
// nothing registered).

#include <string>

#include "anim_test_env.h"
#include "engine/anim/skeleton_parser.h"

using engine::SkeletonParser;

namespace {

// A small valid file; the bad cases below each change one thing in it.
std::string doc(const std::string& bones, const std::string& movements, const std::string& top = "") {
    // The arguments are pasted in raw: bones and movements become the insides of their arrays, and
    // top lands before "armatures", so a non-empty top must end with a comma.
    return R"({"version": 1, )" + top + R"("armatures": [{"name": "t", "bones": [)" + bones +
           R"(], "movements": [)" + movements + "]}]}";
}
// The bad cases below lean on these shapes: root has three displays, one of each kind (indices 0
// to 2), while tip has none and hangs from root.
const std::string kBones =
    R"({"name": "root", "displays": [{"frame": "a.png"}, {"image": "b.png", "x": 2}, {}]},
       {"name": "tip", "parent": "root", "y": 10, "z": -2})";
// Frame 9 is the last one allowed in a movement of duration 10. The events are written out of
// order, 5 before 2, to show that the reader sorts them, and the second key sets only x so that
// its other values show the defaults.
const std::string kMove =
    R"({"name": "m", "duration": 10, "timelines": [{"bone": "root", "frames": [{"frame": 0}, {"frame": 9, "x": 3}]}],
        "events": [{"frame": 5, "bone": "tip", "name": "late"}, {"frame": 2, "bone": "root", "name": "early"}]})";

}  // namespace

TEST(SkeletonParser, ReadsAGoodFileWithItsDefaults) {
    std::string error;
    // The second movement writes its duration as 4.0, which is accepted because the value is
    // whole; 2.5 is refused further down.
    auto file = SkeletonParser::parse(
        doc(kBones, kMove + R"(, {"name": "n", "duration": 4.0, "loop": true, "speed": 0.5})"), &error);
    ASSERT_TRUE(file) << error;
    ASSERT_EQ(file->armatures.size(), 1u);
    const engine::ArmatureData& a = file->armatures[0];
    // The text has neither "sheets" nor "bounds", and the reader records that absence in flags.
    EXPECT_FALSE(file->sheetsGiven);
    EXPECT_FALSE(a.hasBounds);
    ASSERT_EQ(a.bones.size(), 2u);
    EXPECT_EQ(a.bones[0].display, 0) << "a bone with displays shows the first";
    // With no displays to choose from, tip gets -1, the value below the first valid index.
    EXPECT_EQ(a.bones[1].display, -1);
    // The parent's name has been resolved to its index in the bones array. Parents must come
    // earlier in the file, so a parent's index is always smaller than the child's.
    EXPECT_EQ(a.bones[1].parent, 0);
    EXPECT_EQ(a.bones[1].z, -2);
    EXPECT_EQ(a.bones[0].displays[1].kind, engine::DisplayData::Kind::Image);
    EXPECT_EQ(a.bones[0].displays[2].kind, engine::DisplayData::Kind::Empty);
    EXPECT_FLOAT_EQ(a.bones[0].displays[1].transform.x, 2.f);

    const engine::MovementData& m = a.movements[0];
    EXPECT_FALSE(m.loop);
    EXPECT_FLOAT_EQ(m.speed, 1.f);
    ASSERT_EQ(m.events.size(), 2u);
    EXPECT_EQ(m.events[0].name, "early") << "events are kept in frame order";
    // A key without "display" does not fall back to display 0; it gets a marker that leaves the
    // choice as it was. An omitted scale becomes 1, not 0.
    EXPECT_EQ(m.timelines[0].frames[1].display, engine::KeyFrame::kKeepDisplay);
    EXPECT_FLOAT_EQ(m.timelines[0].frames[1].offset.scaleX, 1.f);
    EXPECT_EQ(a.movements[1].duration, 4);
    EXPECT_TRUE(a.movements[1].loop);
}

namespace {

// One refused file. The label also becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores.
struct BadFile {
    const char* label;
    std::string text;
    const char* message;  // part of the error line
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFile. It keeps failure output to the label, where the text can run to 200000 characters.
void PrintTo(const BadFile& b, std::ostream* os) {
    *os << b.label;
}

// AnimTest supplies the engine setup and the interface adds GetParam(), so each case runs in a
// fixture of its own.
class MalformedExport : public AnimTest, public ::testing::WithParamInterface<BadFile> {};

}  // namespace

// The text goes through the manager and not straight to the parser, because the log line and the
// absence of leftovers are checked as well.
TEST_P(MalformedExport, IsRefusedWithOneLineNamingFileAndPlace) {
    const BadFile& bad = GetParam();
    engine::LogCapture logs;
    auto& manager = engine::ArmatureDataManager::instance();
    EXPECT_FALSE(manager.addArmatureData("publish/bad.ExportJson", bad.text.data(), bad.text.size()));
    ASSERT_EQ(logs.errors(), 1u);
    // front() relies on the assertion above, which guarantees a record.
    const std::string& line = logs.records().front().message;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(line.rfind("publish/bad.ExportJson: ", 0), 0u) << line;
    EXPECT_NE(line.find(bad.message), std::string::npos) << line;
    EXPECT_FALSE(manager.isFileRegistered("publish/bad.ExportJson"));
    // Nothing may be kept from a file that is partly good: in twoArmaturesOneName the first
    // armature is valid, yet the count stays 0.
    EXPECT_EQ(manager.armatureCount(), 0u);
    // A failed create logs an error of its own, so this has to come after the error count was
    // checked.
    EXPECT_EQ(engine::Armature::create("t"), nullptr);
}

// The cases run from the whole text down to bones, movements, keys and events. Expected ranges
// follow from the data: duration 3 allows frames 0..2, one display allows -1..0, and tip, having
// none, allows only -1..-1. Keys must strictly ascend, so a second key at 4 is refused. The
// deepNesting brackets are balanced, hence valid JSON: the reader must get through 100000 levels
// and then object to the array at the top, not to the syntax. The closing lambda names each test
// after its label.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedExport,
    ::testing::Values(
        BadFile{"empty", "", "not JSON"}, BadFile{"truncated", doc(kBones, kMove).substr(0, 80), "not JSON"},
        BadFile{"trailingJunk", doc(kBones, kMove) + " }", "not JSON"},
        BadFile{"notAnObject", "[1, 2]", "must be an object"},
        BadFile{"noVersion", R"({"armatures": []})", "missing \"version\""},
        BadFile{"futureVersion", R"({"version": 2, "armatures": []})", "version: 2 is outside 1..1"},
        BadFile{"noArmatures", R"({"version": 1, "armatures": []})", "no armatures"},
        BadFile{"unknownKey", doc(kBones, kMove, R"("sheet": "x.plist", )"), "unknown key \"sheet\""},
        BadFile{"sheetsNotStrings", doc(kBones, kMove, R"("sheets": [3], )"),
                "sheets[0]: must be a file name"},
        BadFile{"unnamedArmature", R"({"version": 1, "armatures": [{"bones": []}]})",
                "armatures[0]: missing \"name\""},
        BadFile{"twoArmaturesOneName", R"({"version": 1, "armatures": [{"name": "t"}, {"name": "t"}]})",
                "a second armature named \"t\""},
        BadFile{"badBounds", R"({"version": 1, "armatures": [{"name": "t", "bounds": [0, 0, -5, 1]}]})",
                "bounds: -5 is out of range"},
        BadFile{"duplicateBone", doc(kBones + R"(, {"name": "tip"})", kMove), "a second bone of that name"},
        BadFile{"parentAfterChild", doc(R"({"name": "a", "parent": "b"}, {"name": "b"})", ""),
                "bones[0] \"a\".parent: \"b\" is not an earlier bone"},
        BadFile{"stringCoordinate", doc(R"({"name": "a", "x": "3"})", ""),
                "bones[0] \"a\".x: must be a number"},
        BadFile{"hugeScale", doc(R"({"name": "a", "scaleY": 1e30})", ""), "scaleY: 1e+30 is outside"},
        BadFile{"initialDisplayOutOfRange", doc(R"({"name": "a", "display": 1, "displays": [{}]})", ""),
                "display: 1 is outside -1..0"},
        BadFile{"frameAndImage", doc(R"({"name": "a", "displays": [{"frame": "x", "image": "y"}]})", ""),
                "displays[0]: has both"},
        BadFile{"emptyFrameName", doc(R"({"name": "a", "displays": [{"frame": ""}]})", ""),
                "displays[0].frame: must not be empty"},
        BadFile{"zeroDuration", doc(kBones, R"({"name": "m", "duration": 0})"), "duration: 0 is outside"},
        BadFile{"fractionalDuration", doc(kBones, R"({"name": "m", "duration": 2.5})"),
                "duration: must be a whole number"},
        BadFile{"noDuration", doc(kBones, R"({"name": "m"})"), "movements[0] \"m\": missing \"duration\""},
        BadFile{"loopNotBool", doc(kBones, R"({"name": "m", "duration": 3, "loop": 1})"),
                "loop: must be true or false"},
        BadFile{"zeroSpeed", doc(kBones, R"({"name": "m", "duration": 3, "speed": 0})"),
                "speed: must be above 0"},
        BadFile{"duplicateMovement", doc(kBones, kMove + ", " + kMove), "a second movement named \"m\""},
        BadFile{
            "timelineForUnknownBone",
            doc(kBones,
                R"({"name": "m", "duration": 3, "timelines": [{"bone": "x", "frames": [{"frame": 0}]}]})"),
            "timelines[0].bone: \"x\" is not a bone of the armature"},
        BadFile{"timelineWithoutFrames",
                doc(kBones, R"({"name": "m", "duration": 3, "timelines": [{"bone": "root", "frames": []}]})"),
                "no \"frames\""},
        BadFile{
            "keyOutsideTheMovement",
            doc(kBones,
                R"({"name": "m", "duration": 3, "timelines": [{"bone": "root", "frames": [{"frame": 3}]}]})"),
            "frames[0].frame: 3 is outside 0..2"},
        BadFile{
            "keysOutOfOrder",
            doc(kBones,
                R"({"name": "m", "duration": 9, "timelines": [{"bone": "root", "frames": [{"frame": 4}, {"frame": 4}]}]})"),
            "frames[1].frame: 4 does not come after frame 4"},
        BadFile{
            "keyDisplayOutOfRange",
            doc(kBones,
                R"({"name": "m", "duration": 3, "timelines": [{"bone": "tip", "frames": [{"frame": 0, "display": 0}]}]})"),
            "display: 0 is outside -1..-1"},
        BadFile{
            "opacityAbove255",
            doc(kBones,
                R"({"name": "m", "duration": 3, "timelines": [{"bone": "root", "frames": [{"frame": 0, "opacity": 300}]}]})"),
            "opacity: 300 is outside 0..255"},
        BadFile{"eventPastTheEnd",
                doc(kBones,
                    R"({"name": "m", "duration": 3, "events": [{"frame": 7, "bone": "root", "name": "e"}]})"),
                "events[0].frame: 7 is outside 0..2"},
        BadFile{"eventOfUnknownBone",
                doc(kBones,
                    R"({"name": "m", "duration": 3, "events": [{"frame": 1, "bone": "nope", "name": "e"}]})"),
                "\"nope\" is not a bone"},
        BadFile{"eventWithoutName",
                doc(kBones, R"({"name": "m", "duration": 3, "events": [{"frame": 1, "bone": "root"}]})"),
                "events[0]: missing \"name\""},
        BadFile{"deepNesting", std::string(100000, '[') + std::string(100000, ']'), "must be an object"},
        BadFile{"invalidUtf8", doc(R"({"name": "a)" + std::string("\xff\xfe") + R"("})", ""), "not JSON"}),
    [](const auto& info) { return std::string(info.param.label); });
