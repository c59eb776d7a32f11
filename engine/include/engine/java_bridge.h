#pragma once
// Calls from the game to the host's Java side: static methods looked up by
// class path, name and JNI signature ("(Ljava/lang/String;I)Z").
//
// The host registers its methods (the desktop host's simulated Java side does
// it at start-up). A missing method is reported to the caller (found = false),
// who logs it and carries on. Arguments must match the signature exactly,
// kind for kind, and strings must be valid UTF-8 without NUL; anything else
// is refused with an error line and never reaches the host. A host answer of
// the wrong kind is logged and replaced by the zero value the signature
// promises. Supported kinds: boolean, int, long, float, double, String, and
// void as a result. Main thread only: calls from another thread are refused.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <variant>
#include <vector>

namespace engine {

enum class JavaType { Void, Boolean, Int, Long, Float, Double, String };
const char* toString(JavaType type);

class JavaValue {
  public:
    JavaValue() = default;  // void
    JavaValue(bool v) : v_(v) {}
    JavaValue(int32_t v) : v_(v) {}
    JavaValue(int64_t v) : v_(v) {}
    JavaValue(float v) : v_(v) {}
    JavaValue(double v) : v_(v) {}
    JavaValue(const char* s) : v_(std::string(s ? s : "")) {}
    JavaValue(std::string s) : v_(std::move(s)) {}

    // A string value from any bytes: invalid UTF-8 and NUL become U+FFFD.
    static JavaValue fromUtf8(const std::string& text);
    // The zero value of a kind (false, 0, "", void).
    static JavaValue zero(JavaType type);

    JavaType type() const { return static_cast<JavaType>(v_.index()); }
    bool isVoid() const { return type() == JavaType::Void; }
    // The value when it is of that kind, else `def`.
    bool asBool(bool def = false) const { return get<bool>(def); }
    int32_t asInt(int32_t def = 0) const { return get<int32_t>(def); }
    int64_t asLong(int64_t def = 0) const { return get<int64_t>(def); }
    float asFloat(float def = 0.f) const { return get<float>(def); }
    double asDouble(double def = 0.0) const { return get<double>(def); }
    // The string, or "" for other kinds.
    std::string toUtf8() const { return get<std::string>(std::string()); }

    bool operator==(const JavaValue& o) const { return v_ == o.v_; }
    bool operator!=(const JavaValue& o) const { return !(*this == o); }

  private:
    template <class T>
    T get(T def) const {
        const T* p = std::get_if<T>(&v_);
        return p ? *p : def;
    }
    // Order matches JavaType.
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string> v_;
};

// True for well-formed UTF-8 without NUL, overlong forms or surrogates.
bool isValidUtf8(const std::string& text);
// JNI strings are "modified UTF-8": NUL as C0 80 and characters beyond U+FFFF
// as two 3-byte surrogates. These convert at the JNI boundary; invalid input
// comes out with U+FFFD in its place.
std::string toModifiedUtf8(const std::string& utf8);
std::string fromModifiedUtf8(const std::string& modified);

struct JavaSignature {
    std::vector<JavaType> params;
    JavaType result = JavaType::Void;

    // Null (and `error`, when given) for a malformed or unsupported signature.
    static std::optional<JavaSignature> parse(const std::string& jni, std::string* error = nullptr);
};

struct JavaMethod {
    std::string classPath;
    std::string name;
    std::string signature;
    JavaSignature parsed;
    uint64_t id = 0;  // 0: not found
    bool valid() const { return id != 0; }
};

template <class T>
struct JavaResult {
    bool found = false;   // the method exists
    bool called = false;  // it was found and the call was accepted
    T value{};            // zero unless called
};

class JavaBridge {
  public:
    using Function = std::function<JavaValue(const std::vector<JavaValue>&)>;

    // The running runtime's.
    static JavaBridge& instance();

    JavaBridge();

    // Registers (or replaces) a static method; false and an error line for a
    // bad signature or an empty function.
    bool registerStaticMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature, Function fn);
    void unregisterAll();
    // Exact match of all three; false (no log) when missing.
    bool findStaticMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                          JavaMethod& out) const;
    // The host's answer; the zero value of the result kind when refused or no
    // longer registered (`called` says which).
    JavaValue call(const JavaMethod& method, const std::vector<JavaValue>& args, bool* called = nullptr);

    JavaResult<std::monostate> callStaticVoid(const std::string& classPath, const std::string& name,
                                              const std::string& signature,
                                              const std::vector<JavaValue>& args = {});
    JavaResult<bool> callStaticBool(const std::string& classPath, const std::string& name,
                                    const std::string& signature, const std::vector<JavaValue>& args = {});
    JavaResult<int32_t> callStaticInt(const std::string& classPath, const std::string& name,
                                      const std::string& signature, const std::vector<JavaValue>& args = {});
    JavaResult<int64_t> callStaticLong(const std::string& classPath, const std::string& name,
                                       const std::string& signature, const std::vector<JavaValue>& args = {});
    JavaResult<std::string> callStaticString(const std::string& classPath, const std::string& name,
                                             const std::string& signature,
                                             const std::vector<JavaValue>& args = {});

  private:
    struct Entry {
        uint64_t id;
        JavaSignature parsed;
        std::shared_ptr<Function> fn;
    };
    using Key = std::tuple<std::string, std::string, std::string>;

    // Finds and calls, checking that the signature returns `expected`.
    template <class T>
    JavaResult<T> callTyped(JavaType expected, const std::string& classPath, const std::string& name,
                            const std::string& signature, const std::vector<JavaValue>& args);

    std::map<Key, Entry> methods_;
    uint64_t nextId_ = 1;
    std::thread::id owner_;
};

}  // namespace engine
