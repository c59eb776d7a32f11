#pragma once
// Checks a dialog layout as the game ships it: its "show" and "hide"
// timelines, a full-screen root that takes the touches meant for the screen
// below, and each named widget there with its kind; buttons lie on the 800 by
// 480 screen and are big enough for a finger.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ref.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/timeline_manager.h"
#include "engine/ui/widget.h"
#include "engine/ui/widget_search.h"

using LayoutWidgets = std::vector<std::pair<std::string, engine::WidgetKind>>;

// Loads "publish/<file>" through the search paths and checks it.
inline void checkDialogLayout(const std::string& file, const LayoutWidgets& widgets) {
    engine::RefPtr<engine::Widget> root(engine::LayoutReader::loadWidget("publish/" + file));
    ASSERT_TRUE(root);
    engine::TimelineManager& timelines = engine::TimelineManager::instance();
    EXPECT_TRUE(timelines.hasTimeline(root.get(), file, "show"));
    EXPECT_TRUE(timelines.hasTimeline(root.get(), file, "hide"));
    EXPECT_TRUE(root->isTouchEnabled()) << "the full-screen root keeps touches from the screen below";
    EXPECT_EQ(root->size(), engine::Size(800, 480));

    for (const auto& [name, kind] : widgets) {
        SCOPED_TRACE(name);
        engine::Widget* w = engine::findWidgetByName(root.get(), name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->kind(), kind);
        if (kind != engine::WidgetKind::Button) continue;
        const engine::Rect r = w->worldContentRect();
        EXPECT_GE(r.minX(), 0.f);
        EXPECT_GE(r.minY(), 0.f);
        EXPECT_LE(r.maxX(), 800.f);
        EXPECT_LE(r.maxY(), 480.f);
        EXPECT_GE(r.size.width, 44.f) << "big enough for a finger";
        EXPECT_GE(r.size.height, 44.f);
    }
}
