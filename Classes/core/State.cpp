/*
 * Shows a layout from under "publish/" with a timeline played on entry and another on leaving.
 * isStarted is true only between the end of the start timeline and the call to hide, so animation
 * names must be set before the timeline that uses them begins.
 */
#include "core/State.h"

#include "engine/ui/layout_reader.h"
#include "engine/ui/timeline_manager.h"

namespace {

void setPausedTree(engine::Node* node, bool paused) {
    if (paused) {
        node->pause();
    } else {
        node->resume();
    }
    for (engine::Node* child : node->children()) setPausedTree(child, paused);
}

}  // namespace

State* State::create(const std::string& file) {
    auto* state = new State();
    if (!state->init(file)) {
        delete state;
        return nullptr;
    }
    state->autorelease();
    return state;
}

bool State::init(const std::string& file) {
    m_layoutName = engine::TimelineManager::keyFor(file);
    m_rootWidget = engine::LayoutReader::loadWidget("publish/" + file);
    // create deletes the half-built state on this failure, so callers get null.
    if (!m_rootWidget) return false;
    m_rootWidget->setContentSize(engine::Size(800.f, 480.f));
    addChild(m_rootWidget);
    return true;
}

void State::onEnter() {
    engine::Layer::onEnter();
    m_isStarted = false;
    engine::TimelineManager::instance().play(m_rootWidget, m_layoutName, m_startAnim,
                                             [this] { m_isStarted = true; });
}

void State::hide(std::function<void()> callback) {
    m_isStarted = false;
    engine::TimelineManager::instance().play(m_rootWidget, m_layoutName, m_hideAnim,
                                             [this, callback = std::move(callback)] {
                                                 // The callback or the removal may drop the last
                                                 // reference while this lambda still runs; the pair
                                                 // keeps the state alive until the autorelease pool
                                                 // drains.
                                                 retain();
                                                 autorelease();
                                                 if (callback) callback();
                                                 // The callback may already have detached the state.
                                                 if (parent()) removeFromParent(true);
                                             });
}

void State::pauseActions() {
    setPausedTree(this, true);
}

void State::resumeActions() {
    setPausedTree(this, false);
}
