// Skeleton export files come from the asset folder, which a broken export or
// a modder can fill with anything. Parse any bytes; every armature that parses
// is then built, and each of its movements played for a few frames at a high
// speed (wrapping loops, completing, firing events) with a callback that
// jumps around, so the runtime meets whatever the parser let through.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/armature.h"
#include "engine/anim/skeleton_parser.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/runtime.h"
#include "engine/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::setSink([](const engine::LogRecord&) {});
        return true;
    }();
    (void)quiet;

    auto file = engine::SkeletonParser::parse(reinterpret_cast<const char*>(data), size);
    if (!file) return 0;

    engine::Runtime runtime;  // a fresh engine per input
    engine::Scene* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    engine::Director::instance().tick();
    for (engine::ArmatureData& a : file->armatures) {
        engine::Armature* armature =
            engine::Armature::createWithData(std::make_shared<const engine::ArmatureData>(std::move(a)));
        scene->addChild(armature);
        armature->animation().setSpeedScale(7.3f);
        armature->animation().setFrameEventListener(
            [armature](engine::Bone* bone, const std::string&, int origin, int) {
                if (bone) bone->changeDisplay(bone->displayCount() - 1);
                if (origin % 3 == 0) armature->animation().gotoAndPlay(origin / 2);
            });
        for (int m = 0; m < armature->animation().movementCount() && m < 8; ++m) {
            armature->animation().playByIndex(m);
            for (int t = 0; t < 6; ++t) engine::Director::instance().tick();
            (void)armature->boundingBox();
        }
    }
    return 0;
}
