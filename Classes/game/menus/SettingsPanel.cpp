#include "game/menus/SettingsPanel.h"

#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/TextFormat.h"
#include "core/TrackingManager.h"
#include "core/cSoundManagement.h"
#include "core/igp/cIGPFeatures.h"
#include "engine/log.h"
#include "engine/ui/check_box.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_bitmap.h"
#include "engine/ui/widget_search.h"

LevelTimeline m_mm_showSetting;
LevelTimeline m_mm_closeSetting;

namespace {
constexpr const char* kTag = "SettingsPanel";

}  // namespace

engine::Widget* SettingsPanel::child(const char* name) const {
    engine::Widget* w = m_panel ? engine::findChildWidgetByName(m_panel, name) : nullptr;
    if (!w) engine::Log::error(kTag, "the settings panel has no %s", name);
    return w;
}

bool SettingsPanel::setUp(engine::Widget* settingsWidget, const cUtils::TouchCallback& router) {
    m_settingsWidget = settingsWidget;
    m_isSettingsOpen = false;
    if (!m_settingsWidget) {
        engine::Log::error(kTag, "the menu's scene has no settings panel");
        return false;
    }
    m_settingsWidget->setVisible(false);
    m_panel = engine::findWidgetByName(m_settingsWidget, "panel_settings");
    cUtils::registerTouchHandle(m_settingsWidget, router);
    cUtils::localizeScene(m_settingsWidget);
    if (auto* music = dynamic_cast<engine::Slider*>(child("slideMusic"))) {
        music->setEventCallback([this](engine::Widget* s, int type) { sliderEventMusic(s, type); });
        music->setPercent(m_musicVolumn);
    }
    if (auto* sound = dynamic_cast<engine::Slider*>(child("sliderSound"))) {
        sound->setEventCallback([this](engine::Widget* s, int type) { sliderEventSound(s, type); });
        sound->setPercent(m_soundVolumn);
    }
    showVersion();
    m_mm_showSetting = LevelTimeline(LAYOUT, "getIn");
    m_mm_closeSetting = LevelTimeline(LAYOUT, "getOut");
    return true;
}

void SettingsPanel::setUpLanguageBoxes() {
    for (int i = 0; i < cUtils::LANGUAGE_COUNT; ++i) {
        const std::string name = TextFormat::format("chkLang_%s", {cUtils::getLanguageName(i)});
        engine::Log::debug(kTag, "%s deblog", name.c_str());
        m_languageBoxes[i] = dynamic_cast<engine::CheckBox*>(child(name.c_str()));
        if (m_languageBoxes[i])
            m_languageBoxes[i]->setEventCallback([this](engine::Widget* s, int type) { checkboxEvent(s, type); });
    }
    changeLanguage(cUtils::getCurrentLanguage());
}

void SettingsPanel::showVersion() {
    if (auto* version = dynamic_cast<engine::TextBitmap*>(child("lbVersion")))
        version->setString(TextFormat::format(cUtils::getText("TXT_VERSION"), {cUtils::getVersion()}));
}

void SettingsPanel::open() {
    playClickSound();
    m_isSettingsOpen = true;
    m_mm_showSetting.play();
    if (m_settingsWidget) m_settingsWidget->setVisible(true);
    TrackingManager::logEvent("MainMenu", "Touch", "setting", 0);
}

void SettingsPanel::close() {
    playClickSound();
    m_isSettingsOpen = false;
    // The timeline runs on the panel, which leaves with its menu: the
    // completion never outlives this panel.
    m_mm_closeSetting.play([this] { setVisibleSetting(); });
}

void SettingsPanel::setVisibleSetting() {
    if (m_settingsWidget) m_settingsWidget->setVisible(false);
}

void SettingsPanel::sliderEventMusic(engine::Widget* sender, int type) {
    auto* slider = dynamic_cast<engine::Slider*>(sender);
    if (!slider || type != engine::Slider::kPercentChanged) return;
    m_musicVolumn = slider->percent();
    cSoundManagement::GetInstance()->setMusicVolume(m_musicVolumn / 100.0f);
    RMS_Save(RMS_VOLUME);
}

void SettingsPanel::sliderEventSound(engine::Widget* sender, int type) {
    auto* slider = dynamic_cast<engine::Slider*>(sender);
    if (!slider || type != engine::Slider::kPercentChanged) return;
    m_soundVolumn = slider->percent();
    cSoundManagement::GetInstance()->setSoundEffectVolume(m_soundVolumn / 100.0f);
    RMS_Save(RMS_VOLUME);
}

void SettingsPanel::checkboxEvent(engine::Widget* sender, int) {
    playClickSound();
    // Selected or not, the touched box's language is chosen.
    int language = 0;
    for (int i = 1; i < cUtils::LANGUAGE_COUNT; ++i) {
        if (m_languageBoxes[i] && m_languageBoxes[i] == sender) {
            language = i;
            break;
        }
    }
    changeLanguage(language);
}

void SettingsPanel::changeLanguage(int language) {
    for (int i = 0; i < cUtils::LANGUAGE_COUNT; ++i)
        if (i != language && m_languageBoxes[i]) m_languageBoxes[i]->setSelected(false);
    if (language >= 0 && language < cUtils::LANGUAGE_COUNT && m_languageBoxes[language])
        m_languageBoxes[language]->setSelected(true);
    if (language != cUtils::getCurrentLanguage()) {
        cUtils::setLanguage(language);
        cUtils::localizeScene(m_settingsWidget);
        RMS_Save(RMS_LANGUAGE);
        showVersion();
        if (m_igpFeatures) m_igpFeatures->SetLanguage(language);
    }
    engine::Log::debug(kTag, "%s deblog", cUtils::getLanguageName(cUtils::getCurrentLanguage()));
}
