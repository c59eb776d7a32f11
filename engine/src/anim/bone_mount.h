#pragma once
// The node a bone hangs from. It sits at the bone's animated position in the
// parent bone's space (or the armature's), so that the bone's own node
// transform acts at the bone's pivot. It hands its bone the armature's
// opacity and colour rather than the parent bone's: a bone's own opacity and
// colour reach only its displays.

#include "engine/node.h"

namespace engine {

class Armature;

class BoneMount : public Node {
  public:
    explicit BoneMount(Armature* armature);
    void forgetArmature() { armature_ = nullptr; }

  protected:
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(Color3 parentColor) override;

  private:
    Armature* armature_;
};

}  // namespace engine
