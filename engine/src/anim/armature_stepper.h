#pragma once
// Steps every running armature once per frame, from the director's
// skeletal-animation hook. Armatures join when they enter the running scene
// and leave when they exit.

#include <cstddef>
#include <vector>

namespace engine {

class Armature;
class Director;

class ArmatureStepper {
  public:
    // The running runtime's.
    static ArmatureStepper& instance();

    // Hooks itself into `director`'s skeletal-animation step until destroyed.
    explicit ArmatureStepper(Director& director);
    ~ArmatureStepper();
    ArmatureStepper(const ArmatureStepper&) = delete;
    ArmatureStepper& operator=(const ArmatureStepper&) = delete;

    void add(Armature* armature);
    void remove(Armature* armature);
    // Steps the armatures listed when it starts, in the order they joined,
    // skipping those that leave meanwhile. Each is kept alive while it steps.
    void stepAll();
    std::size_t size() const { return armatures_.size(); }

  private:
    // Asks for the first lines of what stepping `a` reads.
    static void prefetchArrays(const Armature* a);

    Director& director_;
    int hook_ = 0;
    std::vector<Armature*> armatures_;
    std::vector<Armature*> spareBatch_;  // empty; its storage is the next step's batch
};

}  // namespace engine
