/*
 * Simulates calls into Java classes. Each call made through an object or class wrapper is appended
 * to one process-wide list, and the text-returning ones then look up an answer by "Class.method".
 * The wrappers hold only a name, so the recorded calls and the answers live in the state behind
 * St(). An answer has to be set before the call that reads it, because the lookup happens at once.
 */
#include "sdk/android/AndroidBridge.h"

#include "engine/device.h"

namespace rf {
namespace {
struct BridgeState {
    std::vector<AndroidCall> calls;
    std::map<std::string, std::string> answers;
};
BridgeState& St() {
    static BridgeState s;
    return s;
}
// Picks the overload that matches the variant's current alternative, so a new AndroidArg type
// needs its own overload here. Floats print with six decimals: 0.5f becomes 0.500000.
std::string ArgText(const AndroidArg& a) {
    struct V {
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(float v) const { return std::to_string(v); }
        std::string operator()(const std::vector<int64_t>& v) const {
            std::string s = "[";
            for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
            return s + "]";
        }
    };
    return std::visit(V{}, a);
}
}  // namespace

std::string AndroidCall::ToString() const {
    std::string s = className + "." + method + "(";
    for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + ArgText(args[i]);
    return s + ")";
}

void AndroidJavaObject::Call(const std::string& method, std::vector<AndroidArg> args) {
    AndroidBridge::Record({m_class, method, false, std::move(args)});
}
std::string AndroidJavaObject::CallString(const std::string& method, std::vector<AndroidArg> args) {
    AndroidBridge::Record({m_class, method, false, std::move(args)});
    return AndroidBridge::Answer(m_class + "." + method);
}
AndroidJavaObject AndroidJavaClass::CallStaticObject(const std::string& method, std::vector<AndroidArg> args) {
    AndroidBridge::Record({m_class, method, true, std::move(args)});
    return AndroidJavaObject(m_class);
}
std::string AndroidJavaClass::CallStaticString(const std::string& method, std::vector<AndroidArg> args) {
    AndroidBridge::Record({m_class, method, true, std::move(args)});
    return AndroidBridge::Answer(m_class + "." + method);
}
// The field is recorded like a static call without arguments. The returned object carries the
// field in its name: field f of class A gives A.f, so CallString("m") on it looks up A.f.m.
AndroidJavaObject AndroidJavaClass::GetStaticObject(const std::string& field) {
    AndroidBridge::Record({m_class, field, true, {}});
    return AndroidJavaObject(m_class + "." + field);
}

const std::vector<AndroidCall>& AndroidBridge::Calls() { return St().calls; }
// Drops only the recorded calls; the answers that were set stay.
void AndroidBridge::Clear() { St().calls.clear(); }
void AndroidBridge::Record(AndroidCall call) { St().calls.push_back(std::move(call)); }
void AndroidBridge::SetAnswer(const std::string& k, const std::string& a) { St().answers[k] = a; }
// An answer that was set wins, even for the two locale keys.
std::string AndroidBridge::Answer(const std::string& k) {
    auto it = St().answers.find(k);
    if (it != St().answers.end()) return it->second;
    // The system locale follows the device profile unless a test sets it.
    if (k == "java.util.Locale.getCountry") return Device::Profile().country;
    if (k == "java.util.Locale.getLanguage") return Device::Profile().language;
    return {};
}

}  // namespace rf
