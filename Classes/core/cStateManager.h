#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "core/StackScene.h"
#include "core/cState.h"
#include "engine/ref.h"

// A stack of screens shown in one scene, each created once by number from a
// factory table and kept until released. The game switches its states through
// setGameState instead; this manager stands apart from it.
class cStateManager {
  public:
    using StateFactory = std::function<cState*()>;

    // The instance last constructed, or null.
    static cStateManager* GetInstance() { return s_instance; }
    static void DestroyInstance();

    cStateManager();
    ~cStateManager();
    cStateManager(const cStateManager&) = delete;
    cStateManager& operator=(const cStateManager&) = delete;

    // Keeps a copy of the count factories and makes count empty slots.
    void Init(const StateFactory* factories, int count);

    // Shows state n on top. Nothing happens when n is already on top; a number
    // outside the table, a factory that fails, or a state already lower in the
    // stack is refused with a log line.
    void PushState(int n);
    // Shows state on top without touching the stack (the scene is made and run on first use).
    void PushState(cState* state);
    // Takes the top state off the scene; with release its slot is emptied too.
    void PopState(bool release);
    // Empties the stack and every slot not always-live, then pushes n.
    void SetState(int n);
    void PopAllState();
    void CleanArrStates();

    bool IsStateTop(cState* state) const;
    // The number on top, or -1 for an empty stack.
    int GetCurrentState() const;
    cState* GetCurrentStatePtr() const { return m_currentState; }
    cState* GetStatePtr(int n) const;
    StackScene* GetScene() const { return m_scene.get(); }
    int GetStackSize() const { return static_cast<int>(m_stack.size()); }
    void ActivePreAction();

  private:
    bool validNumber(int n) const { return n >= 0 && n < m_count; }

    static cStateManager* s_instance;

    engine::RefPtr<StackScene> m_scene;
    cState* m_currentState = nullptr;  // one of m_states
    std::vector<StateFactory> m_factories;
    std::vector<engine::RefPtr<cState>> m_states;
    int m_count = 0;
    std::deque<int> m_stack;
};
