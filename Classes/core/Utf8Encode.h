#pragma once
#include <string>

// A wide string as UTF-8. wchar_t holds one code point (UTF-32, as on Linux and
// Android); a value that is no Unicode scalar (a surrogate, or beyond U+10FFFF)
// becomes U+FFFD, so the result is always valid UTF-8.
std::string utf8_encode(const std::wstring& text);
