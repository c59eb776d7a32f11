#include "core/MoneyCounting.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/NodeText.h"
#include "core/createWithInit.h"

MoneyCounting* MoneyCounting::create(float duration, int64_t from, int64_t to) {
    return createWithInit<MoneyCounting>(&MoneyCounting::initWithDuration, duration, from, to);
}

bool MoneyCounting::initWithDuration(float duration, int64_t from, int64_t to) {
    // A negative, infinite or NaN duration becomes 0.
    setDuration(std::isfinite(duration) && duration > 0.f ? duration : 0.f);
    m_from = from;
    m_to = to;
    return true;
}

MoneyCounting* MoneyCounting::clone() const {
    return create(duration(), m_from, m_to);
}

MoneyCounting* MoneyCounting::reverse() const {
    return clone();
}

void MoneyCounting::startWithTarget(engine::Node* target) {
    engine::IntervalAction::startWithTarget(target);
}

int64_t MoneyCounting::valueAt(float t) const {
    // The last update shows the real final amount, whatever its size.
    if (t >= 1.f) return m_to;
    // Single precision, as the counters always counted; amounts a float cannot
    // hold exactly count in double so the shown value stays between the two.
    constexpr int64_t kExactInFloat = 1 << 24;
    // 2^24 is the magnitude up to which a float holds every whole number exactly.
    auto fits = [](int64_t v) { return v >= -kExactInFloat && v <= kExactInFloat; };
    if (fits(m_from) && fits(m_to)) {
        // From 100 to 250 at t = 0.5 this gives 175.
        const float v = static_cast<float>(m_from) + static_cast<float>(m_to - m_from) * t;
        return static_cast<int64_t>(v);  // toward zero
    }
    const double v =
        static_cast<double>(m_from) + static_cast<double>(m_to - m_from) * static_cast<double>(t);
    return static_cast<int64_t>(v);
}

void MoneyCounting::update(float t) {
    if (!target_ || t == 0.f) return;
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(valueAt(t)));
    setNodeText(target_, text);
}
