// VELDA_VEN.PKG_ROMANEIO: the freight of a loading list, spread over its orders by gross weight, and the
// warehouse's return file (line and total checks, application to the items, undo). Nothing is committed
// here: the caller's next commit keeps it.

#include <cmath>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

// The list's freight (its rate per kilogram of gross weight, plus the trip's expenses when asked)
// goes to VALOR_FRETE; each order takes its gross weight's share as freight and freight to pay.
void calculaFrete(Connection& c, const QVariant& romaneio, bool comDespesas) {
    Binds b;
    b.set(QStringLiteral("ROMANEIO"), romaneio, BindType::Float);
    // An item weighs its gross weight, or its QUANTIDADE_PESO when the gross one is null, or 0:
    // items of gross 12 and of no gross but 8 make 20. The subquery refers to the alias P, so each
    // statement it is put into must call PEDIDO by that name.
    const QString pesoPedido = QStringLiteral(
        "(SELECT NVL(SUM(NVL(I.QUANTIDADE_PESO_BRUTO, NVL(I.QUANTIDADE_PESO, 0))), 0) FROM VELDA_VEN.ITEM_PEDIDO I "
        "WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)");
    const double peso =
        c.selectValue(QStringLiteral("SELECT NVL(SUM(%1), 0) FROM VELDA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO")
                          .arg(pesoPedido),
                      b)
            .toDouble();
    // The expenses are columns of ROMANEIO added inside the ROUND of the next query. Each has its
    // own NVL, since a single null would make the whole sum null.
    const QString despesas = comDespesas ? QStringLiteral(" + NVL(VALOR_DESCARGA, 0) + NVL(VALOR_PEDAGIO, 0) + "
                                                          "NVL(VALOR_SEGURO, 0) + NVL(DESPESA_ADICIONAL_FRETE, 0)")
                                         : QString();
    b.set(QStringLiteral("PESO"), peso, BindType::Float);
    // With a rate of 0.50, a weight of 1000 and expenses of 120, the total is 620.00 for the
    // automatic calculation and 500.00 for the manual one.
    const double total =
        c.selectValue(QStringLiteral("SELECT ROUND(NVL(VALOR_FRETE_TABELA, 0) * :PESO%1, 2) FROM VELDA_VEN.ROMANEIO "
                                     "WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO")
                          .arg(despesas),
                      b)
            .toDouble();
    b.set(QStringLiteral("TOTAL"), total, BindType::Float);
    c.execute(QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET VALOR_FRETE = :TOTAL WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"), b);
    // The list's own freight is already stored, and may consist of expenses alone. Stopping here
    // avoids dividing by a zero :PESO; the orders keep the freight values they had.
    if (peso <= 0) return;
    // An order of 250 in a list of 1000 with a total of 620 takes 155.00. Each share is rounded by
    // itself, so three equal orders of a 100.00 list take 33.33 each.
    c.execute(QStringLiteral("UPDATE VELDA_VEN.PEDIDO P SET VALOR_FRETE = ROUND(:TOTAL * %1 / :PESO, 2), "
                             "VALOR_FRETE_PAGAR = ROUND(:TOTAL * %1 / :PESO, 2) WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO")
                  .arg(pesoPedido),
              b);
}

// ---- The warehouse's return file ----------------------------------------------------------------------

void divergencia(Connection& c, const QVariant& romaneio, const QString& tipo, const QString& descricao) {
    // Adds one row for each divergence, keyed by the sequence; rows of earlier checks stay until
    // desfazerImportacaoRemessa deletes them.
    Binds b;
    b.set(QStringLiteral("ROMANEIO"), romaneio, BindType::Float);
    b.set(QStringLiteral("TIPO"), tipo, BindType::String);
    b.set(QStringLiteral("DESCRICAO"), descricao, BindType::String);
    c.execute(QStringLiteral("INSERT INTO VELDA_VEN.ROMANEIO_DIVERGENCIA (ID_ROMANEIO_DIVERGENCIA, SEQUENCIAL_ROMANEIO, "
                             "TIPO, DESCRICAO) VALUES (VELDA_VEN.SQ_ROMANEIO_DIVERGENCIA.NEXTVAL, :ROMANEIO, :TIPO, "
                             ":DESCRICAO)"),
              b);
}

// A line: its order must be on the list and its product on the order (mandatory, "O"). A group's
// totals (p_valida_totais 1): what the file shipped against the items' shipped boxes and weight
// (informative, "I").
void validaArquivoRemessa(Connection& c, RoutineArgs& a) {
    // The handler reads its arguments by position: 7 is the file's line, 8 and 9 are the boxes and
    // weight it shipped, and 12 chooses between the line check and the totals check.
    const QVariant romaneio = a[0], pedido = a[1], produto = a[3];
    Binds b;
    b.set(QStringLiteral("ROMANEIO"), romaneio, BindType::Float);
    b.set(QStringLiteral("PEDIDO"), pedido, BindType::Float);
    // The product code is compared as text with TO_CHAR(CODIGO_PRODUTO), so blanks around it are
    // trimmed and it has to be written as TO_CHAR writes it, 12 and not 0012.
    b.set(QStringLiteral("PRODUTO"), produto.toString().trimmed(), BindType::String);
    const QString itens = QStringLiteral(
        "FROM VELDA_VEN.ITEM_PEDIDO I JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND TO_CHAR(PR.CODIGO_PRODUTO) = :PRODUTO");
    // Any value other than 1, null included, means a line check, which ends in this block and
    // never reaches the totals.
    if (a[12].toInt() != 1) {
        const bool naLista = c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = "
                                                          ":PEDIDO AND SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                                           b)
                                 .toInt() > 0;
        // An order that is not on the list ends the check, so its line is reported once and not a
        // second time for the product.
        if (!naLista) {
            divergencia(c, romaneio, QStringLiteral("O"),
                        QStringLiteral("Linha %1: o pedido %2 não pertence ao romaneio.")
                            .arg(a[7].toString(), QString::number(pedido.toLongLong())));
            return;
        }
        if (c.selectValue(QStringLiteral("SELECT COUNT(*) ") + itens, b).toInt() == 0)
            divergencia(c, romaneio, QStringLiteral("O"),
                        QStringLiteral("Linha %1: o produto %2 não pertence ao pedido %3.")
                            .arg(a[7].toString(), produto.toString(), QString::number(pedido.toLongLong())));
        return;
    }
    // Sums are needed because a product can appear in several items of the order. When it appears
    // in none, both sums are 0 and are compared as such with the file's figures.
    const double caixas = c.selectValue(QStringLiteral("SELECT NVL(SUM(I.QUANTIDADE_EXPEDIDO), 0) ") + itens, b).toDouble();
    const double peso = c.selectValue(QStringLiteral("SELECT NVL(SUM(I.QUANTIDADE_PESO), 0) ") + itens, b).toDouble();
    // The sums are doubles, so they are compared with a small tolerance and not for equality: 10
    // against 10.0000000001 agrees, 10 against 10.001 does not. A difference in boxes, weight or
    // both gives a single row showing all four figures.
    if (std::fabs(caixas - a[8].toDouble()) > 1e-6 || std::fabs(peso - a[9].toDouble()) > 1e-6)
        divergencia(c, romaneio, QStringLiteral("I"),
                    QStringLiteral("Pedido %1, produto %2: o arquivo traz %3 caixas e %4 kg; expedidos %5 caixas e %6 kg.")
                        .arg(QString::number(pedido.toLongLong()), produto.toString(), QString::number(a[8].toDouble()),
                             QString::number(a[9].toDouble()), QString::number(caixas), QString::number(peso)));
}

// The staged sums become the shipped boxes and weight of the list's items they name.
void importacaoRemessa(Connection& c, RoutineArgs& a) {
    Binds b;
    b.set(QStringLiteral("ROMANEIO"), a[0], BindType::Float);
    const QString staged = QStringLiteral(
        "FROM VELDA_VEN.TEMP_REMESSA_ARMAZENAGEM T WHERE T.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND T.CODIGO_PRODUTO = "
        "(SELECT TO_CHAR(PR.CODIGO_PRODUTO) FROM VELDA_VEN.PRODUTO PR WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)");
    // The staged sums replace the item's values and are not added to them: rows of 4 and 6 boxes
    // set 10, and repeating the call gives 10 again. Without the EXISTS, items the file does not
    // name would have both columns set to null. calculaFrete falls back on QUANTIDADE_PESO, so a
    // freight worked out earlier can rest on the old weights.
    c.execute(QStringLiteral("UPDATE VELDA_VEN.ITEM_PEDIDO I SET QUANTIDADE_EXPEDIDO = (SELECT SUM(T.QUANTIDADE) %1), "
                             "QUANTIDADE_PESO = (SELECT SUM(T.PESO) %1) WHERE I.SEQUENCIAL_PEDIDO IN (SELECT P.SEQUENCIAL_PEDIDO "
                             "FROM VELDA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO) AND EXISTS (SELECT 1 %1)")
                  .arg(staged),
              b);
}

// The stored file and its divergences go.
void desfazerImportacaoRemessa(Connection& c, RoutineArgs& a) {
    Binds b;
    b.set(QStringLiteral("ROMANEIO"), a[0], BindType::Float);
    // Both statements go by the loading list's key, and a list without a stored file or
    // divergences passes through without an error.
    c.execute(QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET ARQUIVO_IMPORTADO = NULL WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"), b);
    c.execute(QStringLiteral("DELETE FROM VELDA_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"), b);
}

// The two freight routines share calculaFrete and differ only in whether the trip's expenses are
// added. VALIDA_ARQUIVO_REMESSA is read by index, so a parameter inserted before P_VALIDA_TOTAIS
// would shift a[12].
const RoutineRegistrar registrar{
    procedure("VELDA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO", {in("P_SEQUENCIAL_ROMANEIO")},
              [](Connection& c, RoutineArgs& a) { calculaFrete(c, a[0], true); }),
    procedure("VELDA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL", {in("P_SEQUENCIAL_ROMANEIO")},
              [](Connection& c, RoutineArgs& a) { calculaFrete(c, a[0], false); }),
    procedure("VELDA_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA",
              {in("P_SEQUENCIAL_ROMANEIO"), in("P_SEQUENCIAL_PEDIDO"), in("P_QUANTIDADE_CARACTERES"), in("P_CODIGO_PRODUTO"),
               in("P_QUANTIDADE"), in("P_PESO"), in("P_CODIGO_BARRAS"), in("P_LINHA"), in("P_QUANTIDADE_EXPEDIDO"),
               in("P_QUANTIDADE_PESO"), in("P_QUANTIDADE_NOTA"), in("P_PESO_NOTA"), in("P_VALIDA_TOTAIS"),
               in("P_VALIDA_TOTAL_GERAL")},
              validaArquivoRemessa),
    procedure("VELDA_VEN.PKG_ROMANEIO.IMPORTACAO_REMESSA", {in("P_SEQUENCIAL_ROMANEIO")}, importacaoRemessa),
    procedure("VELDA_VEN.PKG_ROMANEIO.DESFAZER_IMPORTACAO_REMESSA", {in("P_SEQUENCIAL_ROMANEIO")}, desfazerImportacaoRemessa),
};

}  // namespace
}  // namespace hostdb::routines
