#include "sim/java_side.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kPlatform = "com/vantrelix/tools/Platform";
constexpr const char* kSocial = "com/vantrelix/tools/FacebookManager";
constexpr const char* kHostManager = "com/app/manager/AndroidManager";
constexpr const char* kAdWrapper = "com/vantrelix/tools/AdWrapper";
// How much of a string argument the call log shows.
constexpr std::size_t kShownText = 60;

std::string show(const lawn_java_value& v) {
    switch (v.kind) {
        case LAWN_JV_BOOL:
            // Booleans travel in the integer member, as setBool stores them.
            return v.i ? "true" : "false";
        case LAWN_JV_INT:
            return std::to_string(v.i);
        case LAWN_JV_LONG:
            return std::to_string(v.l);
        case LAWN_JV_FLOAT:
        case LAWN_JV_DOUBLE:
            return std::to_string(v.d);
        case LAWN_JV_STRING: {
            std::string s = v.s ? v.s : "";
            // Only the log is shortened; the handler still gets the whole string.
            if (s.size() > kShownText) s = s.substr(0, kShownText) + "...";
            return "\"" + s + "\"";
        }
        default:
            return "?";
    }
}

std::string showCall(const std::string& classPath, const std::string& name,
                     const std::vector<lawn_java_value>& args) {
    // Keeps what follows the last slash, so a call logs as AndroidManager.vibration(). Without a
    // slash, rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
    std::string line = classPath.substr(classPath.rfind('/') + 1) + "." + name + "(";
    for (std::size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + show(args[i]);
    return line + ")";
}

// A missing argument, one of another kind or a null string all read as empty, so handlers need no
// checks of their own.
std::string stringArg(const std::vector<lawn_java_value>& args, std::size_t i) {
    return i < args.size() && args[i].kind == LAWN_JV_STRING && args[i].s ? args[i].s : "";
}

// Like stringArg, but the fallback is 0.
int32_t intArg(const std::vector<lawn_java_value>& args, std::size_t i) {
    return i < args.size() && args[i].kind == LAWN_JV_INT ? args[i].i : 0;
}

// The kind must be set along with the value: trampoline starts each result as void and goes by the
// kind when logging and when copying strings.
void setBool(lawn_java_value& r, bool v) {
    r.kind = LAWN_JV_BOOL;
    r.i = v ? 1 : 0;
}

void setInt(lawn_java_value& r, int32_t v) {
    r.kind = LAWN_JV_INT;
    r.i = v;
}

// The pointers borrow from `texts`, which must stay alive and unchanged for as long as they are
// used.
std::vector<const char*> pointers(const std::vector<std::string>& texts) {
    std::vector<const char*> out;
    out.reserve(texts.size());
    for (const std::string& t : texts) out.push_back(t.c_str());
    return out;
}

}  // namespace

JavaSide::JavaSide(const GameLibrary& game, const Options& options) : game_(game), options_(options) {}

bool JavaSide::prepare(std::string& error) {
    if (options_.socialFile.empty()) return true;
    std::vector<std::string> refused;
    if (!loadSocialFixture(options_.socialFile, account_, refused, error)) return false;
    // A few lines say what is wrong; a file refused by the thousand gets a count, not a screenful.
    constexpr std::size_t kRefusalsShown = 5;
    for (std::size_t i = 0; i < refused.size() && i < kRefusalsShown; ++i)
        std::fprintf(stderr, "lawn: %s\n", refused[i].c_str());
    if (refused.size() > kRefusalsShown)
        std::fprintf(stderr, "lawn: %s: %zu more lines refused\n", options_.socialFile.c_str(),
                     refused.size() - kRefusalsShown);
    hasAccount_ = signedIn_ = true;
    return true;
}

void JavaSide::log(const std::string& line) const {
    if (options_.verbose) std::fprintf(stderr, "D/sim: %s\n", line.c_str());
}

// `user` is the Method that add() registered, which is how one static function serves all the
// handlers.
void JavaSide::trampoline(void* user, const lawn_java_value* args, int argc, lawn_java_value* result) {
    auto* method = static_cast<Method*>(user);
    // A zero or negative count gives an empty list.
    Args list(args, args + (argc > 0 ? argc : 0));
    method->side->log(showCall(method->classPath, method->name, list));
    *result = lawn_java_value{};
    // A handler that does not touch the result therefore returns void.
    result->kind = LAWN_JV_VOID;
    method->handler(list, *result);
    if (result->kind == LAWN_JV_STRING) {
        // The handler's string may belong to something that changes later, so it is copied into
        // the Method. The pointer given to the game holds until the same method next returns a
        // string.
        method->resultText = result->s ? result->s : "";
        result->s = method->resultText.c_str();
        method->side->log("  -> " + show(*result));
    } else if (result->kind != LAWN_JV_VOID) {
        method->side->log("  -> " + show(*result));
    }
}

void JavaSide::add(const std::string& classPath, const char* name, const char* signature, Handler handler) {
    methods_.push_back(Method{this, classPath, name, signature, std::move(handler), {}});
    // Both the strings and the user pointer handed to the game refer to the stored element, not to
    // the parameters. Elements of methods_ must therefore keep their address while more are added.
    Method& m = methods_.back();
    game_.registerJavaMethod(m.classPath.c_str(), m.name.c_str(), m.signature.c_str(), &JavaSide::trampoline,
                             &m);
}

void JavaSide::later(uint64_t frames, std::string what, std::function<void()> deliver) {
    // During frame 10, frames_ is still 9, so a delay of 0 is due at 10 and goes out when that
    // frame ends. Called while answers are being delivered, when frames_ is already 10, the same
    // delay means the end of frame 11.
    answers_.push_back(Answer{frames_ + 1 + frames, std::move(what), std::move(deliver)});
}

void JavaSide::afterFrame() {
    ++frames_;
    // Due answers are moved out before any is run. An answer calls into the game, which may call
    // Java again and queue more through later(); that would disturb a loop still walking answers_.
    std::vector<Answer> due;
    for (auto it = answers_.begin(); it != answers_.end();) {
        if (it->dueFrame <= frames_) {
            due.push_back(std::move(*it));
            it = answers_.erase(it);
        } else {
            ++it;
        }
    }
    for (Answer& a : due) {
        log("answer " + a.what);
        a.deliver();
    }
}

int32_t JavaSide::unixTime() const {
    // A start of 0 means that no --clock was given, and the system time is used.
    if (options_.clockStartMs > 0) {
        const int64_t ms =
            options_.clockStartMs + static_cast<int64_t>(std::llround(frames_ * 1000.0 / 60.0));
        // The offset is worked out from the total frame count, so rounding does not build up: 1, 2
        // and 3 frames give 17, 33 and 50 ms. A start of 1000 ms after 90 frames is 2500 ms,
        // returned as 2 seconds.
        return static_cast<int32_t>(ms / 1000);
    }
    using namespace std::chrono;
    return static_cast<int32_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

// For void methods with no effect here: the call still shows in the log, because trampoline writes
// it before the handler runs.
JavaSide::Handler JavaSide::logOnly() {
    return [](const Args&, lawn_java_value&) {};
}

JavaSide::Handler JavaSide::answerBool(bool value) {
    return [value](const Args&, lawn_java_value& r) { setBool(r, value); };
}

void JavaSide::registerMethods() {
    registerPlatform();
    registerSocialNetwork();
    registerHostManager();
    registerAdWrapper();
}

void JavaSide::registerPlatform() {
    add(kPlatform, "unixTime", "()I", [this](const Args&, lawn_java_value& r) { setInt(r, unixTime()); });
}

// --- the social network --------------------------------------------------------------

std::string JavaSide::objectIdOf(const std::string& kind) const {
    // The Java side is built with the game's registration on the network.
    if (kind == "give") return natives_->deploymentSetting("SOCIAL_GIVE_LIFE_OBJECT_ID");
    // The two known kinds become the ids set in the game's deployment settings; another kind
    // passes through unchanged. Needs natives_.
    if (kind == "ask") return natives_->deploymentSetting("SOCIAL_ASK_LIFE_OBJECT_ID");
    return kind;
}

void JavaSide::deliverRequests() {
    // Four parallel lists: the same index in each describes one request. Signed out, they stay
    // empty and the callback still goes out, with counts of 0.
    std::vector<std::string> ids, senders, names, data;
    if (signedIn_) {
        for (const SocialRequest& r : account_.requests) {
            ids.push_back(r.requestId);
            senders.push_back(r.senderId);
            names.push_back(r.senderName);
            data.push_back(objectIdOf(r.kind));
        }
    }
    // These point into the lists above, which live until the function returns, so they are good
    // only during the callback.
    auto pi = pointers(ids), ps = pointers(senders), pn = pointers(names), pd = pointers(data);
    const int n = static_cast<int>(ids.size());
    natives_->executeGetRequestsCallback(pi.data(), n, ps.data(), n, pn.data(), n, pd.data(), n);
}

void JavaSide::removeRequest(const std::string& requestId) {
    auto& list = account_.requests;
    // erase returns the element after the removed one, so the walk goes on without skipping any.
    // An unknown id changes nothing, and repeated ids are all removed.
    for (auto it = list.begin(); it != list.end();) it = it->requestId == requestId ? list.erase(it) : it + 1;
}

void JavaSide::registerSocialNetwork() {
    add(kSocial, "Login", "(I)V", [this](const Args& a, lawn_java_value&) {
        // The game picks this number and gets it back with the answer, which tells it which
        // request was answered.
        const int32_t number = intArg(a, 0);
        signedIn_ = hasAccount_;
        // Fixed at the time of the call: a Logout before the answer goes out does not change what
        // is reported.
        const bool ok = signedIn_;
        later(0, "executeBooleanCallback(" + std::to_string(number) + ", " + (ok ? "true" : "false") + ")",
              [this, number, ok] { natives_->executeBooleanCallback(number, ok); });
    });
    add(kSocial, "Logout", "()V", [this](const Args&, lawn_java_value&) { signedIn_ = false; });
    add(kSocial, "isLoggedIn", "()Z", [this](const Args&, lawn_java_value& r) { setBool(r, signedIn_); });
    add(kSocial, "GetUserID", "()Ljava/lang/String;", [this](const Args&, lawn_java_value& r) {
        r.kind = LAWN_JV_STRING;
        // The pointer into the account is enough here, since trampoline copies the string before
        // returning.
        r.s = signedIn_ ? account_.userId.c_str() : "";
    });
    add(kSocial, "GetCurrentUserName", "(I)V", [this](const Args& a, lawn_java_value&) {
        const int32_t number = intArg(a, 0);
        const std::string name = signedIn_ ? account_.userName : "";
        later(0, "executeStringCallback(" + std::to_string(number) + ", \"" + name + "\")",
              [this, number, name] { natives_->executeStringCallback(number, name.c_str()); });
    });
    add(kSocial, "AskFriendsForLife", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", logOnly());
    add(kSocial, "GetRequests", "()V", [this](const Args&, lawn_java_value&) {
        // Read when the answer goes out: the list then holds what was deleted meanwhile.
        later(0, "executeGetRequestsCallback", [this] { deliverRequests(); });
    });
    add(kSocial, "DeleteRequest", "(Ljava/lang/String;)V",
        [this](const Args& a, lawn_java_value&) { removeRequest(stringArg(a, 0)); });
    // The request id is the second argument here, while DeleteRequest has it first.
    add(kSocial, "AcceptRequest",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        [this](const Args& a, lawn_java_value&) { removeRequest(stringArg(a, 1)); });
    add(kSocial, "GetFriends", "(I)V", [this](const Args& a, lawn_java_value&) {
        const int32_t number = intArg(a, 0);
        // Unlike the requests, the friends are copied when the call is made, and the queued answer
        // owns those copies.
        std::vector<std::string> ids, names;
        if (signedIn_)
            for (const SocialFriend& f : account_.friends) {
                ids.push_back(f.id);
                names.push_back(f.name);
            }
        const bool ok = signedIn_;
        later(0,
              "executeGetFriendsCallback(" + std::string(ok ? "true" : "false") + ", " +
                  std::to_string(ids.size()) + " friends, " + std::to_string(number) + ")",
              [this, ok, ids, names, number] {
                  // Built only on delivery, so that the pointers refer to the answer's own copies
                  // and not to locals of a handler that has already returned.
                  auto pi = pointers(ids), pn = pointers(names);
                  const int n = static_cast<int>(ids.size());
                  natives_->executeGetFriendsCallback(ok, pi.data(), n, pn.data(), n, number);
              });
    });
    // A desktop has no pictures to download: the answer comes, the file does not.
    add(kSocial, "GetUserProfilePictureAsync", "(ILjava/lang/String;)V",
        [this](const Args& a, lawn_java_value&) {
            const int32_t number = intArg(a, 0);
            later(0, "executeStringCallback(" + std::to_string(number) + ", \"\")",
                  [this, number] { natives_->executeStringCallback(number, ""); });
        });
    add(kSocial, "hasWritePermission", "()Z",
        [this](const Args&, lawn_java_value& r) { setBool(r, signedIn_); });
}

// --- the host manager, the ad wrapper and the activity --------------------------------------

void JavaSide::registerHostManager() {
    for (const char* name :
         {"vibration", "rateApp", "handleQuitFromMenu", "gameServicesSignIn", "showLeaderboards"})
        add(kHostManager, name, "()V", logOnly());
    add(kHostManager, "updateTopScoreLeaderboard", "(Ljava/lang/String;I)V", logOnly());
    add(kHostManager, "submitAchievement", "(Ljava/lang/String;)V", logOnly());
    add(kHostManager, "openUrl", "(Ljava/lang/String;)V", logOnly());
    add(kHostManager, "shareTheGame", "(Ljava/lang/String;Ljava/lang/String;I)V", logOnly());
}

void JavaSide::registerAdWrapper() {
    for (const char* name : {"InitChartboost", "RequestRewardedVideo", "RequestAdMobInterstitial",
                             "RequestAdMobRewardedVideo", "CacheMoreApps", "RequestChartboostInterstitial",
                             "ShowBanner", "HideBanner", "ShowMoreApps", "ShowCycleInterstitial"})
        add(kAdWrapper, name, "()V", logOnly());
    add(kAdWrapper, "ShowChartboostInterstitial", "()Z", answerBool(true));
    add(kAdWrapper, "ShowAdMobInterstitial", "()Z", answerBool(true));
    // No banner is shown, so its height is 0, in line with BannerIsOpened answering false.
    add(kAdWrapper, "GetBannerHeight", "()I", [](const Args&, lawn_java_value& r) { setInt(r, 0); });
    add(kAdWrapper, "BannerIsOpened", "()Z", answerBool(false));
    for (const char* name : {"ShowRewardedVideo", "ShowAdMobRewardedVideo"})
        add(kAdWrapper, name, "()Z", [this](const Args&, lawn_java_value& r) {
            // The game is told at once that the video started; the reward follows VIDEO_FRAMES
            // frames later, as if it had been watched to the end.
            setBool(r, true);
            later(VIDEO_FRAMES, "onCompleteRewardedVideo(1)",
                  [this] { natives_->onCompleteRewardedVideo(1); });
        });
}

// Fetches the table of functions for calling back into the game. On a missing table or another
// version natives_ is reset to null, so a table with a different layout is not used.
bool JavaSide::connect(std::string& error) {
    natives_ = static_cast<const lawn_native_callbacks*>(
        game_.gameInterface(LAWN_NATIVE_CALLBACKS_NAME, LAWN_NATIVE_CALLBACKS_VERSION));
    if (!natives_ || natives_->version != LAWN_NATIVE_CALLBACKS_VERSION) {
        natives_ = nullptr;
        error = "the game library has no host callbacks of version " +
                std::to_string(LAWN_NATIVE_CALLBACKS_VERSION);
        return false;
    }
    // The activity's class name comes from the game's own settings, so its methods can be
    // registered only here, once natives_ is set, and not in registerMethods.
    const std::string activity = natives_->deploymentSetting("HOST_ACTIVITY_CLASS");
    if (activity.empty()) {
        std::fprintf(stderr, "lawn: the game names no host activity; its calls go unanswered\n");
        // Not a failure: the run goes on without the three activity methods.
        return true;
    }
    add(activity, "showInterstitialChartboost", "()V", logOnly());
    add(activity, "showInterstitialAdmob", "()V", logOnly());
    add(activity, "playRewardedVideo", "()V", [this](const Args&, lawn_java_value&) {
        // This video reports through videoReward with a string, not through
        // onCompleteRewardedVideo as the wrapper's videos do.
        later(VIDEO_FRAMES, "videoReward(\"1\")", [this] { natives_->videoReward("1"); });
    });
    return true;
}
