#pragma once
// Instant actions that show or hide their target.

#include "engine/action.h"

namespace engine {

class Show : public InstantAction {
  public:
    static Show* create();
    Show* clone() const override;
    InstantAction* reverse() const override;  // a Hide
    void update(float t) override;
};

class Hide : public InstantAction {
  public:
    static Hide* create();
    Hide* clone() const override;
    InstantAction* reverse() const override;  // a Show
    void update(float t) override;
};

}  // namespace engine
