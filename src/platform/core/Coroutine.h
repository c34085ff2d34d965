#pragma once
// The C++20 coroutine library types. Emscripten 3.1's libc++ keeps them in <experimental/coroutine>; there they
// are taken into std so routines read the same everywhere (the web build also silences clang's note that the
// experimental names are deprecated).
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
