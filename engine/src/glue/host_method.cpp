#include "glue/host_method.h"

#include <string>
#include <vector>

namespace {

engine::JavaValue toJava(const lawn_java_value& v) {
    switch (v.kind) {
        case LAWN_JV_BOOL:
            return engine::JavaValue(v.i != 0);
        case LAWN_JV_INT:
            return engine::JavaValue(v.i);
        case LAWN_JV_LONG:
            return engine::JavaValue(v.l);
        case LAWN_JV_FLOAT:
            return engine::JavaValue(static_cast<float>(v.d));
        case LAWN_JV_DOUBLE:
            return engine::JavaValue(v.d);
        case LAWN_JV_STRING:
            return engine::JavaValue(v.s ? v.s : "");
        default:
            return engine::JavaValue();
    }
}

lawn_java_value fromJava(const engine::JavaValue& v, std::string& text) {
    lawn_java_value out{};
    switch (v.type()) {
        case engine::JavaType::Boolean:
            out.kind = LAWN_JV_BOOL;
            out.i = v.asBool();
            break;
        case engine::JavaType::Int:
            out.kind = LAWN_JV_INT;
            out.i = v.asInt();
            break;
        case engine::JavaType::Long:
            out.kind = LAWN_JV_LONG;
            out.l = v.asLong();
            break;
        case engine::JavaType::Float:
            out.kind = LAWN_JV_FLOAT;
            out.d = v.asFloat();
            break;
        case engine::JavaType::Double:
            out.kind = LAWN_JV_DOUBLE;
            out.d = v.asDouble();
            break;
        case engine::JavaType::String:
            text = v.toUtf8();
            out.kind = LAWN_JV_STRING;
            out.s = text.c_str();
            break;
        default:
            out.kind = LAWN_JV_VOID;
            break;
    }
    return out;
}

engine::JavaValue resultOf(const lawn_java_value& r) {
    if (r.kind == LAWN_JV_STRING) return engine::JavaValue(std::string(r.s ? r.s : ""));
    return toJava(r);
}

}  // namespace

namespace glue {

engine::JavaBridge::Function hostMethodFunction(lawn_java_method fn, void* user) {
    return [fn, user](const std::vector<engine::JavaValue>& args) {
        std::vector<std::string> texts(args.size());
        std::vector<lawn_java_value> raw(args.size());
        for (std::size_t i = 0; i < args.size(); ++i) raw[i] = fromJava(args[i], texts[i]);
        lawn_java_value result{};
        fn(user, raw.data(), static_cast<int>(raw.size()), &result);
        return resultOf(result);
    };
}

}  // namespace glue
