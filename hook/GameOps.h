#pragma once
// Typed game operations: one plain function per game function Tolvane uses. Each sends its
// hash and its arguments through the hook's native-call functions and decodes the result.
// None of them tests a result, throws, allocates or gives way to the game.

#include <cstdint>

namespace tolvane {

// A position as the game delivers it: three 64-bit result slots, a float in the low half of
// each. The high halves are copied along and never read.
struct NativeVector {
    alignas(8) float x;
    alignas(8) float y;
    alignas(8) float z;
};
static_assert(sizeof(NativeVector) == 24);

// A text handle as makeLiteralText delivers it, all 64 bits kept.
enum class TextHandle : std::uint64_t {};

// Handle of the player's character: zero at load, refreshed by the settings start-up and at the
// top of every controller pass; read only by getPlayerPosition.
extern std::int32_t playerCharacter;

std::int32_t getPlayerCharacter();
NativeVector getEntityPosition(std::int32_t entity);
NativeVector getPlayerPosition(); // getEntityPosition of playerCharacter
NativeVector getTargetPoint();
bool isTargetPointSet();
bool isMissionActive();
bool isRadarHidden();
float getWindSpeed();
void setWindSpeed(float speed);
void setWindDirection(float heading);
std::int32_t readTimerA();
void setTimerA(std::int32_t value);
std::int32_t readTimerB();
void setTimerB(std::int32_t value);
std::uint32_t hashName(const char* name);
bool isControlJustPressed(std::int32_t padIndex, std::uint32_t controlHash);
TextHandle makeLiteralText(const char* text);
void displayTextStep1(TextHandle text);
void displayTextStep2();
void displayTextStep3();

// Shows a text on screen: makes a literal text of it and runs the three display steps, in order
// and untested. The text is passed by pointer and must outlive the call.
void showOnScreenText(const char* text);

} // namespace tolvane
