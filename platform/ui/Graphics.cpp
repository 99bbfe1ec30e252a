/*
 * Converts the classic colour, cursor and font values of the screens to Qt's types, reads colours
 * from text and measures how well two colours contrast. The functions keep no state and can be
 * called in any order. ToQColor resolves system colours through a fixed palette, so the desktop's
 * own theme has no say; FromQColor yields plain colours and cannot bring a system colour back.
 * StringToColor raises EConvertError on text it cannot read.
 */
#include "platform/ui/Graphics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/rtl/Exceptions.h"

namespace ui {

QColor ToQColor(TColor color) {
    // The top bit marks a system colour. TColor is signed, so these values are negative; the
    // unsigned mask tests the bit whatever the sign.
    if (color & 0x80000000u) {
        switch (color) {
            case clWindow:
                return QColor(255, 255, 255);
            case clMenu:
                return QColor(240, 240, 240);
            case clBtnFace:
                return QColor(240, 240, 240);
            case clWindowText:
            case clMenuText:
            case clBtnText:
            case clInfoText:
            case clCaptionText:
                return QColor(0, 0, 0);
            case clHighlight:
                return QColor(0, 120, 215);
            case clHighlightText:
                return QColor(255, 255, 255);
            case clInfoBk:
                return QColor(255, 255, 225);
            case clGrayText:
                return QColor(109, 109, 109);
            case clBtnShadow:
                return QColor(160, 160, 160);
            case clActiveCaption:
                return QColor(153, 180, 209);
            case clInactiveCaption:
                return QColor(191, 205, 219);
            case clBackground:
                return QColor(0, 0, 0);
            case clScrollBar:
                return QColor(200, 200, 200);
            case clWindowFrame:
                return QColor(100, 100, 100);
            case clInactiveBorder:
                return QColor(244, 247, 252);
            // A system colour without a case of its own gets the same grey as clBtnFace.
            default:
                return QColor(240, 240, 240);
        }
    }
    // These two name no colour, so the result is an invalid QColor, which a caller can tell by
    // isValid.
    if (color == clNone || color == clDefault) return QColor();
    // Red sits in the lowest byte: clSkyBlue, 0xF0CAA6, gives red 166, green 202 and blue 240.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

Qt::CursorShape ToQtCursor(TCursor cursor) {
    switch (cursor) {
        case crHourGlass:
        case crSQLWait:
            return Qt::WaitCursor;
        case crHandPoint:
            return Qt::PointingHandCursor;
        case crIBeam:
            return Qt::IBeamCursor;
        case crCross:
            return Qt::CrossCursor;
        case crNo:
            return Qt::ForbiddenCursor;
        default:
            return Qt::ArrowCursor;
    }
}

double ContrastRatio(const QColor& a, const QColor& b) {
    // Each channel is taken out of the sRGB curve before it is weighted, with green counting most
    // and blue least; black gives 0 and white 1.
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter, and the 0.05
    // keeps the divisor above zero. Black and white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor FromQColor(const QColor& color) {
    // Alpha is dropped and an invalid colour comes out as black, so clNone does not survive the
    // way through ToQColor and back.
    return RGB(color.red(), color.green(), color.blue());
}

QFont Font::ToQFont() const {
    QFont f;
    // "MS Sans Serif" is not on this platform; keep the size and style, let Qt pick the family.
    if (Name != QLatin1String("MS Sans Serif")) f.setFamily(Name);
    // Qt takes no point size of zero or less, so such a Size falls back to 8.
    f.setPointSize(Size > 0 ? Size : 8);
    f.setBold(Style & fsBold);
    f.setItalic(Style & fsItalic);
    f.setUnderline(Style & fsUnderline);
    f.setStrikeOut(Style & fsStrikeOut);
    return f;
}


TColor StringToColor(const QString& texto) {
    static const std::pair<const char*, TColor> nomes[] = {
        {"clBlack", clBlack},
        {"clMaroon", clMaroon},
        {"clGreen", clGreen},
        {"clOlive", clOlive},
        {"clNavy", clNavy},
        {"clPurple", clPurple},
        {"clTeal", clTeal},
        {"clGray", clGray},
        {"clSilver", clSilver},
        {"clRed", clRed},
        {"clLime", clLime},
        {"clYellow", clYellow},
        {"clBlue", clBlue},
        {"clFuchsia", clFuchsia},
        {"clAqua", clAqua},
        {"clWhite", clWhite},
        {"clMoneyGreen", clMoneyGreen},
        {"clSkyBlue", clSkyBlue},
        {"clCream", clCream},
        {"clNone", clNone},
        {"clDefault", clDefault},
        {"clWindow", clWindow},
        {"clWindowText", clWindowText},
        {"clBtnFace", clBtnFace},
        {"clBtnText", clBtnText},
        {"clHighlight", clHighlight},
        {"clHighlightText", clHighlightText},
        {"clGrayText", clGrayText},
        {"clInfoBk", clInfoBk},
        {"clInfoText", clInfoText},
        {"clInactiveBorder", clInactiveBorder},
    };
    const QString t = texto.trimmed();
    // Names are tried before numbers; the table gives back the constant itself, so "clWindow"
    // stays a system colour.
    for (const auto& [nome, cor] : nomes)
        if (t.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return cor;
    bool ok = false;
    qlonglong valor = 0;
    // The digits after the dollar sign have the byte order of TColor: "$0000FF" is 255, which is
    // clRed.
    if (t.startsWith(QLatin1Char('$')))
        valor = t.mid(1).toLongLong(&ok, 16);
    else if (!t.isEmpty())
        valor = t.toLongLong(&ok, 10);
    // Empty text reaches this too: neither branch ran for it, so ok is still false.
    if (!ok) throw rtl::EConvertError(QStringLiteral("Valor de propriedade inválido"));
    // The value is cut to 32 bits, which turns "$80000005" into the negative number that clWindow
    // is.
    return TColor(valor);
}

}  // namespace ui
