#pragma once
// One log sink for the whole process. Lines carry a tag and a priority; the
// default sink writes to stderr, tests install a capture.

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Error };

struct LogRecord {
    LogLevel level;
    std::string tag;
    std::string message;
};

class Log {
  public:
    using Sink = std::function<void(const LogRecord&)>;

    static void debug(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    static void error(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    static void write(LogLevel level, const std::string& tag, const std::string& message);

    // Replaces the sink; an empty function restores the default stderr sink.
    static void setSink(Sink sink);
    // Debug lines are dropped by the default sink unless this is on; errors always print.
    static void setVerbose(bool on);
};

// Collects every record written while it lives; restores the previous sink after.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& records() const { return records_; }
    // Number of records whose message contains `text` (and whose tag matches, when given).
    std::size_t count(const std::string& text, const char* tag = nullptr) const;
    bool contains(const std::string& text, const char* tag = nullptr) const { return count(text, tag) > 0; }
    std::size_t errors() const;
    void clear() { records_.clear(); }

  private:
    std::vector<LogRecord> records_;
    Log::Sink previous_;
};

// A failed internal check: logs the file, function and line, and execution goes on.
#define ENGINE_CHECK(cond)                                                                            \
    do {                                                                                              \
        if (!(cond))                                                                                  \
            ::engine::Log::error("check", "%s:%d %s: check failed: %s", __FILE__, __LINE__, __func__, \
                                 #cond);                                                              \
    } while (0)

}  // namespace engine
