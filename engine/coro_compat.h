#pragma once
// One place that picks the coroutine header: libc++ 13 still ships it as
// <experimental/coroutine>.
#if __has_include(<coroutine>) && !defined(RF_FORCE_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace rf::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace rf::coro
#else
#include <experimental/coroutine>
namespace rf::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace rf::coro
#endif
