// VELDA_VEN.PKG_PEDIDO: cancelling an invoiced outgoing note of an order, the due dates a payment
// condition gives, the order validation of a close, the chain-store distribution and its undo, moving an
// order to another company and cancelling it. None of it commits: the calling block does.

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

#include <QHash>
#include <QStringList>

namespace hostdb::routines {

// The list lives in a function-local static, so it is built on the first call and does not depend
// on the order in which file-level objects such as the registrars are initialised. The caller gets
// a reference to the one shared list: the ATUALIZA_PERC_PRE_AUTORIZACAO handler appends the order
// key of each call as text, and entries stay until somebody holding the reference removes them.
QStringList& chamadasAtualizaPercPreAutorizacao() {
    static QStringList chamadas;
    return chamadas;
}

namespace {

// The columns of a table, as its rows are copied.
QStringList colunas(Connection& c, const QString& tabela) {
    // The condition 1 = 0 fetches no row; the statement is run only for its column descriptions,
    // so a column added to the table later is picked up by the copy without a change here. The
    // table name is joined into the text because a bind cannot stand for an identifier, so it must
    // come from code and not from data.
    auto st = c.prepare(QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE 1 = 0"));
    st->execute();
    QStringList nomes;
    for (int i = 0; i < st->columnCount(); ++i) nomes << st->column(i).name;
    return nomes;
}

// Copies the row of `tabela` whose `chave` is :ORIGEM, the columns in `troca` taking the given expressions
// (which may use the binds in `b`).
void copiaLinha(Connection& c, const QString& tabela, const QString& chave, const QHash<QString, QString>& troca,
                Binds& b) {
    // The select list is built in the same order as the column list, because INSERT ... SELECT
    // pairs the two by position.
    QStringList valores;
    const QStringList nomes = colunas(c, tabela);
    // A column absent from `troca` maps to its own name and is copied as it is; one that is
    // present gives its expression. With CODIGO_CLIENTE mapped to :LOJA, the select list reads
    // :LOJA at that place. QHash keys match by exact case, so they must be spelled as the database
    // reports the column names.
    for (const QString& n : nomes) valores << troca.value(n, n);
    // The caller must have set :ORIGEM in `b`, along with each bind its expressions name. When no
    // row has that key, the SELECT is empty and nothing is inserted.
    c.execute(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + nomes.join(QStringLiteral(", ")) +
                  QStringLiteral(") SELECT ") + valores.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabela +
                  QStringLiteral(" WHERE ") + chave + QStringLiteral(" = :ORIGEM"),
              b);
}

// The next key is the highest one plus one: 42 after 41, and 1 for an empty table, where MAX is
// null. The key is not reserved, so the row using it has to be inserted before the next call for
// the same table; geraDistribuicao does so on each turn of its loop.
QVariant novaChave(Connection& c, const QString& tabela, const QString& chave) {
    takeWriteLock(c);  // read and written with its rows under the one write lock
    return c.selectValue(QStringLiteral("SELECT NVL(MAX(") + chave + QStringLiteral("), 0) + 1 FROM ") + tabela);
}

// A copy of the order (header and items) under a new key, the columns in `troca` changed; the new key.
QVariant copiaPedido(Connection& c, const QVariant& pedido, QHash<QString, QString> troca, Binds& b) {
    // The key is read before the insert because it goes into the new row and is also what the
    // caller needs. Only the PEDIDO row is written by this function; both callers insert the
    // ITEM_PEDIDO rows themselves under the returned key.
    const QVariant novo = novaChave(c, QStringLiteral("VELDA_VEN.PEDIDO"), QStringLiteral("SEQUENCIAL_PEDIDO"));
    b.set(QStringLiteral("ORIGEM"), pedido);
    b.set(QStringLiteral("NOVO"), novo);
    // These two entries overwrite what the caller may have put in `troca` for the same columns, so
    // a copy cannot keep the key or number of its origin. The number is the new key as text: key
    // 42 gives the number '42'.
    troca.insert(QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral(":NOVO"));
    troca.insert(QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("TO_CHAR(:NOVO)"));
    // `b` now holds the caller's binds as well as ORIGEM and NOVO, which is why a caller's
    // expression may use :ORIGEM, as the distribution does to link the copy to its source.
    copiaLinha(c, QStringLiteral("VELDA_VEN.PEDIDO"), QStringLiteral("SEQUENCIAL_PEDIDO"), troca, b);
    return novo;
}

// Shared by CANCELAR, the distribution and the move to another company; the last two pass an empty
// date and reason. The row is marked and kept, and its items are not touched. The present SITUACAO
// is not tested, so a second call replaces the date, reason and user of the first.
void cancelaPedido(Connection& c, const QVariant& pedido, const QVariant& data, const QVariant& motivo) {
    Binds b{{QStringLiteral("PEDIDO"), pedido}, {QStringLiteral("DATA"), data}, {QStringLiteral("MOTIVO"), motivo}};
    c.execute(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = NVL(:DATA, SYSDATE),\n"
                             " SEQUENCIAL_MOTIVO_CANCELAMENTO = :MOTIVO, USUARIO_CANCELAMENTO = USER\n"
                             " WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
              b);
}

// A distributed order of a category without approval becomes one order per store slot with that slot's
// quantities, and is cancelled; one needing approval waits ('E') for it.
void geraDistribuicao(Connection& c, RoutineArgs& a) {
    Binds b{{QStringLiteral("PEDIDO"), a[0]}};
    // NVL makes an order without the flag count as not distributed, and a key that finds no order
    // converts to 0 as well, so both leave at the test below with nothing written.
    const QVariant distribuida = c.selectValue(
        QStringLiteral("SELECT NVL(DISTRIBUICAO_REDE, 0) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"), b);
    if (distribuida.toInt() != 1) return;
    // The join needs a category: without one no row comes back, the text is empty, and the order
    // goes on as one that needs no approval.
    const QString aprovacao = c.selectValue(QStringLiteral("SELECT NVL(C.NECESSITA_APROVACAO, 'N') FROM VELDA_VEN.PEDIDO P,\n"
                                                           " VELDA_VEN.CATEGORIA_PEDIDO C WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO\n"
                                                           " AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"),
                                            b)
                                  .toString();
    if (aprovacao == QLatin1String("S")) {
        c.execute(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'E' WHERE SEQUENCIAL_PEDIDO = :PEDIDO"), b);
        return;
    }
    // The slots are numbered columns, CODIGO_CLIENTE_1 to CODIGO_CLIENTE_50 with QUANTIDADE_1 to
    // QUANTIDADE_50, so the slot number becomes part of the SQL text and the bound must agree with
    // the table.
    for (int slot = 1; slot <= 50; ++slot) {
        const QString n = QString::number(slot);
        // One customer is taken per slot, from the items that have a positive quantity in it. MAX
        // reduces those rows to a single value and still returns a row, holding null, when the
        // slot is empty.
        const QVariant loja = c.selectValue(
            QStringLiteral("SELECT MAX(D.CODIGO_CLIENTE_") + n +
                QStringLiteral(") FROM VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE D, VELDA_VEN.ITEM_PEDIDO I\n"
                               " WHERE I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = :PEDIDO\n"
                               "   AND NVL(D.QUANTIDADE_") +
                n + QStringLiteral(", 0) > 0"),
            b);
        // An empty slot gets no order, so the orders generated can be fewer than the slots;
        // without this test there would be headers with neither customer nor items.
        if (!loja.isValid() || loja.isNull()) continue;
        Binds copia{{QStringLiteral("LOJA"), loja}};
        // SEQUENCIAL_PEDIDO_ORIGEM is the link by which DESFAZ_PEDIDO_DISTRIB_REDE later finds
        // these orders. DISTRIBUICAO_REDE becomes 0 so that a generated order passed to this
        // routine is left alone by the test at its top.
        const QVariant novo =
            copiaPedido(c, a[0],
                        {{QStringLiteral("CODIGO_CLIENTE"), QStringLiteral(":LOJA")},
                         {QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"), QStringLiteral(":ORIGEM")},
                         {QStringLiteral("DISTRIBUICAO_REDE"), QStringLiteral("0")},
                         {QStringLiteral("SITUACAO"), QStringLiteral("'A'")}},
                        copia);
        // A fresh bind set is used because the item statement names the source :PEDIDO, while
        // copiaPedido has filled `copia` with the names of the header copy.
        Binds itens{{QStringLiteral("PEDIDO"), a[0]}, {QStringLiteral("NOVO"), novo}};
        // Just the items with a positive quantity in this slot are copied. If two items have 5 and
        // 0 in QUANTIDADE_3, the order of slot 3 gets one line, with 5 as both QUANTIDADE and
        // QUANTIDADE_ORIGINAL and nothing shipped yet. Prices come from the source item, and each
        // new item key from the sequence.
        c.execute(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,\n"
                                 " SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_ORIGINAL, EXPEDIDO,\n"
                                 " VALOR_UNITARIO, VALOR_UNITARIO_MINIMO)\n"
                                 "SELECT VELDA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :NOVO, I.SEQUENCIAL_PRODUTO, I.TIPO_UNIDADE_MEDIDA,\n"
                                 " D.QUANTIDADE_") +
                      n + QStringLiteral(", D.QUANTIDADE_") + n +
                      QStringLiteral(", 0, I.VALOR_UNITARIO, I.VALOR_UNITARIO_MINIMO\n"
                                     "  FROM VELDA_VEN.ITEM_PEDIDO I, VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE D\n"
                                     " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND D.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
                                     "   AND NVL(D.QUANTIDADE_") +
                      n + QStringLiteral(", 0) > 0"),
                  itens);
    }
    // The source is cancelled after the loop, since the header copies and item inserts read from
    // it. This also runs when no slot had a quantity.
    cancelaPedido(c, a[0], QVariant(), QVariant());
}

// The order validation: Null, or the refusal the installation's rules give for the order.
QVariant validarPedido(Connection& c, RoutineArgs& a) {
    Binds b{{QStringLiteral("PEDIDO"), a[0]}};
    // The rules are not worked out here; the refusals are read from PEDIDO_VALIDACAO_RECUSA. With
    // several rows for the order MAX keeps the message that sorts last, and with none it gives the
    // null that means the order is accepted.
    return c.selectValue(QStringLiteral("SELECT MAX(MENSAGEM) FROM VELDA_VEN.PEDIDO_VALIDACAO_RECUSA WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                         b);
}

// (date, condition, company): the instalments' due dates from the date, "dd/mm/yyyy" joined by " / ";
// Null without a date.
QVariant vencimentoTitulos(Connection& c, RoutineArgs& a) {
    if (!a[0].isValid() || a[0].isNull()) return {};
    // The time of day is dropped, so the instalment days are counted in whole calendar days.
    const QDate base = a[0].toDateTime().date();
    auto st = c.prepare(QStringLiteral("SELECT NVL(DIAS, 0) FROM VELDA_VEN.PARCELA_CONDICAO "
                                       "WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO ORDER BY PARCELA"));
    st->bind(QStringLiteral("CONDICAO"), a[1]);
    st->execute();
    QStringList datas;
    while (st->next()) datas << base.addDays(st->value(0).toInt()).toString(QStringLiteral("dd/MM/yyyy"));
    // The dates follow PARCELA order, which need not be date order. From the 1st of June,
    // instalments with DIAS 0 and 30 give the 1st of June and the 1st of July. A condition without
    // instalments yields no dates.
    return datas.join(QStringLiteral(" / "));
}

// (order, product, table): the commission of the order's representative on the product's line; Null when
// that line has none.
QVariant comissao(Connection& c, RoutineArgs& a) {
    Binds b{{QStringLiteral("PEDIDO"), a[0]}, {QStringLiteral("PRODUTO"), a[1]}};
    // The commission is found through the product's line and the order's representative together.
    // MAX settles several matching rows on the highest commission and turns no match into null.
    return c.selectValue(QStringLiteral("SELECT MAX(L.COMISSAO) FROM VELDA_VEN.PEDIDO P, VELDA_VEN.PRODUTO PR,\n"
                                        "       VELDA_VEN.LINHA_REPRESENTANTE L\n"
                                        " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND PR.SEQUENCIAL_PRODUTO = :PRODUTO\n"
                                        "   AND L.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA\n"
                                        "   AND L.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"),
                         b);
}

// Constructing this namespace-scope object registers the routines under their full names. The
// parameters are listed in the order in which the handlers index them, a[0] being the first, so
// reordering a list means changing the handler too.
const RoutineRegistrar registrar{
    function("VELDA_VEN.PKG_PEDIDO.COMISSAO", {in("P_SEQUENCIAL_PEDIDO"), in("P_SEQUENCIAL_PRODUTO"),
                                               in("P_SEQUENCIAL_TABELA_PRECO")}, comissao),
    function("VELDA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO", {in("P_SEQUENCIAL_PEDIDO")}, validarPedido),
    procedure("VELDA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE", {in("P_SEQUENCIAL_PEDIDO")}, geraDistribuicao),
    // The generated orders of the distribution go away with their items.
    procedure("VELDA_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE", {in("P_SEQUENCIAL_PEDIDO")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("PEDIDO"), a[0]}};
                  // The items go first because the subquery finds them through their orders; with
                  // the PEDIDO rows already deleted it would match nothing and the items would be
                  // left behind.
                  c.execute(QStringLiteral("DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN\n"
                                           " (SELECT SEQUENCIAL_PEDIDO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :PEDIDO)"),
                            b);
                  c.execute(QStringLiteral("DELETE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :PEDIDO"), b);
              }),
    // The payment-link notice for the outside e-mail sender: one notification row of the order.
    procedure("VELDA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO", {in("P_SEQUENCIAL_PEDIDO")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("PEDIDO"), a[0]}};
                  // Selecting from PEDIDO fills the notification from the order itself, and an
                  // unknown key inserts nothing and raises no error. The link is the message body,
                  // ENVIADO starts at 0, and TABELA with CHAVE, the key as text, points back to
                  // the order.
                  c.execute(QStringLiteral(
                                "INSERT INTO VELDA.NOTIFICACAO (ID_NOTIFICACAO, DATA_CRIACAO, TIPO, ASSUNTO, MENSAGEM, ENVIADO,\n"
                                " TABELA, CHAVE, CODIGO_EMPRESA)\n"
                                "SELECT (SELECT NVL(MAX(ID_NOTIFICACAO), 0) + 1 FROM VELDA.NOTIFICACAO), SYSDATE, 'E',\n"
                                "       'Link de pagamento do pedido ' || P.NUMERO_PEDIDO, P.URL_LINK, 0, 'VELDA_VEN.PEDIDO',\n"
                                "       TO_CHAR(P.SEQUENCIAL_PEDIDO), P.CODIGO_EMPRESA\n"
                                "  FROM VELDA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO"),
                            b);
              }),
    // The order's pre-authorisation value: the total of its items (Null without items).
    function("VELDA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO", {in("P_SEQUENCIAL_PEDIDO")},
             [](Connection& c, RoutineArgs& a) {
                 Binds b{{QStringLiteral("PEDIDO"), a[0]}};
                 // A missing quantity or price counts as 0 instead of dropping out as null, and
                 // rounding is applied once, to the sum. Items of 2 at 10.50 and 3 without a price
                 // give 21.00.
                 return c.selectValue(QStringLiteral("SELECT ROUND(SUM(NVL(QUANTIDADE, 0) * NVL(VALOR_UNITARIO, 0)), 2)\n"
                                                     "  FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                                      b);
             }),
    // The surcharge of the pre-authorisation is the installation's rule: the call is only recorded.
    procedure("VELDA_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO", {in("P_SEQUENCIAL_PEDIDO")},
              [](Connection&, RoutineArgs& a) { chamadasAtualizaPercPreAutorizacao() << a[0].toString(); }),
    // The order and its items copied into the destination company; the origin cancelled.
    procedure("VELDA_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA", {in("P_SEQUENCIAL_PEDIDO_ORIGEM"), in("P_CODIGO_EMPRESA_DESTINO")},
              [](Connection& c, RoutineArgs& a) {
                  // A null or non-numeric company converts to 0, so this one test covers a missing
                  // value as well as zero and negatives. It comes before any write, so a refusal
                  // leaves both orders as they were.
                  if (a[1].toInt() <= 0) RaiseApplicationError(-20001, QStringLiteral("Empresa de destino não informada."));
                  Binds b{{QStringLiteral("DESTINO"), a[1]}};
                  // Apart from the company, the key and the number, the header is copied
                  // unchanged, including its SITUACAO.
                  const QVariant novo =
                      copiaPedido(c, a[0], {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral(":DESTINO")}}, b);
                  Binds itens{{QStringLiteral("PEDIDO"), a[0]}, {QStringLiteral("NOVO"), novo}};
                  // All items of the origin are copied with new keys from the sequence.
                  // QUANTIDADE_ORIGINAL keeps its own value here, while EXPEDIDO restarts at 0.
                  c.execute(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,\n"
                                           " SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_ORIGINAL, EXPEDIDO,\n"
                                           " VALOR_UNITARIO, VALOR_UNITARIO_MINIMO)\n"
                                           "SELECT VELDA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :NOVO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA,\n"
                                           " QUANTIDADE, QUANTIDADE_ORIGINAL, 0, VALOR_UNITARIO, VALOR_UNITARIO_MINIMO\n"
                                           "  FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                            itens);
                  // This has to follow the copy: cancelling first would make the new order inherit
                  // SITUACAO 'C' and the cancellation data.
                  cancelaPedido(c, a[0], QVariant(), QVariant());
              }),
    procedure("VELDA_VEN.PKG_PEDIDO.CANCELAR", {in("P_SEQUENCIAL_PEDIDO"), in("P_DATA"), in("P_SEQUENCIAL_MOTIVO")},
              [](Connection& c, RoutineArgs& a) { cancelaPedido(c, a[0], a[1], a[2]); }),
    function("VELDA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS",
             {in("P_DATA"), in("P_SEQUENCIAL_CONDICAO_PAGAMENTO"), in("P_CODIGO_EMPRESA")}, vencimentoTitulos),
    // The printed note ('I') of the order goes to 'C'; with P_REIMPRIMIR_NOTA 1 a copy of its header
    // under a new key waits in 'G' to be printed again. Any other note is refused.
    procedure("VELDA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA",
              {in("P_SEQUENCIAL_PEDIDO"), in("P_SEQUENCIAL_NOTA_SAIDA"), inDefault("P_REIMPRIMIR_NOTA", 0)},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("PEDIDO"), a[0]}, {QStringLiteral("NOTA"), a[1]}};
                  // The note is looked up by its own key and the order's together, so a note of
                  // another order finds no row. The empty text that results is not 'I' and ends in
                  // the same refusal as a note in the wrong state.
                  const QVariant situacao = c.selectValue(
                      QStringLiteral("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA "
                                     "AND SEQUENCIAL_PEDIDO = :PEDIDO"),
                      b);
                  if (situacao.toString() != QLatin1String("I"))
                      RaiseApplicationError(-20001, QStringLiteral("Somente notas impressas podem ser canceladas."));
                  // The key alone is enough here, since the query above has already tied the note
                  // to the order.
                  c.execute(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'C' "
                                           "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                            b);
                  if (a[2].toInt() != 1) return;
                  // The lock is taken before the highest key is read, as in novaChave, so that no
                  // other writer can take the same number between the read and the insert. It is
                  // asked for only when a reprint is wanted.
                  takeWriteLock(c);
                  b.set(QStringLiteral("NOVA"),
                        c.selectValue(QStringLiteral("SELECT NVL(MAX(SEQUENCIAL_NOTA_SAIDA), 0) + 1 "
                                                     "FROM VELDA_MAT.NOTA_SAIDA")));
                  // The source row is already 'C', so the copy's SITUACAO is the literal 'G' and
                  // not the column. The two lists pair by position: 'G' is twelfth in the SELECT,
                  // as SITUACAO is among the columns, and a new column must go into both at the
                  // same place. The copy keeps the cancelled note's NOTA_SAIDA and SERIE.
                  c.execute(
                      QStringLiteral(
                          "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                          "SERIE, ESPECIE, DATA_EMISSAO, DATA_SAIDA, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, "
                          "CODIGO_CLIENTE, ORIGEM, SITUACAO, TOTAL_PRODUTOS, VALOR_TOTAL, QUANTIDADE_VOLUMES, "
                          "ESPECIE_VOLUMES, MARCA, PESO_LIQUIDO, PESO_BRUTO, SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, "
                          "FRETE, OBSERVACOES, OBSERVACOES_CORPO, SEQUENCIAL_CATEGORIA_PEDIDO, "
                          "SEQUENCIAL_CONDICAO_PAGAMENTO, ALIQUOTA_FRETE) "
                          "SELECT :NOVA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, DATA_EMISSAO, DATA_SAIDA, "
                          "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, ORIGEM, 'G', TOTAL_PRODUTOS, "
                          "VALOR_TOTAL, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA, PESO_LIQUIDO, PESO_BRUTO, "
                          "SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, FRETE, OBSERVACOES, OBSERVACOES_CORPO, "
                          "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, ALIQUOTA_FRETE "
                          "FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                      b);
              }),
};

// The order changes place with its neighbour one loading position earlier (passo -1) or later (+1) in
// its list; equal positions are told apart by the order's key. The calling block commits.
void moveOrdemCarregamento(Connection& c, RoutineArgs& a, int passo) {
    // One bind set grows through the function: each query adds the value that the next one needs,
    // ending with the two new positions.
    Binds b;
    b.set(QStringLiteral("ROMANEIO"), a[0], BindType::Float);
    b.set(QStringLiteral("PEDIDO"), a[1], BindType::Float);
    // An order that was never positioned counts as 0. The queries below apply the same NVL, so
    // such orders compare and sort alike throughout.
    b.set(QStringLiteral("OA"), c.selectValue(QStringLiteral("SELECT NVL(ORDEM_CARREGAMENTO, 0) FROM VELDA_VEN.PEDIDO "
                                                             "WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                                              b),
           BindType::Float);
    // The list is ordered by position and then by key. The backward query takes the nearest order
    // before this one by sorting in descending order, the forward one the nearest after it. ROWNUM
    // is tested outside the sorted subquery because Oracle numbers rows before ORDER BY; tested
    // inside, it would pick an arbitrary row.
    const QString vizinho =
        passo < 0 ? QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM (SELECT SEQUENCIAL_PEDIDO FROM VELDA_VEN.PEDIDO "
                                   "WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO AND (NVL(ORDEM_CARREGAMENTO, 0) < :OA OR "
                                   "(NVL(ORDEM_CARREGAMENTO, 0) = :OA AND SEQUENCIAL_PEDIDO < :PEDIDO)) "
                                   "ORDER BY NVL(ORDEM_CARREGAMENTO, 0) DESC, SEQUENCIAL_PEDIDO DESC) WHERE ROWNUM = 1")
                  : QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM (SELECT SEQUENCIAL_PEDIDO FROM VELDA_VEN.PEDIDO "
                                   "WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO AND (NVL(ORDEM_CARREGAMENTO, 0) > :OA OR "
                                   "(NVL(ORDEM_CARREGAMENTO, 0) = :OA AND SEQUENCIAL_PEDIDO > :PEDIDO)) "
                                   "ORDER BY NVL(ORDEM_CARREGAMENTO, 0), SEQUENCIAL_PEDIDO) WHERE ROWNUM = 1");
    const QVariant outro = c.selectValue(vizinho, b);
    // No neighbour means the order is already first or last in that direction, or alone, and
    // nothing changes.
    if (outro.isNull() || !outro.isValid()) return;
    b.set(QStringLiteral("OUTRO"), outro, BindType::Float);
    const int ordemA = b.value(QStringLiteral("OA")).toInt();
    const int ordemB = c.selectValue(QStringLiteral("SELECT NVL(ORDEM_CARREGAMENTO, 0) FROM VELDA_VEN.PEDIDO "
                                                    "WHERE SEQUENCIAL_PEDIDO = :OUTRO"),
                                     b)
                           .toInt();
    // Equal positions still move: the order moved takes the neighbour's place one step on.
    b.set(QStringLiteral("NA"), ordemA == ordemB ? ordemA + passo : ordemB, BindType::Float);
    // The neighbour always receives the moved order's old position. With positions 2 and 3 and
    // passo 1, the moved order gets 3 and the neighbour 2; with both at 2, the result is the same.
    // Two orders at 0 and passo -1 give -1 and 0, so positions can be negative.
    b.set(QStringLiteral("NB"), ordemA, BindType::Float);
    // Both new positions were worked out before either update, so the second statement does not
    // depend on the first.
    c.execute(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :NA WHERE SEQUENCIAL_PEDIDO = :PEDIDO"), b);
    c.execute(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :NB WHERE SEQUENCIAL_PEDIDO = :OUTRO"), b);
}

// The two routines differ only in the sign of the step. This second registrar stands below
// moveOrdemCarregamento because its lambdas need the function declared first.
const RoutineRegistrar registrarOrdemCarregamento{
    procedure("VELDA_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO", {in("P_SEQUENCIAL_ROMANEIO"), in("P_SEQUENCIAL_PEDIDO")},
              [](Connection& c, RoutineArgs& a) { moveOrdemCarregamento(c, a, -1); }),
    procedure("VELDA_VEN.PKG_PEDIDO.RETARDA_ORDEM_CARREGAMENTO", {in("P_SEQUENCIAL_ROMANEIO"), in("P_SEQUENCIAL_PEDIDO")},
              [](Connection& c, RoutineArgs& a) { moveOrdemCarregamento(c, a, 1); }),
};

}  // namespace
}  // namespace hostdb::routines
