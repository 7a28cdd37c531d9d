#pragma once
// Stand-in for the engine's bridge to Android classes. Calls are recorded
// (class, method, arguments as text); answers for static calls can be set.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace rf {

using AndroidArg = std::variant<std::string, int32_t, int64_t, std::vector<int64_t>, bool, float>;

struct AndroidCall {
    std::string className;
    std::string method;
    bool isStatic = false;
    std::vector<AndroidArg> args;
    std::string ToString() const;  // e.g. com.x.Y.SetVibrator([15,30], -1)
};

class AndroidJavaObject {
public:
    explicit AndroidJavaObject(std::string className) : m_class(std::move(className)) {}
    void Call(const std::string& method, std::vector<AndroidArg> args = {});
    std::string CallString(const std::string& method, std::vector<AndroidArg> args = {});
    const std::string& ClassName() const { return m_class; }

private:
    std::string m_class;
};

class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className) : m_class(std::move(className)) {}
    AndroidJavaObject CallStaticObject(const std::string& method, std::vector<AndroidArg> args = {});
    std::string CallStaticString(const std::string& method, std::vector<AndroidArg> args = {});
    AndroidJavaObject GetStaticObject(const std::string& field);

private:
    std::string m_class;
};

class AndroidBridge {
public:
    static const std::vector<AndroidCall>& Calls();
    static void Clear();
    static void Record(AndroidCall call);
    // The text answer of "Class.method" calls (e.g. a locale query); empty when unset.
    static void SetAnswer(const std::string& classAndMethod, const std::string& answer);
    static std::string Answer(const std::string& classAndMethod);
};

}  // namespace rf
