/*
 * Supplies the numbers that select a game function: a wrapper in GameOps.cpp hands one to
 * callNative, which starts the native call with it. The compiler cannot check a hash against the
 * argument and result types its wrapper uses, so a wrong digit still builds. The constants share
 * their wrappers' names and are kept apart by this namespace.
 */
#pragma once
// The game functions Tolvane calls, each named by nothing but its 64-bit hash.

#include <cstdint>

namespace tolvane::native_hash {

inline constexpr std::uint64_t getPlayerCharacter = 0x096275889B8E0EE0;
inline constexpr std::uint64_t getEntityPosition = 0xA86D5F069399F44D;
inline constexpr std::uint64_t getTargetPoint = 0x29B30D07C3F7873B;
inline constexpr std::uint64_t isTargetPointSet = 0x202B1BBFC6AB5EE4;
inline constexpr std::uint64_t isMissionActive = 0xB15CD1CF58771DE1;
inline constexpr std::uint64_t isRadarHidden = 0x1B82FD5FFA4D666E;
inline constexpr std::uint64_t getWindSpeed = 0xFFB7E74E041150A4;
inline constexpr std::uint64_t setWindSpeed = 0xD00C2D82DC04A99F;
inline constexpr std::uint64_t setWindDirection = 0xB56C4F5F57A45600;
inline constexpr std::uint64_t readTimerA = 0x83666F9FB8FEBD4B;
inline constexpr std::uint64_t setTimerA = 0xC1B1E9A034A63A62;
inline constexpr std::uint64_t readTimerB = 0xC9D9444186B5A374;
inline constexpr std::uint64_t setTimerB = 0x5AE11BC36633DE4E;
// Its wrapper returns a 32-bit hash of a name, which is not interchangeable with the 64-bit hashes
// here.
inline constexpr std::uint64_t hashName = 0xFD340785ADF8CFB7;
inline constexpr std::uint64_t isControlJustPressed = 0xF3A21BCD95725A4A;
inline constexpr std::uint64_t makeLiteralText = 0xFA925AC00EB830B9;
inline constexpr std::uint64_t displayTextStep1 = 0xFA233F8FE190514C;
inline constexpr std::uint64_t displayTextStep2 = 0xE9990552DEC71600;
inline constexpr std::uint64_t displayTextStep3 = 0xDFF0D417277B41F8;

} // namespace tolvane::native_hash
