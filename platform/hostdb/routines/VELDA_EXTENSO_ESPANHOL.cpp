// VELDA.EXTENSO_ESPANHOL: an amount in words in Spanish, in capitals, for the notes printed on paper
// forms: "MIL DOSCIENTOS TREINTA Y CUATRO CON 50/100" and the currency's name (VELDA_FIN.INDICE) of the
// index given, when there is one.

#include "platform/hostdb/routines/ExtensoMoeda.h"

namespace hostdb::routines {
namespace {

const char* const kUnidades[] = {
    "",           "UNO",        "DOS",        "TRES",         "CUATRO",      "CINCO",      "SEIS",
    "SIETE",      "OCHO",       "NUEVE",      "DIEZ",         "ONCE",        "DOCE",       "TRECE",
    "CATORCE",    "QUINCE",     "DIECISÉIS",  "DIECISIETE",   "DIECIOCHO",   "DIECINUEVE", "VEINTE",
    "VEINTIUNO",  "VEINTIDÓS",  "VEINTITRÉS", "VEINTICUATRO", "VEINTICINCO", "VEINTISÉIS", "VEINTISIETE",
    "VEINTIOCHO", "VEINTINUEVE"};
const char* const kDezenas[] = {"",          "",        "",        "TREINTA", "CUARENTA",
                                "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};
const char* const kCentenas[] = {"",           "CIENTO",      "DOSCIENTOS",  "TRESCIENTOS", "CUATROCIENTOS",
                                 "QUINIENTOS", "SEISCIENTOS", "SETECIENTOS", "OCHOCIENTOS", "NOVECIENTOS"};

// "UNO" loses its last letter before "MIL" and "MILLÓN": "UN", "VEINTIÚN", "TREINTA Y UN".
QString Apocopa(QString s) {
    if (s.endsWith(QStringLiteral("VEINTIUNO")))
        s.replace(s.size() - 9, 9, QStringLiteral("VEINTIÚN"));
    else if (s.endsWith(QStringLiteral("UNO")))
        s.chop(1);
    return s;
}

// 1 to 999.
QString Grupo(int n) {
    QStringList partes;
    const int c = n / 100, r = n % 100;
    if (c > 0) partes << (n == 100 ? QStringLiteral("CIEN") : QString::fromUtf8(kCentenas[c]));
    if (r > 0 && r < 30)
        partes << QString::fromUtf8(kUnidades[r]);
    else if (r >= 30)
        partes << QString::fromUtf8(kDezenas[r / 10]) +
                      (r % 10 ? QStringLiteral(" Y ") + QString::fromUtf8(kUnidades[r % 10]) : QString());
    return partes.join(QLatin1Char(' '));
}

QString Numero(qint64 n) {
    if (n == 0) return QStringLiteral("CERO");
    QStringList partes;
    const qint64 milhoes = n / 1000000, milhares = (n / 1000) % 1000, unidades = n % 1000;
    if (milhoes > 0)
        partes << (milhoes == 1 ? QStringLiteral("UN MILLÓN")
                                : Apocopa(Numero(milhoes)) + QStringLiteral(" MILLONES"));
    if (milhares > 0)
        partes << (milhares == 1 ? QStringLiteral("MIL")
                                 : Apocopa(Grupo(int(milhares))) + QStringLiteral(" MIL"));
    if (unidades > 0) partes << Grupo(int(unidades));
    return partes.join(QLatin1Char(' '));
}

const RoutineRegistrar registrar{extensoMoeda("VELDA.EXTENSO_ESPANHOL", Numero, "CON")};

}  // namespace
}  // namespace hostdb::routines
