#pragma once
#include <string>

// The analytics sink. Screens report screen views and game events here; nothing
// is recorded or sent.
class TrackingManager {
  public:
    static void init() {}
    static void logScreen(const std::string& name) { (void)name; }
    static void logEvent(const std::string& category, const std::string& action, const std::string& label,
                         int value) {
        (void)category;
        (void)action;
        (void)label;
        (void)value;
    }
};
