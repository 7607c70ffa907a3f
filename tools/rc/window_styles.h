// The Windows 3.1 style bits the compiler itself applies (the defaults of
// the control statements and of DIALOG). Scripts get the full set from the
// platform's headers.
#pragma once

#include <cstdint>

namespace vtl::rc::styles {

inline constexpr std::uint32_t kPopup = 0x80000000;
inline constexpr std::uint32_t kChild = 0x40000000;
inline constexpr std::uint32_t kVisible = 0x10000000;
inline constexpr std::uint32_t kCaption = 0x00C00000;
inline constexpr std::uint32_t kBorder = 0x00800000;
inline constexpr std::uint32_t kVScroll = 0x00200000;
inline constexpr std::uint32_t kSysMenu = 0x00080000;
inline constexpr std::uint32_t kGroup = 0x00020000;
inline constexpr std::uint32_t kTabStop = 0x00010000;

inline constexpr std::uint32_t kSsLeft = 0x0000;
inline constexpr std::uint32_t kSsCenter = 0x0001;
inline constexpr std::uint32_t kSsRight = 0x0002;
inline constexpr std::uint32_t kSsIcon = 0x0003;

inline constexpr std::uint32_t kBsPushButton = 0x0000;
inline constexpr std::uint32_t kBsDefPushButton = 0x0001;
inline constexpr std::uint32_t kBsCheckBox = 0x0002;
inline constexpr std::uint32_t kBsAutoCheckBox = 0x0003;
inline constexpr std::uint32_t kBsRadioButton = 0x0004;
inline constexpr std::uint32_t kBs3State = 0x0005;
inline constexpr std::uint32_t kBsAuto3State = 0x0006;
inline constexpr std::uint32_t kBsGroupBox = 0x0007;
inline constexpr std::uint32_t kBsAutoRadioButton = 0x0009;

inline constexpr std::uint32_t kEsLeft = 0x0000;
inline constexpr std::uint32_t kLbsNotify = 0x0001;
inline constexpr std::uint32_t kCbsSimple = 0x0001;
inline constexpr std::uint32_t kSbsHorz = 0x0000;

// A dialog without a STYLE statement.
inline constexpr std::uint32_t kDefaultDialog = kPopup | kBorder | kSysMenu;

}  // namespace vtl::rc::styles
