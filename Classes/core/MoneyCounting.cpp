#include "core/MoneyCounting.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/bitmap_label.h"
#include "engine/label.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"

MoneyCounting* MoneyCounting::create(float duration, int64_t from, int64_t to) {
    auto* action = new MoneyCounting();
    action->initWithDuration(duration, from, to);
    action->autorelease();
    return action;
}

bool MoneyCounting::initWithDuration(float duration, int64_t from, int64_t to) {
    setDuration(std::isfinite(duration) && duration > 0.f ? duration : 0.f);
    m_from = from;
    m_to = to;
    return true;
}

MoneyCounting* MoneyCounting::clone() const { return create(duration(), m_from, m_to); }

MoneyCounting* MoneyCounting::reverse() const { return clone(); }

void MoneyCounting::startWithTarget(engine::Node* target) { engine::IntervalAction::startWithTarget(target); }

int64_t MoneyCounting::valueAt(float t) const {
    // Single precision would miss the last digits of large amounts, and the
    // final value must be the real one.
    if (t >= 1.f) return m_to;
    const double v = static_cast<double>(m_from) + static_cast<double>(m_to - m_from) * static_cast<double>(t);
    return static_cast<int64_t>(v);  // toward zero
}

void MoneyCounting::update(float t) {
    if (!target_ || t == 0.f) return;
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(valueAt(t)));
    if (auto* bitmap = dynamic_cast<engine::TextBitmap*>(target_)) {
        bitmap->setString(text);
    } else if (auto* ttf = dynamic_cast<engine::Text*>(target_)) {
        ttf->setString(text);
    } else if (auto* bitmapLabel = dynamic_cast<engine::BitmapLabel*>(target_)) {
        bitmapLabel->setString(text);
    } else if (auto* label = dynamic_cast<engine::Label*>(target_)) {
        label->setString(text);
    }
}
