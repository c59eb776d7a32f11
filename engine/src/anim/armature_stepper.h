#pragma once
// Steps every running armature once per frame, from the director's
// skeletal-animation hook. Armatures join when they enter the running scene
// and leave when they exit. The hook is registered with the director the
// first time an armature joins, and again after the director was reset.

#include <memory>
#include <vector>

namespace engine {

class Armature;

class ArmatureStepper {
  public:
    static ArmatureStepper& instance();

    void add(Armature* armature);
    void remove(Armature* armature);
    // Steps the armatures listed when it starts, in the order they joined,
    // skipping those that leave meanwhile. Each is kept alive while it steps.
    void stepAll();
    std::size_t size() const { return armatures_.size(); }

  private:
    void ensureHook();

    std::vector<Armature*> armatures_;
    // Owned by the hook; expires when the director that holds the hook is destroyed.
    std::weak_ptr<int> hookAlive_;
};

}  // namespace engine
