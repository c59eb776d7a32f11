find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PNG REQUIRED)
find_package(pugixml REQUIRED)
find_package(RapidJSON REQUIRED)
if(LAWN_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(LAWN_BUILD_BENCH)
  find_package(benchmark REQUIRED)
  # A well-kept compositing library the render benchmark times beside the engine.
  pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
endif()

# rapidjson's config exports only include directories; wrap it in a target.
if(NOT TARGET lawn::rapidjson)
  add_library(lawn_rapidjson INTERFACE)
  target_include_directories(lawn_rapidjson SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIRS} ${RapidJSON_INCLUDE_DIRS})
  add_library(lawn::rapidjson ALIAS lawn_rapidjson)
endif()

# The JDK. Its jni.h gives the game library the types and calling convention
# of its JNI entry points and of the Java bridge's JNI backend; the library
# never links the JVM, which hands it everything through the JNIEnv when it
# loads it. The JVM tests also need javac and libjvm. The JDK is the one
# JAVA_HOME names, else the one whose javac is on the PATH (scripts/setup
# installs OpenJDK 17). Without one the library is built without JNI (the
# desktop host does not need it) and the JVM tests are skipped.
set(LAWN_JDK_FOUND OFF)
if(DEFINED ENV{JAVA_HOME} AND EXISTS "$ENV{JAVA_HOME}/include/jni.h")
  set(_lawn_jdk "$ENV{JAVA_HOME}")
else()
  find_program(LAWN_JAVAC_ON_PATH javac)
  if(LAWN_JAVAC_ON_PATH)
    file(REAL_PATH "${LAWN_JAVAC_ON_PATH}" _lawn_javac)
    get_filename_component(_lawn_jdk "${_lawn_javac}" DIRECTORY)
    get_filename_component(_lawn_jdk "${_lawn_jdk}" DIRECTORY)
  endif()
endif()
if(_lawn_jdk AND EXISTS "${_lawn_jdk}/include/jni.h" AND EXISTS "${_lawn_jdk}/include/linux/jni_md.h")
  set(LAWN_JDK_FOUND ON)
  set(LAWN_JDK_HOME "${_lawn_jdk}")
  set(LAWN_JAVAC "${_lawn_jdk}/bin/javac")
  set(LAWN_LIBJVM "${_lawn_jdk}/lib/server/libjvm.so")
  if(NOT TARGET lawn::jni)
    add_library(lawn_jni_headers INTERFACE)
    target_include_directories(lawn_jni_headers SYSTEM INTERFACE "${_lawn_jdk}/include" "${_lawn_jdk}/include/linux")
    target_compile_definitions(lawn_jni_headers INTERFACE LAWN_WITH_JNI=1)
    add_library(lawn::jni ALIAS lawn_jni_headers)
  endif()
  message(STATUS "JDK: ${LAWN_JDK_HOME}")
else()
  message(STATUS "No JDK found (set JAVA_HOME, or put javac on the PATH): the game library is built "
                 "without its JNI entry points and the JVM tests are skipped")
endif()
