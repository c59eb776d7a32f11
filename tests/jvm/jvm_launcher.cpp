// Starts a JVM in this process, as a phone's host process holds one, and runs
// the Java side of the JVM test (lawn.jvmtest.BridgeTest), which loads the
// game library with System.load. The JVM checks every JNI call the library
// makes (-Xcheck:jni): a local reference table overflowing, or a JNI call
// made with an exception pending, is a JNI warning, and any warning fails the
// test, as does any failed check of the Java side.
//
//   jvm_launcher CLASS_PATH LIBRARY RESOURCE_ROOT library|host-calls
//
// The writable folder is a fresh one, removed afterwards.

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace {

int g_jniWarnings = 0;

// Everything the JVM prints comes here; its JNI checks print "WARNING ..."
// (a fatal one ends the process on its own).
jint JNICALL fromJvm(FILE* stream, const char* format, va_list args) {
    char line[4096];
    std::vsnprintf(line, sizeof(line), format, args);
    if (std::strncmp(line, "WARNING", 7) == 0) ++g_jniWarnings;
    std::fputs(line, stderr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s CLASS_PATH LIBRARY RESOURCE_ROOT library|host-calls\n", argv[0]);
        return 2;
    }
    TempDir writable;
    std::string classPath = std::string("-Djava.class.path=") + argv[1];
    std::vector<JavaVMOption> options(4);
    options[0].optionString = classPath.data();
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    options[2].optionString = const_cast<char*>("-XX:-UsePerfData");
    options[3].optionString = const_cast<char*>("vfprintf");
    options[3].extraInfo = reinterpret_cast<void*>(&fromJvm);
    JavaVMInitArgs init{};
    init.version = JNI_VERSION_1_8;
    init.nOptions = static_cast<jint>(options.size());
    init.options = options.data();
    init.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &init) != JNI_OK) {
        std::fprintf(stderr, "jvm_launcher: cannot start a JVM\n");
        return 2;
    }
    int failures = -1;
    jclass test = env->FindClass("lawn/jvmtest/BridgeTest");
    jmethodID run = test ? env->GetStaticMethodID(test, "run", "([Ljava/lang/String;)I") : nullptr;
    if (run) {
        const char* args[] = {argv[2], argv[3], writable.path().c_str(), argv[4]};
        jobjectArray array = env->NewObjectArray(4, env->FindClass("java/lang/String"), nullptr);
        for (jsize i = 0; i < 4; ++i) {
            jstring s = env->NewStringUTF(args[i]);
            env->SetObjectArrayElement(array, i, s);
            env->DeleteLocalRef(s);
        }
        failures = env->CallStaticIntMethod(test, run, array);
        env->DeleteLocalRef(array);
    }
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        failures = -1;
    }
    vm->DestroyJavaVM();

    if (failures < 0) {
        std::fprintf(stderr, "jvm_launcher: the Java side did not run to its end\n");
        return 1;
    }
    std::fprintf(stderr, "jvm_launcher: %d failed checks, %d JNI warnings\n", failures, g_jniWarnings);
    return failures == 0 && g_jniWarnings == 0 ? 0 : 1;
}
