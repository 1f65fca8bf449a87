// The byte images of 16-byte IDs, as published for each system.
#include <gtest/gtest.h>

#include <string>

#include "abi/icomponent.h"
#include "abi/system.h"
#include "abi/uid.h"

namespace {

// Prints an ID's 16 bytes in memory order as spaced hex pairs, so the tests can compare layouts as
// text. The interface constants are checked against the order of the system being built for, while
// comOrder is checked on every system.
std::string hex(const Steinberg_UidImage& image) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (char c : image.bytes) {
    // Where char is signed, the byte E8 would be -24 and would index before the start of digits.
    const auto byte = static_cast<unsigned char>(c);
    if (!text.empty()) text += ' ';
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

#if defined(QUORVEL_SYSTEM_WINDOWS)
TEST(UidImage, WindowsConstantsAreInComOrder) {
  EXPECT_EQ(hex(Steinberg_Vst_IComponent_iid), "31 FF 31 E8 D5 F2 01 43 92 8E BB EE 25 69 78 02");
  EXPECT_EQ(hex(Steinberg_FUnknown_iid), "00 00 00 00 00 00 00 00 C0 00 00 00 00 00 00 46");
}
#else
TEST(UidImage, NonWindowsOrderIsEachWordMostSignificantByteFirst) {
  EXPECT_EQ(hex(Steinberg_Vst_IComponent_iid), "E8 31 FF 31 F2 D5 43 01 92 8E BB EE 25 69 78 02");
  EXPECT_EQ(hex(Steinberg_FUnknown_iid), "00 00 00 00 00 00 00 00 C0 00 00 00 00 00 00 46");
}
#endif

TEST(UidImage, WindowsOrderSwapsTheFirstWordAndTheHalvesOfTheSecond) {
  EXPECT_EQ(hex(uid_layout::comOrder(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802)),
            "31 FF 31 E8 D5 F2 01 43 92 8E BB EE 25 69 78 02");
  EXPECT_EQ(hex(uid_layout::comOrder(0x00000000, 0x00000000, 0xC0000000, 0x00000046)),
            "00 00 00 00 00 00 00 00 C0 00 00 00 00 00 00 46");
  // Sixteen different bytes show every move: 05060708 becomes 06 05 08 07, and the last two words
  // keep their order.
  EXPECT_EQ(hex(uid_layout::comOrder(0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10)),
            "04 03 02 01 06 05 08 07 09 0A 0B 0C 0D 0E 0F 10");
}

}  // namespace
