/*
 * Reads assets through the engine's FileUtils and parses XML from memory with pugixml.
 * loadXmlAsset logs nothing and only fills in failure; cUtils::loadXmlDoc wraps it and logs that
 * text.
 */
#include "core/AssetFiles.h"

#include <pugixml.hpp>

#include "core/cUtils.h"
#include "engine/file_utils.h"
#include "engine/log.h"

bool loadXmlAsset(const std::string& path, pugi::xml_document& doc, std::string& failure) {
    doc.reset();
    std::string data;
    if (!engine::FileUtils::instance().readFile(path, data)) {
        failure = path + " is missing or unreadable";
        return false;
    }
    const pugi::xml_parse_result result = doc.load_buffer(data.data(), data.size());
    if (!result) {
        failure = path + " is malformed (" + result.description() + " at offset " +
                  std::to_string(result.offset) + ")";
        // A failed parse can leave the nodes read so far in doc, so they are dropped here.
        doc.reset();
        return false;
    }
    return true;
}

// --- the cUtils entries for files ------------------------------------------------

std::string cUtils::getTextFromFile(const char* path) {
    engine::FileUtils& files = engine::FileUtils::instance();
    files.purgeCachedEntries();
    std::string data;
    if (!path || !files.readFile(path, data)) return std::string();
    return data;
}

bool cUtils::loadXmlDoc(const char* path, pugi::xml_document& doc) {
    std::string failure;
    // A null path is replaced by a text, since a std::string must not be built from null.
    if (loadXmlAsset(path ? path : "(null)", doc, failure)) return true;
    engine::Log::error("cUtils", "%s", failure.c_str());
    return false;
}
