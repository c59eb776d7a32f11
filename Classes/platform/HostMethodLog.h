#pragma once
// What the bridges write when the host lacks a static method they call.

// "Failed to find static method id of com.vantrelix.tools.Platform.unixTime()"
// (the class path with dots), at debug level under `tag`. The bridges that
// report every miss (the clock, the social network, the ad wrapper) use it.
void logMissingStaticMethod(const char* tag, const char* classPath, const char* method);

// For the host calls that are skipped without a result (the host activity and
// the host manager): one debug line the first time a method is missing, then
// silence. resetMissingMethodNotes() lets tests see the line again.
void noteMissingHostMethod(const char* tag, const char* classPath, const char* method);
void resetMissingMethodNotes();
