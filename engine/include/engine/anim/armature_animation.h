#pragma once
// Plays an armature's movements. The playhead counts frames: each tick of the
// director it advances by (the movement's speed x the speed scale) frames,
// during the skeletal-animation step of the frame, which is also where every
// event below is delivered.
//
// Within one step, in this order:
//   - a movement just started (or jumped to) fires Start (not for a jump) and the
//     frame events of the frame it starts on, and stays on that frame;
//   - otherwise the playhead advances and every key frame it reaches fires its
//     frame events once, in frame order, whatever the speed. A looping movement
//     fires LoopComplete each time it wraps from its last frame to frame 0 (and
//     frame 0's events after that). A non-looping one fires Complete once, on
//     the step that passes the end of its last frame: it then holds the last
//     frame and isPlaying() is false.
// Callbacks may play another movement, jump, stop, or remove or release the
// armature: the armature is kept alive for the step, and the events the old
// movement had left in that step are dropped.

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"

namespace engine {

class Armature;
class Bone;

enum class MovementEventType { Start, Complete, LoopComplete };

enum class LoopMode {
    AsAuthored,  // the movement's own loop flag
    Once,
    Forever,
};

class ArmatureAnimation {
  public:
    using MovementListener = std::function<void(Armature*, MovementEventType, const std::string& movement)>;
    // `bone` is null when the event's bone was removed from the armature.
    using FrameEventListener =
        std::function<void(Bone* bone, const std::string& event, int originFrame, int currentFrame)>;

    static constexpr float kMaxSpeedScale = 100.f;

    explicit ArmatureAnimation(Armature* owner) : owner_(owner) {}
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    // Starts a movement from its first frame. Unknown ones log an error, change
    // nothing and return false. Playing does not lift a pause.
    bool play(const std::string& movement, LoopMode loop = LoopMode::AsAuthored);
    bool playByIndex(int index, LoopMode loop = LoopMode::AsAuthored);
    // Moves the playhead of the current movement to `frame` (clamped to the
    // movement, with an error line when outside) and plays on from there,
    // also after the movement completed. False when nothing was played yet.
    bool gotoAndPlay(int frame);
    // Ends the movement where it is: the pose holds, no more events, not playing.
    void stop();
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // A movement is under way: started and neither complete nor stopped (a pause
    // does not change it).
    bool isPlaying() const { return playing_; }

    // Multiplies every movement's speed; takes effect at the next step. Negative
    // or non-finite values become 0, values above kMaxSpeedScale that maximum.
    void setSpeedScale(float scale);
    float speedScale() const { return speedScale_; }

    int currentFrameIndex() const { return static_cast<int>(time_); }
    double playhead() const { return time_; }
    int currentMovementIndex() const { return movementIndex_; }
    // Empty when nothing was played.
    const std::string& currentMovementName() const;
    int movementCount() const;
    // Frames of the current movement (0 when none).
    int durationFrames() const { return movement_ ? movement_->duration : 0; }
    bool isLooping() const { return loop_; }

    void setMovementListener(MovementListener listener) { movementListener_ = std::move(listener); }
    void setFrameEventListener(FrameEventListener listener) { frameListener_ = std::move(listener); }

  private:
    friend class Armature;
    friend class ArmatureStepper;

    struct Binding {
        Bone* bone;
        const KeyFrame* keys;  // the timeline's: a step reads them straight, not through the timeline
        const KeySpan* spans;  // the timeline's, from the one before its first key
        int index;             // the bone's, in the armature
        int lastKey;           // the key whose display was applied last; -1 none
        int key;               // the key the pose was last sampled from (-1: before the first)
        int opacity;  // the key frames' opacity sampled by this step; -1 when the bone ignores movements
    };
    enum class Pending { None, Start, Arrive };

    // Matches the current movement's timelines and events with the bones (again
    // after bones were added or removed).
    void bind();
    void resetUntimedBones();
    void applyPose();
    // Fires the frame events with lo < frame <= hi; false once dispatch must end.
    bool fireFrameEvents(double lo, double hi, unsigned generation);
    bool fireMovementEvent(MovementEventType type, unsigned generation);
    bool stillCurrent(unsigned generation) const;
    bool start(int index, LoopMode loop);
    // One animation step; the armature system calls it once per frame.
    void step();

    Armature* owner_;
    const MovementData* movement_ = nullptr;
    int movementIndex_ = -1;
    double time_ = 0.0;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    Pending pending_ = Pending::None;
    float speedScale_ = 1.f;
    unsigned generation_ = 0;  // bumped by play, jump and stop: ends a dispatch in progress
    std::vector<Binding> bindings_;
    std::vector<Bone*> eventBones_;  // per event of the movement; null when the bone is gone
    MovementListener movementListener_;
    FrameEventListener frameListener_;
};

}  // namespace engine
