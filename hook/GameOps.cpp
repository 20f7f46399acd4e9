/*
 * Turns typed calls into the hook's untyped 64-bit protocol and back. Each operation widens its
 * arguments with an argumentWord overload, callNative sends the hash and the arguments and makes
 * the call, and a result helper decodes the returned slots before another hook call can overwrite
 * them. playerCharacter is the one piece of state kept here: getPlayerPosition sends whatever
 * handle it holds at that moment, so it has to be filled from getPlayerCharacter first.
 */
#include "GameOps.h"

#include "NativeHashes.h"
#include "ScriptHook.h"

#include <bit>
#include <cstring>

namespace tolvane {

std::int32_t playerCharacter = 0;

namespace {

// Argument words: a 32-bit value in the low half, zero above (no sign extension).
hook::Uint64 argumentWord(std::int32_t value) {
    // Passing through an unsigned 32-bit type keeps the upper half zero: -1 becomes
    // 0x00000000FFFFFFFF, where widening it directly would set all 64 bits.
    return static_cast<std::uint32_t>(value);
}
hook::Uint64 argumentWord(std::uint32_t value) {
    return value;
}
hook::Uint64 argumentWord(float value) {
    // Sends the bit pattern, not the converted number: 2.0f goes out as 0x40000000, not as 2.
    return std::bit_cast<std::uint32_t>(value);
}
hook::Uint64 argumentWord(const char* text) {
    return reinterpret_cast<std::uintptr_t>(text);
}
hook::Uint64 argumentWord(TextHandle handle) {
    return static_cast<std::uint64_t>(handle);
}

// Runs one native call: init, one push per argument in order, call. The caller copies its
// result out of the returned slots before it makes any other hook call.
template <typename... Arguments>
const hook::Uint64* callNative(std::uint64_t hash, Arguments... arguments) {
    // The comma fold below pushes strictly left to right, so arguments arrive in the order written
    // at the call; with none, it pushes nothing.
    nativeInit(hash);
    (nativePush64(argumentWord(arguments)), ...);
    return nativeCall();
}

std::uint32_t lowHalf(const hook::Uint64* slots) {
    return static_cast<std::uint32_t>(slots[0]);
}
std::int32_t intResult(const hook::Uint64* slots) {
    return static_cast<std::int32_t>(lowHalf(slots));
}
bool boolResult(const hook::Uint64* slots) {
    // Bits in the upper half of the slot cannot turn a zero result into true.
    return lowHalf(slots) != 0;
}
float floatResult(const hook::Uint64* slots) {
    return std::bit_cast<float>(lowHalf(slots));
}
NativeVector vectorResult(const hook::Uint64* slots) {
    NativeVector vector;
    // Copies three whole slots; the 8-byte alignment of x, y and z puts each on the low half of
    // its slot on a little-endian machine.
    std::memcpy(&vector, slots, sizeof vector);
    return vector;
}

constexpr std::int32_t entityPositionAlive = 1;
constexpr std::int32_t entityPositionRealCoords = 0;
constexpr std::int32_t literalTextKind = 10;
constexpr const char* literalTextType = "LITERAL_STRING";

} // namespace

std::int32_t getPlayerCharacter() {
    return intResult(callNative(native_hash::getPlayerCharacter));
}

NativeVector getEntityPosition(std::int32_t entity) {
    return vectorResult(callNative(native_hash::getEntityPosition, entity, entityPositionAlive,
                                   entityPositionRealCoords));
}

NativeVector getPlayerPosition() {
    return getEntityPosition(playerCharacter);
}

NativeVector getTargetPoint() {
    return vectorResult(callNative(native_hash::getTargetPoint));
}

bool isTargetPointSet() {
    return boolResult(callNative(native_hash::isTargetPointSet));
}

bool isMissionActive() {
    return boolResult(callNative(native_hash::isMissionActive));
}

bool isRadarHidden() {
    return boolResult(callNative(native_hash::isRadarHidden));
}

float getWindSpeed() {
    return floatResult(callNative(native_hash::getWindSpeed));
}

void setWindSpeed(float speed) {
    callNative(native_hash::setWindSpeed, speed);
}

void setWindDirection(float heading) {
    callNative(native_hash::setWindDirection, heading);
}

std::int32_t readTimerA() {
    return intResult(callNative(native_hash::readTimerA));
}

void setTimerA(std::int32_t value) {
    callNative(native_hash::setTimerA, value);
}

std::int32_t readTimerB() {
    return intResult(callNative(native_hash::readTimerB));
}

void setTimerB(std::int32_t value) {
    callNative(native_hash::setTimerB, value);
}

std::uint32_t hashName(const char* name) {
    return lowHalf(callNative(native_hash::hashName, name));
}

bool isControlJustPressed(std::int32_t padIndex, std::uint32_t controlHash) {
    return boolResult(callNative(native_hash::isControlJustPressed, padIndex, controlHash));
}

TextHandle makeLiteralText(const char* text) {
    const hook::Uint64* slots =
        callNative(native_hash::makeLiteralText, literalTextKind, literalTextType, text);
    // Keeps the whole slot, because cutting it to 32 bits could change the handle that
    // displayTextStep1 receives.
    return TextHandle{slots[0]};
}

void displayTextStep1(TextHandle text) {
    callNative(native_hash::displayTextStep1, text);
}

void displayTextStep2() {
    callNative(native_hash::displayTextStep2);
}

void displayTextStep3() {
    callNative(native_hash::displayTextStep3);
}

void showOnScreenText(const char* text) {
    // Only step 1 takes the handle; steps 2 and 3 have no argument, so the order of the calls
    // alone ties them to this text.
    const TextHandle handle = makeLiteralText(text);
    displayTextStep1(handle);
    displayTextStep2();
    displayTextStep3();
}

} // namespace tolvane
