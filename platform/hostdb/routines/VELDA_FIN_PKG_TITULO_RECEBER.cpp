// VELDA_FIN.PKG_TITULO_RECEBER: the number of a receivable title's installment and its open value.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Prefix, separator and installment: "1234-2". Without a separator the company's installment
// separator (VELDA_FIN.PARAMETROS.SEPARADOR_SUFIXO_PARCELA) is used, "-" when it has none. A format of
// zeros pads the installment to its length ("00" gives "1234-02").
QVariant formataNumeroTituloReceber(Connection& c, RoutineArgs& a) {
    const QVariant& empresa = a[0];
    const QVariant& numero = a[1];
    const QVariant& parcela = a[2];
    if (!numero.isValid() || !parcela.isValid()) return {};
    QString separador = a[3].toString();
    if (separador.isEmpty()) {
        Binds binds{{QStringLiteral("EMPRESA"), empresa}};
        separador =
            c.selectValue(QStringLiteral("SELECT MIN(SEPARADOR_SUFIXO_PARCELA) FROM VELDA_FIN.PARAMETROS "
                                         "WHERE CODIGO_EMPRESA = :EMPRESA"),
                          binds)
                .toString();
        if (separador.isEmpty()) separador = QStringLiteral("-");
    }
    QString textoParcela = QString::number(qRound64(parcela.toDouble()));
    const QString formato = a[4].toString();
    if (!formato.isEmpty() && formato.count(u'0') == formato.size())
        textoParcela = textoParcela.rightJustified(formato.size(), u'0');
    QString prefixo = numero.toString().trimmed();
    if (numero.typeId() == QMetaType::Double) prefixo = QString::number(qRound64(numero.toDouble()));
    return prefixo + separador + textoParcela;
}

// A receivable title's open value: its value while not settled, else 0; 0 for an unknown title.
QVariant valorAberto(Connection& c, RoutineArgs& a) {
    Binds binds{{QStringLiteral("TITULO"), a[0]}};
    const QVariant v =
        c.selectValue(QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM VELDA_FIN.TITULO_RECEBER\n"
                                     " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO AND DATA_BAIXA IS NULL"),
                      binds);
    return v.isValid() ? v : QVariant(0.0);
}

const RoutineRegistrar registrar{
    function("VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", {in("P_SEQUENCIAL_TITULO_RECEBER")}, valorAberto),
    function("VELDA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER",
             {in("P_CODIGO_EMPRESA"), in("P_NUMERO_TITULO"), in("P_PARCELA"), inDefault("P_SEPARADOR", {}),
              inDefault("P_FORMATO", {})},
             formataNumeroTituloReceber),
};

}  // namespace
}  // namespace hostdb::routines
