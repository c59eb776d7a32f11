#pragma once
// A screen that hands the host a completion may be gone when the answer
// comes. It owns a LifetimeToken; the completion keeps a Watch and checks
// alive() before touching the screen, while the answer's other effects
// (coins granted and saved) happen either way.

#include <memory>

class LifetimeToken {
  public:
    class Watch {
      public:
        Watch() = default;
        bool alive() const { return !m_state.expired(); }

      private:
        friend class LifetimeToken;
        explicit Watch(std::weak_ptr<const char> state) : m_state(std::move(state)) {}
        std::weak_ptr<const char> m_state;
    };

    LifetimeToken() : m_state(std::make_shared<const char>('\0')) {}
    // A copy would outlive its owner; each owner makes its own.
    LifetimeToken(const LifetimeToken&) = delete;
    LifetimeToken& operator=(const LifetimeToken&) = delete;

    Watch watch() const { return Watch(m_state); }

  private:
    std::shared_ptr<const char> m_state;
};
