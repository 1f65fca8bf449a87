// Atomic operations on a plain field of a record. The ABI fixes the records'
// layout, so a field that several threads change stays a plain integer and
// each access to it is atomic instead. std::atomic_ref where the library has
// it; the compiler's builtins where it does not (libc++ before 19, Apple's
// before Xcode 16.3), with the same sequentially consistent order.
#pragma once

#include <atomic>

template <typename Field>
inline Field atomicExchange(Field& field, Field value) {
#if defined(__cpp_lib_atomic_ref)
  return std::atomic_ref<Field>(field).exchange(value);
#else
  return __atomic_exchange_n(&field, value, __ATOMIC_SEQ_CST);
#endif
}

// The field's new value.
template <typename Field>
inline Field atomicAdd(Field& field, Field delta) {
#if defined(__cpp_lib_atomic_ref)
  return std::atomic_ref<Field>(field).fetch_add(delta) + delta;
#else
  return __atomic_add_fetch(&field, delta, __ATOMIC_SEQ_CST);
#endif
}

// The field's new value.
template <typename Field>
inline Field atomicSubtract(Field& field, Field delta) {
#if defined(__cpp_lib_atomic_ref)
  return std::atomic_ref<Field>(field).fetch_sub(delta) - delta;
#else
  return __atomic_sub_fetch(&field, delta, __ATOMIC_SEQ_CST);
#endif
}
