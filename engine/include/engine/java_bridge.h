#pragma once
// Calls from the game to the host's Java side: static methods looked up by
// class path, name and JNI signature ("(Ljava/lang/String;I)Z").
//
// Two backends answer behind the one bridge, chosen when the bridge is made:
// - JNI, when a JVM loaded the library (its JNI_OnLoad kept the JavaVM, see
//   engine/java_vm.h): the methods are the real Java methods, found with
//   GetStaticMethodID on classes held since the library was loaded;
// - a table of C++ functions otherwise: the desktop host's simulated Java
//   side and the tests fill it (registerStaticMethod).
// The game calls the same functions either way.
//
// A missing method is reported to the caller (found = false), who logs it and
// carries on. Arguments must match the signature exactly, kind for kind, and
// strings must be valid UTF-8 without NUL; anything else is refused with an
// error line and never reaches the host. A host answer of the wrong kind is
// logged and replaced by the zero value the signature promises; so is the
// answer of a Java method that throws (the exception is logged and cleared).
// Supported kinds: boolean, int, long, float, double, String, and void as a
// result. Main thread only: calls from another thread are refused.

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

struct JavaSignature {
    std::vector<JavaType> params;
    JavaType result = JavaType::Void;

    // Null (and `error`, when given) for a malformed or unsupported signature.
    static std::optional<JavaSignature> parse(const std::string& jni, std::string* error = nullptr);
};

// A found method, as the backend that found it knows it.
struct JavaMethod {
    std::string classPath;
    std::string name;
    std::string signature;
    JavaSignature parsed;
    uint64_t id = 0;  // the backend's handle; 0: not found
    bool valid() const { return id != 0; }
};

template <class T>
struct JavaResult {
    bool found = false;   // the method exists
    bool called = false;  // it was found and the call was accepted
    T value{};            // zero unless called
};

// Where the bridge's methods live. The bridge has checked the signature and
// the arguments before a backend sees them, and checks the answer's kind after.
class JavaBackend {
  public:
    virtual ~JavaBackend();
    // Fills `method.id` when the method exists; false when it does not.
    virtual bool find(JavaMethod& method) = 0;
    // Calls a method `find` filled. `called` is false when the method is gone
    // (the answer is then ignored).
    virtual JavaValue invoke(const JavaMethod& method, const std::vector<JavaValue>& args, bool& called) = 0;
};

// The table backend: static methods as C++ functions, registered by the host.
class JavaMethodTable : public JavaBackend {
  public:
    using Function = std::function<JavaValue(const std::vector<JavaValue>&)>;

    // Registers (or replaces) a static method; false and an error line for a
    // bad signature, no class or name, or an empty function.
    bool registerStaticMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature, Function fn);
    void unregisterAll();

    // Exact match of all three.
    bool find(JavaMethod& method) override;
    // A method unregistered since it was found is not called; one may
    // unregister itself (or all) while it runs.
    JavaValue invoke(const JavaMethod& method, const std::vector<JavaValue>& args, bool& called) override;

  private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Function> fn;
    };
    using Key = std::tuple<std::string, std::string, std::string>;

    std::map<Key, Entry> methods_;
    uint64_t nextId_ = 1;
};

class JavaBridge {
  public:
    using Function = JavaMethodTable::Function;

    // The running runtime's.
    static JavaBridge& instance();

    // JNI when a JVM loaded the library, a table otherwise.
    JavaBridge();
    explicit JavaBridge(std::unique_ptr<JavaBackend> backend);
    ~JavaBridge();

    // True when the methods are the table's (false: a JVM's).
    bool usesTable() const { return table_ != nullptr; }

    // Registration fills the table backend. With a JVM's methods there is
    // nothing to register: an error line, and false.
    bool registerStaticMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature, Function fn);
    void unregisterAll();

    // False (no log of its own) when missing; an error line too when the
    // signature is one the bridge cannot call.
    bool findStaticMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                          JavaMethod& out);
    // The host's answer; the zero value of the result kind when refused or no
    // longer there (`called` says which).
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
    // Finds and calls, checking that the signature returns `expected`.
    template <class T>
    JavaResult<T> callTyped(JavaType expected, const std::string& classPath, const std::string& name,
                            const std::string& signature, const std::vector<JavaValue>& args);

    std::unique_ptr<JavaBackend> backend_;
    JavaMethodTable* table_ = nullptr;  // backend_, when it is the table
    std::thread::id owner_;
};

}  // namespace engine
