// Eight binary32 lanes in one AVX2 register, with the same vocabulary as lanes_sse2.h.
// Every lane function here is compiled for AVX2 by its own attribute, so no other code
// of the build is, and it runs only where zk_avx2_available (plain code, at the end) has
// found AVX2: code that uses these types must be AVX2 code itself (an attribute, no
// lambdas, which would not inherit it) and reach them inlined (flatten).
#pragma once

#include <cpuid.h>
#include <immintrin.h>

#include <atomic>
#include <cstdint>

#define ZK_AVX2 [[gnu::target("avx2")]]

struct zk_f32x8 {
  __m256 v;
  static constexpr int lanes = 8;
  zk_f32x8() = default;
  ZK_AVX2 explicit zk_f32x8(__m256 x) : v(x) {}
  ZK_AVX2 explicit zk_f32x8(float x) : v(_mm256_set1_ps(x)) {}
  ZK_AVX2 static zk_f32x8 load(const float* p) { return zk_f32x8(_mm256_load_ps(p)); }  // p 32-byte aligned
  ZK_AVX2 void store(float* p) const { _mm256_store_ps(p, v); }
};

struct zk_u32x8 {
  __m256i v;
  zk_u32x8() = default;
  ZK_AVX2 explicit zk_u32x8(__m256i x) : v(x) {}
  ZK_AVX2 explicit zk_u32x8(std::uint32_t x) : v(_mm256_set1_epi32(static_cast<int>(x))) {}
};

ZK_AVX2 inline zk_f32x8 operator+(zk_f32x8 a, zk_f32x8 b) { return zk_f32x8(_mm256_add_ps(a.v, b.v)); }
ZK_AVX2 inline zk_f32x8 operator-(zk_f32x8 a, zk_f32x8 b) { return zk_f32x8(_mm256_sub_ps(a.v, b.v)); }
ZK_AVX2 inline zk_f32x8 operator*(zk_f32x8 a, zk_f32x8 b) { return zk_f32x8(_mm256_mul_ps(a.v, b.v)); }
ZK_AVX2 inline zk_f32x8 zk_less_or(zk_f32x8 a, zk_f32x8 b) { return zk_f32x8(_mm256_min_ps(a.v, b.v)); }

ZK_AVX2 inline zk_u32x8 operator+(zk_u32x8 a, zk_u32x8 b) { return zk_u32x8(_mm256_add_epi32(a.v, b.v)); }
ZK_AVX2 inline zk_u32x8 operator-(zk_u32x8 a, zk_u32x8 b) { return zk_u32x8(_mm256_sub_epi32(a.v, b.v)); }
ZK_AVX2 inline zk_u32x8 operator&(zk_u32x8 a, zk_u32x8 b) { return zk_u32x8(_mm256_and_si256(a.v, b.v)); }
ZK_AVX2 inline zk_u32x8 operator|(zk_u32x8 a, zk_u32x8 b) { return zk_u32x8(_mm256_or_si256(a.v, b.v)); }
ZK_AVX2 inline zk_u32x8 operator^(zk_u32x8 a, zk_u32x8 b) { return zk_u32x8(_mm256_xor_si256(a.v, b.v)); }
ZK_AVX2 inline zk_u32x8 operator~(zk_u32x8 a) { return zk_u32x8(_mm256_xor_si256(a.v, _mm256_set1_epi32(-1))); }
ZK_AVX2 inline zk_u32x8 operator>>(zk_u32x8 a, int n) { return zk_u32x8(_mm256_srli_epi32(a.v, n)); }
ZK_AVX2 inline zk_u32x8 operator<<(zk_u32x8 a, int n) { return zk_u32x8(_mm256_slli_epi32(a.v, n)); }

ZK_AVX2 inline zk_u32x8 zk_bits(zk_f32x8 x) { return zk_u32x8(_mm256_castps_si256(x.v)); }
ZK_AVX2 inline zk_f32x8 zk_from_bits(zk_u32x8 n) { return zk_f32x8(_mm256_castsi256_ps(n.v)); }

ZK_AVX2 inline zk_u32x8 zk_select_bits(zk_u32x8 mask, zk_u32x8 a, zk_u32x8 b) {
  return (a & mask) | zk_u32x8(_mm256_andnot_si256(mask.v, b.v));
}

ZK_AVX2 inline zk_u32x8 zk_sign_mask(zk_u32x8 n) { return zk_u32x8(_mm256_srai_epi32(n.v, 31)); }

ZK_AVX2 inline zk_u32x8 zk_less_mask(zk_u32x8 a, zk_u32x8 b) { return zk_u32x8(_mm256_cmpgt_epi32(b.v, a.v)); }

ZK_AVX2 inline zk_u32x8 zk_less_equal_mask(zk_f32x8 a, zk_f32x8 b) {
  return zk_u32x8(_mm256_castps_si256(_mm256_cmp_ps(a.v, b.v, _CMP_LE_OQ)));
}

ZK_AVX2 inline bool zk_all_set(zk_u32x8 mask) { return _mm256_movemask_ps(_mm256_castsi256_ps(mask.v)) == 0xFF; }

// ~((1 << n) - 1) per lane, n in 0..23: all ones shifted left by each lane's n.
ZK_AVX2 inline zk_u32x8 zk_clear_low_bits_mask(zk_u32x8 n) {
  return zk_u32x8(_mm256_sllv_epi32(_mm256_set1_epi32(-1), n.v));
}

ZK_AVX2 inline zk_u32x8 zk_clamp_signed(zk_u32x8 n, std::int32_t lo, std::int32_t hi) {
  return zk_u32x8(_mm256_min_epi32(_mm256_max_epi32(n.v, _mm256_set1_epi32(lo)), _mm256_set1_epi32(hi)));
}

// The CPU has AVX2 and the system saves the 256-bit registers (OSXSAVE set, and
// XCR0 holding the SSE and AVX state): the test of the compiler runtime's CPU model,
// asked of the CPU directly because not every system's runtime has that model.
// xgetbv exists only where OSXSAVE is set, hence its test first.
[[gnu::target("xsave")]] inline bool zk_avx2_detect() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid_max(0, nullptr) < 7) return false;
  __cpuid(1, eax, ebx, ecx, edx);
  if ((ecx & bit_OSXSAVE) == 0 || (ecx & bit_AVX) == 0) return false;
  constexpr unsigned long long sse_avx_state = 0x6;
  if ((_xgetbv(0) & sse_avx_state) != sse_avx_state) return false;
  __cpuid_count(7, 0, eax, ebx, ecx, edx);
  return (ebx & bit_AVX2) != 0;
}

// zk_avx2_detect's answer, 1 or 0 once asked, -1 before. cpuid is slow (in a virtual
// machine a trap), so it is asked once; threads that race on the first call store the
// same answer. Constant-initialised, so it needs no initialiser or guard at load.
inline std::atomic<int> zk_avx2_answer{-1};

// The CPU and the system support AVX2; asks them on the first call only.
inline bool zk_avx2_available() {
  int answer = zk_avx2_answer.load(std::memory_order_relaxed);
  if (answer < 0) {
    answer = zk_avx2_detect() ? 1 : 0;
    zk_avx2_answer.store(answer, std::memory_order_relaxed);
  }
  return answer != 0;
}
