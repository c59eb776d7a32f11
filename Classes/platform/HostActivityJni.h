#pragma once
// The names of the host activity's native methods. The activity's class path
// is a deployment setting (HOST_ACTIVITY_CLASS, see AndroidHostCalls.h), and
// JNI finds a native method by a name made from it, so the library exports
// them under the names of the setting's default: the build reads it from
// res/config/deployment.xml and defines
//   LAWN_HOST_ACTIVITY_CLASS     the class path, "com/vantrelix/lawn/GameActivity"
//   LAWN_HOST_ACTIVITY_JNI_NAME  the path as JNI mangles it, com_vantrelix_lawn_GameActivity
// A deployment that names another activity rebuilds the library from its
// own settings file.

#ifndef LAWN_HOST_ACTIVITY_JNI_NAME
#error "the build defines LAWN_HOST_ACTIVITY_JNI_NAME from the HOST_ACTIVITY_CLASS setting"
#endif

#define LAWN_JNI_JOIN(cls, method) Java_##cls##_##method
#define LAWN_JNI_NAME(cls, method) LAWN_JNI_JOIN(cls, method)
// HOST_ACTIVITY_NATIVE(videoReward) is Java_com_vantrelix_lawn_GameActivity_videoReward.
#define HOST_ACTIVITY_NATIVE(method) LAWN_JNI_NAME(LAWN_HOST_ACTIVITY_JNI_NAME, method)
