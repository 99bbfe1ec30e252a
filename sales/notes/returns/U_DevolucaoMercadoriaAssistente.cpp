/*
 * Loads, creates and validates the order that goes with a goods return, and prepares the
 * statements that store it. AbrePedido opens Q_Pedido with the text SqlPedido assembles from two
 * RamoPedido branches; an insert runs Q_PedidoAfterInsert, which draws the number and fills
 * defaults, and a post runs Q_PedidoBeforePost, which checks the row through Consulta and Existe
 * and stops it on the first refusal. The company comes from F_DevolucaoMercadoria and several
 * rules depend on the order entry form in F_DevolucaoDigitacaoPedido; either pointer may be null
 * and is tested before use.
 */
#include "sales/notes/returns/U_DevolucaoMercadoriaAssistente.h"

#include <QDate>
#include <initializer_list>
#include <memory>
#include <utility>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/returns/U_DevolucaoDigitacaoPedido.h"
#include "sales/notes/returns/U_DevolucaoMercadoria.h"
#include "platform/rtl/Relogio.h"

namespace {

// The title detail of the receivables creates a wizard with itself; one that is running stays the
// wizard the order entry and the order checks read.
[[maybe_unused]] const bool registrado = [] {
    // The constructor registers each new wizard in F_DevolucaoMercadoriaAssistente, so the running
    // one has to be read before the new and put back after it. With none running, the new wizard
    // stays registered. The returned function reads titulo_devolucao when it is called, not now,
    // and it holds a plain pointer, so it must not be called after that wizard is destroyed.
    CriaAssistenteDevolucao() = [](ui::Component* owner) {
        TF_DevolucaoMercadoriaAssistente* emExecucao = F_DevolucaoMercadoriaAssistente;
        auto* assistente = new TF_DevolucaoMercadoriaAssistente(owner);
        if (emExecucao) F_DevolucaoMercadoriaAssistente = emExecucao;
        return TAssistenteDevolucao{assistente, [assistente] { return assistente->titulo_devolucao; }};
    };
    return true;
}();

}  // namespace

TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente = nullptr;

namespace {

// One branch of the order statement; the sales team's columns come from the join the branch adds.
QString RamoPedido(bool comEquipe) {
    // VALOR_TOTAL and PESO treat the unit types differently. With a net weight of 2, an item of 10
    // with type 'U' at price 5 counts 10 * 2 * 5 = 100 in value and 10 * 2 = 20 in weight; an item
    // of 20 with type 'P' at price 5 gives the same 100 and 20 without the net weight. NVL turns
    // the sum of an order without items into 0. Loading list and commercial section are left
    // joins, so an order may lack them; a missing row in one of the inner joins, such as the price
    // table, hides the order.
    return QStringLiteral(
               "SELECT /* PRG #5123 */ P.*, TRUNC(P.DATA_EMISSAO) EMISSAO, RV.NOME REGIAO_VENDA,\n"
               "       EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, EC.CPF_CNPJ CGC_CLIENTE,\n"
               "       EC.NOME_FANTASIA NOME_FANTASIA_CLIENTE, EC.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
               "       SC.SEQUENCIAL_SITUACAO_CLIENTE, SC.DESCRICAO DESCRICAO_SITUACAO_CLIENTE,\n"
               "       C.TABELA_CLIENTE, TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO,\n"
               "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,\n"
               "       ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE, ER.RAZAO_SOCIAL "
               "RAZAO_SOCIAL_REPRESENTANTE,\n"
               "       ER.NOME_FANTASIA NOME_FANTASIA_REPRESENTANTE,\n"
               "       ESP.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, CAT.DESCRICAO DESCRICAO_CATEGORIA,\n"
               "       NVL((SELECT SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U'\n"
               "                            THEN I.QUANTIDADE * PR.PESO_LIQUIDO * I.VALOR_UNITARIO\n"
               "                            ELSE I.QUANTIDADE * I.VALOR_UNITARIO END)\n"
               "              FROM VELDA_VEN.ITEM_PEDIDO I\n"
               "              JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               "             WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) VALOR_TOTAL,\n"
               "       NVL((SELECT MAX(ECR.PEDIDO_MINIMO) FROM VELDA_FIN.ESPECIE_COBRANCA_REPRES ECR\n"
               "             WHERE ECR.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
               "               AND ECR.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,\n"
               "       (SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO I\n"
               "         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,\n"
               "       (SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA N\n"
               "         WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) NOTA_SAIDA,\n"
               "       NVL((SELECT SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE\n"
               "                            ELSE PR.PESO_LIQUIDO * I.QUANTIDADE END)\n"
               "              FROM VELDA_VEN.ITEM_PEDIDO I\n"
               "              JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               "             WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) PESO,\n"
               "       R.NUMERO_LACRE, E.RAZAO_SOCIAL, SEC.DESCRICAO DESCRICAO_SECAO_COMERCIAL,\n"
               "       REP.PERCENTUAL_LIMITE_PEDIDO,\n") +
           (comEquipe ? QStringLiteral("       EV.CODIGO_EQUIPE_VENDA, EV.DESCRICAO DESCRICAO_EQUIPE_VENDA\n")
                      : QStringLiteral("       NULL CODIGO_EQUIPE_VENDA, NULL DESCRICAO_EQUIPE_VENDA\n")) +
           QStringLiteral(
               "  FROM VELDA_VEN.PEDIDO P\n"
               "  JOIN VELDA_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
               "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
               "  JOIN VELDA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO\n"
               "  JOIN VELDA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = "
               "P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
               "  JOIN VELDA_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = "
               "P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
               "  JOIN VELDA_FIN.ESPECIE_COBRANCA ESP ON ESP.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
               "  JOIN VELDA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA\n"
               "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
               "  JOIN VELDA_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = "
               "C.SEQUENCIAL_SITUACAO_CLIENTE\n"
               "  JOIN VELDA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = REP.ID_ENTIDADE\n"
               "  JOIN VELDA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE\n") +
           (comEquipe ? QStringLiteral(
                            "  JOIN VELDA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA\n")
                      : QString()) +
           QStringLiteral(
               "  LEFT JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
               "  LEFT JOIN VELDA_VEN.SECAO_COMERCIAL SEC ON SEC.ID_SECAO_COMERCIAL = P.ID_SECAO_COMERCIAL\n"
               " WHERE P.SEQUENCIAL_PEDIDO > 0\n"
               "   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n") +
           (comEquipe ? QStringLiteral("   AND P.ID_EQUIPE_VENDA IS NOT NULL\n")
                      : QStringLiteral("   AND P.ID_EQUIPE_VENDA IS NULL\n"));
}

// The two branches split on ID_EQUIPE_VENDA being null or not, so UNION ALL cannot return an order
// twice; their column lists must stay in step, which is why the branch without a team selects NULL
// columns. SITUACAO_PEDIDO is 'C' only with items and a total that reaches the minimum: 3 items
// worth 480 against a minimum of 500 give 'E'. In CONDICAO_PEDIDO an issued note wins over the
// loading list. The last filter drops rows whose SITUACAO is 'C', and also null ones, since a
// comparison with null is not true.
QString SqlPedido() {
    return QStringLiteral(
               "SELECT Y.*, SUM(Y.VALOR_TOTAL) OVER () VALOR_TOTAL_GERAL, SUM(Y.PESO) OVER () TOTAL_PESO,\n"
               "       COUNT(*) OVER () TOTAL_PEDIDO\n"
               "  FROM (SELECT X.*,\n"
               "               CASE WHEN X.QUANTIA_ITENS > 0 AND X.VALOR_TOTAL >= X.PEDIDO_MINIMO THEN 'C' "
               "ELSE 'E' END "
               "SITUACAO_PEDIDO,\n"
               "               CASE WHEN X.NOTA_SAIDA > 0 THEN 'FATURADO'\n"
               "                    WHEN X.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO' ELSE 'EXPEDIDO' END "
               "CONDICAO_PEDIDO\n"
               "          FROM (\n") +
           RamoPedido(false) + QStringLiteral("UNION ALL\n") + RamoPedido(true) +
           QStringLiteral(
               "               ) X) Y\n"
               " WHERE Y.SITUACAO <> 'C'\n");
}

using Parametros = std::initializer_list<std::pair<const char*, QVariant>>;

// A query of one check, opened with its values bound (those its text names); freed by the caller's
// scope, also on abort.
std::unique_ptr<data::Query> Consulta(const QString& sql, Parametros parametros) {
    // A value is bound only if the text names its parameter, so a caller can pass one fixed list
    // for statements that vary, as the price table and category checks do. The price is that a
    // misspelt name raises no error here, so names in the list must match the text exactly.
    auto q = std::make_unique<data::Query>(&Data_Base(), "Q_Verificacao");
    q->SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros)
        if (data::Param* p = q->Params().FindParam(QString::fromLatin1(nome))) p->SetValue(valor);
    q->Open();
    return q;
}

// The query lives only until the end of this expression; nothing of its rows can be kept.
bool Existe(const QString& sql, Parametros parametros) {
    return !Consulta(sql, parametros)->IsEmpty();
}

// Control does not come back from here, so the code after a call can rely on the check having
// passed, and consecutive ifs that end in Recusa behave like an else chain.
[[noreturn]] void Recusa(const QString& mensagem, ui::TMsgDlgType tipo = ui::mtInformation) {
    ui::MessageDlg(mensagem, tipo, {ui::mbOK});
    rtl::Abort();
}

// A text of blanks counts as empty, just like null.
bool Vazio(data::Field* f) {
    return f->IsNull() || f->AsString().trimmed().isEmpty();
}

}  // namespace

TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(ui::Component* owner)
    : ui::Form(owner, QStringLiteral("F_DevolucaoMercadoriaAssistente")),
      Q_Pedido(&Data_Base(), "Q_Pedido"),
      UPD_Pedido("UPD_Pedido"),
      I_OcorrenciaPedido(&Data_Base(), "I_OcorrenciaPedido"),
      DS_Pedido(&Q_Pedido),
      Q_PedidoAgrupado(&Data_Base(), "Q_PedidoAgrupado"),
      Q_ValidaPedido(&Data_Base(), "Q_ValidaPedido"),
      Q_Verifica_Categoria(&Data_Base(), "Q_Verifica_Categoria"),
      SP_IncluiDevolucao(&Data_Base(), "SP_IncluiDevolucao") {
    SetCaption(QStringLiteral("Assistente - Devolução Mercadoria"));
    Q_Pedido.SQL().SetText(SqlPedido());
    // A posted order stays in the cache until its updates are applied; UPD_Pedido's statements run
    // at that point and not at Post.
    Q_Pedido.SetCachedUpdates(true);
    // Only real columns of PEDIDO are listed; the names, totals and descriptions Q_Pedido gets
    // from joins are left out. Null discounts are stored as 0 and a null PEDIDO_CLIENTE as 'S/N'.
    UPD_Pedido.InsertSQL().SetText(QStringLiteral(
        "INSERT /* PRG #5123 */ INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
        "DATA_EMISSAO,\n"
        "  SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
        "  CODIGO_REPRESENTANTE, DATA_CHEGADA, DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, "
        "DESCONTO_DUPLICATA,\n"
        "  DESCONTO_ESPECIAL, PEDIDO_CLIENTE, OBSERVACAO, OBSERVACAO_NOTA, USUARIO_DIGITACAO, FORMA_PEDIDO,\n"
        "  ID_ESPECIE_COBRANCA, SITUACAO, MERCADO, ORDEM_CARREGAMENTO, SEQUENCIAL_REGIAO_VENDA, "
        "DATA_CANCELAMENTO,\n"
        "  DATA_ENTREGA, ID_SECAO_COMERCIAL, ID_EQUIPE_VENDA)\n"
        "VALUES (:SEQUENCIAL_PEDIDO, :NUMERO_PEDIDO, :CODIGO_EMPRESA, :DATA_EMISSAO, "
        ":SEQUENCIAL_CATEGORIA_PEDIDO,\n"
        "  :CODIGO_CLIENTE, :SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_CONDICAO_PAGAMENTO, "
        ":CODIGO_REPRESENTANTE,\n"
        "  :DATA_CHEGADA, NVL(:DESCONTO_PROMOCIONAL, 0), NVL(:DESCONTO_CONCEDIDO, 0), "
        "NVL(:DESCONTO_DUPLICATA, 0),\n"
        "  NVL(:DESCONTO_ESPECIAL, 0), NVL(:PEDIDO_CLIENTE, 'S/N'), :OBSERVACAO, :OBSERVACAO_NOTA, "
        ":USUARIO_DIGITACAO,\n"
        "  :FORMA_PEDIDO, :ID_ESPECIE_COBRANCA, :SITUACAO, :MERCADO, :ORDEM_CARREGAMENTO, "
        ":SEQUENCIAL_REGIAO_VENDA,\n"
        "  :DATA_CANCELAMENTO, :DATA_ENTREGA, :ID_SECAO_COMERCIAL, :ID_EQUIPE_VENDA)"));
    // The row is found by the key's old value. NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO and
    // ORDEM_CARREGAMENTO are not in the SET list, so a change made to them in an existing row is
    // not stored by this statement.
    UPD_Pedido.ModifySQL().SetText(QStringLiteral(
        "UPDATE /* PRG #5123 */ VELDA_VEN.PEDIDO SET DATA_EMISSAO = :DATA_EMISSAO,\n"
        "  SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE = :CODIGO_CLIENTE,\n"
        "  SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO = "
        ":SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
        "  CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE, COMISSAO = NVL(:COMISSAO, 0), DATA_CHEGADA = "
        ":DATA_CHEGADA,\n"
        "  SEQUENCIAL_COTA = :SEQUENCIAL_COTA, SEQUENCIAL_REDESPACHO = :SEQUENCIAL_REDESPACHO,\n"
        "  DESCONTO_PROMOCIONAL = NVL(:DESCONTO_PROMOCIONAL, 0), DESCONTO_CONCEDIDO = "
        "NVL(:DESCONTO_CONCEDIDO, 0),\n"
        "  DESCONTO_DUPLICATA = NVL(:DESCONTO_DUPLICATA, 0), DESCONTO_ESPECIAL = NVL(:DESCONTO_ESPECIAL, "
        "0),\n"
        "  PEDIDO_CLIENTE = NVL(:PEDIDO_CLIENTE, 'S/N'), PREFERENCIA_FATURAMENTO = "
        ":PREFERENCIA_FATURAMENTO,\n"
        "  MERCADO = NVL(:MERCADO, 'I'), OBSERVACAO = :OBSERVACAO, OBSERVACAO_NOTA = :OBSERVACAO_NOTA,\n"
        "  VALOR_FRETE = :VALOR_FRETE, CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,\n"
        "  CODIGO_NATUREZA_REMESSA = :CODIGO_NATUREZA_REMESSA, USUARIO_DIGITACAO = :USUARIO_DIGITACAO,\n"
        "  FORMA_PEDIDO = :FORMA_PEDIDO, ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA,\n"
        "  SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO = :DATA_CANCELAMENTO,\n"
        "  DATA_ENTREGA = :DATA_ENTREGA, ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL, ID_EQUIPE_VENDA = "
        ":ID_EQUIPE_VENDA\n"
        " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"));
    UPD_Pedido.DeleteSQL().SetText(QStringLiteral(
        "DELETE /* PRG #5123 */ FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"));
    Q_Pedido.SetUpdateObject(&UPD_Pedido);
    // The handlers are what tie the order rules to the dataset: defaults are filled as soon as a
    // row is inserted, and the checks run before a post is accepted, so an abort in them keeps the
    // row out of the cache.
    Q_Pedido.AfterOpen = [this](data::Dataset& d) { Q_PedidoAfterOpen(d); };
    Q_Pedido.AfterInsert = [this](data::Dataset& d) { Q_PedidoAfterInsert(d); };
    Q_Pedido.BeforePost = [this](data::Dataset& d) { Q_PedidoBeforePost(d); };

    // Both dates of the occurrence come from the database clock through SYSDATE, while the order's
    // own dates are set from rtl::HojeNaMaquina in Q_PedidoAfterInsert.
    I_OcorrenciaPedido.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  INSERT INTO VELDA_VEN.OCORRENCIA_PEDIDO (ID_OCORRENCIA_PEDIDO, SEQUENCIAL_PEDIDO, "
        "CODIGO_EMPRESA,\n"
        "    USUARIO_ULT_ALT_PEDIDO, DATA_ULT_ALTERACAO, DATA_PEDIDO, STATUS_PEDIDO, STATUS_FATURAMENTO)\n"
        "  VALUES (:id_ocorrencia_pedido, :sequencial_pedido, :codigo_empresa, :usuario_ult_alt_pedido, "
        "SYSDATE,\n"
        "    SYSDATE, 0, 0);\n"
        "END;"));
    CriaPaginas();
    F_DevolucaoMercadoriaAssistente = this;
}

TF_DevolucaoMercadoriaAssistente::~TF_DevolucaoMercadoriaAssistente() {
    // Two wizards can exist at once, since the factory above keeps a running one registered.
    // Destroying the other must not clear the pointer to it.
    if (F_DevolucaoMercadoriaAssistente == this) F_DevolucaoMercadoriaAssistente = nullptr;
}

// The query is closed first so that the new key takes effect on opening. An unknown order, or one
// the statement filters out, gives an empty Q_Pedido rather than an error, so callers have to test
// for that.
void TF_DevolucaoMercadoriaAssistente::AbrePedido(double sequencialPedido) {
    Q_Pedido.Close();
    Q_Pedido.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(sequencialPedido);
    Q_Pedido.Open();
}

// Runs at each opening, so the formats are applied again whenever AbrePedido loads another order.
void TF_DevolucaoMercadoriaAssistente::Q_PedidoAfterOpen(data::Dataset& d) {
    d.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetDisplayFormat(QStringLiteral(",0.00"));
    d.FieldByName(QStringLiteral("VALOR_TOTAL_GERAL"))->SetDisplayFormat(QStringLiteral(",0.00"));
    d.FieldByName(QStringLiteral("TOTAL_PESO"))->SetDisplayFormat(QStringLiteral(",0.0"));
}

// The key is drawn when the row is inserted, not when it is posted, so an insert that is cancelled
// uses up a sequence number. Without a goods-return context the company is 0.
void TF_DevolucaoMercadoriaAssistente::Q_PedidoAfterInsert(data::Dataset& d) {
    const int empresa = F_DevolucaoMercadoria ? F_DevolucaoMercadoria->codigo_empresa : 0;
    // The query is freed at the end of this statement, so the name has to be taken out as a string
    // here; a field pointer kept from it would dangle.
    QString sequencia = Consulta(QStringLiteral("select /* PRG #5123 */ sq_pedido from velda_ven.parametros\n"
                                                " where codigo_empresa = :codigo_empresa"),
                                 {{"codigo_empresa", empresa}})
                            ->FieldByName(QStringLiteral("SQ_PEDIDO"))
                            ->AsString();
    // A company whose parameters name no sequence of their own numbers its orders from the general
    // one.
    if (sequencia.isEmpty()) sequencia = QStringLiteral("Velda_Ven.SQ_Pedido");
    // The sequence name comes from a row: ProximoSequencial takes identifiers only.
    pedido = ProximoSequencial(sequencia);
    d.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    d.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(empresa);
    d.FieldByName(QStringLiteral("USUARIO_DIGITACAO"))->SetAsString(UsuarioAtual());
    d.FieldByName(QStringLiteral("MERCADO"))->SetAsString(QStringLiteral("I"));
    d.FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("A"));
    // The time is midnight, so both dates carry the day alone.
    const QDateTime hoje(rtl::HojeNaMaquina(), QTime(0, 0));
    d.FieldByName(QStringLiteral("DATA_CHEGADA"))->SetAsDateTime(hoje);
    d.FieldByName(QStringLiteral("DATA_EMISSAO"))->SetAsDateTime(hoje);
    d.FieldByName(QStringLiteral("PERCENTUAL_FATURAMENTO"))->SetAsString(QStringLiteral("0"));
    d.FieldByName(QStringLiteral("PERCENTUAL_RECEBIMENTO"))->SetAsString(QStringLiteral("0"));
    // Copies the key, so it must come after SEQUENCIAL_PEDIDO has been set.
    d.FieldByName(QStringLiteral("NUMERO_PEDIDO"))
        ->SetAsString(d.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsString());
    d.FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->SetAsInteger(0);

    // The setting is read again on each insert. Text that is missing or not a number becomes 0,
    // and then no occurrence is written.
    v_controla_numeracao_pedido = LeConfiguracao(QStringLiteral("controla_numeracao_pedido")).toInt();
    // The occurrence is committed as soon as the number is drawn, before the order itself is
    // posted, so it remains even if the order is then given up.
    if (v_controla_numeracao_pedido == 1) {
        I_OcorrenciaPedido.ParamByName(QStringLiteral("id_ocorrencia_pedido"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_OCORRENCIA_PEDIDO")));
        I_OcorrenciaPedido.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
        I_OcorrenciaPedido.ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(empresa);
        I_OcorrenciaPedido.ParamByName(QStringLiteral("usuario_ult_alt_pedido"))->SetAsString(UsuarioAtual());
        I_OcorrenciaPedido.ExecSQL();
        Data_Base().CommitAtOnce();
    }
}

// The steps run in a fixed order because some fill fields that later ones test: step 5 sets the
// region that step 11 compares, and step 8 sets the price table key before checking whose it is. A
// refused step ends the post, but fields filled by earlier steps keep their new values in the row
// being edited. Customer, agent and company are read once at the start, as no step changes them.
void TF_DevolucaoMercadoriaAssistente::Q_PedidoBeforePost(data::Dataset& d) {
    auto campo = [&d](const char* nome) { return d.FieldByName(QString::fromLatin1(nome)); };
    TF_DevolucaoDigitacaoPedido* tela = F_DevolucaoDigitacaoPedido;
    // Without an open entry form the filter is empty: the sales team is cleared in step 6, the
    // table's ownership is not tested in step 8, the agent's list decides in step 10 and step 11
    // is skipped.
    const QString filtro = tela ? tela->vFiltro_digitacao_pedido : QString();
    const QVariant cliente = campo("CODIGO_CLIENTE")->Value();
    const QVariant representante = campo("CODIGO_REPRESENTANTE")->Value();
    const QVariant empresa = campo("CODIGO_EMPRESA")->Value();

    // 1. The agent's default sale form.
    campo("FORMA_PEDIDO")
        ->SetAsString(BuscaValorCampo(QStringLiteral("VELDA_FIN.REPRESENTANTE"),
                                      QStringLiteral("VENDA_PADRAO"), QStringLiteral("CODIGO_REPRESENTANTE"),
                                      representante)
                          .toString());

    // 2. Another order of this client today.
    if (d.State() == data::dsInsert &&
        Existe(QStringLiteral(
                   "SELECT /* PRG #5123 */ * FROM VELDA_VEN.PEDIDO\n"
                   " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND TRUNC(DATA_EMISSAO) = TRUNC(SYSDATE)"),
               {{"CODIGO_CLIENTE", cliente}}) &&
        ui::MessageDlg(
            QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"),
            ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        rtl::Abort();

    // 3. Blocked client: its latest block history row.
    {
        // Several rows can share the latest date; the descending ID puts the newest first, and
        // only the first row is read. If IDs 7 and 8 have the same date and only 7 is of type 'B',
        // the customer passes. A customer without history passes too.
        auto q =
            Consulta(QStringLiteral(
                         "SELECT TIPO FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
                         " WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                         "   AND H.DATA = (SELECT MAX(H2.DATA) FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2\n"
                         "                  WHERE H2.CODIGO_CLIENTE = H.CODIGO_CLIENTE)\n"
                         " ORDER BY H.ID_HISTORICO_BLOQUEIO DESC"),
                     {{"CODIGO_CLIENTE", cliente}});
        if (!q->IsEmpty() && q->FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("B"))
            Recusa(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"),
                   ui::mtError);
    }

    // 4. The client belongs to the agent.
    if (!Existe(
            QStringLiteral(
                "SELECT 1 FROM VELDA_FIN.CLIENTE_REPRESENTANTE\n"
                " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"),
            {{"CODIGO_CLIENTE", cliente}, {"CODIGO_REPRESENTANTE", representante}}))
        Recusa(QStringLiteral("Esse Cliente não é desse Representante!"), ui::mtError);

    // 5. Sales region: the client's when none was given.
    if (campo("SEQUENCIAL_REGIAO_VENDA")->IsNull() || campo("SEQUENCIAL_REGIAO_VENDA")->AsFloat() == 0) {
        // A region of 0 is treated like a missing one. The value found is written into the order,
        // so it is stored with it and is also what the region check in step 11 sees.
        const QVariant regiao =
            BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                            QStringLiteral("CODIGO_CLIENTE"), cliente);
        if (regiao.isNull() || !regiao.isValid())
            Recusa(
                QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\r"
                               " Cadastre uma região para o cliente ou informe uma região \r"
                               " na tela de seleção de pedidos."));
        campo("SEQUENCIAL_REGIAO_VENDA")->SetValue(regiao);
    }

    // 6. Sales team, when orders are typed by team.
    if (filtro != QLatin1String("E")) {
        // An order without a team is later read back through the RamoPedido branch that expects
        // ID_EQUIPE_VENDA to be null.
        campo("ID_EQUIPE_VENDA")->Clear();
    } else {
        const QString usuario = QStringLiteral("O usuário \"") + UsuarioAtual() + QStringLiteral("\"");
        // Moving the focus is only a convenience. An error in it is swallowed so that it cannot
        // replace the abort that follows.
        auto focaEquipe = [tela] {
            try {
                if (tela && tela->dbEquipeVenda->CanFocus()) tela->dbEquipeVenda->SetFocus();
            } catch (...) {
            }
        };
        // USER is the database session's user, so teams are matched to the login of the
        // connection. The window count puts the number of teams on each row, so reading one row
        // tells whether there is a choice. The text ends in a line break so that a further
        // condition can be appended.
        const QString equipesDoUsuario = QStringLiteral(
            "SELECT EV.ID_EQUIPE_VENDA, EV.CODIGO_EQUIPE_VENDA, EV.DESCRICAO,\n"
            "       COUNT(*) OVER () QTDE_EQP\n"
            "  FROM VELDA_VEN.EQUIPE_VENDA EV\n"
            "  JOIN VELDA_VEN.EQUIPE_VENDA_USUARIO EU ON EU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA\n"
            " WHERE EU.USUARIO = USER\n");
        data::Field* codigo = campo("CODIGO_EQUIPE_VENDA");
        // Null, blank and 0 all mean that no team was typed; the user's own team is then looked
        // for in the else branch.
        if (!Vazio(codigo) && codigo->AsFloat() != 0) {
            auto q = Consulta(
                equipesDoUsuario + QStringLiteral("   AND EV.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA"),
                {{"CODIGO_EQUIPE_VENDA", codigo->AsFloat()}});
            // A code that does not exist and a code of a team the user is not in both give no row,
            // hence the single message for the two cases. Recusa is not used here because the
            // focus has to move between the message and the abort.
            if (q->IsEmpty()) {
                ui::MessageDlg(
                    usuario +
                        QStringLiteral(" não possui permissão de cadastro de pedidos\r"
                                       "na Equipe de Venda informada ou a equipe de venda não existe.\r\r"
                                       "Informe uma Equipe de Venda válida!"),
                    ui::mtInformation, {ui::mbOK});
                focaEquipe();
                rtl::Abort();
            }
            campo("ID_EQUIPE_VENDA")->SetValue(q->FieldByName(QStringLiteral("ID_EQUIPE_VENDA"))->Value());
            campo("DESCRICAO_EQUIPE_VENDA")
                ->SetAsString(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        } else {
            auto q = Consulta(equipesDoUsuario, {});
            if (q->IsEmpty())
                Recusa(usuario +
                       QStringLiteral(" não possui permissão de cadastro de pedidos\r"
                                      "em nenhuma Equipe de Venda. Complemente o cadastro de Equipe de "
                                      "Vendas por usuários."));
            // With three teams the first row shows QTDE_EQP = 3 and the user must name one; with
            // exactly one team it is filled in without asking.
            if (q->FieldByName(QStringLiteral("QTDE_EQP"))->AsInteger() > 1) {
                ui::MessageDlg(
                    usuario + QStringLiteral(" possui permissão de cadastro de pedidos \r"
                                             "em várias Equipes de Vendas. Informe a Equipe de Vendas para "
                                             "continuar."),
                    ui::mtInformation, {ui::mbOK});
                focaEquipe();
                rtl::Abort();
            }
            campo("ID_EQUIPE_VENDA")->SetValue(q->FieldByName(QStringLiteral("ID_EQUIPE_VENDA"))->Value());
            codigo->SetAsString(q->FieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))->AsString());
            campo("DESCRICAO_EQUIPE_VENDA")
                ->SetAsString(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        }
    }

    // 7. Category for the agent, the client or either, allowed for the company. A filter outside
    // 0..3 is taken as 0.
    {
        // 0 tests the agent, 1 the customer, and both 2 and 3 accept either. A company without the
        // parameter gives 0 through toInt, as does an outside value such as 5, so the agent's rule
        // is the fallback.
        int filtroCategoria =
            BuscaValorCampo(QStringLiteral("VELDA_VEN.PARAMETROS"), QStringLiteral("FILTRO_CATEGORIA_PEDIDO"),
                            QStringLiteral("CODIGO_EMPRESA"), empresa)
                .toInt();
        if (filtroCategoria < 0 || filtroCategoria > 3) filtroCategoria = 0;
        // Both fragments refer to the alias C of the statement they are placed in, so that alias
        // must not change there.
        const QString porAgente = QStringLiteral(
            "EXISTS (SELECT 1 FROM VELDA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR\n"
            "         WHERE CR.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
            "           AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)");
        const QString porCliente = QStringLiteral(
            "EXISTS (SELECT 1 FROM VELDA_VEN.CATEGORIA_PEDIDO_CLIENTE CC\n"
            "         WHERE CC.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
            "           AND CC.CODIGO_CLIENTE = :CODIGO_CLIENTE)");
        // The parentheses are needed because AND binds tighter than OR: without them the company
        // condition that follows would apply to the customer link alone, and a category linked to
        // the agent would pass for any company.
        const QString vinculo =
            filtroCategoria == 0 ? porAgente
            : filtroCategoria == 1
                ? porCliente
                : QStringLiteral("(") + porAgente + QStringLiteral(" OR ") + porCliente + QStringLiteral(")");
        // PERMISSAO_EMPRESA null or 0 opens the category to all companies, and 1 demands a row for
        // the order's company; another value satisfies neither side and is refused. The link the
        // filter does not use is passed empty, and its parameter is not in the text anyway.
        const bool existe = Existe(
            QStringLiteral(
                "SELECT /*PRG# 0263*/ C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\"\n"
                "  FROM VELDA_VEN.CATEGORIA_PEDIDO C\n"
                " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO\n"
                "   AND ") +
                vinculo +
                QStringLiteral(
                    "\n   AND (NVL(C.PERMISSAO_EMPRESA, 0) = 0\n"
                    "        OR (C.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM "
                    "VELDA_VEN.CATEGORIA_PEDIDO_EMPRESA CE\n"
                    "             WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                    "               AND CE.CODIGO_EMPRESA = :CODIGO_EMPRESA)))"),
            {{"SEQUENCIAL_CATEGORIA_PEDIDO", campo("SEQUENCIAL_CATEGORIA_PEDIDO")->Value()},
             {"CODIGO_REPRESENTANTE", filtroCategoria == 1 ? QVariant() : representante},
             {"CODIGO_CLIENTE", filtroCategoria == 0 ? QVariant() : cliente},
             {"CODIGO_EMPRESA", empresa}});
        if (!existe) {
            if (filtroCategoria == 0)
                Recusa(QStringLiteral(
                    "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do "
                    "Pedido!"));
            if (filtroCategoria == 1)
                Recusa(QStringLiteral(
                    "Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do "
                    "Pedido!!"));
            Recusa(QStringLiteral(
                "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa "
                "do Pedido!!"));
        }
    }

    // 8. Price table: its key from the number, and it must be the agent's while the user may choose it.
    {
        // When tables are kept per company, the number is looked up within the order's company and
        // the ownership check is narrowed the same way. Otherwise the fragment is empty and the
        // CODIGO_EMPRESA passed below has no parameter to go to.
        const bool descentralizada = BuscaValorCampo(QStringLiteral("VELDA_VEN.PARAMETROS"),
                                                     QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"),
                                                     QStringLiteral("CODIGO_EMPRESA"), empresa)
                                         .toInt() == 1;
        const QString daEmpresa =
            descentralizada ? QStringLiteral(" AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA") : QString();
        auto t = Consulta(QStringLiteral("SELECT T.SEQUENCIAL_TABELA_PRECO FROM VELDA_VEN.TABELA_PRECO T\n"
                                         " WHERE T.NUMERO_TABELA = :NUMERO_TABELA") +
                              daEmpresa,
                          {{"NUMERO_TABELA", campo("NUMERO_TABELA")->Value()}, {"CODIGO_EMPRESA", empresa}});
        // The key always follows the number typed, replacing what the row held. An unknown number
        // makes it null, and since no row equals null, the ownership check below then refuses the
        // order whenever it applies.
        campo("SEQUENCIAL_TABELA_PRECO")
            ->SetValue(t->IsEmpty() ? QVariant()
                                    : t->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value());
        // Ownership is tested only when the entry form's price table button is enabled, that is,
        // when the user could have picked the table.
        const bool escolhe = tela && tela->B_TabelaPreco->Enabled();
        if (escolhe && (d.State() == data::dsEdit || d.State() == data::dsInsert) &&
            !Existe(QStringLiteral("SELECT 1 FROM VELDA_VEN.TABELA_PRECO_REPRESENTANTE TR\n"
                                   "  JOIN VELDA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = "
                                   "TR.SEQUENCIAL_TABELA_PRECO\n"
                                   " WHERE TR.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO\n"
                                   "   AND TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE") +
                        daEmpresa,
                    {{"SEQUENCIAL_TABELA_PRECO", campo("SEQUENCIAL_TABELA_PRECO")->Value()},
                     {"CODIGO_REPRESENTANTE", representante},
                     {"CODIGO_EMPRESA", empresa}}))
            Recusa(QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"), ui::mtError);
    }

    // 9. Payment condition allowed for the client's situation.
    {
        // The user works with the condition's code while the order stores its key. If no key is
        // found, the empty value matches no row of CONDICAO_SITUACAO, so an unknown code ends in
        // the same refusal as a condition not allowed for the customer's situation.
        const QVariant condicao = BuscaValorCampo(
            QStringLiteral("VELDA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
            QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), campo("CODIGO_CONDICAO_PAGAMENTO")->Value());
        campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetValue(condicao);
        if (!Existe(
                QStringLiteral("SELECT 1 FROM VELDA_FIN.CONDICAO_SITUACAO CS\n"
                               "  JOIN VELDA_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = "
                               "CS.SEQUENCIAL_SITUACAO_CLIENTE\n"
                               " WHERE CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                               "   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE"),
                {{"SEQUENCIAL_CONDICAO_PAGAMENTO", condicao}, {"CODIGO_CLIENTE", cliente}}))
            Recusa(QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"),
                   ui::mtError);
    }

    // 10. Payment species: the client's own list, or the agent's.
    if (tela && tela->especie_pagamento_cliente != 0) {
        // The two lists are alternatives: when the customer's list is in force, the agent's is not
        // looked at, and a species missing from the customer's is refused even if the agent has
        // it.
        if (!Existe(
                QStringLiteral(
                    "SELECT 1 FROM VELDA_FIN.ESPECIE_COBRANCA_CLIENTE\n"
                    " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND CODIGO_CLIENTE = :CODIGO_CLIENTE"),
                {{"ID_ESPECIE_COBRANCA", campo("ID_ESPECIE_COBRANCA")->Value()},
                 {"CODIGO_CLIENTE", cliente}}))
            Recusa(QStringLiteral("Essa Espécie de Pagamento não é autorizada para este Cliente!"),
                   ui::mtError);
    } else if (!Existe(QStringLiteral("SELECT 1 FROM VELDA_FIN.ESPECIE_COBRANCA_REPRES\n"
                                      " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA\n"
                                      "   AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"),
                       {{"ID_ESPECIE_COBRANCA", campo("ID_ESPECIE_COBRANCA")->Value()},
                        {"CODIGO_REPRESENTANTE", representante}})) {
        Recusa(QStringLiteral("Essa Espécie de Pagamento não é desse Representante!"), ui::mtError);
    }

    // 11. By region: the agent serves the order's region, and the region is the user's (or anyone's for
    // a user who sees every order).
    if (filtro == QLatin1String("R")) {
        // A non-zero value makes the first half of the OR true and so lifts the test on the user.
        // The join to REGIAO_USUARIO remains, so the region still needs at least one user assigned
        // to it.
        const int visualiza = tela ? tela->VisualizarPedidos() : 0;
        if (!Existe(QStringLiteral(
                        "SELECT 1 FROM VELDA_FIN.REPRESENTANTE R\n"
                        "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                        "  JOIN VELDA_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_ENTIDADE = E.CODIGO_ENTIDADE\n"
                        "  JOIN VELDA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = "
                        "RR.SEQUENCIAL_REGIAO_VENDA\n"
                        "  JOIN VELDA_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = "
                        "RV.SEQUENCIAL_REGIAO_VENDA\n"
                        " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE\n"
                        "   AND RV.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA\n"
                        "   AND (:VISUALIZAR <> 0 OR RU.USUARIO = USER)"),
                    {{"CODIGO_ENTIDADE", campo("CODIGO_ENTIDADE_REPRESENTANTE")->Value()},
                     {"SEQUENCIAL_REGIAO_VENDA", campo("SEQUENCIAL_REGIAO_VENDA")->Value()},
                     {"VISUALIZAR", visualiza}}))
            Recusa(QStringLiteral("Este não é um agente válido! "));
    }

    // 12. The client (by its entity code) belongs to the agent.
    if (!Existe(QStringLiteral(
                    "SELECT 1 FROM VELDA_FIN.CLIENTE C\n"
                    "  JOIN VELDA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
                    "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                    " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE AND CR.CODIGO_REPRESENTANTE = "
                    ":CODIGO_REPRESENTANTE"),
                {{"CODIGO_ENTIDADE", campo("CODIGO_ENTIDADE_CLIENTE")->Value()},
                 {"CODIGO_REPRESENTANTE", representante}}))
        Recusa(QStringLiteral("Este Cliente não pertence ao Agente informado! "));

    // 13. The orders let through are attached to the loading list on confirmation.
    InsereClausulaIn(0, campo("SEQUENCIAL_PEDIDO")->AsFloat());

    // 14. Commercial section: only one of the client's, and none for a client without sections.
    const bool temSecoes =
        Existe(QStringLiteral(
                   "SELECT 1 FROM VELDA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"),
               {{"CODIGO_CLIENTE", cliente}});
    // A customer with sections may still place an order without one: a blank field skips the check
    // and goes to the else branch. Only a section that was filled in has to be among the
    // customer's.
    if (temSecoes && !Vazio(campo("ID_SECAO_COMERCIAL"))) {
        if (!Existe(
                QStringLiteral(
                    "SELECT 1 FROM VELDA_VEN.SECAO_COMERCIAL_CLIENTE\n"
                    " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL"),
                {{"CODIGO_CLIENTE", cliente}, {"ID_SECAO_COMERCIAL", campo("ID_SECAO_COMERCIAL")->Value()}})) {
            // The order's selection row is the session's own and its insert is committed at once: the
            // refusal does not leave it pending.
            Data_Base().CommitAtOnce();
            Recusa(QStringLiteral("Seção inválida para o cliente informado !"), ui::mtError);
        }
    } else {
        // Reached in two cases: the customer has no sections, and a value left in the field is
        // dropped, or the field is blank and becomes a proper null for the insert or update.
        campo("ID_SECAO_COMERCIAL")->Clear();
    }
}
