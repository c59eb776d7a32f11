#pragma once
#include <array>

#include "core/cUtils.h"
#include "engine/ui/widget.h"
#include "game/actors/LevelTimeline.h"

namespace engine {
class CheckBox;
class Node;
}  // namespace engine
class cIGPFeatures;

// The settings panel both menus show from the one scene they load: two volume
// sliders that save at every change, a check box per language and the version
// line. Its buttons report to the menu's own router, like those of the menu's
// main layout; the menu opens and closes the panel from there and from the
// back key. It lives as long as the menu that holds it.
class SettingsPanel {
  public:
    static constexpr const char* LAYOUT = "uiSettings_1.ExportJson";

    // The set-up of the menu's entry: the panel hidden, its buttons routed,
    // its texts localised, the sliders at the saved volumes, the version line
    // and the two panel timelines. False when the scene lacks the panel.
    bool setUp(engine::Widget* settingsWidget, const cUtils::TouchCallback& router);
    // Later in the entry: the language boxes, and the current language's box ticked.
    void setUpLanguageBoxes();
    // The featured-games panel follows a language change; none until the menu has made it.
    void setFeaturedGames(cIGPFeatures* features) { m_igpFeatures = features; }

    void open();
    void close();
    bool isOpen() const { return m_isSettingsOpen; }
    engine::Widget* widget() const { return m_settingsWidget; }

    void sliderEventMusic(engine::Widget* sender, int type);
    void sliderEventSound(engine::Widget* sender, int type);
    void checkboxEvent(engine::Widget* sender, int type);
    // Ticks the box of `language` alone and, when it is another language than
    // the current one, switches to it and saves it.
    void changeLanguage(int language);
    // The end of the closing timeline.
    void setVisibleSetting();

    engine::CheckBox* languageBox(int i) const { return m_languageBoxes[i]; }

  private:
    engine::Widget* child(const char* name) const;
    void showVersion();

    engine::Widget* m_settingsWidget = nullptr;  // owned by the menu's scene
    engine::Widget* m_panel = nullptr;           // "panel_settings"
    std::array<engine::CheckBox*, cUtils::LANGUAGE_COUNT> m_languageBoxes{};
    bool m_isSettingsOpen = false;
    cIGPFeatures* m_igpFeatures = nullptr;  // the menu's
};

// The panel's opening and closing timelines ("getIn" and "getOut"); each
// menu's entry sets them again for the panel it has just loaded.
extern LevelTimeline m_mm_showSetting;
extern LevelTimeline m_mm_closeSetting;
