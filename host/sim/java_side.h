#pragma once
// The host application's Java side, simulated: the static methods the game
// calls through its Java bridge, answering as a phone would, and always the
// same way for the same run.
//
// - The clock (Platform.unixTime) is the host's: with --clock, the
//   deterministic frame clock the game's engine also runs on.
// - The social network is signed out, unless --social names an account
//   (a user, friends and pending requests); then it is signed in.
// - Answers that a phone's SDK gives later are delivered after the current
//   frame, through the game's host callbacks (which queue them onto the
//   game's main thread); rewarded videos finish VIDEO_FRAMES frames later,
//   always successfully. Interstitials do nothing.
// - With --verbose every call is printed with its arguments, and every answer.
//
// Each method is one entry of a table: a method left out of it is missing
// on this host, and the game logs it as it would on a phone.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "NativeCallbackTable.h"
#include "game_library.h"
#include "options.h"
#include "sim/social_fixture.h"

class JavaSide {
  public:
    // Frames a rewarded video plays before its result comes.
    static constexpr uint64_t VIDEO_FRAMES = 30;

    JavaSide(const GameLibrary& game, const Options& options);

    // Reads the --social account; false, with `error`, when it cannot be
    // read. Lines of the account file that are refused are printed and skipped.
    bool prepare(std::string& error);
    // Before the game starts: every method but the host activity's.
    void registerMethods();
    // Once the game has started: finds the game's callbacks (false, with
    // `error`, when it offers none of this version) and adds the host
    // activity's methods under the class path the game's settings name.
    bool connect(std::string& error);
    // After every lawn_frame: the clock moves on and due answers go out.
    void afterFrame();

  private:
    using Args = std::vector<lawn_java_value>;
    // Fills `result` (left void for a void method).
    using Handler = std::function<void(const Args& args, lawn_java_value& result)>;
    struct Method {
        JavaSide* side;
        std::string classPath;
        std::string name;
        std::string signature;
        Handler handler;
        std::string resultText;  // a string result stays valid until the next call
    };
    struct Answer {
        uint64_t dueFrame;
        std::string what;
        std::function<void()> deliver;
    };

    static void trampoline(void* user, const lawn_java_value* args, int argc, lawn_java_value* result);
    void add(const std::string& classPath, const char* name, const char* signature, Handler handler);
    // Delivers `deliver` after the frame `frames` frames from now.
    void later(uint64_t frames, std::string what, std::function<void()> deliver);
    void log(const std::string& line) const;

    void registerPlatform();
    void registerSocialNetwork();
    void registerHostManager();
    void registerAdWrapper();

    int32_t unixTime() const;
    std::string objectIdOf(const std::string& kind) const;
    void deliverRequests();
    void removeRequest(const std::string& requestId);
    Handler logOnly();
    Handler answerBool(bool value);

    const GameLibrary& game_;
    const Options& options_;
    const lawn_native_callbacks* natives_ = nullptr;
    bool hasAccount_ = false;
    bool signedIn_ = false;
    SocialAccount account_;
    std::deque<Method> methods_;  // stable addresses: the game holds pointers to them
    std::vector<Answer> answers_;
    uint64_t frames_ = 0;  // frames run so far
};
