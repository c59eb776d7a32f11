#pragma once
// The key/value store keys of the host bridge. The lives and the social
// bridge keep theirs in social/SocialSaveKeys.h, the application core its
// save sections in core/SaveStore.h.

// The device token the host last handed over (AppManager).
constexpr const char* KEY_DEVICE_TOKEN = "device_token";
