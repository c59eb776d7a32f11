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
    // skipping those that leave meanwhile (one that comes back before its
    // turn steps in its old place). Each is kept alive while it steps, and
    // one that leaves until the step ends.
    void stepAll();
    std::size_t size() const { return armatures_.size(); }

  private:
    // One step's list, taken when it starts. An armature still in the scene
    // is kept alive by its parent, so the list holds no references but those
    // of the armatures that leave during the step (`left`, by place in the
    // list), released when it ends.
    struct Batch {
        std::vector<Armature*> armatures;
        std::vector<std::size_t> left;
    };

    // `armature` left during `batch`: kept alive until the batch ends, or,
    // when it is being destroyed, struck from the list.
    static void keepUntilEnd(Batch& batch, Armature* armature);
    // Asks for the first lines of what stepping `a` reads.
    static void prefetchArrays(const Armature* a);

    Director& director_;
    int hook_ = 0;
    std::vector<Armature*> armatures_;
    std::vector<Batch*> batches_;  // the steps under way, outermost first (a callback may tick the director)
    Batch spareBatch_;             // empty; its storage is the next step's batch
};

}  // namespace engine
