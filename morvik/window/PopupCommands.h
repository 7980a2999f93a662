#pragma once
// The commands of the browser's popup menu and the host messages they send.

#include <QEvent>

namespace morvik {

namespace CommandId {
inline constexpr int AddToColor = 30016;
inline constexpr int AddToIsoline = 30017;
inline constexpr int AddToVectorX = 30018;
inline constexpr int AddToVectorY = 30019;
inline constexpr int AddToParticX = 40001;
inline constexpr int AddToParticY = 40002;
inline constexpr int AddToParticColor = 40003;
inline constexpr int AddToLegend = 40006;
inline constexpr int AddToColorDiff = 40007;
inline constexpr int AddToVerticalCoord = 40008;
inline constexpr int Properties = 40009;
inline constexpr int Export = 40010;
inline constexpr int AddToParticZ = 40011;
}  // namespace CommandId

// The host message an "Add to" command sends, or QEvent::None for any other
// command id.
QEvent::Type HostMessageForCommand(int commandId);

}  // namespace morvik
