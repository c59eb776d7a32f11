// A bone's display that is a plain sprite without children is drawn by the
// armature's walk itself, from what the display reported of its changes, and
// takes the key frames' opacity directly; any other display goes through its
// own node visit and opacity cascade. Both ways must draw exactly alike: the
// walker once with plain sprites and once with a kind of sprite (which takes
// the general way) draws the same quads, frame by frame, through a movement
// that swaps displays and fades, whatever game code does to it midway.

#include <cstdio>
#include <ostream>

#include "anim_test_env.h"
#include "engine/render_context.h"
#include "engine/sprite.h"

using engine::Armature;
using engine::Bone;
using engine::Node;
using engine::Sprite;

namespace {

// Drawn as a Sprite is, but not a Sprite itself.
class KindOfSprite : public Sprite {};

// Every quad drawn, each field exactly (floats in hexadecimal).
class QuadLog : public engine::RenderContext {
  public:
    void drawTexturedQuad(const std::shared_ptr<engine::Image>&, const engine::TexturedQuad& q,
                          const engine::Affine& w) override {
        char line[512];
        std::snprintf(line, sizeof line,
                      "source %a %a %a %a rotated %d dest %a %a %a %a flips %d %d tint %d %d %d %d "
                      "world %a %a %a %a %a %a",
                      static_cast<double>(q.source.origin.x), static_cast<double>(q.source.origin.y),
                      static_cast<double>(q.source.size.width), static_cast<double>(q.source.size.height),
                      q.rotated, static_cast<double>(q.dest.origin.x), static_cast<double>(q.dest.origin.y),
                      static_cast<double>(q.dest.size.width), static_cast<double>(q.dest.size.height),
                      q.flipX, q.flipY, q.tint.r, q.tint.g, q.tint.b, q.tint.a, static_cast<double>(w.a),
                      static_cast<double>(w.b), static_cast<double>(w.c), static_cast<double>(w.d),
                      static_cast<double>(w.tx), static_cast<double>(w.ty));
        lines.push_back(line);
    }
    void drawPlaceholder(const engine::Rect& r, const engine::Affine& w, uint8_t opacity) override {
        char line[512];
        std::snprintf(line, sizeof line, "placeholder %a %a %a %a opacity %d world %a %a %a %a %a %a",
                      static_cast<double>(r.origin.x), static_cast<double>(r.origin.y),
                      static_cast<double>(r.size.width), static_cast<double>(r.size.height), opacity,
                      static_cast<double>(w.a), static_cast<double>(w.b), static_cast<double>(w.c),
                      static_cast<double>(w.d), static_cast<double>(w.tx), static_cast<double>(w.ty));
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

template <typename Display>
Sprite* copyOf(const Sprite& s) {
    Sprite* d = engine::makeAutoreleased<Display>();
    d->setDisplayFrame(s.displayFrame());
    d->setPosition(s.position());
    d->setRotation(s.rotation());
    d->setScale(s.scaleX(), s.scaleY());
    return d;
}

// Gives every bone of `a` copies of its displays, made as `Display`, showing the same one.
template <typename Display>
void remakeDisplays(Armature* a) {
    for (Bone* b : a->bones()) {
        const int count = b->displayCount();
        const int shown = b->displayIndex();
        for (int i = 0; i < count; ++i)
            b->addDisplay(copyOf<Display>(*static_cast<Sprite*>(b->displayAt(i))));
        b->changeDisplay(shown < 0 ? -1 : count + shown);
        for (int i = 0; i < count; ++i) b->removeDisplay(0);
    }
}

struct Midway {
    const char* what;
    void (*act)(Armature*);
};

void PrintTo(const Midway& m, std::ostream* os) {
    *os << m.what;
}

const Midway kMidway[] = {
    {"nothing", [](Armature*) {}},
    {"a bone hidden", [](Armature* a) { a->bone("head")->setVisible(false); }},
    {"a display hidden", [](Armature* a) { a->bone("body")->displayNode()->setVisible(false); }},
    {"a display's own opacity and colour",
     [](Armature* a) {
         a->bone("body")->displayNode()->setOpacity(90);
         a->bone("body")->displayNode()->setColor(engine::Color3(200, 10, 60));
     }},
    {"a bone's own opacity", [](Armature* a) { a->bone("body")->setOpacity(70); }},
    {"a fixed displayed opacity", [](Armature* a) { a->bone("body")->setDisplayedOpacity(150); }},
    {"the armature fading", [](Armature* a) { a->setOpacity(120); }},
    {"the armature not cascading", [](Armature* a) { a->setCascadesOpacity(false); }},
    {"a display swapped by code", [](Armature* a) { a->bone("hat")->changeDisplay(0); }},
    {"a child on a display",
     [](Armature* a) {
         Sprite* shown = static_cast<Sprite*>(a->bone("body")->displayNode());
         Sprite* badge = copyOf<Sprite>(*shown);
         badge->setPosition(3, 4);
         shown->addChild(badge);
     }},
    {"a display turned by code", [](Armature* a) { a->bone("head")->displayNode()->setRotation(25); }},
    {"a display moved, scaled and anchored by code",
     [](Armature* a) {
         Node* d = a->bone("body")->displayNode();
         d->setPosition(7, -3);
         d->setScale(1.5f, 0.5f);
         d->setAnchor(engine::Vec2(0.f, 1.f));
     }},
    {"a display resized",
     [](Armature* a) { a->bone("arm")->displayNode()->setContentSize(engine::Size(9, 40)); }},
    {"a display mirrored",
     [](Armature* a) {
         static_cast<Sprite*>(a->bone("body")->displayNode())->setFlippedX(true);
         static_cast<Sprite*>(a->bone("arm")->displayNode())->setFlippedY(true);
     }},
    {"a display shown another frame",
     [](Armature* a) {
         auto* head = static_cast<Sprite*>(a->bone("head")->displayNode());
         head->setDisplayFrame(static_cast<Sprite*>(a->bone("arm")->displayNode())->displayFrame());
     }},
    {"a display shown a frame that is missing",
     [](Armature* a) {
         static_cast<Sprite*>(a->bone("arm")->displayNode())->setFrameName("walker/none.png");
     }},
    {"a display taken off its bone by code",
     [](Armature* a) { a->bone("arm")->displayNode()->removeFromParent(); }},
    {"a child on a display taken off again",
     [](Armature* a) {
         Sprite* shown = static_cast<Sprite*>(a->bone("body")->displayNode());
         Sprite* badge = copyOf<Sprite>(*shown);
         shown->addChild(badge);
         badge->removeFromParent();
         shown->setPosition(2, 2);
     }},
    {"a display changed while not shown, then shown",
     [](Armature* a) {
         Bone* body = a->bone("body");
         const int other = body->displayIndex() == 0 ? 1 : 0;
         body->displayAt(other)->setRotation(-40);
         body->displayAt(other)->setOpacity(60);
         body->changeDisplay(other);
     }},
    {"a bone's and the armature's colour",
     [](Armature* a) {
         a->bone("head")->setColor(engine::Color3(10, 200, 90));
         a->setColor(engine::Color3(250, 128, 128));
     }},
};

class SpriteDisplays : public AnimTest, public ::testing::WithParamInterface<Midway> {};

TEST_P(SpriteDisplays, DrawAsAnyOtherDisplayDoes) {
    ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFile("publish/walker.ExportJson"));
    Armature* plain = Armature::create("walker");
    Armature* general = Armature::create("walker");
    ASSERT_TRUE(plain && general);
    remakeDisplays<Sprite>(plain);
    remakeDisplays<KindOfSprite>(general);
    for (Armature* a : {plain, general}) {
        a->setPosition(40, 20);
        scene->addChild(a);
        // Its display and opacity keys are the ones that go through the displays.
        a->animation().play("die", engine::LoopMode::Forever);
    }
    tick();
    for (int frame = 0; frame < 45; ++frame) {
        if (frame == 6) {
            GetParam().act(plain);
            GetParam().act(general);
        }
        tick();
        QuadLog plainQuads, generalQuads;
        plain->visit(plainQuads, engine::Affine::identity());
        general->visit(generalQuads, engine::Affine::identity());
        ASSERT_FALSE(plainQuads.lines.empty());
        ASSERT_EQ(plainQuads.lines, generalQuads.lines) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(WhateverGameCodeDoes, SpriteDisplays, ::testing::ValuesIn(kMidway));

}  // namespace
