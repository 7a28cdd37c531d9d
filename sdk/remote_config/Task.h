#pragma once
// An asynchronous operation of the remote-configuration service. The service
// finishes it on the main thread; continuations run there too, right when it
// finishes, or on the next frame when added to a task that has already finished.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/world.h"

namespace rf {

enum class TaskStatus { Running, Completed, Canceled, Faulted };

template <class T>
class Task {
public:
    Task() : m_state(std::make_shared<State>()) {}

    TaskStatus Status() const { return m_state->status; }
    bool IsDone() const { return m_state->status != TaskStatus::Running; }
    bool IsCompleted() const { return m_state->status == TaskStatus::Completed; }
    bool IsCanceled() const { return m_state->status == TaskStatus::Canceled; }
    bool IsFaulted() const { return m_state->status == TaskStatus::Faulted; }
    const T& Result() const { return m_state->result; }

    void ContinueOnMainThread(std::function<void(const Task&)> fn) {
        if (!IsDone()) {
            m_state->continuations.push_back(std::move(fn));
            return;
        }
        Task self = *this;
        if (World::HasCurrent())
            World::Current().Post([self, fn = std::move(fn)] { fn(self); });
        else
            fn(self);
    }

    // The service's side: called on the main thread.
    void Finish(TaskStatus status, T result = T{}) {
        if (IsDone()) return;
        m_state->status = status;
        m_state->result = std::move(result);
        auto continuations = std::move(m_state->continuations);
        m_state->continuations.clear();
        for (auto& fn : continuations) fn(*this);
    }

private:
    struct State {
        TaskStatus status = TaskStatus::Running;
        T result{};
        std::vector<std::function<void(const Task&)>> continuations;
    };
    std::shared_ptr<State> m_state;
};

}  // namespace rf
