#pragma once
#include <string>

#include "engine/layer.h"
#include "engine/ui/timeline_completion.h"
#include "engine/ui/widget.h"

// A layer that shows one UI layout and routes every button of it to its own
// touchEvent. Timelines are played on this instance of the layout alone, so two
// screens made from one file never drive each other.
class LayoutLayer : public engine::Layer {
  public:
    LayoutLayer();
    ~LayoutLayer() override;

    // Loads the layout at path (through the search paths) and routes its
    // buttons. False, with the reader's error line, when it cannot be loaded.
    virtual bool InitLayout(const char* path);
    // Every button of the layout reports here; does nothing in the base.
    virtual void touchEvent(engine::Widget* sender, engine::TouchEventType type);

    // Plays timeline name of this layout; done (an action or a function) runs
    // when it ends. A timeline the layout lacks does nothing.
    void PlayAnim(const char* name, engine::TimelineCompletion done = nullptr);
    void StopAnim(const char* name);
    bool isPlayingAnim(const char* name) const;

    engine::Widget* getRootWidget() const { return m_rootWidget; }
    const std::string& getLayoutName() const { return m_layoutName; }

  protected:
    // The timeline registry's key for this layout (the file name without folders).
    std::string timelineKey() const;

    // A child of this layer (through the inner layer), so owned by it.
    engine::Widget* m_rootWidget = nullptr;
    // The layout file name as the subclass gave it, e.g. "dlgLose.ExportJson".
    std::string m_layoutName;
};
