#pragma once
// Event objects of the message bus. AEvent<> takes no payload; AEvent<T>
// takes one of type T. Handling the wrong form fails with an error that the
// bus logs.
#include <any>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace rf {

struct NotImplementedError : std::logic_error {
    using std::logic_error::logic_error;
};
struct InvalidConversionError : std::logic_error {
    using std::logic_error::logic_error;
};

// A type's readable name, e.g. "rf::RateEvent".
std::string TypeName(const std::type_info& type);

class IEvent {
public:
    virtual ~IEvent() = default;
    virtual void Handle() = 0;
    // An empty std::any is an absent payload.
    virtual void Handle(const std::any& a) = 0;
};

template <class T = void>
class AEvent : public IEvent {
public:
    virtual void Run(std::optional<T> a) = 0;
    void Handle() override {
        throw NotImplementedError(std::string("NotImplementedException: ") + TypeName(typeid(*this)) +
                                  " needs a payload");
    }
    // An absent payload stays absent; one of another type cannot be converted.
    void Handle(const std::any& a) override {
        if (!a.has_value()) return Run(std::nullopt);
        const T* value = std::any_cast<T>(&a);
        if (!value)
            throw InvalidConversionError(std::string("InvalidCastException: a payload of type ") +
                                         TypeName(a.type()) + " is not a " + TypeName(typeid(T)));
        Run(*value);
    }
};

template <>
class AEvent<void> : public IEvent {
public:
    virtual void Run() = 0;
    void Handle() override { Run(); }
    void Handle(const std::any&) override {
        throw NotImplementedError(std::string("NotImplementedException: ") + TypeName(typeid(*this)) +
                                  " takes no payload");
    }
};

}  // namespace rf
