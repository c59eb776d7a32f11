#pragma once
// The links the game hands the host to open. The host opens whatever scheme
// it is given (a file, an intent, a script), so only store and https links
// go out, whoever supplied them: a configuration file, a server's answer.

#include <string>

// Starts with "https://" or "market://", has something after it, and holds no
// space or control character.
bool isOpenableLink(const std::string& link);
