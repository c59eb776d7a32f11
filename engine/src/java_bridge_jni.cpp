// The Java bridge's JNI backend and the JVM it reaches (engine/java_vm.h).
//
// Every call runs on the main thread, inside the JNIEnv of that thread. Each
// local reference made here (a class, a string argument, a returned string,
// an exception) is deleted before the call returns: the main thread may be
// inside one long native call (a frame) while the game makes hundreds of
// Java calls. A failed lookup or a throwing method leaves a Java exception
// pending; it is cleared and logged at once, so the next JNI call (ours or
// the host's) never runs with one pending.

#include "java_bridge_jni.h"

#include <atomic>
#include <climits>
#include <map>
#include <mutex>

#include "engine/java_bridge.h"
#include "engine/java_vm.h"
#include "engine/log.h"
#include "engine/utf8.h"

namespace engine {
namespace {

constexpr const char* kTag = "java";

static_assert(sizeof(jchar) == sizeof(char16_t), "Java strings are UTF-16");

struct KeptJavaVm {
    std::atomic<JavaVM*> vm{nullptr};
    std::mutex mutex;
    std::map<std::string, jclass> classes;  // global references, kept for good
};

KeptJavaVm& kept() {
    static KeptJavaVm state;
    return state;
}

std::string describe(const JavaMethod& m) {
    return m.classPath + "." + m.name + m.signature;
}

// Names and signatures go to the JVM as they are (JNI reads them as modified
// UTF-8): printable ASCII only.
bool isPlainName(const std::string& text) {
    for (char c : text)
        if (c <= ' ' || c > '~') return false;
    return !text.empty();
}

// A global reference to the class, found on this thread (and kept) when it
// was not found before; null, with a debug line, when the JVM has none.
jclass classFor(JNIEnv* env, const std::string& classPath) {
    KeptJavaVm& state = kept();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        auto it = state.classes.find(classPath);
        if (it != state.classes.end()) return it->second;
    }
    jclass local = env->FindClass(classPath.c_str());
    if (!local) {
        const std::string why = jni::takeException(env);
        Log::debug(kTag, "no class %s: %s", classPath.c_str(), why.c_str());
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) {
        const std::string why = jni::takeException(env);
        Log::error(kTag, "cannot hold class %s: %s", classPath.c_str(), why.c_str());
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(state.mutex);
    auto [it, added] = state.classes.emplace(classPath, global);
    if (!added) env->DeleteGlobalRef(global);  // another thread kept it first
    return it->second;
}

class JniBackend : public JavaBackend {
  public:
    explicit JniBackend(JavaVM* vm) : vm_(vm) {}

    bool find(JavaMethod& method) override {
        JNIEnv* env = currentEnv();
        if (!env) return false;
        if (!isPlainName(method.classPath) || !isPlainName(method.name)) {
            Log::error(kTag, "cannot look up %s: names are printable ASCII", describe(method).c_str());
            return false;
        }
        jclass cls = classFor(env, method.classPath);
        if (!cls) return false;
        jmethodID id = env->GetStaticMethodID(cls, method.name.c_str(), method.signature.c_str());
        if (!id) {
            const std::string why = jni::takeException(env);
            Log::debug(kTag, "no static method %s: %s", describe(method).c_str(), why.c_str());
            return false;
        }
        method.id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(id));
        return true;
    }

    JavaValue invoke(const JavaMethod& method, const std::vector<JavaValue>& args, bool& called) override {
        called = false;
        JNIEnv* env = currentEnv();
        jclass cls = env ? classFor(env, method.classPath) : nullptr;
        if (!cls) return JavaValue();
        auto id = reinterpret_cast<jmethodID>(static_cast<uintptr_t>(method.id));

        std::vector<jvalue> values(args.size());
        std::vector<jobject> strings;
        auto release = [&] {
            for (jobject s : strings) env->DeleteLocalRef(s);
        };
        for (std::size_t i = 0; i < args.size(); ++i) {
            const JavaValue& a = args[i];
            jvalue& v = values[i];
            switch (a.type()) {
                case JavaType::Boolean:
                    v.z = a.asBool() ? JNI_TRUE : JNI_FALSE;
                    break;
                case JavaType::Int:
                    v.i = a.asInt();
                    break;
                case JavaType::Long:
                    v.j = a.asLong();
                    break;
                case JavaType::Float:
                    v.f = a.asFloat();
                    break;
                case JavaType::Double:
                    v.d = a.asDouble();
                    break;
                case JavaType::String:
                    v.l = jni::newString(env, a.toUtf8());
                    if (!v.l) {
                        release();
                        return JavaValue();
                    }
                    strings.push_back(v.l);
                    break;
                case JavaType::Void:
                    v.j = 0;
                    break;
            }
        }

        const jvalue* in = values.data();
        JavaValue answer;
        jobject text = nullptr;
        switch (method.parsed.result) {
            case JavaType::Void:
                env->CallStaticVoidMethodA(cls, id, in);
                break;
            case JavaType::Boolean:
                answer = JavaValue(env->CallStaticBooleanMethodA(cls, id, in) != JNI_FALSE);
                break;
            case JavaType::Int:
                answer = JavaValue(static_cast<int32_t>(env->CallStaticIntMethodA(cls, id, in)));
                break;
            case JavaType::Long:
                answer = JavaValue(static_cast<int64_t>(env->CallStaticLongMethodA(cls, id, in)));
                break;
            case JavaType::Float:
                answer = JavaValue(static_cast<float>(env->CallStaticFloatMethodA(cls, id, in)));
                break;
            case JavaType::Double:
                answer = JavaValue(static_cast<double>(env->CallStaticDoubleMethodA(cls, id, in)));
                break;
            case JavaType::String:
                text = env->CallStaticObjectMethodA(cls, id, in);
                break;
        }
        called = true;
        release();
        if (env->ExceptionCheck()) {
            const std::string why = jni::takeException(env);
            Log::error(kTag, "%s threw %s", describe(method).c_str(), why.c_str());
            if (text) env->DeleteLocalRef(text);
            return JavaValue::zero(method.parsed.result);
        }
        if (method.parsed.result == JavaType::String) {
            answer = JavaValue(jni::toUtf8(env, static_cast<jstring>(text)));
            if (text) env->DeleteLocalRef(text);
        }
        return answer;
    }

  private:
    // This thread's JNIEnv. The main thread is the host's, attached to the
    // JVM by the host (on a phone, the thread that calls the activity's
    // entry points); a detached one cannot call Java, and the bridge says so once.
    JNIEnv* currentEnv() {
        JNIEnv* env = nullptr;
        const jint status = vm_->GetEnv(reinterpret_cast<void**>(&env), jni::kVersion);
        if (status == JNI_OK) return env;
        if (!saidDetached_)
            Log::error(kTag, "this thread is not attached to the JVM (status %d): no Java method is called",
                       static_cast<int>(status));
        saidDetached_ = true;
        return nullptr;
    }

    JavaVM* vm_;
    bool saidDetached_ = false;
};

}  // namespace

std::unique_ptr<JavaBackend> jvmBackend() {
    JavaVM* vm = kept().vm.load();
    if (!vm) return nullptr;
    return std::make_unique<JniBackend>(vm);
}

namespace jni {

jint keepJavaVm(JavaVM* vm, const std::vector<std::string>& classPaths) {
    JNIEnv* env = nullptr;
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), kVersion) != JNI_OK) {
        Log::error(kTag, "the JVM does not offer JNI version %#x; the library refuses to load",
                   static_cast<unsigned>(kVersion));
        return JNI_ERR;
    }
    for (const std::string& path : classPaths)
        if (!classFor(env, path))
            Log::debug(kTag,
                       "class %s is not there while the library loads; it is looked up again when called",
                       path.c_str());
    kept().vm.store(vm);
    return kVersion;
}

bool hasJavaVm() {
    return kept().vm.load() != nullptr;
}

std::string toUtf8(JNIEnv* env, jstring text) {
    if (!text) return std::string();
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length > 0 ? length : 0), u'\0');
    if (!units.empty()) env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (env->ExceptionCheck()) {
        const std::string why = takeException(env);
        Log::error(kTag, "cannot read a Java string: %s; taken as \"\"", why.c_str());
        return std::string();
    }
    return utf8::fromUtf16(units);
}

std::vector<std::string> toUtf8(JNIEnv* env, jobjectArray array, std::size_t most) {
    std::vector<std::string> out;
    if (!array) return out;
    const jsize length = env->GetArrayLength(array);
    const std::size_t n = std::min(static_cast<std::size_t>(length > 0 ? length : 0), most);
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, static_cast<jsize>(i)));
        out.push_back(toUtf8(env, element));
        if (element) env->DeleteLocalRef(element);
    }
    return out;
}

jstring newString(JNIEnv* env, const std::string& text) {
    const std::u16string units = utf8::toUtf16(text);
    if (units.size() > static_cast<std::size_t>(INT_MAX)) {
        Log::error(kTag, "a text of %zu UTF-16 units is too long for a Java string", units.size());
        return nullptr;
    }
    jstring s =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!s) {
        const std::string why = takeException(env);
        Log::error(kTag, "cannot make a Java string: %s", why.c_str());
    }
    return s;
}

std::string takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return std::string();
    env->ExceptionClear();
    std::string text = "an exception";
    jclass cls = env->GetObjectClass(thrown);
    jmethodID toString = cls ? env->GetMethodID(cls, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto s = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (env->ExceptionCheck())
            env->ExceptionClear();  // toString itself threw: keep the plain words
        else if (s)
            text = toUtf8(env, s);
        if (s) env->DeleteLocalRef(s);
    } else if (env->ExceptionCheck()) {
        env->ExceptionClear();
    }
    if (cls) env->DeleteLocalRef(cls);
    env->DeleteLocalRef(thrown);
    return text;
}

}  // namespace jni
}  // namespace engine
