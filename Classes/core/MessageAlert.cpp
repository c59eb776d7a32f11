/*
 * Builds a box with a message and buttons, attaches it to the parent's scene and runs at most one
 * choice's callback before fading out. Button events go through onButtonPressed to
 * ProcessButtonAction, while touches taken by the listener end in onTouchEnded, which can close
 * only an alert without callbacks. Both paths finish in hide, and m_choiceMade blocks further
 * choices from then on. An alert is made with create and appears only after show.
 */
#include "core/MessageAlert.h"

#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "core/createWithInit.h"
#include "engine/actions/fade.h"
#include "engine/actions/remove_self.h"
#include "engine/actions/sequence.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/widget_search.h"

namespace {
constexpr const char* kTag = "MessageAlert";
const engine::Color3 kWhite{255, 255, 255};
// Where the box stands in the alert node: the centre of the 800 by 480 design
// screen once the node is centred on a scene of zero size.
const engine::Vec2 kBoxPosition(400.f, 240.f);
}  // namespace

const engine::Color3 MessageAlert::PRESSED_TINT{178, 178, 178};

MessageAlert* MessageAlert::create(const std::string& message, bool showClose, const std::string& actionText,
                                   Callback onAction, const std::string& actionNoText, Callback onActionNo,
                                   bool flag, unsigned int number) {
    return createWithInit<MessageAlert>(message, showClose, actionText, std::move(onAction), actionNoText,
                                        std::move(onActionNo), flag, number);
}

bool MessageAlert::init(const std::string& message, bool showClose, const std::string& actionText,
                        Callback onAction, const std::string& actionNoText, Callback onActionNo, bool,
                        unsigned int) {
    m_onAction = std::move(onAction);
    m_onActionNo = std::move(onActionNo);
    // The fade runs on the alert node alone. Alert, box and captioned buttons each pass their
    // opacity on, so the message and captions fade with it.
    setCascadesOpacity(true);

    m_box = engine::Sprite::create(BOX_IMAGE);
    // The box hangs by its lower left corner, while the alert node is centred by its own middle.
    // On a scene of zero size, a 300 by 200 box has its node's corner at (-150, -100), so it is
    // drawn from (250, 140) to (550, 340), with its centre at (400, 240).
    m_box->setAnchor(engine::Vec2(0.f, 0.f));
    m_box->setPosition(kBoxPosition);
    m_box->setCascadesOpacity(true);
    addChild(m_box);
    const engine::Size box = m_box->contentSize();
    setContentSize(box);
    setAnchor(engine::Vec2(0.5f, 0.5f));

    if (showClose) {
        engine::Button* close = addButton("close", CLOSE_IMAGE);
        // Puts the button on the box's top-right corner with a quarter of its width and height
        // sticking out.
        close->setAnchor(engine::Vec2(0.75f, 0.75f));
        close->setPosition(box.width, box.height);
    }

    m_message = engine::Label::create(message, FONT, MESSAGE_FONT_SIZE, engine::Size(box.width * 0.8f, 0.f),
                                      engine::TextHAlign::Center, engine::TextVAlign::Center);
    m_message->setAnchor(engine::Vec2(0.5f, 0.5f));
    m_message->setPosition(box.width / 2, box.height / 2);
    m_message->setColor(kWhite);
    m_box->addChild(m_message);

    // In a box 400 wide, two buttons stand at x = 100 and 300, and a single one at 200. A text for
    // actionNo without one for action adds no button.
    if (!actionText.empty() && !actionNoText.empty()) {
        addCaptionedButton("action", ACTION_IMAGE, actionText, box.width / 4);
        addCaptionedButton("actionNo", ACTION_NO_IMAGE, actionNoText, box.width * 3 / 4);
    } else if (!actionText.empty()) {
        addCaptionedButton("action", ACTION_IMAGE, actionText, box.width / 2);
    }

    // Modal: every touch that reaches the alert stops here.
    m_listener = engine::TouchListener::create();
    m_listener->setSwallowTouches(true);
    m_listener->onBegan = [](engine::Touch&) { return true; };
    m_listener->onEnded = [this](engine::Touch& touch) { onTouchEnded(touch); };
    engine::Director::instance().eventDispatcher().addTouchListener(m_listener.get(), this);
    return true;
}

engine::Button* MessageAlert::addButton(const char* name, const char* image) {
    engine::Button* button = engine::Button::create(image, image);
    button->setName(name);
    button->setTouchCallback(
        [this](engine::Widget* sender, engine::TouchEventType type) { onButtonPressed(sender, type); });
    m_box->addChild(button);
    return button;
}

void MessageAlert::addCaptionedButton(const char* name, const char* image, const std::string& caption,
                                      float x) {
    engine::Button* button = addButton(name, image);
    button->setCascadesOpacity(true);
    // Stretched by its borders when widened for the caption.
    button->setScale9Enabled(true);
    // Read before the resize below, which needs the image's original width: a button 80 wide with
    // a caption of 120 becomes 200 wide.
    const engine::Size own = button->size();
    button->setPosition(x, own.height);

    engine::Label* label = engine::Label::create(caption, FONT, CAPTION_FONT_SIZE, engine::Size(),
                                                 engine::TextHAlign::Center, engine::TextVAlign::Center);
    label->setAnchor(engine::Vec2(0.5f, 0.5f));
    label->setColor(kWhite);
    button->addChild(label);
    // The caption widens the button (and its touch area); the height stays.
    const engine::Size wide(own.width + label->contentSize().width, own.height);
    button->setSize(wide);
    label->setPosition(wide.width / 2, wide.height / 2);
}

engine::Button* MessageAlert::getButton(const std::string& name) const {
    return dynamic_cast<engine::Button*>(engine::findWidgetByName(m_box, name));
}

engine::Scene* MessageAlert::findScene(engine::Node* node) {
    // The search starts with the node itself, so a scene may be passed directly; null gives null.
    for (; node; node = node->parent())
        if (node->isScene()) return static_cast<engine::Scene*>(node);
    return nullptr;
}

void MessageAlert::show(engine::Node* parent, int zOrder) {
    engine::Scene* scene = findScene(parent);
    if (!scene) {
        engine::Log::debug(kTag, "no scene to show the alert in");
        return;
    }
    // The parameter hides the parent() method, hence the explicit this. An alert that already has
    // a parent stays where it is.
    if (this->parent()) {
        engine::Log::debug(kTag, "already shown");
        return;
    }
    scene->addChild(this, zOrder);
    const engine::Size size = scene->contentSize();
    setPosition(size.width / 2, size.height / 2);
}

void MessageAlert::hide() {
    if (m_isHiding) return;
    // A second call returns above, so only one fade runs. Marking the choice here also disables
    // the buttons when hide is called from outside.
    m_isHiding = true;
    m_choiceMade = true;
    // Removal comes last because the parent may hold the last reference; callers should not keep
    // using a plain pointer to the alert after the fade.
    run(engine::Sequence::create(engine::FadeOut::create(FADE_SECONDS), engine::RemoveSelf::create(true)));
}

void MessageAlert::onButtonPressed(engine::Widget* sender, engine::TouchEventType type) {
    if (!sender) return;
    switch (type) {
        case engine::TouchEventType::Began:
            // After the choice the buttons are only pictures fading out.
            if (m_choiceMade) return;
            cSoundManagement::GetInstance()->playSound(SOUND_CLICK);
            sender->setColor(PRESSED_TINT);
            break;
        case engine::TouchEventType::Ended:
            // The tint is cleared before the choice is handled, so the button fades out in its
            // normal colour.
            sender->setColor(kWhite);
            ProcessButtonAction(sender);
            break;
        case engine::TouchEventType::Cancelled:
            sender->setColor(kWhite);
            break;
        case engine::TouchEventType::Moved:
            break;
    }
}

void MessageAlert::ProcessButtonAction(engine::Widget* button) {
    if (!button || m_choiceMade) return;
    const std::string& name = button->name();
    Callback callback;
    if (name == "action") {
        callback = m_onAction;
    } else if (name == "actionNo") {
        callback = m_onActionNo;
    } else if (name != "close") {
        // An unknown name returns before the choice is marked, so the alert stays usable. "close"
        // goes on with an empty callback and just hides.
        return;
    }
    // One choice only: a second tap while the alert fades must not run the action again.
    m_choiceMade = true;
    // The callback may detach the alert, for instance by removing it from its scene, and hide
    // still uses its members afterwards. If the callback calls hide itself, the call below does
    // nothing.
    engine::RefPtr<MessageAlert> keep(this);
    if (callback) callback();
    hide();
}

void MessageAlert::onTouchEnded(engine::Touch& touch) {
    // A tap outside dismisses only a plain notice. Once either callback is set, the alert waits
    // for a button, even if that callback has no button of its own.
    if (!parent() || m_choiceMade || m_onAction || m_onActionNo) return;
    // Outside means outside the box as drawn. (The node's own bounding box is
    // centred on the scene's origin, not where the box appears.)
    const engine::Vec2 p = m_box->toNodeSpace(touch.location);
    const engine::Size size = m_box->contentSize();
    const bool inside = p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
    if (!inside) hide();
}
