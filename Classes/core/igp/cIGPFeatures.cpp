#include "core/igp/cIGPFeatures.h"

#include <pugixml.hpp>

#include <cstdlib>

#include "core/AssetFiles.h"
#include "core/GameApplication.h"
#include "core/TrackingManager.h"
#include "core/cUtils.h"
#include "core/igp/PromotionChecks.h"
#include "engine/actions/call_func.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/sequence.h"
#include "engine/log.h"
#include "engine/sprite_frame_cache.h"
#include "engine/ui/image_view.h"
#include "engine/ui/widget_search.h"

namespace {
constexpr const char* kTag = "cIGPFeatures";
// The rotation's action tag: one chain at a time, however the dialog comes and goes.
constexpr int kRotationTag = 0x16b8;

struct LocalisedImage {
    const char* pattern;
    const char* parent;
    const char* widget;
};
const LocalisedImage kLocalisedImages[] = {
    {"IGP_feature_Title_%s.png", "dialog_bg", "[f]IGP_feature_Title"},
    {"Text_try_%s.png", "btn_try", "[f]Text_try"},
    {"Text_exit_%s.png", "btn_exit", "[f]Text_exit"},
    {"Text_cancel_%s.png", "btn_cancel", "[f]Text_cancel"},
};
}  // namespace

cIGPFeatures* cIGPFeatures::s_instance = nullptr;

cIGPFeatures* cIGPFeatures::create(int language) {
    cIGPFeatures* dialog = create();
    if (!dialog) return nullptr;
    dialog->m_language = 0;
    dialog->SetLanguage(language);
    return dialog;
}

cIGPFeatures* cIGPFeatures::create() {
    return createWithInit<cIGPFeatures>();
}

cIGPFeatures* cIGPFeatures::getInstance() {
    if (!s_instance) {
        s_instance = create();
        if (s_instance) s_instance->retain();
    }
    return s_instance;
}

void cIGPFeatures::destroyInstance() {
    if (!s_instance) return;
    s_instance->removeFromParent(true);
    s_instance->release();
    s_instance = nullptr;
}

cIGPFeatures::~cIGPFeatures() = default;

bool cIGPFeatures::init(const char* layoutFile) {
    if (!initWithCustomPath(layoutFile, FOLDER)) return false;
    m_imgGame = dynamic_cast<engine::ImageView*>(cUtils::seekWidget(m_rootWidget, 2, "dialog_bg", "img_game"));
    if (m_imgGame) {
        m_imgGame->setTouchEnabled(true);
        m_imgGame->setTouchCallback(
            [this](engine::Widget* sender, engine::TouchEventType type) { IGPTouchEvent(sender, type); });
    } else {
        engine::Log::error(kTag, "%s/%s has no image img_game in dialog_bg; no picture is shown", FOLDER,
                           layoutFile);
    }
    m_callback = nullptr;
    m_currentFeature = 0;
    LoadAllParams();
    return true;
}

void cIGPFeatures::LoadAllParams() {
    LoadGlobalParams();
    LoadLinkList();
    LoadImageList();
}

void cIGPFeatures::LoadGlobalParams() {
    m_featureCount = 0;
    m_changeTime = static_cast<float>(MIN_CHANGE_SECONDS);
    pugi::xml_document doc;
    std::string failure;
    if (!loadXmlAsset(PARAMS_FILE, doc, failure)) {
        engine::Log::error(kTag, "%s; no game is featured", failure.c_str());
        return;
    }
    pugi::xml_node param = doc.child("params").child("param");
    const long count = std::strtol(param.attribute("count").value(), nullptr, 10);
    const double seconds = std::strtod(param.attribute("time").value(), nullptr);
    m_featureCount = clampPromotedGameCount(count);
    m_changeTime = static_cast<float>(clampChangeSeconds(seconds));
    if (m_featureCount != count)
        engine::Log::error(kTag, "%s: count %ld is outside 0..%d; %d games are featured", PARAMS_FILE, count,
                           MAX_PROMOTED_GAMES, m_featureCount);
    if (static_cast<double>(m_changeTime) != seconds)
        engine::Log::error(kTag, "%s: time \"%s\" is outside %g..%g seconds; the picture changes every %g", PARAMS_FILE,
                           param.attribute("time").value(), MIN_CHANGE_SECONDS, MAX_CHANGE_SECONDS,
                           static_cast<double>(m_changeTime));
}

void cIGPFeatures::LoadLinkList() {
    loadIdList(LINKS_FILE, "link", m_links);
}

void cIGPFeatures::LoadImageList() {
    loadIdList(IMAGES_FILE, "img", m_images);
}

void cIGPFeatures::loadIdList(const char* file, const char* element, std::vector<std::string>& out) {
    out.assign(static_cast<std::size_t>(m_featureCount), std::string());
    if (m_featureCount == 0) return;
    pugi::xml_document doc;
    std::string failure;
    if (!loadXmlAsset(file, doc, failure)) {
        engine::Log::error(kTag, "%s; the games have no %s", failure.c_str(), element);
        return;
    }
    pugi::xml_node params = doc.child("params");
    for (int n = 1; n <= m_featureCount; ++n) {
        const std::string id = "IGP_" + std::to_string(n);
        for (pugi::xml_node e : params.children(element)) {
            if (id == e.attribute("id").value()) {
                out[static_cast<std::size_t>(n - 1)] = e.attribute("data").value();
                break;
            }
        }
    }
}

void cIGPFeatures::SetLanguage(int language) {
    engine::Log::debug(kTag, "hackyhack: SetLanguage");
    if (language == m_language) return;
    m_language = language;
    const char* code = cUtils::getLanguageName(language);
    for (const LocalisedImage& image : kLocalisedImages) {
        auto* view = dynamic_cast<engine::ImageView*>(
            image.parent == std::string("dialog_bg")
                ? cUtils::seekWidget(m_rootWidget, 2, "dialog_bg", image.widget)
                : cUtils::seekWidget(m_rootWidget, 3, "dialog_bg", image.parent, image.widget));
        if (!view) {
            engine::Log::error(kTag, "%s/%s has no image %s; it keeps no language", FOLDER, LAYOUT, image.widget);
            continue;
        }
        char frame[128];
        std::snprintf(frame, sizeof frame, image.pattern, code);
        view->loadTexture(frame, true);
    }
}

void cIGPFeatures::show(engine::Node* parent, Callback callback) {
    if (parent && !this->parent()) parent->addChild(this, SHOW_Z_ORDER);
    m_callback = std::move(callback);
}

void cIGPFeatures::onEnter() {
    cState::onEnter();
    ChangeGameFeatures();
}

void cIGPFeatures::ChangeGameFeatures() {
    stopActionsByTag(kRotationTag);
    if (m_featureCount <= 0) {
        showCurrentPicture();
        return;
    }
    m_currentFeature = (m_currentFeature + 1) % m_featureCount;
    showCurrentPicture();
    engine::Action* next = run(engine::Sequence::create(engine::DelayTime::create(m_changeTime),
                                                        engine::CallFunc::create([this] { ChangeGameFeatures(); })));
    next->setTag(kRotationTag);
}

void cIGPFeatures::Next() {
    if (m_featureCount <= 0) return;
    m_currentFeature = (m_currentFeature + 1) % m_featureCount;
    showCurrentPicture();
}

void cIGPFeatures::Previous() {
    if (m_featureCount <= 0) return;
    m_currentFeature = m_currentFeature - 1 < 0 ? m_featureCount - 1 : m_currentFeature - 1;
    showCurrentPicture();
}

void cIGPFeatures::showCurrentPicture() {
    if (!m_imgGame) return;
    const std::size_t index = static_cast<std::size_t>(m_currentFeature);
    const std::string frame = m_featureCount > 0 && index < m_images.size() ? m_images[index] : std::string();
    if (!frame.empty() && !engine::SpriteFrameCache::instance().hasFrame(frame)) {
        engine::Log::error(kTag, "game %d's picture %s is no loaded frame; nothing is shown", m_currentFeature + 1,
                           frame.c_str());
        m_imgGame->loadTexture("", true);
        return;
    }
    m_imgGame->loadTexture(frame, true);
}

void cIGPFeatures::OpenIGPLink() {
    const std::size_t index = static_cast<std::size_t>(m_currentFeature);
    if (m_featureCount <= 0 || index >= m_links.size()) return;
    const std::string& link = m_links[index];
    if (!isOpenablePromotionLink(link)) {
        engine::Log::error(kTag, "game %d's link \"%s\" is neither https:// nor market://; it is not opened",
                           m_currentFeature + 1, link.c_str());
        return;
    }
    if (GameApplication* app = GameApplication::getInstance()) app->openLink(link.c_str());
    TrackingManager::logEvent("IGP", "IGP Feature", link, 0);
}

void cIGPFeatures::call(int code) {
    if (!m_callback) return;
    // The owner may replace the handler, or drop the dialog, from inside it.
    engine::RefPtr<cIGPFeatures> keep(this);
    Callback callback = m_callback;
    callback(code);
}

void cIGPFeatures::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!CanStart() || type != engine::TouchEventType::Ended || !sender) return;
    const std::string& name = sender->name();
    if (name == "btn_exit") {
        call(CODE_EXIT);
    } else if (name == "btn_cancel") {
        keepUntilFrameEnd(this);
        Hide(nullptr);
        call(CODE_CANCEL);
    } else if (name == "btn_prev") {
        Previous();
        call(CODE_PREVIOUS);
    } else if (name == "btn_next") {
        Next();
        call(CODE_NEXT);
    } else if (name == "btn_try") {
        OpenIGPLink();
        call(CODE_TRY);
    }
}

void cIGPFeatures::IGPTouchEvent(engine::Widget*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) OpenIGPLink();
}
