/*
 * Loads one widget tree into an inner layer, forwards its touches to the virtual touchEvent, and
 * drives its timelines through the shared TimelineManager. The timeline calls need a loaded root
 * widget and the m_layoutName that the subclass sets, since InitLayout does not fill it in.
 */
#include "core/LayoutLayer.h"

#include "core/cUtils.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/timeline_manager.h"

LayoutLayer::LayoutLayer() = default;

LayoutLayer::~LayoutLayer() = default;

bool LayoutLayer::InitLayout(const char* path) {
    if (!path) return false;
    engine::Widget* root = engine::LayoutReader::loadWidget(path);
    if (!root) return false;

    // Nothing is attached until the load has succeeded, so a failure adds no child and leaves
    // m_rootWidget unchanged.
    engine::Layer* inner = engine::Layer::create();
    m_rootWidget = root;
    inner->addChild(root);
    addChild(inner, 1);

    cUtils::registerTouchHandle(
        root, [this](engine::Widget* sender, engine::TouchEventType type) { touchEvent(sender, type); });
    return true;
}

void LayoutLayer::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    (void)sender;
    (void)type;
}

std::string LayoutLayer::timelineKey() const {
    return engine::TimelineManager::keyFor(m_layoutName);
}

void LayoutLayer::PlayAnim(const char* name, engine::TimelineCompletion done) {
    // Returning here drops done without running it.
    if (!m_rootWidget || !name) return;
    engine::TimelineManager::instance().play(m_rootWidget, timelineKey(), name, std::move(done));
}

void LayoutLayer::StopAnim(const char* name) {
    if (!m_rootWidget || !name) return;
    engine::TimelineManager::instance().stop(m_rootWidget, timelineKey(), name);
}

bool LayoutLayer::isPlayingAnim(const char* name) const {
    if (!m_rootWidget || !name) return false;
    return engine::TimelineManager::instance().isPlaying(m_rootWidget, timelineKey(), name);
}
