#pragma once
// Reading the game's asset files through the engine's file utilities (so the
// search paths apply). One loader serves every XML asset: the text table, the
// level files and the deployment settings.

#include <string>

namespace pugi {
class xml_document;
}

// Reads the asset at path and parses it into doc with the parser's default
// options and automatic encoding detection. On failure doc is left empty and
// failure holds one phrase naming the file and the problem, for the caller's
// log line: "<path> is missing or unreadable" or "<path> is malformed
// (<reason> at offset <n>)".
bool loadXmlAsset(const std::string& path, pugi::xml_document& doc, std::string& failure);
