#pragma once
// One analytics back-end started by the analytics start-up component.
namespace rf {

class IAnalysis {
public:
    virtual ~IAnalysis() = default;
    virtual void Init() = 0;
};

}  // namespace rf
