// The triggers of the receivables' settlement rows (VELDA_FIN.RECEBIMENTO_FATURA, RECEBIMENTO_TITULO
// and RECEBIMENTO_TITULO_CHEQUE) that keep the title's own settlement columns: after every row written
// or taken out, the title's VALOR_RECEBIDO is the gross its receiving rows settled (a cancellation, TIPO
// "N", receives nothing); once nothing of the title is open, DATA_BAIXA is the date of its latest
// settlement row and CODIGO_TIPO_BAIXA and USUARIO_BAIXA that row's type and user. A title settled in
// part keeps DATA_BAIXA, the type and the user empty, so the settlement screen still lists it for its
// rest. A title whose last row was taken out is open again (VALOR_RECEBIDO 0, the three columns empty).
// What a title held as received before any receiving row (brought in part settled from elsewhere) stays
// received, and counts towards its settlement, until a receiving row is written.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Routines.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// Every settlement row of the title, with whether it receives (not of the cancellation kind).
const QString kLinhas = QStringLiteral(
    "SELECT F.DATA, F.DATA_CRIACAO, F.VALOR_BRUTO, F.CODIGO_TIPO_BAIXA, F.USUARIO,\n"
    "       CASE WHEN NVL(F.TIPO, ' ') = 'N' OR NVL(TB.TIPO, ' ') = 'N' THEN 0 ELSE 1 END RECEBE\n"
    "  FROM VELDA_FIN.RECEBIMENTO_FATURA F\n"
    "  LEFT JOIN VELDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
    " WHERE F.SEQUENCIAL_TITULO_RECEBER = :TITULO\n"
    "UNION ALL\n"
    "SELECT R.DATA, R.DATA_CRIACAO, R.VALOR_BRUTO, R.CODIGO_TIPO_BAIXA, R.USUARIO, 1\n"
    "  FROM VELDA_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = :TITULO\n"
    "UNION ALL\n"
    "SELECT H.DATA, H.DATA_CRIACAO, H.VALOR_BRUTO, H.CODIGO_TIPO_BAIXA, H.USUARIO, 1\n"
    "  FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE H WHERE H.SEQUENCIAL_TITULO_RECEBER = :TITULO");

QVariant AcertaBaixaTitulo(Connection& c, RoutineArgs& a) {
    if (!a[0].isValid() || a[0].isNull()) return QVariant();
    Binds t{{QStringLiteral("TITULO"), a[0]}};
    auto titulo = c.prepare(QStringLiteral("SELECT VALOR, NVL(VALOR_RECEBIDO, 0) FROM VELDA_FIN.TITULO_RECEBER "
                                           "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    titulo->bind(QStringLiteral("TITULO"), a[0]);
    titulo->execute();
    if (!titulo->next()) return QVariant();  // the title itself is gone
    const qlonglong valor = qRound64(titulo->value(0).toDouble() * 100);
    const qlonglong anterior = qRound64(titulo->value(1).toDouble() * 100);
    auto q = c.prepare(QStringLiteral("SELECT * FROM (") + kLinhas +
                       QStringLiteral(") ORDER BY 1 DESC, 2 DESC"));
    q->bind(QStringLiteral("TITULO"), a[0]);
    q->execute();
    qlonglong recebido = 0, baixado = 0;  // cents
    int linhas = 0;
    QVariant data, tipo, usuario;
    while (q->next()) {
        if (linhas++ == 0) {
            data = q->value(0);
            tipo = q->value(3);
            usuario = q->value(4);
        }
        const qlonglong bruto = qRound64(q->value(2).toDouble() * 100);
        baixado += bruto;
        if (q->value(5).toInt() == 1) recebido += bruto;
    }
    if (linhas == 0) {
        // Its last settlement was taken out: open again.
        c.execute(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 0, DATA_BAIXA = NULL,\n"
                                 "       CODIGO_TIPO_BAIXA = NULL, USUARIO_BAIXA = NULL\n"
                                 " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO AND (NVL(VALOR_RECEBIDO, 0) <> 0\n"
                                 "   OR DATA_BAIXA IS NOT NULL OR CODIGO_TIPO_BAIXA IS NOT NULL OR USUARIO_BAIXA IS NOT NULL)"),
                  t);
        return QVariant();
    }
    // Without a receiving row, what the title held as received before stays received (and counts).
    const qlonglong recebidoTitulo = recebido > 0 ? recebido : anterior;
    const bool quitado = valor - (baixado - recebido) - recebidoTitulo <= 0;
    if (usuario.toString().trimmed().isEmpty()) usuario = c.selectValue(QStringLiteral("SELECT USER FROM DUAL"));
    Binds u{{QStringLiteral("TITULO"), a[0]},
            // Nothing received by a row leaves the column as it was (empty for a title cancelled untouched).
            {QStringLiteral("RECEBIDO"), recebido > 0 ? QVariant(double(recebido) / 100.0) : QVariant()},
            {QStringLiteral("DATA"), quitado ? data : QVariant()},
            {QStringLiteral("TIPO"), quitado ? tipo : QVariant()},
            {QStringLiteral("USUARIO"), quitado ? usuario : QVariant()}};
    c.execute(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER\n"
                             "   SET VALOR_RECEBIDO = NVL(:RECEBIDO, VALOR_RECEBIDO),\n"
                             "       DATA_BAIXA = TRUNC(:DATA), CODIGO_TIPO_BAIXA = :TIPO, USUARIO_BAIXA = :USUARIO\n"
                             " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
              u);
    return QVariant();
}

const RoutineRegistrar registrar{
    function("VELDA_FIN.TRG_BAIXA_TITULO_RECEBER", {in("SEQUENCIAL_TITULO_RECEBER")}, AcertaBaixaTitulo),
};

const struct RegistraGatilhos {
    RegistraGatilhos() {
        for (const char* tabela :
             {"VELDA_FIN.RECEBIMENTO_FATURA", "VELDA_FIN.RECEBIMENTO_TITULO", "VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE"})
            RowHookRegistry::instance().add(QString::fromLatin1(tabela), QStringLiteral("SEQUENCIAL_TITULO_RECEBER"),
                                            QStringLiteral("VELDA_FIN.TRG_BAIXA_TITULO_RECEBER"), true);
    }
} registraGatilhos;

}  // namespace
}  // namespace hostdb::routines
