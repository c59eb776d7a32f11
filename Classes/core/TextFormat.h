#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

// One value to put into a text: an integer (any width), a string or a
// floating-point number.
class TextArg {
  public:
    enum class Kind { Integer, String, Floating };

    TextArg(int v) : m_kind(Kind::Integer), m_integer(v) {}
    TextArg(long v) : m_kind(Kind::Integer), m_integer(v) {}
    TextArg(long long v) : m_kind(Kind::Integer), m_integer(v) {}
    TextArg(unsigned v) : m_kind(Kind::Integer), m_integer(v) {}
    TextArg(unsigned long v) : m_kind(Kind::Integer), m_integer(static_cast<long long>(v)) {}
    TextArg(unsigned long long v) : m_kind(Kind::Integer), m_integer(static_cast<long long>(v)) {}
    TextArg(double v) : m_kind(Kind::Floating), m_floating(v) {}
    TextArg(const char* s) : m_kind(Kind::String), m_string(s ? s : "") {}
    TextArg(std::string s) : m_kind(Kind::String), m_string(std::move(s)) {}

    Kind kind() const { return m_kind; }
    long long integer() const { return m_integer; }
    double floating() const { return m_floating; }
    const std::string& string() const { return m_string; }

  private:
    Kind m_kind;
    long long m_integer = 0;
    double m_floating = 0.0;
    std::string m_string;
};

// Fills a printf-style text, such as a translated text of the text table, with
// values, checking every conversion against the kind of its value. Texts come
// from data, so a text whose conversions do not match its values (a %s given
// a number, a conversion without a value, %n, '*' widths, positional
// arguments...) is shown as it is, with a log line, instead of being handed
// to printf. Values beyond the text's conversions are left out.
class TextFormat {
  public:
    static std::string format(const char* text, std::initializer_list<TextArg> args);
    // The same into a fixed buffer, cut to fit; returns the length written.
    static size_t formatInto(char* out, size_t size, const char* text, std::initializer_list<TextArg> args);
    // True when format would fill the text rather than show it raw.
    static bool matches(const char* text, std::initializer_list<TextArg> args);
};
