#pragma once
// A fresh engine per test, with a running scene entered on the first tick.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/ref.h"
#include "engine/runtime.h"
#include "engine/scene.h"

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = engine::Scene::create();
        director().runWithScene(scene);
        tick();
    }

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) director().tick();
    }
    engine::Director& director() { return runtime.director(); }
    void touch(engine::TouchPhase phase, float x, float y, int id = 0) {
        director().eventDispatcher().dispatchTouch(phase, id, engine::Vec2(x, y));
    }
    void tap(float x, float y, int id = 0) {
        touch(engine::TouchPhase::Began, x, y, id);
        touch(engine::TouchPhase::Ended, x, y, id);
    }

    // Outlives the runtime, so nodes freed when it stops may still write to it.
    std::vector<std::string> log;
    // Stops when the test's object goes, after TearDown.
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
};

// A node that records its lifecycle hooks and frame updates into a shared log.
#include <string>
#include <vector>

#include "engine/node.h"

class RecordingNode : public engine::Node {
  public:
    RecordingNode(std::vector<std::string>* log, std::string name) : log_(log) { setName(std::move(name)); }
    void onEnter() override {
        if (log_) log_->push_back("enter " + name());
        engine::Node::onEnter();
    }
    void onExit() override {
        if (log_) log_->push_back("exit " + name());
        engine::Node::onExit();
    }
    void frameUpdate(float dt) override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    ~RecordingNode() override {
        if (log_) log_->push_back("destroy " + name());
    }
    int updates = 0;
    std::function<void()> onUpdate;

  private:
    std::vector<std::string>* log_;
};
