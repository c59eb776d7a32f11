#pragma once
// A fresh engine with a running scene to run actions in, stepped frame by
// frame, plus a probe action that records every progress value it is given.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace engine::test {

class ActionFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        liveAtStart_ = Ref::liveObjects();
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        tick();  // the scene enters on this frame
    }

    void TearDown() override {
        runtime_.reset();
        // Everything the test made is gone: composites release their members.
        EXPECT_EQ(Ref::liveObjects(), liveAtStart_);
    }

    Node* addNode(Node* parent = nullptr) {
        Node* n = Node::create();
        (parent ? parent : scene_)->addChild(n);
        return n;
    }

    static void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::instance().tick();
    }

    // Ticks until `node` has no running action; the number of frames it took (-1 past `limit`).
    static int framesUntilIdle(Node* node, int limit = 100000) {
        for (int f = 1; f <= limit; ++f) {
            tick();
            if (node->runningActionCount() == 0) return f;
        }
        return -1;
    }

    Scene* scene_ = nullptr;

  private:
    std::unique_ptr<Runtime> runtime_ = std::make_unique<Runtime>();
    std::size_t liveAtStart_ = 0;
};

// Records each update(t) and start into a shared log.
class Probe : public IntervalAction {
  public:
    Probe(float seconds, std::vector<float>* log, std::vector<std::string>* events = nullptr,
          std::string name = "probe")
        : IntervalAction(seconds), log_(log), events_(events), name_(std::move(name)) {}
    static Probe* create(float seconds, std::vector<float>* log, std::vector<std::string>* events = nullptr,
                         std::string name = "probe") {
        return makeAutoreleased<Probe>(seconds, log, events, std::move(name));
    }
    Probe* clone() const override { return create(duration_, log_, events_, name_); }
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        if (events_) events_->push_back(name_ + ".start");
    }
    void update(float t) override {
        if (log_) log_->push_back(t);
        if (events_ && t >= 1.f) events_->push_back(name_ + ".end");
    }

  private:
    std::vector<float>* log_;
    std::vector<std::string>* events_;
    std::string name_;
};

}  // namespace engine::test
