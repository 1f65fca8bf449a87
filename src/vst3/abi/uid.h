// 16-byte interface and class IDs. Each is declared as four 32-bit words and
// laid out by the rule of the running system; hosts compare all 16 bytes.
#pragma once

#include "vst3/abi/types.h"

// The byte image of one ID, usable as constant data and as a TUID argument.
struct Steinberg_UidImage {
  char bytes[16];
};
static_assert(sizeof(Steinberg_UidImage) == sizeof(Steinberg_TUID));

namespace uid_layout {

constexpr void putByte(Steinberg_UidImage& image, int at, Steinberg_uint32 word, int shift) {
  image.bytes[at] = static_cast<char>((word >> shift) & 0xFFu);
}

// Linux and macOS: the four words in order, each most significant byte first.
constexpr Steinberg_UidImage wordsInOrder(Steinberg_uint32 w1, Steinberg_uint32 w2, Steinberg_uint32 w3,
                                          Steinberg_uint32 w4) {
  Steinberg_UidImage image{};
  const Steinberg_uint32 words[4] = {w1, w2, w3, w4};
  for (int w = 0; w < 4; ++w)
    for (int b = 0; b < 4; ++b) putByte(image, 4 * w + b, words[w], 24 - 8 * b);
  return image;
}

// Windows, the COM order: w1 least significant byte first, then the upper and
// the lower half of w2, each least significant byte first, then w3 and w4 as
// on the other systems.
constexpr Steinberg_UidImage comOrder(Steinberg_uint32 w1, Steinberg_uint32 w2, Steinberg_uint32 w3,
                                      Steinberg_uint32 w4) {
  Steinberg_UidImage image = wordsInOrder(w1, w2, w3, w4);
  for (int b = 0; b < 4; ++b) putByte(image, b, w1, 8 * b);
  putByte(image, 4, w2, 16);
  putByte(image, 5, w2, 24);
  putByte(image, 6, w2, 0);
  putByte(image, 7, w2, 8);
  return image;
}

}  // namespace uid_layout

// IDs are compared as whole 16-byte values in the running system's byte image.
constexpr bool uidEqual(const char* id, const Steinberg_UidImage& known) {
  for (int i = 0; i < 16; ++i)
    if (id[i] != known.bytes[i]) return false;
  return true;
}

constexpr Steinberg_UidImage Steinberg_inlineUid(Steinberg_uint32 w1, Steinberg_uint32 w2, Steinberg_uint32 w3,
                                                 Steinberg_uint32 w4) {
#if defined(QUORVEL_SYSTEM_WINDOWS)
  return uid_layout::comOrder(w1, w2, w3, w4);
#else
  return uid_layout::wordsInOrder(w1, w2, w3, w4);
#endif
}

// Interfaces the module implements.
inline constexpr Steinberg_UidImage Steinberg_FUnknown_iid =
    Steinberg_inlineUid(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
inline constexpr Steinberg_UidImage Steinberg_IPluginBase_iid =
    Steinberg_inlineUid(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);
inline constexpr Steinberg_UidImage Steinberg_IPluginFactory_iid =
    Steinberg_inlineUid(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);
inline constexpr Steinberg_UidImage Steinberg_IPluginFactory2_iid =
    Steinberg_inlineUid(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);
inline constexpr Steinberg_UidImage Steinberg_IPluginFactory3_iid =
    Steinberg_inlineUid(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);
inline constexpr Steinberg_UidImage Steinberg_Vst_IComponent_iid =
    Steinberg_inlineUid(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
inline constexpr Steinberg_UidImage Steinberg_Vst_IAudioProcessor_iid =
    Steinberg_inlineUid(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
inline constexpr Steinberg_UidImage Steinberg_Vst_IProcessContextRequirements_iid =
    Steinberg_inlineUid(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);
inline constexpr Steinberg_UidImage Steinberg_Vst_IEditController_iid =
    Steinberg_inlineUid(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
inline constexpr Steinberg_UidImage Steinberg_Vst_IMidiMapping_iid =
    Steinberg_inlineUid(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);

// Interfaces of host objects the module calls.
inline constexpr Steinberg_UidImage Steinberg_IBStream_iid =
    Steinberg_inlineUid(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);
inline constexpr Steinberg_UidImage Steinberg_Vst_IParameterChanges_iid =
    Steinberg_inlineUid(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);
inline constexpr Steinberg_UidImage Steinberg_Vst_IParamValueQueue_iid =
    Steinberg_inlineUid(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);
inline constexpr Steinberg_UidImage Steinberg_Vst_IComponentHandler_iid =
    Steinberg_inlineUid(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);
