// Atomic operations on a plain field of a record. The ABI fixes the records'
// layout, so a field that several threads change stays a plain integer and
// each access to it is atomic instead. std::atomic_ref where the library has
// it; the compiler's builtins where it does not (libc++ before 19, Apple's
// before Xcode 16.3), with the same memory orders: sequentially consistent
// unless the call names another.
#pragma once

#include <atomic>

namespace atomic_field_detail {

// The builtins' constant for a memory order.
constexpr int builtinOrder(std::memory_order order) {
  switch (order) {
    case std::memory_order_relaxed: return __ATOMIC_RELAXED;
    case std::memory_order_consume: return __ATOMIC_CONSUME;
    case std::memory_order_acquire: return __ATOMIC_ACQUIRE;
    case std::memory_order_release: return __ATOMIC_RELEASE;
    case std::memory_order_acq_rel: return __ATOMIC_ACQ_REL;
    default: return __ATOMIC_SEQ_CST;
  }
}

}  // namespace atomic_field_detail

// The field's old value.
template <std::memory_order Order = std::memory_order_seq_cst, typename Field>
inline Field atomicExchange(Field& field, Field value) {
#if defined(__cpp_lib_atomic_ref)
  return std::atomic_ref<Field>(field).exchange(value, Order);
#else
  constexpr int order = atomic_field_detail::builtinOrder(Order);
  return __atomic_exchange_n(&field, value, order);
#endif
}

template <std::memory_order Order = std::memory_order_seq_cst, typename Field>
inline void atomicStore(Field& field, Field value) {
#if defined(__cpp_lib_atomic_ref)
  std::atomic_ref<Field>(field).store(value, Order);
#else
  constexpr int order = atomic_field_detail::builtinOrder(Order);
  __atomic_store_n(&field, value, order);
#endif
}

template <std::memory_order Order = std::memory_order_seq_cst, typename Field>
inline Field atomicLoad(Field& field) {
#if defined(__cpp_lib_atomic_ref)
  return std::atomic_ref<Field>(field).load(Order);
#else
  constexpr int order = atomic_field_detail::builtinOrder(Order);
  return __atomic_load_n(&field, order);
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
