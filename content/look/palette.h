/*
 * Names compile-time colour constants for the board's models and the interface, with no state or
 * logic. Being inline constexpr, each has a single definition however many sources include it, and
 * a changed value takes effect only in code that is rebuilt. The hex digits run red, green, blue,
 * so 0xF7EEDD is 247, 238, 221.
 */
#pragma once
// The colours of the board, the pieces and the interface, in one place so the
// models, the pictures and the screens agree.
#include "engine/math.h"

namespace rf::palette {

// Board.
inline constexpr Color TileTop = Color::Rgb(0xF7EEDD);
inline constexpr Color TileSide = Color::Rgb(0xD8C6A8);
// As with the tiles, the side is darker than the top in every channel, which keeps the raised edge
// readable.
inline constexpr Color BlockTop = Color::Rgb(0x8A97B8);
inline constexpr Color BlockSide = Color::Rgb(0x56627F);
inline constexpr Color BoardBase = Color::Rgb(0x6F5B45);
inline constexpr Color BridgeDeck = Color::Rgb(0xD39A5C);
inline constexpr Color BridgePost = Color::Rgb(0x6B4427);
inline constexpr Color ArrowMark = Color::Rgb(0xFF8A2A);
inline constexpr Color ArrowLit = Color::Rgb(0xFFE066);
inline constexpr Color CollectCar = Color::Rgb(0xF4F1EA);
inline constexpr Color CollectRoof = Color::Rgb(0xFFFFFF);
inline constexpr Color DoorFrame = Color::Rgb(0x9C5A2E);
inline constexpr Color DoorPanel = Color::Rgb(0x3FA7A0);
inline constexpr Color PinBall = Color::Rgb(0xE84A7F);
inline constexpr Color PinCup = Color::Rgb(0xC7CED9);
inline constexpr Color Wheel = Color::Rgb(0x2E2E38);
inline constexpr Color Roof = Color::Rgb(0xFBF7EE);
// The siding below the board: gravel, wooden sleepers, steel rails and a red buffer stop.
inline constexpr Color SidingBed = Color::Rgb(0x7D7368);
inline constexpr Color SidingSleeper = Color::Rgb(0x6B4A2F);
inline constexpr Color SidingRail = Color::Rgb(0xC3CAD3);
inline constexpr Color BufferStop = Color::Rgb(0xE0463A);
inline constexpr Color ShedWall = Color::Rgb(0xB8433A);
inline constexpr Color ShedRoof = Color::Rgb(0x3D3A40);
// About 30 of 255 above ShedRoof in each channel, so the two stay close in hue.
inline constexpr Color ShedRoofLight = Color::Rgb(0x5B5761);
inline constexpr Color ShedMouth = Color::Rgb(0x1E1A1C);

// Interface.
inline constexpr Color Ink = Color::Rgb(0x2F3550);    // dark text
inline constexpr Color Paper = Color::Rgb(0xFFFDF7);  // panels
inline constexpr Color PaperEdge = Color::Rgb(0xE9DEC8);
// The second argument is opacity: at 0.55, ordinary blending leaves 45% of the picture behind
// visible.
inline constexpr Color Shade = Color::Rgb(0x1B1F33, 0.55f);  // dimming behind popups
inline constexpr Color Green = Color::Rgb(0x4CC46A);
// The dark partners are written out, not derived, so a change to Green must be matched here by
// hand.
inline constexpr Color GreenDark = Color::Rgb(0x2E9549);
inline constexpr Color Orange = Color::Rgb(0xFF9F2E);
inline constexpr Color OrangeDark = Color::Rgb(0xD9731A);
inline constexpr Color Blue = Color::Rgb(0x3C8DF0);
inline constexpr Color BlueDark = Color::Rgb(0x2665B8);
inline constexpr Color Grey = Color::Rgb(0xB9BCC8);
inline constexpr Color GreyDark = Color::Rgb(0x8A8D99);
inline constexpr Color Red = Color::Rgb(0xF0534E);
inline constexpr Color Gold = Color::Rgb(0xFFC531);
inline constexpr Color GoldDark = Color::Rgb(0xE0961B);
inline constexpr Color White = Color::Rgb(0xFFFFFF);
// White with zero alpha, not black, so a blend toward an opaque colour passes through no grey
// fringe.
inline constexpr Color Clear = Color(1, 1, 1, 0);

}  // namespace rf::palette
