#pragma once
// What the cross-promotion takes from its configuration files, which a
// deployment may fill from anywhere: the limits in one place and the checks
// every link, image path and number passes before the game uses it.
//
// - At most MAX_PROMOTED_GAMES games; a count outside 0..MAX_PROMOTED_GAMES is
//   clamped (a negative one gives none).
// - A change interval outside MIN_CHANGE_SECONDS..MAX_CHANGE_SECONDS, or one
//   that is not a number, is clamped (NaN gives the minimum): a zero interval
//   would change the picture every frame.
// - Only "https://" and "market://" links reach the host, which would open
//   any scheme it is handed (a file, an intent, a script).
// - Image paths are relative names that stay inside the asset folders; a
//   picture file above MAX_IMAGE_BYTES, wider or taller than MAX_IMAGE_SIDE,
//   or one that does not decode, is not shown.

#include <string>

constexpr int MAX_PROMOTED_GAMES = 50;
constexpr double MIN_CHANGE_SECONDS = 1.0;
constexpr double MAX_CHANGE_SECONDS = 60.0;
constexpr std::size_t MAX_IMAGE_BYTES = 1u << 20;
constexpr int MAX_IMAGE_SIDE = 1024;

int clampPromotedGameCount(long count);
double clampChangeSeconds(double seconds);
// isOpenableLink (core/OpenableLink.h): "https://" or "market://", no space or control character.
bool isOpenablePromotionLink(const std::string& link);
// A non-empty relative name whose ".." parts never climb out of its folder,
// with no backslash or control character.
bool isPromotionAssetPath(const std::string& path);
// Reads and decodes the picture file under the size limits and hands it to the
// texture cache, so the widget that loads it next draws it; false, with one
// log line naming the file and why, when it is not to be shown.
bool preparePromotionImage(const std::string& path);
