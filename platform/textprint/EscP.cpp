#include "platform/textprint/EscP.h"

#include <algorithm>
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
    if (acentuacao != Acentuado) return Translitera(texto).toLatin1();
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

namespace {

QByteArray CodigosEstilo(TFonte s, int cpiPagina, bool liga) {
    QByteArray b;
    const bool expandePagina = TFonte().Expandido(cpiPagina);
    const bool trocaPasso = s.PassoBase(cpiPagina) != TFonte().PassoBase(cpiPagina);
    const bool trocaExpansao = s.Expandido(cpiPagina) != expandePagina;
    if (liga) {
        if (trocaPasso) b += CodigosPasso(s.PassoBase(cpiPagina));
        if (s.Contem(negrito)) b += "\033E";
        if (s.Contem(italico)) b += "\0334";
        if (s.Contem(sublinhado)) b += QByteArray("\x1B-\x01", 3);
        if (trocaExpansao) b += QByteArray("\x1BW", 2) + char(s.Expandido(cpiPagina) ? 1 : 0);
        return b;
    }
    if (trocaExpansao) b += QByteArray("\x1BW", 2) + char(expandePagina ? 1 : 0);
    if (s.Contem(sublinhado)) b += QByteArray("\x1B-\x00", 3);
    if (s.Contem(italico)) b += "\0335";
    if (s.Contem(negrito)) b += "\033F";
    if (trocaPasso) b += CodigosPasso(TFonte().PassoBase(cpiPagina));
    return b;
}

QByteArray CodigoEspacamento(TLPP lpp) {
    return QByteArray("\x1B", 1) + (lpp == Oito ? '0' : '2');
}

QByteArray Pagina_EscP(const Pagina& pagina, TAcentuacao acentuacao, TLPP padrao) {
    QByteArray b;
    int linhaAtual = 1;
    TLPP espacamento = padrao;
    // The feed into a row advances by that row's spacing.
    const auto avanca = [&] {
        const TLPP proxima = pagina.Espacamento(linhaAtual + 1, padrao);
        if (proxima != espacamento) {
            b += CodigoEspacamento(proxima);
            espacamento = proxima;
        }
        b += "\r\n";
        ++linhaAtual;
    };
    for (const Trecho& t : pagina.Impressos()) {
        while (linhaAtual < t.linha) avanca();
        // Absolute position in 1/60 inch.
        const int pos = int(std::lround(t.inicio * 60.0 / kPontosPorPolegada));
        b += ESC;
        b += '$';
        b += char(pos & 0xFF);
        b += char((pos >> 8) & 0xFF);
        b += CodigosEstilo(t.fonte, pagina.Cpi(), true);
        b += Codifica(t.texto, acentuacao);
        b += CodigosEstilo(t.fonte, pagina.Cpi(), false);
    }
    // A line feed after the form's last row would already reach the next form, and the form feed
    // would then eject a blank one.
    if (espacamento != padrao) b += CodigoEspacamento(padrao);
    b += linhaAtual < pagina.Linhas() ? "\r\n\f" : "\r\f";
    return b;
}

}  // namespace

QByteArray GeraEscP(const Trabalho& trabalho, int copias, int paginaInicial, int paginaFinal) {
    const Formato& f = trabalho.formato;
    QByteArray cabecalho;
    cabecalho += ESC;
    cabecalho += '@';
    if (f.acentuacao == Acentuado) {
        // Table 1 becomes PC850 and is selected.
        cabecalho += QByteArray("\x1B(t\x03\x00\x01\x03\x00\x1Bt\x01", 11);
    }
    cabecalho += ESC;
    cabecalho += (f.lpp == Oito ? '0' : '2');
    if (f.linhas >= 1 && f.linhas <= 127) {
        cabecalho += ESC;
        cabecalho += 'C';
        cabecalho += char(f.linhas);
    }
    cabecalho += CodigosPasso(TFonte().PassoBase(f.cpi));
    if (TFonte().Expandido(f.cpi)) cabecalho += QByteArray("\x1BW\x01", 3);

    QByteArray copia = cabecalho;
    const int ultima = int(trabalho.paginas.size());
    const int de = std::max(1, paginaInicial);
    const int ate = paginaFinal >= 1 ? std::min(paginaFinal, ultima) : ultima;
    for (int i = de; i <= ate; ++i)
        copia += Pagina_EscP(trabalho.paginas[size_t(i - 1)], f.acentuacao, f.lpp);
    // Each copy starts from the printer's reset, so it prints as the first one did.
    return copia.repeated(std::max(1, copias));
}

}  // namespace textprint
