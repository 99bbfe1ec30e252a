#pragma once
// Colours, fonts, cursors and alignment the screens name in the classic way.

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

namespace ui {

// Colour as the screens write it: 0x00BBGGRR for plain colours, 0x80xxxxxx for the system colours.
using TColor = std::int32_t;

constexpr TColor RGB(int r, int g, int b) {
    return TColor((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// System colours.
constexpr TColor clScrollBar = TColor(0x80000000);
constexpr TColor clBackground = TColor(0x80000001);
constexpr TColor clActiveCaption = TColor(0x80000002);
constexpr TColor clInactiveCaption = TColor(0x80000003);
constexpr TColor clMenu = TColor(0x80000004);
constexpr TColor clWindow = TColor(0x80000005);
constexpr TColor clWindowFrame = TColor(0x80000006);
constexpr TColor clMenuText = TColor(0x80000007);
constexpr TColor clWindowText = TColor(0x80000008);
constexpr TColor clCaptionText = TColor(0x80000009);
constexpr TColor clInactiveBorder = TColor(0x8000000B);
constexpr TColor clHighlight = TColor(0x8000000D);
constexpr TColor clHighlightText = TColor(0x8000000E);
constexpr TColor clBtnFace = TColor(0x8000000F);
constexpr TColor clBtnShadow = TColor(0x80000010);
constexpr TColor clGrayText = TColor(0x80000011);
constexpr TColor clBtnText = TColor(0x80000012);
constexpr TColor clInfoText = TColor(0x80000017);
constexpr TColor clInfoBk = TColor(0x80000018);

// The colour a TColor stands for on screen (system colours get the classic Windows values).
QColor ToQColor(TColor color);
// Back from a screen colour (always a plain colour).
TColor FromQColor(const QColor& color);
// How well one colour reads on another: the ratio of their relative luminances (each plus 0.05), from
// 1 (the same) to 21 (black on white). Text wants at least 3 to be read at a glance.
double ContrastRatio(const QColor& a, const QColor& b);
inline double ContrastRatio(TColor a, TColor b) { return ContrastRatio(ToQColor(a), ToQColor(b)); }
// The classic colour-name conversion: a colour constant's name ("clRed", case-insensitive) or a number
// ("$00FF00" hex, or decimal); anything else raises "Invalid property value".
TColor StringToColor(const QString& texto);

// Font styles, combinable.
enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using FontStyles = unsigned;

struct Font {
    QString Name = QStringLiteral("MS Sans Serif");
    int Size = 8;
    TColor Color = clWindowText;
    FontStyles Style = 0;

    bool Bold() const { return Style & fsBold; }
    QFont ToQFont() const;
    bool operator==(const Font&) const = default;
};

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
using enum TAlign;

// Cursors the screens set on Screen.Cursor or a control.
enum TCursor : int {
    crDefault = 0,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crHourGlass = -11,
    crNo = -12,
    crSQLWait = -17,
    crHandPoint = -21,
};
// The shape shown for a cursor (crDefault: the arrow; the caller decides what default means).
Qt::CursorShape ToQtCursor(TCursor cursor);

}  // namespace ui
