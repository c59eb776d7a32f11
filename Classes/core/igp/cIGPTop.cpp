#include "core/igp/cIGPTop.h"

#include <pugixml.hpp>

#include "core/AssetFiles.h"
#include "core/TrackingManager.h"
#include "core/cUtils.h"
#include "core/igp/PromotionChecks.h"
#include "engine/actions/call_func.h"
#include "engine/actions/fade.h"
#include "engine/actions/sequence.h"
#include "engine/design_resolution.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/widget_search.h"
#include "platform/AppManager.h"

namespace {
constexpr const char* kTag = "cIGPTop";
// The fade's action tag, so a change that starts while one runs replaces it.
constexpr int kChangeActionTag = 0x16b7;
}  // namespace

cIGPTop::cIGPTop() {
    m_layout = engine::LayoutReader::loadWidget(LAYOUT);
    if (!m_layout) {
        engine::Log::error(kTag, "no layout %s; the button shows nothing", LAYOUT);
        return;
    }
    addChild(m_layout);
    m_button = engine::findWidgetAs<engine::Button>(m_layout, BUTTON);
    if (!m_button) {
        engine::Log::error(kTag, "%s has no button %s; the button shows nothing", LAYOUT, BUTTON);
        return;
    }
    engine::Director& director = engine::Director::instance();
    engine::Size visible = director.designSize();
    if (director.view()) visible = director.view()->visibleSize();
    m_button->setPosition(engine::Vec2(visible.width, visible.height));
    cUtils::registerTouchHandle(
        m_layout, [this](engine::Widget* sender, engine::TouchEventType type) { touchEvent(sender, type); });
}

cIGPTop::~cIGPTop() = default;

cIGPTop* cIGPTop::create() {
    return engine::makeAutoreleased<cIGPTop>();
}

void cIGPTop::onEnter() {
    engine::Log::debug(kTag, "hackyhack: cIGPTop - onEnter()");
    engine::Node::onEnter();
    m_usingOnlineIGP = false;
    m_iCurrentSelectedIGP = 0;
    m_lastChangeTime = cUtils::currentTimeMillis() - FIRST_CHANGE_HEAD_START_MS;
    m_changeInterval = CHANGE_INTERVAL_MS;
    m_IGPCount = 0;
    LoadAllParams();
    setVisible(true);
    // Nothing to promote: a button that does nothing would only puzzle the player.
    if (m_button) m_button->setVisible(m_IGPCount > 0);
    enableFrameUpdate();
}

void cIGPTop::onExit() {
    engine::Node::onExit();
    m_linkList.clear();
    m_imgList.clear();
}

void cIGPTop::LoadAllParams() {
    engine::Log::debug(kTag, "hackyhack: cIGPTop - loadAllParams()");
    LoadOfflineConfig();
}

void cIGPTop::LoadOfflineConfig() {
    engine::Log::debug(kTag, "hackyhack: cIGPTop - LoadOfflineConfig()");
    m_linkList.clear();
    m_imgList.clear();
    m_IGPCount = 0;
    pugi::xml_document doc;
    std::string failure;
    if (!loadXmlAsset(CONFIG, doc, failure)) {
        engine::Log::error(kTag, "%s; no game is promoted", failure.c_str());
        return;
    }
    for (pugi::xml_node link : doc.child("params").children("link")) {
        if (m_IGPCount == MAX_PROMOTED_GAMES) {
            engine::Log::error(kTag, "%s lists more than %d games; the rest are left out", CONFIG,
                               MAX_PROMOTED_GAMES);
            break;
        }
        m_linkList.push_back(link.attribute("data").value());
        m_imgList.push_back(link.attribute("img").value());
        ++m_IGPCount;
    }
    if (m_IGPCount == 0) engine::Log::error(kTag, "%s lists no game; no game is promoted", CONFIG);
}

void cIGPTop::update(float) {
    if (m_usingOnlineIGP || m_IGPCount <= 0) return;
    const int64_t now = cUtils::currentTimeMillis();
    if (static_cast<double>(now - m_lastChangeTime) <= m_changeInterval) return;
    engine::Log::debug(kTag, "hackyhack: m_IGPCount: %d", m_IGPCount);
    m_iCurrentSelectedIGP = (m_iCurrentSelectedIGP + 1) % m_IGPCount;
    changeSprite(false);
    m_lastChangeTime = now;
}

void cIGPTop::changeSprite(bool) {
    if (!m_button) return;
    m_button->stopActionsByTag(kChangeActionTag);
    engine::Action* change = m_button->run(engine::Sequence::create(
        engine::FadeOut::create(FADE_SECONDS), engine::CallFunc::create([this] { onFinishedFadeOut(); })));
    change->setTag(kChangeActionTag);
}

void cIGPTop::onFinishedFadeOut() {
    engine::Log::debug(kTag, "hackyhack: m_usingOnlineIGP = false");
    engine::Log::debug(kTag, "hackyhack: size of m_imgList: %d", static_cast<int>(m_imgList.size()));
    engine::Log::debug(kTag, "hackyhack: m_iCurrentSelectedIGP: %d", m_iCurrentSelectedIGP);
    if (!m_button) return;
    const std::size_t index = static_cast<std::size_t>(m_iCurrentSelectedIGP);
    const std::string image = index < m_imgList.size() ? m_imgList[index] : std::string();
    // A picture that cannot be shown leaves the button blank for this game's turn.
    m_button->loadNormalImage(preparePromotionImage(image) ? image : std::string());
    engine::Action* fadeIn = m_button->run(engine::FadeIn::create(FADE_SECONDS));
    fadeIn->setTag(kChangeActionTag);
}

void cIGPTop::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !sender || sender->name() != BUTTON) return;
    onProcessClick();
}

void cIGPTop::onProcessClick() {
    engine::Log::debug(kTag, "hackyhack: m_iCurrentSelectedIGP: %d", m_iCurrentSelectedIGP);
    const std::size_t index = static_cast<std::size_t>(m_iCurrentSelectedIGP);
    if (index >= m_linkList.size()) return;
    const std::string& link = m_linkList[index];
    if (!isOpenablePromotionLink(link)) {
        engine::Log::error(kTag, "game %d's link \"%s\" is neither https:// nor market://; it is not opened",
                           m_iCurrentSelectedIGP + 1, link.c_str());
        return;
    }
    engine::Log::debug(kTag, "hackyhack: link: %s", link.c_str());
    AppManager::shared()->openUrl(link);
    TrackingManager::logEvent("IGP", "OfflineIGPTop", link, 0);
}
