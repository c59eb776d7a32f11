/*
 * Looks settings up by name in an XML asset that is read and parsed again on every call. serverKey
 * puts a format check on top of get, and both answer an empty string when they have no usable
 * value.
 */
#include "core/DeploymentSettings.h"

#include <cstring>
#include <pugixml.hpp>

#include "core/AssetFiles.h"
#include "engine/log.h"

namespace {

constexpr const char* kTag = "DeploymentSettings";
constexpr size_t kServerKeyLength = 32;

bool isServerKey(const std::string& key) {
    if (key.size() != kServerKeyLength) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

std::string DeploymentSettings::get(const char* name) {
    pugi::xml_document doc;
    std::string failure;
    if (!loadXmlAsset(SETTINGS_FILE, doc, failure)) {
        engine::Log::error(kTag, "%s; setting %s is empty", failure.c_str(), name);
        return "";
    }
    // The first setting with the name wins. pugixml gives null nodes for missing elements, so a
    // file without a deployment element ends the loop at once.
    for (pugi::xml_node setting = doc.child("deployment").child("setting"); setting;
         setting = setting.next_sibling("setting")) {
        if (std::strcmp(setting.attribute("name").value(), name) == 0)
            return setting.attribute("value").value();
    }
    engine::Log::error(kTag, "%s has no setting %s", SETTINGS_FILE, name);
    return "";
}

std::string DeploymentSettings::serverKey() {
    std::string key = get("SERVER_KEY");
    // An empty key returns without a second log line, as get has already reported a missing file
    // or setting.
    if (key.empty() || isServerKey(key)) return key;
    engine::Log::error(kTag,
                       "SERVER_KEY in %s is not 32 lowercase hexadecimal characters; the score-server "
                       "client gets no key",
                       SETTINGS_FILE);
    return "";
}
