#include "platform/textprint/EscP.h"

#include <cmath>

namespace textprint {

namespace {

constexpr char ESC = 0x1B;
constexpr char SI = 0x0F;   // condensed on
constexpr char DC2 = 0x12;  // condensed off

// Codes that set a pitch from scratch (condensed off first, so no earlier state leaks in).
QByteArray CodigosPasso(double cpi) {
    QByteArray b;
    b += DC2;
    if (cpi >= 19.5) {
        b += ESC;
        b += 'M';
        b += SI;  // elite condensed
    } else if (cpi >= 16.5) {
        b += ESC;
        b += 'P';
        b += SI;  // pica condensed
    } else if (cpi >= 14.5) {
        b += ESC;
        b += 'g';
    } else if (cpi >= 11.5) {
        b += ESC;
        b += 'M';
    } else {
        b += ESC;
        b += 'P';
    }
    return b;
}

QByteArray Codifica(const QString& texto, TAcentuacao acentuacao) {
    if (acentuacao == Transliterate) return Translitera(texto).toLatin1();
    // Code page 850 for the letters Portuguese texts use.
    static const QHash<ushort, uchar> cp850 = {
        {0xE1, 0xA0}, {0xE0, 0x85}, {0xE2, 0x83}, {0xE3, 0xC6}, {0xE4, 0x84}, {0xE9, 0x82},
        {0xEA, 0x88}, {0xED, 0xA1}, {0xF3, 0xA2}, {0xF4, 0x93}, {0xF5, 0xE4}, {0xFA, 0xA3},
        {0xFC, 0x81}, {0xE7, 0x87}, {0xC1, 0xB5}, {0xC0, 0xB7}, {0xC2, 0xB6}, {0xC3, 0xC7},
        {0xC9, 0x90}, {0xCA, 0xD2}, {0xCD, 0xD6}, {0xD3, 0xE0}, {0xD4, 0xE2}, {0xD5, 0xE5},
        {0xDA, 0xE9}, {0xDC, 0x9A}, {0xC7, 0x80}, {0xBA, 0xA7}, {0xAA, 0xA6}, {0xB0, 0xF8}};
    QByteArray b;
    for (QChar ch : texto) {
        const ushort u = ch.unicode();
        if (u < 0x80)
            b += char(u);
        else if (cp850.contains(u))
            b += char(cp850.value(u));
        else
            b += Translitera(QString(ch)).toLatin1();
    }
    return b;
}

}  // namespace

QByteArray GeraEscP(const Trabalho& trabalho) {
    const Formato& f = trabalho.formato;
    QByteArray b;
    b += ESC;
    b += '@';
    if (f.acentuacao == Acentuado) {
        // Table 1 becomes PC850 and is selected.
        b += ESC;
        b += '(';
        b += 't';
        b += char(3);
        b += char(0);
        b += char(1);
        b += char(3);
        b += char(0);
        b += ESC;
        b += 't';
        b += char(1);
    }
    b += ESC;
    b += (f.lpp == Oito ? '0' : '2');
    if (f.linhas >= 1 && f.linhas <= 127) {
        b += ESC;
        b += 'C';
        b += char(f.linhas);
    }
    const QByteArray passoPadrao =
        f.cpi == S05cpp ? QByteArray("\x12\x1BP\x1BW\x01", 5) : CodigosPasso(f.cpi);
    b += passoPadrao;

    for (const Pagina& pagina : trabalho.paginas) {
        int linhaAtual = 1;
        for (const Trecho& t : pagina.Trechos()) {
            // Rows outside the form cannot be printed without pushing every later form out of place.
            if (t.linha < 1 || t.linha > pagina.Linhas()) continue;
            while (linhaAtual < t.linha) {
                b += "\r\n";
                ++linhaAtual;
            }
            QString texto = t.texto;
            int coluna = t.coluna;
            if (coluna < 1) {
                texto = texto.mid(1 - coluna);
                coluna = 1;
                if (texto.isEmpty()) continue;
            }
            // Absolute position in 1/60 inch, in the page's default pitch.
            const int pos = int(std::lround((coluna - 1) * 60.0 / int(f.cpi)));
            b += ESC;
            b += '$';
            b += char(pos & 0xFF);
            b += char((pos >> 8) & 0xFF);
            const TFonte s = t.fonte;
            const bool trocaPasso =
                s.Contem(comp12) || s.Contem(comp15) || s.Contem(comp17) || s.Contem(comp20);
            if (trocaPasso) b += CodigosPasso(TFonte(s).Cpi(f.cpi) * (s.Contem(expandido) ? 2 : 1));
            if (s.Contem(negrito)) {
                b += ESC;
                b += 'E';
            }
            if (s.Contem(italico)) {
                b += ESC;
                b += '4';
            }
            if (s.Contem(sublinhado)) {
                b += ESC;
                b += '-';
                b += char(1);
            }
            if (s.Contem(expandido)) {
                b += ESC;
                b += 'W';
                b += char(1);
            }
            b += Codifica(texto, f.acentuacao);
            if (s.Contem(expandido)) {
                b += ESC;
                b += 'W';
                b += char(f.cpi == S05cpp ? 1 : 0);
            }
            if (s.Contem(sublinhado)) {
                b += ESC;
                b += '-';
                b += char(0);
            }
            if (s.Contem(italico)) {
                b += ESC;
                b += '5';
            }
            if (s.Contem(negrito)) {
                b += ESC;
                b += 'F';
            }
            if (trocaPasso) b += passoPadrao;
        }
        b += "\r\n";
        b += '\f';
    }
    return b;
}

}  // namespace textprint
