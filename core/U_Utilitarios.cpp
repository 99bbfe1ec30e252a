/*
 * Free functions that turn text, numbers and dates into other values, with no state beyond lookup
 * tables filled on first use. The padding routines share RepeteCaractere, the accent routines
 * share one map builder and one mapper, and several check-digit routines walk the digits from the
 * right with cycling weights. Strict digit readers go through Digito, which raises an
 * EConvertError, while DVModulo10ou11 and SomenteDigitos skip what is not a digit.
 */
#include "core/U_Utilitarios.h"
#include "platform/hostdb/Decimal.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

#include <QCryptographicHash>
#include <QUrl>
#include <QFileInfo>
#include <QHash>
#include <cmath>
#include <dlfcn.h>

namespace {

[[noreturn]] void ErroInteiro(const QString& texto) {
    throw rtl::EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
}

// Accepts only ASCII 0 to 9 and raises the error with the whole text, not just the character.
int Digito(QChar c, const QString& texto) {
    if (c < u'0' || c > u'9') ErroInteiro(texto);
    return c.unicode() - u'0';
}

// Each pair lists the characters that share one replacement; a character named in two pairs takes
// the later one.
QHash<char16_t, QChar> MapaDeCaracteres(std::initializer_list<std::pair<const char16_t*, char16_t>> grupos) {
    QHash<char16_t, QChar> mapa;
    for (const auto& [caracteres, novo] : grupos) {
        for (const char16_t* c = caracteres; *c; ++c) mapa.insert(*c, QChar(novo));
    }
    return mapa;
}

QString Mapeia(const QString& texto, const QHash<char16_t, QChar>& mapa) {
    QString resultado = texto;
    for (QChar& c : resultado) {
        const auto it = mapa.constFind(c.unicode());
        if (it != mapa.constEnd()) c = *it;
    }
    return resultado;
}

}  // namespace

QString SomenteDigitos(const QString& texto) {
    QString digitos;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9') digitos += c;
    }
    return digitos;
}

// "12.345-6" keeps 123456 and gives "000000000123456". More than 15 significant digits come back
// uncut, as rightJustified only pads.
QString Numero15Digitos(const QString& texto) {
    QString digitos = SomenteDigitos(texto);
    // As a number: leading zeros do not count, so a longer text of zeros still fits the 15 places.
    qsizetype zeros = 0;
    while (zeros < digitos.size() - 1 && digitos[zeros] == u'0') ++zeros;
    digitos.remove(0, zeros);
    // A text without digits becomes fifteen zeros.
    if (digitos.isEmpty()) digitos = QStringLiteral("0");
    return digitos.rightJustified(15, u'0');
}

QString TiraEspacosEsquerda(const QString& texto) {
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == u' ') ++i;
    return texto.mid(i);
}

QString TiraEspacosDireita(const QString& texto) {
    qsizetype n = texto.size();
    while (n > 0 && texto[n - 1] == u' ') --n;
    return texto.left(n);
}

QString TrimTexto(const QString& texto) {
    return TiraEspacosEsquerda(TiraEspacosDireita(texto));
}

QString AlinhaDireita(const QString& texto, int largura) {
    return Espacos(largura - static_cast<int>(texto.size())) + TrimTexto(texto);
}

QString AlinhaEsquerda(const QString& texto, int largura) {
    return TrimTexto(texto) + Espacos(largura - static_cast<int>(texto.size()));
}

QString ZerosEsquerda(const QString& texto, int largura) {
    return RepeteCaractere(u'0', largura - static_cast<int>(texto.size())) + TrimTexto(texto);
}

QString RepeteCaractere(QChar caractere, int quantidade) {
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

// Goes over the gaps from left to right, adding one blank to each, and puts what is still missing
// into the last one. "a b c" at width 8 becomes "a  b c", then "a  b  c", then "a  b   c".
QString JustificaTexto(const QString& texto, int largura) {
    if (texto.size() >= largura) return texto.left(largura);
    if (!texto.contains(QLatin1Char(' '))) return texto;
    QString r = texto;
    int de = 0;
    int ultimaLacuna = -1;
    while (r.size() < largura) {
        const int i = r.indexOf(QLatin1Char(' '), de);
        if (i < 0) {
            // No blank left to the right: the rest goes into the last gap widened.
            r.insert(ultimaLacuna, QString(largura - int(r.size()), QLatin1Char(' ')));
            break;
        }
        r.insert(i, QLatin1Char(' '));
        ultimaLacuna = i;
        // Jumps over the old blank and the new one; otherwise the same gap would take every blank.
        de = i + 2;
    }
    return r;
}

QString RepeteTexto(const QString& texto, int quantidade) {
    return quantidade > 0 ? texto.repeated(quantidade) : QString();
}

QString Espacos(int quantidade) {
    return RepeteCaractere(u' ', quantidade);
}

QString SubstituiCaractere(const QString& texto, QChar caractere, const QString& substituto) {
    QString resultado = texto;
    return resultado.replace(caractere, substituto);
}

QString ApagaTrecho(const QString& texto, int posicao, int quantidade) {
    if (posicao < 1 || posicao > texto.size() || quantidade <= 0) return texto;
    QString resultado = texto;
    return resultado.remove(posicao - 1, quantidade);
}

QString TiraAcentos(const QString& texto) {
    static const QHash<char16_t, QChar> mapa = MapaDeCaracteres({
        {u"ÀÁÂÃÄ", u'A'}, {u"àáâãä", u'a'},
        {u"ÈÉÊË", u'E'},  {u"èéêë", u'e'},
        {u"ÌÍÎÏ", u'I'},  {u"ìíîï", u'i'},
        {u"ÒÓÔÕÖ", u'O'}, {u"òóôõö", u'o'},
        {u"ÙÚÛÜ", u'U'},  {u"ùúûü", u'u'},
        {u"Ç", u'C'},     {u"ç", u'c'},
        {u"Ñ", u'N'},     {u"ñ", u'n'},
    });
    return Mapeia(texto, mapa);
}

QString LimpaCaracteresEspeciais(const QString& texto) {
    if (texto.isEmpty()) return QStringLiteral(" ");
    static const QHash<char16_t, QChar> mapa = MapaDeCaracteres({
        {u"\"'£¤©¬±¶¼½¾¿Þþ÷\u201D\u2020\u2021", u' '},
        {u"¡", u'I'}, {u"¢", u'c'}, {u"¥", u'y'}, {u"¦ª", u'a'}, {u"§°º", u'o'},
        {u"²", u'2'}, {u"³", u'3'}, {u"µ", u'u'},
        {u"ÀÁÂÃÄÅÆ", u'A'}, {u"Ç", u'C'}, {u"ÈÉÊË", u'E'}, {u"ÌÍÎÏ", u'I'}, {u"Ð", u'D'}, {u"Ñ", u'N'},
        {u"ÒÓÔÕÖØ", u'O'}, {u"ÙÚÛ", u'U'}, {u"Ý\u0178", u'Y'}, {u"ß", u'b'},
        {u"àáâãäåæ", u'a'}, {u"ç", u'c'}, {u"èéêë", u'e'}, {u"ìíîï", u'i'}, {u"ñ", u'n'},
        {u"òóôõöø", u'o'}, {u"ùúû", u'u'}, {u"ýÿ", u'y'},
        {u"\u0152", u'R'}, {u"\u0153\u0160", u'S'}, {u"\u017D", u'Z'}, {u"\u017E", u'z'}, {u"\u0192", u'f'},
    });
    return Mapeia(texto, mapa);
}

QString MesPorExtenso(int mes) {
    static const char16_t* const meses[12] = {u"Janeiro", u"Fevereiro", u"Março",    u"Abril",
                                              u"Maio",    u"Junho",     u"Julho",    u"Agosto",
                                              u"Setembro", u"Outubro",  u"Novembro", u"Dezembro"};
    if (mes < 1 || mes > 12) throw rtl::EConvertError(QStringLiteral("Mês inválido: %1").arg(mes));
    return QString::fromUtf16(meses[mes - 1]);
}

// With a decimal comma "1.234,56" is read as 1234.56, and "1.5" as 15 because its point is
// dropped. Infinite and not-a-number results also give the default.
double TextoParaNumero(const QString& texto, double padrao) {
    const rtl::TFormatSettings& formato = rtl::FormatSettings();
    QString numero = texto;
    // With Brazilian settings "." only separates thousands.
    if (formato.DecimalSeparator == u',') numero.remove(u'.');
    double valor = 0;
    return rtl::TryStrToFloat(numero, valor, formato) && std::isfinite(valor) ? valor : padrao;
}

// Places come first here and the value second, the reverse of hostdb::decimal::round; swapped
// arguments would still compile.
double ArredondaDecimais(int decimais, double valor) {
    return hostdb::decimal::round(valor, decimais, hostdb::decimal::Rounding::HalfEven);
}

double TruncaDecimais(int decimais, double valor) {
    return hostdb::decimal::round(valor, decimais, hostdb::decimal::Rounding::TowardZero);
}

int ComparaDecimais(int decimais, double a, double b) {
    return hostdb::decimal::compare(a, b, decimais);
}

TPartesDataHora DecodificaDataHora(const QDateTime& dataHora) {
    const QDate d = dataHora.date();
    const QTime t = dataHora.time();
    TPartesDataHora partes;
    partes.Ano = static_cast<std::uint16_t>(d.year());
    partes.Mes = static_cast<std::uint16_t>(d.month());
    partes.Dia = static_cast<std::uint16_t>(d.day());
    partes.Hora = static_cast<std::uint16_t>(t.hour());
    partes.Minuto = static_cast<std::uint16_t>(t.minute());
    partes.Segundo = static_cast<std::uint16_t>(t.second());
    partes.Milissegundo = static_cast<std::uint16_t>(t.msec());
    return partes;
}

QDate PrimeiroDiaMes(const QDate& data) {
    return QDate(data.year(), data.month(), 1);
}

QDateTime PrimeiroDiaMes(const QDateTime& data) {
    return QDateTime(PrimeiroDiaMes(data.date()), QTime(0, 0));
}

QVariant NvlVariant(const QVariant& valor, const QVariant& padrao) {
    // Zero and an empty text count as values and are not replaced.
    return valor.isValid() && !valor.isNull() ? valor : padrao;
}

// "125" by modulo 10 gives 1 + 2 + 2 = 5, so digit 5; by modulo 11 it gives 10 + 6 + 4 = 20,
// remainder 9, so digit 2. An empty text or a sum of zero gives 0, as does any other modulo.
int DVModulo10ou11(const QString& digitos, int modulo) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const QChar c = digitos[i];
        if (c < u'0' || c > u'9') continue;  // does not take a weight
        const int d = c.unicode() - u'0';
        if (modulo == 10) {
            const int produto = d * peso;
            soma += produto / 10 + produto % 10;
            peso = peso == 2 ? 1 : 2;
        } else {
            soma += d * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
    }
    if (modulo != 10 && modulo != 11) return 0;
    if (soma < 1) return 0;
    const int r = soma % modulo;
    if (r == 0) return 0;
    if (modulo == 10) return 10 - r;
    // Remainder 1 would need the digit 10, so it becomes 0.
    return r == 1 ? 0 : 11 - r;
}

// Weights run from 2 to pesoMaximo and start over. "125" with 9 sums 20: resto returns the
// remainder "9", otherwise the digit is "2"; remainders 0 and 1 give "0".
QString DVModulo11(const QString& digitos, int pesoMaximo, bool resto) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += Digito(digitos[i], digitos) * peso;
        peso = peso >= pesoMaximo ? 2 : peso + 1;
    }
    const int r = soma % 11;
    if (resto) return QString::number(r);
    return QString::number(r > 1 ? 11 - r : 0);
}

// Fixed weights, applied from the left after padding to seven places: "12345" becomes "0012345",
// sums 50, leaves remainder 6 and gives "5".
QString DVModulo11Conta(const QString& conta) {
    static const int pesos[7] = {2, 7, 6, 5, 4, 3, 2};
    const QString numero = ZerosEsquerda(conta, 7);
    int soma = 0;
    for (qsizetype i = 0; i < numero.size() && i < 7; ++i) soma += Digito(numero[i], numero) * pesos[i];
    // Characters past the seventh carry no weight but still have to be digits.
    for (qsizetype i = 7; i < numero.size(); ++i) Digito(numero[i], numero);
    const int r = soma % 11;
    return QString::number(r <= 1 ? 0 : 11 - r);
}

bool ValidaDVCodigoBarras(const QString& codigo) {
    if (codigo.size() != 44) return false;
    int d[45] = {};
    for (int i = 1; i <= 44; ++i) d[i] = Digito(codigo[i - 1], codigo);
    int soma = 0;
    int peso = 2;
    for (int posicao = 44; posicao >= 1; --posicao) {
        // Position 5 holds the check digit itself; skipping it before the weight moves keeps the
        // neighbouring digits on consecutive weights.
        if (posicao == 5) continue;
        soma += d[posicao] * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    const int esperado = r <= 1 ? 1 : 11 - r;  // 11 - r is 10 or more only when r <= 1
    // The expected digit runs from 1 to 9, so a 0 in position 5 never passes.
    return d[5] == esperado;
}

bool ValidaLinhaDigitavel(const QString& linha) {
    if (linha.size() != 47) return false;
    int d[48] = {};
    for (int i = 1; i <= 47; ++i) d[i] = Digito(linha[i - 1], linha);
    // Check digit of one field, with the weights restarting at 2 on its right end. A sum of 23
    // gives 7; the outer % 10 turns the 10 from a sum of 30 into 0.
    auto dvCampo = [&](int inicio, int fim) {
        int soma = 0;
        int peso = 2;
        for (int posicao = fim; posicao >= inicio; --posicao) {
            const int produto = d[posicao] * peso;
            soma += produto > 9 ? produto / 10 + produto % 10 : produto;
            peso = peso == 2 ? 1 : 2;
        }
        return (10 - soma % 10) % 10;
    };
    // Only the three fields are verified; positions 33 to 47 are read as digits and not compared.
    return dvCampo(1, 9) == d[10] && dvCampo(11, 20) == d[21] && dvCampo(22, 31) == d[32];
}

QByteArray CalculaSHA1(const QString& texto) {
    // The digest is taken over Latin-1 bytes, so "ç" enters as the single byte E7; hashing UTF-8
    // would give another result.
    return QCryptographicHash::hash(texto.toLatin1(), QCryptographicHash::Sha1);
}

QString CodificaURL(const QString& texto) {
    return QString::fromLatin1(QUrl::toPercentEncoding(texto));
}

QByteArray CodificaWindows1252(const QString& texto) {
    // 0x80-0x9F hold these characters in windows-1252; the rest of the page is Latin-1.
    static const char16_t faixa80[32] = {u'\u20AC', 0, u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
                                         u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', 0, u'\u017D', 0,
                                         0, u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
                                         u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', 0, u'\u017E', u'\u0178'};
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes += char(u);
            continue;
        }
        // The en dash sits at index 22 and becomes byte 96 hexadecimal. Zero entries are bytes the
        // page leaves undefined, and the test skips them.
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (faixa80[i] && faixa80[i] == u) b = char(0x80 + i);
        bytes += b;
    }
    return bytes;
}

QString DigestParaHex(const QByteArray& digest) {
    return QString::fromLatin1(digest.toHex());
}

// Feeds 8 bits in and takes 6 out at a time, without padding characters at the end. "AB" gives
// indexes 16, 20 and 8, hence "GK8".
QString Codifica64(const QString& texto) {
    // The system's own symbol order (digits first); every user of the encoding shares it.
    static const char simbolos[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";
    QString saida;
    std::uint32_t acumulador = 0;
    int bits = 0;
    for (const QChar c : texto) {
        // Only the low byte of each character is used; at most 4 bits are left over from before,
        // so the accumulator stays below 2^12.
        acumulador = acumulador * 256 + (c.unicode() & 0xFF);
        bits += 8;
        while (bits > 5) {
            bits -= 6;
            saida += QLatin1Char(simbolos[acumulador >> bits]);
            // Drops the bits already written; left in, they would push the next index past the 64
            // symbols.
            acumulador &= (1u << bits) - 1;
        }
    }
    if (bits > 0) saida += QLatin1Char(simbolos[acumulador << (6 - bits)]);
    return saida;
}

QString CaminhoModulo() {
    Dl_info info{};
    // Looks up the address of this very function, so the answer is the library holding this code
    // even when another program loaded it. A failed lookup gives an empty text.
    if (dladdr(reinterpret_cast<const void*>(&CaminhoModulo), &info) == 0 || !info.dli_fname) return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}
