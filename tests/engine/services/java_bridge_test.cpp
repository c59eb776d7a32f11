/*
 * Drives the bridge with plain lambdas playing the Java side. A call looks up class, name and JNI
 * signature, checks the arguments against that signature, runs the host function, then checks its
 * answer against the declared result. The fixture's submitScore records what reaches it in
 * hostCalls and lastArgs, so a refused call shows as an untouched counter. LogCapture has to exist
 * before the call whose logging is counted. Later tests parse signatures and convert strings
 * without the fixture, and the last two put a backend object in place of the table.
 */
#include "engine/java_bridge.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/log.h"

using engine::JavaBridge;
using engine::JavaMethod;
using engine::JavaSignature;
using engine::JavaType;
using engine::JavaValue;
using engine::LogCapture;

namespace {

const std::string kPlatform = "org/example/game/Platform";

class JavaBridgeTest : public ::testing::Test {
  protected:
    JavaBridgeTest() {
        // The answer follows from the score alone: 42 gives true, 0 gives false, so a test picks
        // the outcome by its argument.
        bridge.registerStaticMethod(kPlatform, "submitScore", "(Ljava/lang/String;I)Z",
                                    [this](const std::vector<JavaValue>& args) {
                                        ++hostCalls;
                                        lastArgs = args;
                                        return JavaValue(args[1].asInt() > 0);
                                    });
        bridge.registerStaticMethod(kPlatform, "now", "()J", [](const std::vector<JavaValue>&) {
            // Too large for 32 bits, so a long squeezed through an int on the way back would show.
            return JavaValue(int64_t{1'700'000'000'123LL});
        });
        // The ë takes two bytes in UTF-8, so this result also covers text beyond ASCII.
        bridge.registerStaticMethod(kPlatform, "userName", "()Ljava/lang/String;",
                                    [](const std::vector<JavaValue>&) { return JavaValue("Zoë"); });
    }
    JavaBridge bridge;
    int hostCalls = 0;
    std::vector<JavaValue> lastArgs;
};

TEST_F(JavaBridgeTest, FoundMethodsAreCalledWithTheirArguments) {
    JavaMethod m;
    // ASSERT, because m means nothing to call() if the lookup failed.
    ASSERT_TRUE(bridge.findStaticMethod(kPlatform, "submitScore", "(Ljava/lang/String;I)Z", m));
    bool called = false;
    // call() returns the bare JavaValue and tells through the flag whether the host ran; the
    // callStatic wrappers below do lookup and call in one step and return found, called and value
    // together.
    EXPECT_EQ(bridge.call(m, {JavaValue("ann"), JavaValue(int32_t{42})}, &called), JavaValue(true));
    EXPECT_TRUE(called);
    ASSERT_EQ(lastArgs.size(), 2u);
    EXPECT_EQ(lastArgs[0].toUtf8(), "ann");
    EXPECT_EQ(lastArgs[1].asInt(), 42);

    // A score of 0 makes the host itself answer false. That is also the value of a failed call, so
    // found and called are what tell the two apart.
    auto score = bridge.callStaticBool(kPlatform, "submitScore", "(Ljava/lang/String;I)Z", {"bob", 0});
    EXPECT_TRUE(score.found && score.called);
    EXPECT_FALSE(score.value);
    auto now = bridge.callStaticLong(kPlatform, "now", "()J");
    EXPECT_EQ(now.value, 1'700'000'000'123LL);
    EXPECT_EQ(bridge.callStaticString(kPlatform, "userName", "()Ljava/lang/String;").value, "Zoë");
}

TEST_F(JavaBridgeTest, AMissingMethodIsReportedNotLogged) {
    LogCapture log;
    JavaMethod m;
    EXPECT_FALSE(bridge.findStaticMethod(kPlatform, "submitScore", "(Ljava/lang/String;J)Z", m))
        << "the signature is part of the name";
    EXPECT_FALSE(bridge.findStaticMethod(kPlatform, "nope", "()V", m));
    // Name and signature both exist, but under another class.
    EXPECT_FALSE(bridge.findStaticMethod("org/example/Other", "now", "()J", m));
    // Without a method the wrappers fall back to false, 0 or empty text, which a real method could
    // also return; a caller has to read found to know.
    auto r = bridge.callStaticBool(kPlatform, "nope", "()Z");
    EXPECT_FALSE(r.found);
    EXPECT_FALSE(r.called);
    EXPECT_FALSE(r.value);
    EXPECT_EQ(bridge.callStaticInt(kPlatform, "nope", "()I").value, 0);
    EXPECT_EQ(bridge.callStaticString(kPlatform, "nope", "()Ljava/lang/String;").value, "");
    EXPECT_FALSE(bridge.callStaticVoid(kPlatform, "nope", "()V").found);
    EXPECT_EQ(log.records().size(), 0u) << "the caller logs it";
}

TEST_F(JavaBridgeTest, ArgumentsThatDoNotMatchTheSignatureNeverReachTheHost) {
    struct Case {
        const char* name;
        std::vector<JavaValue> args;
    };
    // Every row breaks one thing about a (String, int) call. Kinds must match exactly: int64_t{1}
    // would fit an int and is still refused. The byte 0xFF occurs in no valid UTF-8. The NUL case
    // passes its length of 3, since building from the bare literal would stop at the NUL and leave
    // a valid "a".
    const Case cases[] = {
        {"too few", {JavaValue("ann")}},
        {"too many", {JavaValue("ann"), JavaValue(1), JavaValue(2)}},
        {"long for int", {JavaValue("ann"), JavaValue(int64_t{1})}},
        {"bool for int", {JavaValue("ann"), JavaValue(true)}},
        {"double for int", {JavaValue("ann"), JavaValue(1.0)}},
        {"int for string", {JavaValue(7), JavaValue(1)}},
        {"void for string", {JavaValue(), JavaValue(1)}},
        {"broken UTF-8", {JavaValue(std::string("an\xff")), JavaValue(1)}},
        {"NUL inside", {JavaValue(std::string("a\0b", 3)), JavaValue(1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so the count of one error belongs to that row.
        LogCapture log;
        auto r = bridge.callStaticBool(kPlatform, "submitScore", "(Ljava/lang/String;I)Z", c.args);
        // Lookup depends on the name and signature, not on the arguments, so the method is found
        // even though the call is refused.
        EXPECT_TRUE(r.found);
        EXPECT_FALSE(r.called);
        EXPECT_FALSE(r.value);
        EXPECT_EQ(log.errors(), 1u);
        EXPECT_TRUE(log.contains("submitScore", "java"));
    }
    // Checked after the loop, so one zero covers all the rows.
    EXPECT_EQ(hostCalls, 0);
}

TEST_F(JavaBridgeTest, AskingForTheWrongResultKindIsRefused) {
    LogCapture log;
    // The arguments fit and the host would answer true; the refusal comes from asking for an int
    // where the signature declares Z. It happens before the host runs, so no side effect takes
    // place for a result nobody could read.
    auto r = bridge.callStaticInt(kPlatform, "submitScore", "(Ljava/lang/String;I)Z", {"ann", 1});
    EXPECT_TRUE(r.found);
    EXPECT_FALSE(r.called);
    EXPECT_EQ(log.errors(), 1u);
    EXPECT_EQ(hostCalls, 0);
}

TEST_F(JavaBridgeTest, JunkFromTheHostBecomesTheZeroValue) {
    bridge.registerStaticMethod(kPlatform, "badBool", "()Z",
                                [](const std::vector<JavaValue>&) { return JavaValue("yes"); });
    // 0xC3 opens a two-byte sequence whose second byte is absent, so the text ends in the middle
    // of a character.
    bridge.registerStaticMethod(
        kPlatform, "badText", "()Ljava/lang/String;",
        [](const std::vector<JavaValue>&) { return JavaValue(std::string("ok\xc3")); });
    bridge.registerStaticMethod(kPlatform, "chatty", "()V",
                                [](const std::vector<JavaValue>&) { return JavaValue(5); });
    LogCapture log;
    auto b = bridge.callStaticBool(kPlatform, "badBool", "()Z");
    // Unlike refused arguments, the host did run here, so called stays true and just the value is
    // replaced.
    EXPECT_TRUE(b.called);
    EXPECT_FALSE(b.value);
    EXPECT_EQ(log.errors(), 1u);
    // Damaged text is repaired rather than dropped: "ok" stays and the dangling byte becomes
    // U+FFFD.
    EXPECT_EQ(bridge.callStaticString(kPlatform, "badText", "()Ljava/lang/String;").value, "ok\uFFFD");
    // A void method may answer something; the answer is ignored and the call still counts as made.
    EXPECT_TRUE(bridge.callStaticVoid(kPlatform, "chatty", "()V").called);
}

TEST_F(JavaBridgeTest, StaleHandlesAndSelfUnregisteringMethodsAreSafe) {
    JavaMethod m;
    ASSERT_TRUE(bridge.findStaticMethod(kPlatform, "now", "()J", m));
    // m was filled while the method existed and now refers to a removed registration. call() must
    // notice and give the zero of the declared result, here a long 0. The flag starts out true to
    // prove that call() clears it.
    bridge.unregisterAll();
    bool called = true;
    EXPECT_EQ(bridge.call(m, {}, &called), JavaValue(int64_t{0}));
    EXPECT_FALSE(called);

    // The lambda still has a return to run after its registration is gone, so the bridge must keep
    // the running function alive until it comes back.
    bridge.registerStaticMethod(kPlatform, "quit", "()V", [this](const std::vector<JavaValue>&) {
        bridge.unregisterAll();  // destroys this very function's registration
        return JavaValue();
    });
    EXPECT_TRUE(bridge.callStaticVoid(kPlatform, "quit", "()V").called);
    // The second call proves that the removal from inside took effect.
    EXPECT_FALSE(bridge.callStaticVoid(kPlatform, "quit", "()V").found);
}

TEST_F(JavaBridgeTest, CallsFromAnotherThreadAreRefused) {
    LogCapture log;
    engine::JavaResult<bool> r;
    // Joined before r is read, so there is no race, and the two threads do not use the bridge at
    // once. The refusal therefore rests on which thread calls, not on overlapping calls.
    std::thread([&] {
        r = bridge.callStaticBool(kPlatform, "submitScore", "(Ljava/lang/String;I)Z", {"a", 1});
    }).join();
    EXPECT_TRUE(r.found);
    EXPECT_FALSE(r.called);
    EXPECT_EQ(hostCalls, 0);
    EXPECT_EQ(log.errors(), 1u);
}

TEST(JavaSignature, ParsesWhatTheBridgeSupportsAndRefusesTheRest) {
    struct Good {
        const char* jni;
        std::vector<JavaType> params;
        JavaType result;
    };
    const Good good[] = {
        {"()V", {}, JavaType::Void},
        {"(Ljava/lang/String;I)Z", {JavaType::String, JavaType::Int}, JavaType::Boolean},
        {"(JFD)Ljava/lang/String;", {JavaType::Long, JavaType::Float, JavaType::Double}, JavaType::String},
        {"(ZZ)J", {JavaType::Boolean, JavaType::Boolean}, JavaType::Long},
    };
    for (const auto& g : good) {
        SCOPED_TRACE(g.jni);
        auto sig = JavaSignature::parse(g.jni);
        // ASSERT, because sig is dereferenced right below.
        ASSERT_TRUE(sig);
        EXPECT_EQ(sig->params, g.params);
        EXPECT_EQ(sig->result, g.result);
    }
    // Grouped by reason: missing or unclosed parts, void as a parameter, text left over after the
    // result, an unknown letter, then forms that JNI allows but the bridge does not take (byte,
    // arrays, classes other than String). "(Ljava/lang/String)V" lacks the semicolon that ends a
    // class name.
    const char* bad[] = {"",
                         "V",
                         "()",
                         "(I",
                         "(V)V",
                         "()VV",
                         "(I)ZI",
                         "(Q)V",
                         "(B)V",
                         "([I)V",
                         "(Ljava/lang/String)V",
                         "(Ljava/lang/Object;)V",
                         "()[Ljava/lang/String;"};
    for (const char* jni : bad) {
        SCOPED_TRACE(jni);
        std::string error;
        EXPECT_FALSE(JavaSignature::parse(jni, &error));
        EXPECT_FALSE(error.empty());
        JavaBridge bridge;
        LogCapture log;
        // Registration has to refuse the same texts, so no method enters the table with a
        // signature that calls could not be checked against.
        EXPECT_FALSE(bridge.registerStaticMethod(kPlatform, "m", jni, [](auto&) { return JavaValue(); }));
        EXPECT_EQ(log.errors(), 1u);
    }
}

TEST(JavaStrings, ConversionsKeepTextAndReplaceJunk) {
    EXPECT_EQ(JavaValue::fromUtf8("plain").toUtf8(), "plain");
    EXPECT_EQ(JavaValue::fromUtf8("Zoë 🌻").toUtf8(), "Zoë 🌻");
    // The literal is split because a hex escape takes in every hex digit after it: "\xffb" would
    // be read as one escape.
    EXPECT_EQ(JavaValue::fromUtf8("a\xff"
                                  "b")
                  .toUtf8(),
              "a\uFFFD"
              "b");
    // An embedded NUL is replaced here, while the same text passed as a call argument is refused.
    EXPECT_EQ(JavaValue::fromUtf8(std::string("a\0b", 3)).toUtf8(),
              "a\uFFFD"
              "b");
    // Each byte of a bad sequence gets its own U+FFFD, two here and three for the surrogate below.
    EXPECT_EQ(JavaValue::fromUtf8("\xc0\xaf").toUtf8(), "\uFFFD\uFFFD") << "overlong '/'";
    EXPECT_EQ(JavaValue::fromUtf8("\xed\xa0\x80").toUtf8(), "\uFFFD\uFFFD\uFFFD") << "a surrogate";
    // A value that is not a string has no text; the number is not formatted.
    EXPECT_EQ(JavaValue(7).toUtf8(), "");
}

// Whatever answers behind the bridge gets only calls that match the
// signature, and what it answers is held to the signature too.
class ScriptedBackend : public engine::JavaBackend {
  public:
    // Accepts whatever is not called "missing", unusable signatures included, so when one of those
    // is not found the bridge itself refused it.
    bool find(JavaMethod& method) override {
        method.id = 1;
        return method.name != "missing";
    }
    // Returns the answer even when reach is false, leaving it to the bridge to discard it.
    JavaValue invoke(const JavaMethod&, const std::vector<JavaValue>& args, bool& called) override {
        ++calls;
        called = reach;
        return answer;
    }
    int calls = 0;
    bool reach = true;
    JavaValue answer;
};

TEST(JavaBridgeBackends, EveryBackendIsHeldToTheSignature) {
    auto owned = std::make_unique<ScriptedBackend>();
    // Taken before the pointer is moved; the object stays where it is and lives on inside the
    // bridge, so the script can still be changed.
    ScriptedBackend& backend = *owned;
    JavaBridge bridge(std::move(owned));
    EXPECT_FALSE(bridge.usesTable());

    LogCapture log;
    EXPECT_FALSE(bridge.callStaticInt(kPlatform, "missing", "()I").found);
    EXPECT_FALSE(bridge.callStaticInt(kPlatform, "count", "([I)I").found) << "a signature it cannot call";
    // The one error is for "([I)I"; the missing method before it is reported through found alone.
    EXPECT_EQ(log.errors(), 1u);
    EXPECT_FALSE(bridge.callStaticVoid(kPlatform, "say", "(Ljava/lang/String;)V", {JavaValue(1)}).called);
    EXPECT_EQ(backend.calls, 0) << "refused before the backend";

    backend.answer = JavaValue("seven");
    EXPECT_EQ(bridge.callStaticInt(kPlatform, "count", "()I").value, 0) << "an answer of the wrong kind";
    backend.answer = JavaValue(int32_t{7});
    // With a valid 7 waiting but the method unreachable, a value of 0 proves that the answer was
    // thrown away.
    backend.reach = false;
    auto gone = bridge.callStaticInt(kPlatform, "count", "()I");
    EXPECT_TRUE(gone.found);
    EXPECT_FALSE(gone.called);
    EXPECT_EQ(gone.value, 0) << "a method that could not be called answers nothing";
    backend.reach = true;
    EXPECT_EQ(bridge.callStaticInt(kPlatform, "count", "()I").value, 7);
}

TEST(JavaBridgeBackends, WithoutAJvmTheTableAnswersAndOnlyATableTakesMethods) {
    JavaBridge table;
    EXPECT_TRUE(table.usesTable()) << "no JVM loaded this test program";

    JavaBridge jvm(std::make_unique<ScriptedBackend>());
    LogCapture log;
    // The fixture registers this same name and signature with success, so the refusal comes from
    // the backend not being a table.
    EXPECT_FALSE(jvm.registerStaticMethod(kPlatform, "now", "()J", [](auto&) { return JavaValue(); }));
    EXPECT_EQ(log.errors(), 1u);
}

}  // namespace
