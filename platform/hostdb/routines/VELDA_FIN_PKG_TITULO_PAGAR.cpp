// VELDA_FIN.PKG_TITULO_PAGAR: whether a payable title's short due term was released for a user, what of
// an advance was compensated, and a title's liquidated, open and updated values on a date (the interest
// rules of the title's updated value belong to the payables' own package).

#include <QStringList>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// 1 when VELDA_FIN.LIBERACAO_VENCIMENTO_PAGAR holds the release of that title and due date for the
// user, 0 otherwise.
QVariant liberacaoVencimentoPagar(Connection& c, RoutineArgs& a) {
    Binds binds;
    binds.set(QStringLiteral("EMPRESA"), a[0], BindType::Float);
    binds.set(QStringLiteral("FORNECEDOR"), a[1], BindType::Float);
    binds.set(QStringLiteral("TITULO"), a[2], BindType::String);
    binds.set(QStringLiteral("USUARIO"), a[3], BindType::String);
    binds.set(QStringLiteral("VENCIMENTO"), a[4], BindType::DateTime);
    const QVariant n =
        c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.LIBERACAO_VENCIMENTO_PAGAR "
                                     "WHERE CODIGO_EMPRESA = :EMPRESA AND CODIGO_FORNECEDOR = :FORNECEDOR "
                                     "AND NUMERO_TITULO = :TITULO AND USUARIO_LIBERADO = :USUARIO "
                                     "AND TRUNC(DATA_VENCIMENTO) = TRUNC(:VENCIMENTO)"),
                      binds);
    return qlonglong(n.toLongLong() > 0 ? 1 : 0);
}

// The value of an advance compensated against other titles (VELDA_FIN.COMPENSACAO_ADIANTAMENTO); 0 without a row.
QVariant valorCompensacaoAdiantamento(Connection& c, RoutineArgs& a) {
    Binds binds;
    binds.set(QStringLiteral("T"), a[0], BindType::Float);
    return c.selectValue(QStringLiteral("SELECT NVL(SUM(VALOR_COMPENSACAO), 0) FROM VELDA_FIN.COMPENSACAO_ADIANTAMENTO "
                                        "WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                         binds);
}

// The title's payments (VELDA_FIN.PAGAMENTO_TITULO) up to the date; 0 without any. The amounts are kept
// in the title's own currency, so the index does not change them.
double valorLiquidado(Connection& c, const QVariant& titulo, const QVariant& data) {
    Binds binds;
    binds.set(QStringLiteral("T"), titulo, BindType::Float);
    binds.set(QStringLiteral("D"), data, BindType::DateTime);
    return c.selectValue(QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM VELDA_FIN.PAGAMENTO_TITULO "
                                        "WHERE SEQUENCIAL_TITULO_PAGAR = :T AND TRUNC(DATA) <= TRUNC(:D)"),
                         binds)
        .toDouble();
}

// VALOR less ABATIMENTO less what was liquidated up to the date, never below 0; Null for no title.
QVariant valorAberto(Connection& c, RoutineArgs& a) {
    Binds binds;
    binds.set(QStringLiteral("T"), a[0], BindType::Float);
    const QVariant bruto = c.selectValue(
        QStringLiteral("SELECT NVL(VALOR, 0) - NVL(ABATIMENTO, 0) FROM VELDA_FIN.TITULO_PAGAR "
                       "WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
        binds);
    if (!bruto.isValid() || bruto.isNull()) return QVariant();
    const double aberto = bruto.toDouble() - valorLiquidado(c, a[0], a[1]);
    return aberto > 0 ? qRound64(aberto * 100) / 100.0 : 0.0;
}

// The note's item lines in its payable titles' observation: one line per item, marked so that they can
// be told from what the user typed. CONCATENA_ITENS_OBS_TITULO(note) writes them afresh,
// APAGAR_ITENS_OBS_TITULO(note) removes them.
const QString kMarcaItem = QStringLiteral("[NE] ");

// The note's titles: through its due dates, or its own key.
const char* const kTitulosNota =
    "(SELECT SEQUENCIAL_TITULO_PAGAR FROM VELDA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
    "  UNION SELECT SEQUENCIAL_TITULO_PAGAR FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA)";

void reescreveObservacoes(Connection& c, const QVariant& nota, bool comItens) {
    QStringList itens;
    if (comItens) {
        QVariant anterior = 0;
        for (;;) {
            Binds b{{QStringLiteral("NOTA"), nota}, {QStringLiteral("ANTERIOR"), anterior}};
            const QVariant item = c.selectValue(QStringLiteral(
                "SELECT MIN(SEQUENCIAL_ITEM_ENTRADA) FROM VELDA_MAT.ITEM_ENTRADA\n"
                " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND SEQUENCIAL_ITEM_ENTRADA > :ANTERIOR"), b);
            if (item.isNull()) break;
            Binds bi{{QStringLiteral("ITEM"), item}};
            itens << kMarcaItem + c.selectValue(QStringLiteral(
                                      "SELECT NVL(TO_CHAR(CODIGO_MATERIAL), '') || ' QTD ' || NVL(TO_CHAR(QUANTIDADE), '0')\n"
                                      "  FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"), bi)
                                      .toString();
            anterior = item;
        }
    }
    QVariant anterior = 0;
    for (;;) {
        Binds b{{QStringLiteral("NOTA"), nota}, {QStringLiteral("ANTERIOR"), anterior}};
        const QVariant titulo = c.selectValue(
            QStringLiteral("SELECT MIN(SEQUENCIAL_TITULO_PAGAR) FROM VELDA_FIN.TITULO_PAGAR\n"
                           " WHERE SEQUENCIAL_TITULO_PAGAR IN ") + QLatin1String(kTitulosNota) +
                QStringLiteral(" AND SEQUENCIAL_TITULO_PAGAR > :ANTERIOR"),
            b);
        if (titulo.isNull()) break;
        Binds bt{{QStringLiteral("TITULO"), titulo}};
        const QString atual = c.selectValue(QStringLiteral(
            "SELECT OBSERVACAO FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"), bt).toString();
        QStringList linhas;
        if (!atual.isEmpty())
            for (const QString& l : atual.split(QLatin1Char('\n')))
                if (!l.startsWith(kMarcaItem)) linhas << l;
        linhas << itens;
        Binds bu{{QStringLiteral("TITULO"), titulo}, {QStringLiteral("OBS"), linhas.isEmpty() ? QVariant() : QVariant(linhas.join(QLatin1Char('\n')))}};
        c.execute(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET OBSERVACAO = :OBS WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"), bu);
        anterior = titulo;
    }
}

const RoutineRegistrar registrar{
    // The due dates of a note's withheld-tax titles follow its titles' payment dates: the stand-in records
    // the call.
    procedure("VELDA_FIN.PKG_TITULO_PAGAR.ATUALIZAIMPOSTOTITULODATAPGTO",
              {in("P_SEQUENCIAL_NOTA_ENTRADA"), in("P_SEQ_TRIBUTACAO_ENTRADA"), in("P_CODIGO_EMPRESA")},
              [](Connection& c, RoutineArgs& a) {
                  QVariantList chamadas = c.packageState(kAtualizaImpostoTituloDataPgtoChamadas).toList();
                  chamadas << QVariant(QVariantList{a[0], a[1], a[2]});
                  c.packageState(kAtualizaImpostoTituloDataPgtoChamadas) = chamadas;
              }),
    procedure("VELDA_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO", {in("P_SEQUENCIAL_NOTA")},
              [](Connection& c, RoutineArgs& a) { reescreveObservacoes(c, a[0], true); }),
    procedure("VELDA_FIN.PKG_TITULO_PAGAR.APAGAR_ITENS_OBS_TITULO", {in("P_SEQUENCIAL_NOTA")},
              [](Connection& c, RoutineArgs& a) { reescreveObservacoes(c, a[0], false); }),
    function("VELDA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO",
             {in("P_SEQUENCIAL_TITULO_PAGAR"), in("P_DATA"), inDefault("P_CODIGO_INDICE", QVariant())},
             [](Connection& c, RoutineArgs& a) -> QVariant { return valorLiquidado(c, a[0], a[1]); }),
    // What was paid of the title up to today (the due dates of an incoming invoice show it).
    function("VELDA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", {in("P_SEQUENCIAL_TITULO_PAGAR")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 return valorLiquidado(c, a[0], c.selectValue(QStringLiteral("SELECT SYSDATE FROM DUAL")));
             }),
    function("VELDA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", {in("P_SEQUENCIAL_TITULO_PAGAR"), in("P_DATA")},
             valorAberto),
    function("VELDA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", {in("P_SEQUENCIAL_TITULO_PAGAR"), in("P_DATA")},
             valorAberto),
    function("VELDA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR",
             {in("P_CODIGO_EMPRESA"), in("P_CODIGO_FORNECEDOR"), in("P_NUMERO_TITULO"),
              in("P_USUARIO_LIBERADO"), in("P_DATA_VENCIMENTO")},
             liberacaoVencimentoPagar),
    function("VELDA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO", {in("P_SEQUENCIAL_TITULO_PAGAR")},
             valorCompensacaoAdiantamento),
};

}  // namespace
}  // namespace hostdb::routines
