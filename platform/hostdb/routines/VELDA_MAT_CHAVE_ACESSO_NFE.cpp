// VELDA_MAT.CHAVE_ACESSO_NFE(note, 'S' | 'E'): the 44-digit access key of an outgoing ("S") or incoming
// ("E") note: state code, emission year and month, company tax id, model 55, series, number, emission
// form 1, the note's sequential as numeric code and the modulo-11 check digit. The year and month are
// those of the day the note is issued on, on the clock of the company's state, as its issue moment says.

#include <QDateTime>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"
#include "platform/rtl/FusoHorario.h"

namespace hostdb::routines {
namespace {

QString Digitos(const QVariant& v) {
    QString d;
    for (const QChar ch : v.toString())
        if (ch.isDigit()) d += ch;
    return d;
}

QString Numero(const QVariant& v) {
    return v.isValid() && !v.isNull() ? QString::number(qint64(v.toDouble())) : QStringLiteral("0");
}

// Weights 2..9 from the right; remainders 0 and 1 give 0.
QChar DigitoModulo11(const QString& numero) {
    int soma = 0, peso = 2;
    for (int i = numero.size() - 1; i >= 0; --i) {
        soma += numero[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return QChar(u'0' + (resto < 2 ? 0 : 11 - resto));
}

QVariant Chave(Connection& c, const QVariant& nota, const QString& tipo) {
    const bool entrada = tipo.trimmed().toUpper() == QLatin1String("E");
    const QString sql = entrada
        ? QStringLiteral("SELECT TO_CHAR(E.UF) || '|' || NVL(TO_CHAR(ES.CODIGO_IBGE), '0') || '|' || "
                         "TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD') || '|' || E.CGC || '|' || NVL(N.SERIE, '1') || '|' || "
                         "TO_CHAR(N.NOTA_ENTRADA) || '|' || NVL(ES.FUSO_HORARIO, ' ') FROM VELDA_MAT.NOTA_ENTRADA N "
                         "JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                         "LEFT JOIN VELDA_MAT.ESTADO ES ON ES.UF = E.UF WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA")
        : QStringLiteral("SELECT TO_CHAR(E.UF) || '|' || NVL(TO_CHAR(ES.CODIGO_IBGE), '0') || '|' || "
                         "TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD') || '|' || E.CGC || '|' || NVL(N.SERIE, '1') || '|' || "
                         "TO_CHAR(N.NOTA_SAIDA) || '|' || NVL(ES.FUSO_HORARIO, ' ') FROM VELDA_MAT.NOTA_SAIDA N "
                         "JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                         "LEFT JOIN VELDA_MAT.ESTADO ES ON ES.UF = E.UF WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA");
    Binds b{{QStringLiteral("NOTA"), nota}};
    const QVariant linha = c.selectValue(sql, b);
    if (!linha.isValid() || linha.isNull()) return {};
    const QStringList p = linha.toString().split(u'|');
    if (p.size() < 7) return {};
    const QString fuso = p[6].trimmed().isEmpty() ? rtl::FusoDaUF(p[0]) : p[6].trimmed();
    const QDate dia = rtl::DiaDeEmissao(QDate::fromString(p[2], QStringLiteral("yyyy-MM-dd")), fuso);
    const QString aamm = dia.isValid() ? dia.toString(QStringLiteral("yyMM")) : QString();
    const QString base = Digitos(p[1]).rightJustified(2, u'0').right(2) + aamm.rightJustified(4, u'0') +
                         Digitos(p[3]).rightJustified(14, u'0').right(14) + QStringLiteral("55") +
                         Digitos(p[4]).rightJustified(3, u'0').right(3) + Digitos(p[5]).rightJustified(9, u'0').right(9) +
                         QStringLiteral("1") + Numero(nota).rightJustified(8, u'0').right(8);
    return base + DigitoModulo11(base);
}

const RoutineRegistrar registrar{
    function("VELDA_MAT.CHAVE_ACESSO_NFE", {in("P_SEQUENCIAL_NOTA"), in("P_TIPO")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 if (!a[0].isValid() || a[0].isNull()) return {};
                 return Chave(c, a[0], a[1].toString());
             }),
};

}  // namespace
}  // namespace hostdb::routines
