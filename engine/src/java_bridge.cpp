#include "engine/java_bridge.h"

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/utf8.h"
#include "java_bridge_jni.h"

namespace engine {
namespace {

constexpr const char* kTag = "java";

std::string describe(const std::string& classPath, const std::string& name, const std::string& signature) {
    return classPath + "." + name + signature;
}

// What a string argument may hold: well-formed UTF-8 without NUL (the table
// backend hands strings to C, where NUL ends them).
bool isValidText(const std::string& text) {
    return text.find('\0') == std::string::npos && utf8::isWellFormed(text);
}

}  // namespace

const char* toString(JavaType type) {
    switch (type) {
        case JavaType::Void:
            return "void";
        case JavaType::Boolean:
            return "boolean";
        case JavaType::Int:
            return "int";
        case JavaType::Long:
            return "long";
        case JavaType::Float:
            return "float";
        case JavaType::Double:
            return "double";
        case JavaType::String:
            return "String";
    }
    return "?";
}

// --- values ----------------------------------------------------------------------

JavaValue JavaValue::fromUtf8(const std::string& text) {
    if (isValidText(text)) return JavaValue(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = utf8::next(text, i);
        utf8::append(cp == 0 ? utf8::kReplacement : cp, out);
    }
    return JavaValue(std::move(out));
}

JavaValue JavaValue::zero(JavaType type) {
    switch (type) {
        case JavaType::Void:
            return JavaValue();
        case JavaType::Boolean:
            return JavaValue(false);
        case JavaType::Int:
            return JavaValue(int32_t{0});
        case JavaType::Long:
            return JavaValue(int64_t{0});
        case JavaType::Float:
            return JavaValue(0.f);
        case JavaType::Double:
            return JavaValue(0.0);
        case JavaType::String:
            return JavaValue(std::string());
    }
    return JavaValue();
}

// --- signatures -----------------------------------------------------------------------

std::optional<JavaSignature> JavaSignature::parse(const std::string& jni, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<JavaSignature> {
        if (error) *error = why;
        return std::nullopt;
    };
    static const std::string kStringClass = "Ljava/lang/String;";
    JavaSignature sig;
    if (jni.empty() || jni[0] != '(') return fail("a signature starts with '('");
    std::size_t i = 1;
    bool inParams = true;
    while (i < jni.size()) {
        char c = jni[i];
        if (inParams && c == ')') {
            inParams = false;
            ++i;
            continue;
        }
        JavaType type;
        std::size_t len = 1;
        switch (c) {
            case 'Z':
                type = JavaType::Boolean;
                break;
            case 'I':
                type = JavaType::Int;
                break;
            case 'J':
                type = JavaType::Long;
                break;
            case 'F':
                type = JavaType::Float;
                break;
            case 'D':
                type = JavaType::Double;
                break;
            case 'V':
                if (inParams) return fail("void is no argument type");
                type = JavaType::Void;
                break;
            case 'L': {
                std::size_t end = jni.find(';', i);
                if (end == std::string::npos) return fail("class type without ';'");
                if (jni.compare(i, end + 1 - i, kStringClass) != 0)
                    return fail("unsupported class type " + jni.substr(i, end + 1 - i));
                type = JavaType::String;
                len = end + 1 - i;
                break;
            }
            case 'B':
            case 'C':
            case 'S':
            case '[':
                return fail(std::string("unsupported type '") + c + "'");
            default:
                return fail(std::string("unknown type '") + c + "'");
        }
        i += len;
        if (inParams) {
            sig.params.push_back(type);
        } else {
            if (i != jni.size()) return fail("text after the result type");
            sig.result = type;
            return sig;
        }
    }
    return fail(inParams ? "missing ')'" : "missing result type");
}

// --- the bridge ----------------------------------------------------------------------

JavaBackend::~JavaBackend() = default;

JavaBridge& JavaBridge::instance() {
    return Runtime::get("JavaBridge").javaBridge();
}

JavaBridge::JavaBridge() : JavaBridge(jvmBackend()) {}

JavaBridge::JavaBridge(std::unique_ptr<JavaBackend> backend)
    : backend_(std::move(backend)), owner_(std::this_thread::get_id()) {
    if (!backend_) backend_ = std::make_unique<JavaMethodTable>();
    table_ = dynamic_cast<JavaMethodTable*>(backend_.get());
}

JavaBridge::~JavaBridge() = default;

bool JavaBridge::registerStaticMethod(const std::string& classPath, const std::string& name,
                                      const std::string& signature, Function fn) {
    if (!table_) {
        Log::error(kTag, "cannot register %s: the Java side is a JVM, whose methods are its own",
                   describe(classPath, name, signature).c_str());
        return false;
    }
    return table_->registerStaticMethod(classPath, name, signature, std::move(fn));
}

void JavaBridge::unregisterAll() {
    if (table_) table_->unregisterAll();
}

bool JavaBridge::findStaticMethod(const std::string& classPath, const std::string& name,
                                  const std::string& signature, JavaMethod& out) {
    out = JavaMethod{classPath, name, signature, {}, 0};
    std::string error;
    std::optional<JavaSignature> parsed = JavaSignature::parse(signature, &error);
    if (!parsed) {
        Log::error(kTag, "cannot call %s: %s", describe(classPath, name, signature).c_str(), error.c_str());
        return false;
    }
    out.parsed = std::move(*parsed);
    if (classPath.empty() || name.empty() || !backend_->find(out)) {
        out.id = 0;
        return false;
    }
    return true;
}

JavaValue JavaBridge::call(const JavaMethod& method, const std::vector<JavaValue>& args, bool* called) {
    if (called) *called = false;
    const JavaSignature& sig = method.parsed;
    const JavaValue none = JavaValue::zero(sig.result);
    const std::string what = describe(method.classPath, method.name, method.signature);
    if (std::this_thread::get_id() != owner_) {
        Log::error(kTag, "refusing %s: called off the main thread", what.c_str());
        return none;
    }
    if (!method.valid()) return none;
    if (args.size() != sig.params.size()) {
        Log::error(kTag, "refusing %s: %zu arguments for %zu parameters", what.c_str(), args.size(),
                   sig.params.size());
        return none;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].type() != sig.params[i]) {
            Log::error(kTag, "refusing %s: argument %zu is %s, the signature wants %s", what.c_str(), i + 1,
                       toString(args[i].type()), toString(sig.params[i]));
            return none;
        }
        if (args[i].type() == JavaType::String && !isValidText(args[i].toUtf8())) {
            Log::error(kTag, "refusing %s: argument %zu is not valid UTF-8 text", what.c_str(), i + 1);
            return none;
        }
    }

    const JavaType result = sig.result;
    bool reached = false;
    JavaValue answer = backend_->invoke(method, args, reached);
    if (called) *called = reached;
    if (!reached) return JavaValue::zero(result);
    if (result == JavaType::Void) return JavaValue();
    if (answer.type() != result) {
        Log::error(kTag, "%s answered %s instead of %s", what.c_str(), toString(answer.type()),
                   toString(result));
        return JavaValue::zero(result);
    }
    if (result == JavaType::String) return JavaValue::fromUtf8(answer.toUtf8());
    return answer;
}

template <class T>
JavaResult<T> JavaBridge::callTyped(JavaType expected, const std::string& classPath, const std::string& name,
                                    const std::string& signature, const std::vector<JavaValue>& args) {
    JavaResult<T> out;
    JavaMethod method;
    if (!findStaticMethod(classPath, name, signature, method)) return out;
    out.found = true;
    if (method.parsed.result != expected) {
        Log::error(kTag, "refusing %s: the caller wants %s, the method returns %s",
                   describe(classPath, name, signature).c_str(), toString(expected),
                   toString(method.parsed.result));
        return out;
    }
    JavaValue v = call(method, args, &out.called);
    if constexpr (std::is_same_v<T, bool>) out.value = v.asBool();
    if constexpr (std::is_same_v<T, int32_t>) out.value = v.asInt();
    if constexpr (std::is_same_v<T, int64_t>) out.value = v.asLong();
    if constexpr (std::is_same_v<T, std::string>) out.value = v.toUtf8();
    return out;
}

JavaResult<std::monostate> JavaBridge::callStaticVoid(const std::string& classPath, const std::string& name,
                                                      const std::string& signature,
                                                      const std::vector<JavaValue>& args) {
    return callTyped<std::monostate>(JavaType::Void, classPath, name, signature, args);
}

JavaResult<bool> JavaBridge::callStaticBool(const std::string& classPath, const std::string& name,
                                            const std::string& signature,
                                            const std::vector<JavaValue>& args) {
    return callTyped<bool>(JavaType::Boolean, classPath, name, signature, args);
}

JavaResult<int32_t> JavaBridge::callStaticInt(const std::string& classPath, const std::string& name,
                                              const std::string& signature,
                                              const std::vector<JavaValue>& args) {
    return callTyped<int32_t>(JavaType::Int, classPath, name, signature, args);
}

JavaResult<int64_t> JavaBridge::callStaticLong(const std::string& classPath, const std::string& name,
                                               const std::string& signature,
                                               const std::vector<JavaValue>& args) {
    return callTyped<int64_t>(JavaType::Long, classPath, name, signature, args);
}

JavaResult<std::string> JavaBridge::callStaticString(const std::string& classPath, const std::string& name,
                                                     const std::string& signature,
                                                     const std::vector<JavaValue>& args) {
    return callTyped<std::string>(JavaType::String, classPath, name, signature, args);
}

}  // namespace engine
