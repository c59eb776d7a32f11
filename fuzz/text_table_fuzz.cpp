// The text table is a data file that translators edit by hand. Any bytes give
// texts (or the not-found text), and each text is then filled in as the
// screens fill it: a conversion that does not match its value must show the
// text as it is, never reach printf with the wrong argument.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/TextFormat.h"
#include "core/cUtils.h"
#include "fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::start();
    fuzzenv::writeAsset("text/text.xml", data, size);
    cUtils::clearUtilsData();  // the table is read again on the next lookup
    const char* keys[] = {"TXT_CONFIRM_RESET_LEADERBOARD", "TXT_RESTORE_SUCCESS", "TXT_CONTINUE_DESC",
                          "TXT_CONFIRM_RESET_DATA", "TXT_UNLOCK_LV_PUZZLE"};
    for (const char* key : keys) {
        const char* text = cUtils::getText(key);
        if (!text) std::abort();
        (void)TextFormat::format(text, {25});
        (void)TextFormat::format(text, {"Ann", 12, 300});
        (void)TextFormat::format(text, {60LL, 120LL});
        char line[64];
        if (TextFormat::formatInto(line, sizeof line, text, {7}) >= sizeof line) std::abort();
    }
    (void)cUtils::getText("TXT_LEVEL_%d", 3);
    return 0;
}
