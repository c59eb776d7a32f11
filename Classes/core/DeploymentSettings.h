#pragma once
#include <string>

// Settings that belong to a deployment rather than to the code: account keys
// and identifiers. They are read from the asset "config/deployment.xml":
//
//   <deployment>
//     <setting name="SERVER_KEY" value="0123456789abcdef0123456789abcdef"/>
//   </deployment>
//
// A deployment ships its own copy of that file (see docs/deployment-settings.md).
class DeploymentSettings {
  public:
    static constexpr const char* SETTINGS_FILE = "config/deployment.xml";

    // The value of the named setting; "" (with a log line) when the file or
    // the setting is missing.
    static std::string get(const char* name);
    // SERVER_KEY, the score-server key: 32 lowercase hexadecimal characters.
    // Anything else is reported and yields "".
    static std::string serverKey();
};
