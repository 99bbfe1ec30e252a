#pragma once
// Plain text, number, check-digit and hash routines, without database or screen. The print layouts use
// the padding and cleaning routines for fixed-column printing; the bank-slip screens the check digits;
// the electronic-document screens the SHA-1 digest and the 6-bit encoding.

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>

// Text shaping. Lengths count characters.
QString SomenteDigitos(const QString& texto);
QString Numero15Digitos(const QString& texto);
QString TiraEspacosEsquerda(const QString& texto);
QString TiraEspacosDireita(const QString& texto);
QString TrimTexto(const QString& texto);
// The fill is counted from the text as given and then the text is trimmed, so a text with surrounding
// spaces comes out shorter than the width; a longer text is neither cut nor padded.
QString AlinhaDireita(const QString& texto, int largura);
QString AlinhaEsquerda(const QString& texto, int largura);
QString ZerosEsquerda(const QString& texto, int largura);
QString RepeteCaractere(QChar caractere, int quantidade);
QString RepeteTexto(const QString& texto, int quantidade);
QString Espacos(int quantidade);
// The text widened to exactly `largura` by blanks between its words: cut to the width when at least as
// long; a shorter text without a blank comes back as it is.
QString JustificaTexto(const QString& texto, int largura);
QString SubstituiCaractere(const QString& texto, QChar caractere, const QString& substituto);
// Deletes quantidade characters from the 1-based posicao; outside the text nothing changes.
QString ApagaTrecho(const QString& texto, int posicao, int quantidade);
QString TiraAcentos(const QString& texto);
// Special and accented Latin characters to plain ASCII, one character for one; " " for an empty text.
QString LimpaCaracteresEspeciais(const QString& texto);
// "Janeiro" .. "Dezembro"; any other month raises an EConvertError.
QString MesPorExtenso(int mes);
// A number written with "." thousands and "," decimals; the default when it cannot be read.
double TextoParaNumero(const QString& texto, double padrao);

// Numbers, dates and variants.
// Amounts, quantities and weights are worked on as the decimal value they stand for: the double is taken
// at 15 significant digits first (918 + 64.18 gives 982.1800000000001, which stands for 982.18; 0.575 is
// 0.57499999... in binary and stands for 0.575), then the rule applies.
// Rounded to `decimais` places, ties to even: 0.575 -> 0.58, 2.675 -> 2.68, 18.025 -> 18.02.
double ArredondaDecimais(int decimais, double valor);
// Cut to `decimais` places, toward zero: 12.34567 -> 12.3456, 100.3 - 30.1 -> 70.2.
double TruncaDecimais(int decimais, double valor);
// a and b compared at `decimais` places (2 for money, the field's scale for quantities and weights), each
// rounded half away from zero as its column keeps it: -1 when a is less, 0 when equal, 1 when greater.
// Every limit, tolerance, balance, cut and available-quantity check goes through it.
int ComparaDecimais(int decimais, double a, double b);

struct TPartesDataHora {
    std::uint16_t Ano = 0;
    std::uint16_t Mes = 0;
    std::uint16_t Dia = 0;
    std::uint16_t Hora = 0;
    std::uint16_t Minuto = 0;
    std::uint16_t Segundo = 0;
    std::uint16_t Milissegundo = 0;
};
TPartesDataHora DecodificaDataHora(const QDateTime& dataHora);
QDate PrimeiroDiaMes(const QDate& data);
QDateTime PrimeiroDiaMes(const QDateTime& data);
QVariant NvlVariant(const QVariant& valor, const QVariant& padrao);

// Check digits. Routines that read every character raise EConvertError for a non-digit.
int DVModulo10ou11(const QString& digitos, int modulo);
QString DVModulo11(const QString& digitos, int pesoMaximo, bool resto);
QString DVModulo11Conta(const QString& conta);
// Bank-slip barcode (44 digits) and typed line (47 digits); any other length is not valid.
bool ValidaDVCodigoBarras(const QString& codigo);
bool ValidaLinhaDigitavel(const QString& linha);

// Hash and encoding.
QByteArray CalculaSHA1(const QString& texto);
QString DigestParaHex(const QByteArray& digest);
QString Codifica64(const QString& texto);
// A value made safe for a form field or a query string: its UTF-8 bytes, letters, digits and "-._~"
// kept, every other byte as %XX (a blank too), so "&", "=" and "+" in a value cannot start another field.
QString CodificaURL(const QString& texto);
// The text in the ANSI code page of the files the system writes (windows-1252); a character the code
// page lacks becomes "?".
QByteArray CodificaWindows1252(const QString& texto);

// Full path of the library file this code lives in.
QString CaminhoModulo();
