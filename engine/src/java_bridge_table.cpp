// The Java bridge's table backend: the host's static methods as C++
// functions, keyed by class path, name and signature.

#include "engine/java_bridge.h"
#include "engine/log.h"

namespace engine {

bool JavaMethodTable::registerStaticMethod(const std::string& classPath, const std::string& name,
                                           const std::string& signature, Function fn) {
    const std::string what = classPath + "." + name + signature;
    std::string error;
    if (!JavaSignature::parse(signature, &error)) {
        Log::error("java", "cannot register %s: %s", what.c_str(), error.c_str());
        return false;
    }
    if (!fn || classPath.empty() || name.empty()) {
        Log::error("java", "cannot register %s: no class, name or function", what.c_str());
        return false;
    }
    methods_[Key{classPath, name, signature}] = Entry{nextId_++, std::make_shared<Function>(std::move(fn))};
    return true;
}

void JavaMethodTable::unregisterAll() {
    methods_.clear();
}

bool JavaMethodTable::find(JavaMethod& method) {
    auto it = methods_.find(Key{method.classPath, method.name, method.signature});
    if (it == methods_.end()) return false;
    method.id = it->second.id;
    return true;
}

JavaValue JavaMethodTable::invoke(const JavaMethod& method, const std::vector<JavaValue>& args,
                                  bool& called) {
    called = false;
    auto it = methods_.find(Key{method.classPath, method.name, method.signature});
    // Registered again (or not at all) since it was found: not the method the caller found.
    if (it == methods_.end() || it->second.id != method.id) return JavaValue();
    // Held by copy: the function may unregister itself while it runs.
    std::shared_ptr<Function> fn = it->second.fn;
    JavaValue result = (*fn)(args);
    called = true;
    return result;
}

}  // namespace engine
