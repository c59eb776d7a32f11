#include "engine/java_bridge.h"

#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {
namespace {

constexpr const char* kTag = "java";
constexpr uint32_t kReplacement = 0xFFFD;

// Length of the UTF-8 sequence at s[i] (its code point in `cp`); 0 when invalid.
// `modified` also takes what modified UTF-8 allows: C0 80 for NUL, and surrogates.
std::size_t decodeAt(const std::string& s, std::size_t i, uint32_t& cp, bool modified) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    std::size_t n;
    uint32_t min;
    if ((c & 0xE0) == 0xC0) {
        n = 2, cp = c & 0x1Fu, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, cp = c & 0x0Fu, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, cp = c & 0x07u, min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    if (modified && n == 2 && cp == 0) return 2;
    if (cp < min || cp > 0x10FFFF) return 0;
    if (!modified && cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return n;
}

void encode(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string describe(const std::string& classPath, const std::string& name, const std::string& signature) {
    return classPath + "." + name + signature;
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

// --- strings ----------------------------------------------------------------------

bool isValidUtf8(const std::string& text) {
    uint32_t cp;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = decodeAt(text, i, cp, false);
        if (n == 0 || cp == 0) return false;
        i += n;
    }
    return true;
}

JavaValue JavaValue::fromUtf8(const std::string& text) {
    if (isValidUtf8(text)) return JavaValue(text);
    std::string out;
    uint32_t cp;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = decodeAt(text, i, cp, false);
        if (n == 0 || cp == 0) {
            encode(kReplacement, out);
            i += n == 0 ? 1 : n;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return JavaValue(std::move(out));
}

std::string toModifiedUtf8(const std::string& utf8) {
    std::string out;
    uint32_t cp;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = decodeAt(utf8, i, cp, false);
        i += n == 0 ? 1 : n;
        if (n == 0) cp = kReplacement;
        if (cp == 0) {
            out += "\xC0\x80";
        } else if (cp >= 0x10000) {
            cp -= 0x10000;
            encode(0xD800 + (cp >> 10), out);
            encode(0xDC00 + (cp & 0x3FF), out);
        } else {
            encode(cp, out);
        }
    }
    return out;
}

std::string fromModifiedUtf8(const std::string& modified) {
    std::string out;
    uint32_t cp, low;
    for (std::size_t i = 0; i < modified.size();) {
        std::size_t n = decodeAt(modified, i, cp, true);
        if (n == 0) {
            encode(kReplacement, out);
            ++i;
            continue;
        }
        i += n;
        if (cp >= 0xD800 && cp <= 0xDBFF && i < modified.size()) {
            std::size_t m = decodeAt(modified, i, low, true);
            if (m != 0 && low >= 0xDC00 && low <= 0xDFFF) {
                i += m;
                encode(0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00), out);
                continue;
            }
        }
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = kReplacement;  // a lone half
        encode(cp, out);
    }
    return out;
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

JavaBridge& JavaBridge::instance() {
    return Runtime::get("JavaBridge").javaBridge();
}

JavaBridge::JavaBridge() : owner_(std::this_thread::get_id()) {}

bool JavaBridge::registerStaticMethod(const std::string& classPath, const std::string& name,
                                      const std::string& signature, Function fn) {
    std::string error;
    auto parsed = JavaSignature::parse(signature, &error);
    if (!parsed) {
        Log::error(kTag, "cannot register %s: %s", describe(classPath, name, signature).c_str(),
                   error.c_str());
        return false;
    }
    if (!fn || classPath.empty() || name.empty()) {
        Log::error(kTag, "cannot register %s: no class, name or function",
                   describe(classPath, name, signature).c_str());
        return false;
    }
    methods_[Key{classPath, name, signature}] =
        Entry{nextId_++, std::move(*parsed), std::make_shared<Function>(std::move(fn))};
    return true;
}

void JavaBridge::unregisterAll() {
    methods_.clear();
}

bool JavaBridge::findStaticMethod(const std::string& classPath, const std::string& name,
                                  const std::string& signature, JavaMethod& out) const {
    auto it = methods_.find(Key{classPath, name, signature});
    if (it == methods_.end()) {
        out = JavaMethod{classPath, name, signature, {}, 0};
        return false;
    }
    out = JavaMethod{classPath, name, signature, it->second.parsed, it->second.id};
    return true;
}

JavaValue JavaBridge::call(const JavaMethod& method, const std::vector<JavaValue>& args, bool* called) {
    if (called) *called = false;
    const JavaValue none = JavaValue::zero(method.parsed.result);
    const std::string what = describe(method.classPath, method.name, method.signature);
    if (std::this_thread::get_id() != owner_) {
        Log::error(kTag, "refusing %s: called off the main thread", what.c_str());
        return none;
    }
    auto it = methods_.find(Key{method.classPath, method.name, method.signature});
    if (!method.valid() || it == methods_.end() || it->second.id != method.id) return none;
    const JavaSignature sig = it->second.parsed;  // a copy: the method may unregister itself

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
        if (args[i].type() == JavaType::String && !isValidUtf8(args[i].toUtf8())) {
            Log::error(kTag, "refusing %s: argument %zu is not valid UTF-8 text", what.c_str(), i + 1);
            return none;
        }
    }

    // Held by copy for the same reason.
    std::shared_ptr<Function> fn = it->second.fn;
    JavaValue result = (*fn)(args);
    if (called) *called = true;
    if (sig.result == JavaType::Void) return JavaValue();
    if (result.type() != sig.result) {
        Log::error(kTag, "%s answered %s instead of %s", what.c_str(), toString(result.type()),
                   toString(sig.result));
        return JavaValue::zero(sig.result);
    }
    if (sig.result == JavaType::String) return JavaValue::fromUtf8(result.toUtf8());
    return result;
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
