/*
 * Calls one stored function, plain or taking the target; each factory leaves the other empty.
 */
#include "engine/actions/call_func.h"

#include "engine/log.h"
#include "engine/node.h"

namespace engine {

CallFunc* CallFunc::create(Function fn) {
    return makeAutoreleased<CallFunc>(std::move(fn), TargetFunction());
}

CallFunc* CallFunc::createWithTarget(TargetFunction fn) {
    return makeAutoreleased<CallFunc>(Function(), std::move(fn));
}

CallFunc::CallFunc(Function fn, TargetFunction targetFn)
    : fn_(std::move(fn)), targetFn_(std::move(targetFn)) {}

CallFunc* CallFunc::clone() const {
    return makeAutoreleased<CallFunc>(fn_, targetFn_);
}

void CallFunc::update(float) {
    // The function may drop the last outside reference to this action.
    retain();
    // The plain function is tried first and runs even without a target.
    if (fn_) {
        fn_();
    } else if (targetFn_) {
        if (Node* t = target_)
            targetFn_(t);
        else
            Log::error("action", "CallFunc: called without a target; skipped");
    }
    // This may destroy the action, so no member can be used after it.
    release();
}

}  // namespace engine
