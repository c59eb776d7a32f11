// A bone's pose is its keys' tween to the bit, wherever the playhead goes:
// on by a little or by more than a key a step, back by a jump, onto a
// movement with other keys. The pictures and the level snapshots are made of
// these bits, so the sampling may get faster but must not round differently:
// each channel is the earlier key's plus the float difference to the next
// key's times the fraction of the way, in double, then back to float.

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "anim_test_env.h"
#include "engine/anim/skeleton_parser.h"
#include "engine/random.h"

using engine::Armature;
using engine::BoneTransform;
using engine::KeyFrame;

namespace {

struct SamplingCase {
    const char* label;
    uint64_t seed;
    int bones;
    int maxKeys;     // per timeline, at least one
    float maxSpeed;  // speed scales drawn from 0..maxSpeed
    int jumpOneIn;   // a jump (gotoAndPlay) about once in this many operations
};

void PrintTo(const SamplingCase& c, std::ostream* os) {
    *os << c.label << " (seed " << c.seed << ", " << c.bones << " bones, up to " << c.maxKeys
        << " keys, speed up to " << c.maxSpeed << ")";
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

// Two looping movements of random keys (some holding, some tweening) over a
// tree of bones with random setup poses, each bone showing a plain sprite.
std::string randomExport(const SamplingCase& c, engine::Random& r) {
    auto between = [&](double lo, double hi) { return number(lo + (hi - lo) * r.nextFraction()); };
    std::string bones;
    for (int i = 0; i < c.bones; ++i) {
        const std::string parent = i == 0 ? "" : "b" + std::to_string(r.nextInt(0, i - 1));
        bones += (i ? "," : "") + std::string(R"({"name": "b)") + std::to_string(i) + R"(", "parent": ")" +
                 parent + R"(", "x": )" + between(-50, 50) + R"(, "y": )" + between(-50, 50) +
                 R"(, "rotation": )" + between(-180, 180) + R"(, "scaleX": )" + between(0.5, 2) +
                 R"(, "scaleY": )" + between(0.5, 2) + R"(, "displays": [{"frame": "sampling/part.png"}]})";
    }
    std::string movements;
    for (int m = 0; m < 2; ++m) {
        const int duration = r.nextInt(2, 60);
        std::string timelines;
        for (int i = 0; i < c.bones; ++i) {
            std::string keys;
            int frame = r.nextInt(0, duration / 3);
            const int count = r.nextInt(1, c.maxKeys);
            for (int k = 0; k < count && frame < duration; ++k, frame += r.nextInt(1, 12)) {
                keys += (k ? "," : "") + std::string(R"({"frame": )") + std::to_string(frame) + R"(, "x": )" +
                        between(-20, 20) + R"(, "y": )" + between(-20, 20) + R"(, "rotation": )" +
                        between(-400, 400) + R"(, "scaleX": )" + between(-1.5, 1.5) + R"(, "scaleY": )" +
                        between(0.1, 3) + R"(, "opacity": )" + between(0, 255) + R"(, "tween": )" +
                        (r.nextInt(0, 4) == 0 ? "false" : "true") + "}";
            }
            timelines += (i ? "," : "") + std::string(R"({"bone": "b)") + std::to_string(i) +
                         R"(", "frames": [)" + keys + "]}";
        }
        movements += (m ? "," : "") + std::string(R"({"name": "m)") + std::to_string(m) +
                     R"(", "duration": )" + std::to_string(duration) + R"(, "loop": true, "timelines": [)" +
                     timelines + "]}";
    }
    return R"({"version": 1, "armatures": [{"name": "sampled", "bones": [)" + bones + R"(], "movements": [)" +
           movements + "]}]}";
}

struct Sample {
    BoneTransform pose;
    uint8_t opacity;
};

// The keys at `time`, as a plain reading of the rule in the header above.
Sample expected(const engine::BoneData& bone, const std::vector<KeyFrame>& keys, double time) {
    int key = -1;
    while (key + 1 < static_cast<int>(keys.size()) && keys[static_cast<std::size_t>(key + 1)].frame <= time)
        ++key;
    const KeyFrame& a = keys[static_cast<std::size_t>(std::max(key, 0))];
    float off[6] = {a.offset.x, a.offset.y, a.offset.rotation, a.offset.scaleX, a.offset.scaleY, a.opacity};
    if (key >= 0 && a.tween && key + 1 < static_cast<int>(keys.size())) {
        const KeyFrame& z = keys[static_cast<std::size_t>(key + 1)];
        const float to[6] = {z.offset.x,      z.offset.y,      z.offset.rotation,
                             z.offset.scaleX, z.offset.scaleY, z.opacity};
        const double u = (time - a.frame) / static_cast<double>(z.frame - a.frame);
        for (int c = 0; c < 6; ++c)
            off[c] =
                static_cast<float>(static_cast<double>(off[c]) + static_cast<double>(to[c] - off[c]) * u);
    }
    Sample s;
    s.pose.x = bone.setup.x + off[0];
    s.pose.y = bone.setup.y + off[1];
    s.pose.rotation = bone.setup.rotation + off[2];
    s.pose.scaleX = bone.setup.scaleX * off[3];
    s.pose.scaleY = bone.setup.scaleY * off[4];
    s.opacity = static_cast<uint8_t>(static_cast<double>(std::clamp(off[5], 0.f, 255.f)) + 0.5);
    return s;
}

bool sameBits(const BoneTransform& p, const BoneTransform& q) {
    return std::memcmp(&p, &q, sizeof p) == 0;
}

class SamplingTest : public AnimTest, public ::testing::WithParamInterface<SamplingCase> {};

}  // namespace

// Data built by code rather than read from a file: a timeline without keys,
// or without the spans a step reads, is left out with a line, not read past
// its end; the other bones still play.
TEST_F(AnimTest, ATimelineWithoutKeysOrSpansLeavesItsBoneInItsPose) {
    engine::SpriteFrameCache::instance().addFrame(
        "sampling/part.png", engine::SpriteFrame::wholeImage("publish/walker0.png", engine::Size(8, 8)));
    engine::SeededRandom r(9);
    std::string error;
    auto file =
        engine::SkeletonParser::parse(randomExport(SamplingCase{"byCode", 9, 3, 4, 1.f, 10}, r), &error);
    ASSERT_TRUE(file) << error;
    engine::ArmatureData data = std::move(file->armatures[0]);
    std::vector<engine::BoneTimeline>& timelines = data.movements[0].timelines;
    ASSERT_EQ(timelines.size(), 3u);
    timelines[0].spans.clear();
    timelines[1].frames.clear();
    timelines[1].spans.clear();
    const int played = timelines[2].bone;
    const std::vector<KeyFrame> playedKeys = timelines[2].frames;
    auto shared = std::make_shared<const engine::ArmatureData>(std::move(data));
    Armature* a = Armature::createWithData(shared);
    ASSERT_NE(a, nullptr);
    scene->addChild(a);

    engine::LogCapture logs;
    ASSERT_TRUE(a->animation().playByIndex(0));
    EXPECT_TRUE(logs.contains("no spans measured"));
    EXPECT_TRUE(logs.contains("no keys"));
    for (int i = 0; i < 40; ++i) tick();
    for (int left : {shared->movements[0].timelines[0].bone, shared->movements[0].timelines[1].bone}) {
        const engine::BoneData& bd = shared->bones[static_cast<std::size_t>(left)];
        EXPECT_TRUE(sameBits(a->bone(bd.name)->animatedTransform(), bd.setup)) << bd.name;
    }
    const engine::BoneData& bd = shared->bones[static_cast<std::size_t>(played)];
    EXPECT_TRUE(sameBits(a->bone(bd.name)->animatedTransform(),
                         expected(bd, playedKeys, a->animation().playhead()).pose));
}

TEST_P(SamplingTest, EveryBoneHoldsItsKeysTweenToTheBitWhereverThePlayheadGoes) {
    const SamplingCase& c = GetParam();
    engine::SpriteFrameCache::instance().addFrame(
        "sampling/part.png", engine::SpriteFrame::wholeImage("publish/walker0.png", engine::Size(8, 8)));
    engine::SeededRandom r(c.seed);
    std::string error;
    auto file = engine::SkeletonParser::parse(randomExport(c, r), &error);
    ASSERT_TRUE(file) << error;
    auto data = std::make_shared<const engine::ArmatureData>(std::move(file->armatures[0]));
    Armature* a = Armature::createWithData(data);
    ASSERT_NE(a, nullptr);
    scene->addChild(a);

    int movement = 0;
    ASSERT_TRUE(a->animation().playByIndex(movement));
    int checked = 0;
    for (int op = 0; op < 3000; ++op) {
        const int what = r.nextInt(0, c.jumpOneIn);
        if (what == 0) {
            a->animation().gotoAndPlay(r.nextInt(0, a->animation().durationFrames() - 1));
        } else if (what == 1 && op % 7 == 0) {
            movement = 1 - movement;  // other keys, from the other movement's first frame
            a->animation().playByIndex(movement);
        } else {
            if (what == 2) a->animation().setSpeedScale(c.maxSpeed * static_cast<float>(r.nextFraction()));
            tick();
        }
        const double time = a->animation().playhead();
        const engine::MovementData& m = data->movements[static_cast<std::size_t>(movement)];
        for (const engine::BoneTimeline& t : m.timelines) {
            const engine::BoneData& bd = data->bones[static_cast<std::size_t>(t.bone)];
            const engine::Bone* bone = a->bone(bd.name);
            const Sample want = expected(bd, t.frames, time);
            ASSERT_TRUE(sameBits(bone->animatedTransform(), want.pose))
                << bd.name << " at frame " << time << " of m" << movement << " (operation " << op << "): x "
                << bone->animatedTransform().x << " want " << want.pose.x << ", rotation "
                << bone->animatedTransform().rotation << " want " << want.pose.rotation;
            ASSERT_EQ(bone->animatedOpacity(), want.opacity) << bd.name << " at frame " << time;
            ++checked;
        }
    }
    EXPECT_GT(checked, 3000 * c.bones / 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, SamplingTest,
                         ::testing::Values(SamplingCase{"fewKeysSlowPlayhead", 1, 6, 3, 1.5f, 40},
                                           SamplingCase{"manyKeysZombieSpeed", 2, 12, 9, 2.5f, 25},
                                           SamplingCase{"moreThanAKeyAStep", 3, 8, 9, 20.f, 30},
                                           SamplingCase{"jumpsEveryFewSteps", 4, 8, 6, 3.f, 4},
                                           SamplingCase{"oneKeyEach", 5, 5, 1, 2.f, 10}),
                         [](const auto& info) { return std::string(info.param.label); });
