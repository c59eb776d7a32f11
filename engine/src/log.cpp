/*
 * Formats messages and passes them as records to one replaceable sink. The verbose switch is
 * tested only in the default sink, so a custom sink or a LogCapture receives debug records even
 * when it is off.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

bool g_verbose = false;

void defaultSink(const LogRecord& r) {
    if (r.level == LogLevel::Debug && !g_verbose) return;
    std::fprintf(stderr, "%s/%s: %s\n", r.level == LogLevel::Error ? "E" : "D", r.tag.c_str(),
                 r.message.c_str());
}

Log::Sink& sink() {
    static Log::Sink s = defaultSink;
    return s;
}

std::string vformat(const char* fmt, va_list args) {
    // Measuring uses up an argument list, so the first pass works on a copy and the second, which
    // writes the text, on the original.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) return fmt;
    std::string out(static_cast<size_t>(n), '\0');
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    return out;
}

}  // namespace

void Log::write(LogLevel level, const std::string& tag, const std::string& message) {
    sink()(LogRecord{level, tag, message});
}

void Log::debug(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string msg = vformat(fmt, args);
    va_end(args);
    write(LogLevel::Debug, tag, msg);
}

void Log::error(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string msg = vformat(fmt, args);
    va_end(args);
    write(LogLevel::Error, tag, msg);
}

void Log::setSink(Sink s) {
    sink() = s ? std::move(s) : Sink(defaultSink);
}
void Log::setVerbose(bool on) {
    g_verbose = on;
}

LogCapture::LogCapture() {
    // Records go to this object alone while it lives; the previous sink is not called. Nested
    // captures must end in reverse order, since each puts back the sink it found.
    previous_ = sink();
    sink() = [this](const LogRecord& r) { records_.push_back(r); };
}

LogCapture::~LogCapture() {
    sink() = previous_;
}

std::size_t LogCapture::count(const std::string& text, const char* tag) const {
    std::size_t n = 0;
    for (const auto& r : records_)
        if (r.message.find(text) != std::string::npos && (!tag || r.tag == tag)) ++n;
    return n;
}

std::size_t LogCapture::errors() const {
    std::size_t n = 0;
    for (const auto& r : records_) n += r.level == LogLevel::Error;
    return n;
}

}  // namespace engine
