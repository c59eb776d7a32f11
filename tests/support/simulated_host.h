#pragma once
// The simulated Java side of the desktop host (host/sim), answering a test's
// game the way the desktop host answers the real one. A suite that uses it
// builds host/sim/java_side.cpp in (tests/CMakeLists.txt).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/java_bridge.h"
#include "engine/runtime.h"
#include "glue/host_method.h"
#include "sim/java_side.h"

// The simulated Java side of the desktop host, on the test's own engine: its
// methods are installed in the runtime's Java bridge the way the game
// library installs a host's, and its answers go to the game's host callbacks.
class SimulatedHost {
  public:
    // With `socialFile`, signed in to the account it describes
    // (docs/social-fixture.md); without, signed out.
    explicit SimulatedHost(engine::Runtime& runtime, const std::string& socialFile = "") {
        s_runtime = &runtime;
        library_.registerJavaMethod = &SimulatedHost::install;
        library_.gameInterface = &SimulatedHost::gameInterface;
        options_.clockStartMs = 1'700'000'000'000;
        options_.socialFile = socialFile;
        side_ = std::make_unique<JavaSide>(library_, options_);
        std::string error;
        EXPECT_TRUE(side_->prepare(error)) << error;
        side_->registerMethods();
    }
    ~SimulatedHost() {
        s_runtime = nullptr;
        s_calls.clear();
    }
    // Once the game has started: its callbacks and the host activity's methods.
    bool connect() {
        std::string error;
        const bool ok = side_->connect(error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    // Due answers go out (the host runs this after each frame).
    void afterFrame() { side_->afterFrame(); }
    // The calls the host answered since the last take, as "Class.method(args)".
    std::vector<std::string> takeCalls() {
        std::vector<std::string> calls;
        calls.swap(s_calls);
        return calls;
    }

  private:
    // Installs the method as the game library does, noting each call first.
    static void install(const char* classPath, const char* name, const char* signature, lawn_java_method fn,
                        void* user) {
        const std::string path = classPath;
        const std::string method = path.substr(path.rfind('/') + 1) + "." + name;
        engine::JavaBridge::Function answer = glue::hostMethodFunction(fn, user);
        s_runtime->javaBridge().registerStaticMethod(
            classPath, name, signature, [answer, method](const std::vector<engine::JavaValue>& args) {
                std::string call = method + "(";
                for (std::size_t i = 0; i < args.size(); ++i) call += (i ? ", " : "") + shown(args[i]);
                s_calls.push_back(call + ")");
                return answer(args);
            });
    }
    // An argument as the calls list it: strings quoted.
    static std::string shown(const engine::JavaValue& v) {
        if (v.type() == engine::JavaType::String) return "\"" + v.toUtf8() + "\"";
        if (v.type() == engine::JavaType::Boolean) return v.asBool() ? "true" : "false";
        return v.type() == engine::JavaType::Int ? std::to_string(v.asInt()) : std::to_string(v.asLong());
    }
    static const void* gameInterface(const char* name, int version) {
        engine::Application* app = s_runtime ? s_runtime->application() : nullptr;
        return app && name ? app->hostInterface(name, version) : nullptr;
    }
    static inline engine::Runtime* s_runtime = nullptr;
    static inline std::vector<std::string> s_calls;
    GameLibrary library_;
    Options options_;
    std::unique_ptr<JavaSide> side_;
};
