/*
 * Reads typed fields from one JSON object, checking type and range before the caller's variable is
 * written. An absent optional field counts as success and leaves that variable alone, so it must
 * hold the default beforehand. Failures go to a JsonError shared with nested readers, which keeps
 * the first message together with the path of the field. Each typed reader returns at once when
 * ok() is false, so a caller can run several reads and look at the outcome at the end.
 */
#include "json_fields.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Accepts integers and decimals alike, with both ends of the range included. `out` may be written
// even when the result is false, so callers pass a local variable and copy it on success.
bool finiteIn(const rapidjson::Value& v, double lo, double hi, double& out) {
    if (!v.IsNumber()) return false;
    out = v.GetDouble();
    return std::isfinite(out) && out >= lo && out <= hi;
}

std::string rangeText(double lo, double hi) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%g..%g", lo, hi);
    return buf;
}

}  // namespace

bool JsonError::fail(const std::string& path, const std::string& what) {
    // Later failures are ignored, so the message names the first cause. The result is false in
    // each case, which lets callers return the call directly.
    if (message_.empty()) message_ = path.empty() ? what : path + ": " + what;
    return false;
}

// The JSON value must outlive the reader, which keeps a pointer to it and no copy.
JsonFields::JsonFields(const rapidjson::Value& value, std::string path, JsonError& error)
    : value_(&value), path_(std::move(path)), error_(error), valid_(value.IsObject()) {
    if (!valid_) error_.fail(path_, "must be an object");
}

std::string JsonFields::pathOf(const char* key) const {
    return path_.empty() ? key : path_ + "." + key;
}

const rapidjson::Value* JsonFields::member(const char* key) const {
    // FindMember() may be called only on an object, so a reader built on something else finds no
    // members.
    if (!valid_) return nullptr;
    auto it = value_->FindMember(key);
    return it == value_->MemberEnd() ? nullptr : &it->value;
}

bool JsonFields::has(const char* key) const {
    return member(key) != nullptr;
}

bool JsonFields::string(const char* key, std::string& out, bool required) {
    if (!ok()) return false;
    const rapidjson::Value* v = member(key);
    if (!v) return required ? fail(key, "is missing") : true;
    if (!v->IsString()) return fail(key, "must be a string");
    if (v->GetStringLength() > kMaxString) return fail(key, "is longer than 65536 bytes");
    out.assign(v->GetString(), v->GetStringLength());
    return true;
}

bool JsonFields::boolean(const char* key, bool& out) {
    if (!ok()) return false;
    const rapidjson::Value* v = member(key);
    if (!v) return true;
    if (!v->IsBool()) return fail(key, "must be true or false");
    out = v->GetBool();
    return true;
}

bool JsonFields::integer(const char* key, int& out, int lo, int hi, bool required) {
    if (!ok()) return false;
    const rapidjson::Value* v = member(key);
    if (!v) return required ? fail(key, "is missing") : true;
    // IsInt() comes first because GetInt() requires it. 3.0 is refused, as rapidjson holds it as a
    // double.
    if (!v->IsInt() || v->GetInt() < lo || v->GetInt() > hi)
        return fail(key, "must be a whole number in " + rangeText(lo, hi));
    out = v->GetInt();
    return true;
}

bool JsonFields::number(const char* key, float& out, float lo, float hi) {
    if (!ok()) return false;
    const rapidjson::Value* v = member(key);
    if (!v) return true;
    double d;
    if (!finiteIn(*v, lo, hi, d)) return fail(key, "must be a number in " + rangeText(lo, hi));
    out = static_cast<float>(d);
    return true;
}

bool JsonFields::vec2(const char* key, Vec2& out, float lo, float hi) {
    if (!ok()) return false;
    const rapidjson::Value* v = member(key);
    if (!v) return true;
    double x, y;
    // The order of the tests matters: elements may be indexed only once the value is known to be
    // an array of two.
    if (!v->IsArray() || v->Size() != 2 || !finiteIn((*v)[0], lo, hi, x) || !finiteIn((*v)[1], lo, hi, y))
        return fail(key, "must be two numbers in " + rangeText(lo, hi));
    out = Vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

bool JsonFields::size(const char* key, Size& out) {
    if (!ok()) return false;
    const rapidjson::Value* v = member(key);
    if (!v) return true;
    double w, h;
    if (!v->IsArray() || v->Size() != 2 || !finiteIn((*v)[0], 0, kMaxCoordinate, w) ||
        !finiteIn((*v)[1], 0, kMaxCoordinate, h))
        return fail(key, "must be a width and a height in " + rangeText(0, kMaxCoordinate));
    out = Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

bool JsonFields::color(const char* key, Color3& out) {
    if (!ok()) return false;
    const rapidjson::Value* v = member(key);
    if (!v) return true;
    if (!v->IsArray() || v->Size() != 3) return fail(key, "must be three whole numbers in 0..255");
    int c[3];
    for (int i = 0; i < 3; ++i) {
        const rapidjson::Value& e = (*v)[static_cast<rapidjson::SizeType>(i)];
        if (!e.IsInt() || e.GetInt() < 0 || e.GetInt() > 255)
            return fail(key, "must be three whole numbers in 0..255");
        c[i] = e.GetInt();
    }
    out = Color3(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]));
    return true;
}

bool JsonFields::rect(const char* key, Rect& out) {
    if (!ok()) return false;
    const rapidjson::Value* v = member(key);
    if (!v) return true;
    double r[4];
    bool good = v->IsArray() && v->Size() == 4;
    // `good` in the loop condition keeps a value that is not a four-element array from being
    // indexed, and stops at the first bad number.
    for (rapidjson::SizeType i = 0; good && i < 4; ++i) good = finiteIn((*v)[i], 0, kMaxCoordinate, r[i]);
    if (!good) return fail(key, "must be x, y, width and height in " + rangeText(0, kMaxCoordinate));
    out = Rect(static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2]),
               static_cast<float>(r[3]));
    return true;
}

bool JsonFields::scale(const char* key, Vec2& out) {
    if (!ok()) return false;
    const rapidjson::Value* v = member(key);
    if (!v) return true;
    double s;
    // A single number scales both axes: 2 gives (2, 2), as [2, 2] does. A number out of range is
    // no array either and ends in the failure below.
    if (finiteIn(*v, -1.0e4, 1.0e4, s)) {
        out = Vec2(static_cast<float>(s), static_cast<float>(s));
        return true;
    }
    if (v->IsArray()) return vec2(key, out, -1.0e4f, 1.0e4f);
    return fail(key, "must be a number or two numbers in -10000..10000");
}

bool JsonFields::image(const char* key, ImageSource& out) {
    if (!ok()) return false;
    const rapidjson::Value* v = member(key);
    if (!v) return true;
    if (v->IsString()) {
        if (v->GetStringLength() > kMaxString) return fail(key, "is too long");
        out = ImageSource(std::string(v->GetString(), v->GetStringLength()), false);
        return true;
    }
    if (v->IsObject()) {
        // The nested reader shares error_ and extends the path, so a bad "file" under "icon" is
        // reported as "icon.file".
        JsonFields img(*v, pathOf(key), error_);
        std::string file, frame;
        if (!img.string("file", file) || !img.string("frame", frame)) return false;
        // Equal emptiness means both names or neither; an empty string counts as absent, so
        // {"file": "", "frame": "a"} passes as frame "a".
        if (file.empty() == frame.empty())
            return fail(key, "must name exactly one of \"file\" and \"frame\"");
        out = frame.empty() ? ImageSource(file, false) : ImageSource(frame, true);
        return true;
    }
    return fail(key, "must be a file name or {\"file\": ...} or {\"frame\": ...}");
}

// `out` receives the position in `names`, so callers depend on the order of that list: with
// {"left", "right"}, "right" gives 1. Matching is case-sensitive.
bool JsonFields::choice(const char* key, int& out, std::initializer_list<const char*> names) {
    if (!ok()) return false;
    const rapidjson::Value* v = member(key);
    if (!v) return true;
    if (v->IsString()) {
        int i = 0;
        for (const char* n : names) {
            if (std::string(n) == v->GetString()) {
                out = i;
                return true;
            }
            ++i;
        }
    }
    std::string list;
    for (const char* n : names) list += (list.empty() ? "\"" : ", \"") + std::string(n) + "\"";
    return fail(key, "must be one of " + list);
}

// Null means absent as well as refused; the recorded error tells the two apart.
const rapidjson::Value* JsonFields::array(const char* key, std::size_t maxCount) {
    if (!ok()) return nullptr;
    const rapidjson::Value* v = member(key);
    if (!v) return nullptr;
    if (!v->IsArray()) {
        fail(key, "must be an array");
        return nullptr;
    }
    if (v->Size() > maxCount) {
        fail(key, "has more than " + std::to_string(maxCount) + " entries");
        return nullptr;
    }
    return v;
}

}  // namespace engine
