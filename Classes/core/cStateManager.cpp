/*
 * Keeps numbered screens in slots and the order they were pushed in as a stack of those numbers.
 * Init must fill the factory table first; PushState(n) then creates the screen if its slot is
 * empty and passes it to the pointer overload, which adds it to the one scene.
 */
#include "core/cStateManager.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/log.h"

namespace {
constexpr const char* kTag = "cStateManager";
}

cStateManager* cStateManager::s_instance = nullptr;

void cStateManager::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

cStateManager::cStateManager() {
    s_instance = this;
}

cStateManager::~cStateManager() {
    // An older manager may be deleted after a newer one took its place; the newer one then stays
    // registered.
    if (s_instance == this) s_instance = nullptr;
}

void cStateManager::Init(const StateFactory* factories, int count) {
    if (count < 0 || (count > 0 && !factories)) {
        engine::Log::error(kTag, "Init: no factory table for %d states", count);
        count = 0;
    }
    // The stack is not emptied here and its numbers index the new slots, so call this with no
    // state pushed.
    m_factories.assign(factories, factories + count);
    m_states.assign(count, nullptr);
    m_count = count;
}

void cStateManager::PushState(int n) {
    if (!m_stack.empty() && m_stack.back() == n) return;
    if (!validNumber(n)) {
        engine::Log::error(kTag, "PushState: no state %d (the table holds %d)", n, m_count);
        return;
    }
    if (std::find(m_stack.begin(), m_stack.end(), n) != m_stack.end()) {
        engine::Log::error(kTag, "PushState: state %d is already in the stack", n);
        return;
    }
    if (!m_states[n]) {
        cState* state = m_factories[n] ? m_factories[n]() : nullptr;
        if (!state) {
            engine::Log::error(kTag, "PushState: the factory of state %d made nothing", n);
            return;
        }
        m_states[n] = state;
    }
    m_stack.push_back(n);
    PushState(m_states[n].get());
}

void cStateManager::PushState(cState* state) {
    if (!state) return;
    if (!m_scene) {
        m_scene = StackScene::create();
        engine::Director::instance().runWithScene(m_scene.get());
    }
    m_currentState = state;
    m_scene->addChild(state);
}

void cStateManager::PopState(bool release) {
    if (m_stack.empty()) return;
    const int n = m_stack.back();
    cState* state = m_states[n].get();
    if (state && m_scene) m_scene->removeChild(state, release);
    m_stack.pop_back();
    // Without release the slot keeps the screen, and the next PushState(n) shows the same one
    // again.
    if (release) releaseAtFrameEnd(m_states[n]);
    m_currentState = m_stack.empty() ? nullptr : m_states[m_stack.back()].get();
}

void cStateManager::SetState(int n) {
    // The stack is emptied first so that PushState(n) does not return early when n was on top. An
    // always-live state is then shown again, while others come new from their factories.
    PopAllState();
    CleanArrStates();
    PushState(n);
}

void cStateManager::PopAllState() {
    if (m_scene) m_scene->removeAllChildren();
    m_stack.clear();
    m_currentState = nullptr;
}

void cStateManager::CleanArrStates() {
    for (engine::RefPtr<cState>& state : m_states)
        if (state && !state->IsAlwayLive()) releaseAtFrameEnd(state);
}

bool cStateManager::IsStateTop(cState* state) const {
    // A state pushed by pointer alone is not in the stack, so it gives false here even while
    // GetCurrentStatePtr returns it.
    return !m_stack.empty() && state && m_states[m_stack.back()].get() == state;
}

int cStateManager::GetCurrentState() const {
    return m_stack.empty() ? -1 : m_stack.back();
}

cState* cStateManager::GetStatePtr(int n) const {
    return validNumber(n) ? m_states[n].get() : nullptr;
}

void cStateManager::ActivePreAction() {
    if (m_scene) m_scene->ActivePreAction();
}
