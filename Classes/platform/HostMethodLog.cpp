/*
 * Logs host methods that could not be found, naming them with a dotted class path; one function
 * reports every miss, the other remembers full names in a process-wide set and reports each once
 * until the set is cleared.
 */
#include "platform/HostMethodLog.h"

#include <set>
#include <string>

#include "engine/log.h"

namespace {

std::string dotted(const char* classPath) {
    std::string out = classPath ? classPath : "";
    for (char& c : out)
        if (c == '/') c = '.';
    return out;
}

std::set<std::string>& notedMethods() {
    static std::set<std::string> noted;
    return noted;
}

}  // namespace

void logMissingStaticMethod(const char* tag, const char* classPath, const char* method) {
    engine::Log::debug(tag, "Failed to find static method id of %s.%s()", dotted(classPath).c_str(), method);
}

void noteMissingHostMethod(const char* tag, const char* classPath, const char* method) {
    std::string name = dotted(classPath) + "." + method;
    // insert gives false for a name already present, which ends repeats here.
    if (!notedMethods().insert(name).second) return;
    engine::Log::debug(tag, "the host has no %s(); the call is skipped", name.c_str());
}

void resetMissingMethodNotes() {
    notedMethods().clear();
}
