// Layout files come from the asset folder, which a modder or a broken build
// can fill with anything: the reader must never crash or read out of bounds.

#include <cstddef>
#include <cstdint>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/runtime.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/widget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        engine::Log::setSink([](const engine::LogRecord&) {});
        return true;
    }();
    (void)quiet;
    std::string error;
    engine::Runtime runtime;  // a fresh engine per input
    {
        // Sprite sheets named by the input are not loaded: only the text is under test.
        engine::LoadedLayout l = engine::LayoutReader::parse(reinterpret_cast<const char*>(data), size,
                                                             "publish/fuzz.ExportJson", error, false);
        if (l) {
            // Exercise the timelines on the tree they were built against.
            engine::LayoutReader::registerTimelines(l);
            for (const auto& t : l.timelines()) {
                t->apply(0);
                t->apply(t->frameCount() * 0.5);
                t->apply(t->frameCount());
            }
        }
    }
    return 0;
}
