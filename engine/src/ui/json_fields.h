#pragma once
// Typed, bounded reads of the members of one JSON object for the layout and
// scene readers. The first problem found is kept as "<path>: <what>" and
// every later read fails, so a reader reports one clear line.

#include <rapidjson/document.h>

#include <initializer_list>
#include <string>

#include "engine/geometry.h"
#include "engine/ui/image_source.h"

namespace engine {

class JsonError {
  public:
    bool failed() const { return !message_.empty(); }
    const std::string& message() const { return message_; }
    // Keeps the first message; always returns false.
    bool fail(const std::string& path, const std::string& what);

  private:
    std::string message_;
};

class JsonFields {
  public:
    static constexpr std::size_t kMaxString = 64 * 1024;
    static constexpr float kMaxCoordinate = 1.0e6f;

    // Fails (through `error`) unless `value` is an object.
    JsonFields(const rapidjson::Value& value, std::string path, JsonError& error);

    bool ok() const { return valid_ && !error_.failed(); }
    const std::string& path() const { return path_; }
    std::string pathOf(const char* key) const;
    bool has(const char* key) const;
    bool fail(const char* key, const std::string& what) { return error_.fail(pathOf(key), what); }

    // Each leaves `out` alone when the member is absent and returns false only
    // on a member of the wrong type or out of range (`required` makes absence an error).
    bool string(const char* key, std::string& out, bool required = false);
    bool boolean(const char* key, bool& out);
    bool integer(const char* key, int& out, int lo, int hi, bool required = false);
    bool number(const char* key, float& out, float lo, float hi);
    bool vec2(const char* key, Vec2& out, float lo = -kMaxCoordinate, float hi = kMaxCoordinate);
    bool size(const char* key, Size& out);
    bool color(const char* key, Color3& out);
    bool rect(const char* key, Rect& out);
    // A number (both axes) or a pair.
    bool scale(const char* key, Vec2& out);
    // "name" (a plain file) or {"file": name} or {"frame": name}.
    bool image(const char* key, ImageSource& out);
    // One of `names`; `out` gets its index.
    bool choice(const char* key, int& out, std::initializer_list<const char*> names);

    // Null when absent (not an error) or of the wrong type / too long (an error).
    const rapidjson::Value* array(const char* key, std::size_t maxCount);
    const rapidjson::Value* member(const char* key) const;

  private:
    const rapidjson::Value* value_;
    std::string path_;
    JsonError& error_;
    bool valid_;
};

}  // namespace engine
