#pragma once
#include <cstdint>

#include "core/createWithInit.h"
#include "engine/action.h"

// Counts the number a text shows from one value to another over a duration.
// Runs on a text widget (bitmap-font or TTF) or a plain label.
class MoneyCounting : public engine::IntervalAction {
  public:
    // Null only when memory runs out.
    static MoneyCounting* create(float duration, int64_t from, int64_t to);
    bool initWithDuration(float duration, int64_t from, int64_t to);

    MoneyCounting* clone() const override;
    // Counts the same way as the original.
    MoneyCounting* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

    int64_t m_from = 0;
    int64_t m_to = 0;

  private:
    template <class T, class Init>
    friend T* createDetail::allocateAndInit(Init&& init);

    MoneyCounting() : engine::IntervalAction(0.f) {}
    // The value shown at progress t (t = 1 shows m_to exactly).
    int64_t valueAt(float t) const;
};
