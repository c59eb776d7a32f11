#pragma once
// The JVM that loaded the library, when one did, and the conversions of JNI
// values that the library's native entry points need.
//
// The library's JNI_OnLoad hands the JavaVM to keepJavaVm with the class
// paths of the Java classes the game calls. Each is found there, on the
// loading thread, through the class loader of the application that loads the
// library (FindClass on a thread with no Java code of the application on its
// stack, such as one an SDK started, sees only the system's classes), and is
// held by a global reference for the rest of the process: the library is
// never unloaded. A class not found then is logged and looked up again, from
// the calling thread, whenever the game calls it; so is a class that is not
// in the list. From then on every Java bridge made is the JNI one
// (engine/java_bridge.h).
//
// Strings cross as UTF-16, converted by engine/utf8.h: surrogate pairs for
// characters past U+FFFF, U+FFFD for malformed UTF-8 and lone surrogates.
// (JNI's own "modified UTF-8" is used for nothing but names and signatures.)

#include <jni.h>

#include <cstddef>
#include <string>
#include <vector>

namespace engine::jni {

// The JNI version the library needs and its JNI_OnLoad returns.
constexpr jint kVersion = JNI_VERSION_1_6;

// For JNI_OnLoad: keeps `vm` and the classes found. Returns kVersion, or
// JNI_ERR (with an error line; the JVM then refuses the library) when the VM
// does not offer that version.
jint keepJavaVm(JavaVM* vm, const std::vector<std::string>& classPaths);
// True once a JVM has loaded the library.
bool hasJavaVm();

// --- arguments of native entry points (any thread) ---------------------------------
// The text of a Java string as UTF-8; "" for null.
std::string toUtf8(JNIEnv* env, jstring text);
// The first `most` strings of a String[] (the rest are not read); empty for a
// null array, "" for a null element. Each element's local reference is
// deleted as soon as it is read, so any length fits the local reference table.
std::vector<std::string> toUtf8(JNIEnv* env, jobjectArray array, std::size_t most);
// A new local Java string holding `text`; null, with the JVM's exception
// cleared and logged, when the JVM cannot make it.
jstring newString(JNIEnv* env, const std::string& text);
// Clears a pending Java exception and returns its text ("" when none was
// pending), so that no JNI call is ever made with one pending.
std::string takeException(JNIEnv* env);

}  // namespace engine::jni
