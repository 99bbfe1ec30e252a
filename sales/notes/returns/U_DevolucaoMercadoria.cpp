/*
 * Holds the data of one goods return in memory and undoes its items, in the database too once the
 * return is recorded. Other code reaches it through the F_DevolucaoMercadoria pointer, which the
 * constructor sets and the destructor clears. The constructor also lays out Q_WorkItemPedido and
 * points DesfazItem at DesfazItemDevolvido, which uses id_devolucao_pedido to tell a recorded
 * return from one that exists only in the list. LeParametrosDevolucao reads by codigo_empresa, so
 * the company must be set before it is called.
 */
#include "sales/notes/returns/U_DevolucaoMercadoria.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

TF_DevolucaoMercadoria* F_DevolucaoMercadoria = nullptr;

TF_DevolucaoMercadoria::TF_DevolucaoMercadoria(ui::Component* owner)
    : ui::Form(owner, QStringLiteral("F_DevolucaoMercadoria")),
      Q_WorkItemPedido(QStringLiteral("Q_WorkItemPedido")),
      Q_ParametrosDevolucao(QStringLiteral("Q_ParametrosDevolucao")) {
    SetCaption(QStringLiteral("Devolução de Produtos"));
    // The columns must be defined before CreateDataSet, which builds the in-memory table from
    // them.
    data::FieldDefs& d = Q_WorkItemPedido.FieldDefs();
    d.Add(QStringLiteral("SEQUENCIAL_PRODUTO"), data::ftFloat);
    d.Add(QStringLiteral("TIPO_UNIDADE_MEDIDA"), data::ftString, 1);
    d.Add(QStringLiteral("QUANTIDADE"), data::ftFloat);
    d.Add(QStringLiteral("QUANTIDADE_CAIXAS"), data::ftFloat);
    d.Add(QStringLiteral("VALOR_UNITARIO"), data::ftFloat);
    d.Add(QStringLiteral("DESCONTO"), data::ftFloat);
    d.Add(QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO"), data::ftString, 6);
    d.Add(QStringLiteral("QUANTIDADE_FATURAMENTO"), data::ftFloat);
    d.Add(QStringLiteral("VALOR_UNITARIO_FATURAMENTO"), data::ftFloat);
    d.Add(QStringLiteral("VALOR_UNITARIO_TABELA"), data::ftFloat);
    Q_WorkItemPedido.CreateDataSet();
    DesfazItem = [this] { DesfazItemDevolvido(); };
    F_DevolucaoMercadoria = this;
}

// Works on the current row of the list. For a recorded return with two items, the first call
// clears the item's return data, removes the row and stops because one is left; the second call
// empties the list and goes on to delete the return record. When id_devolucao_pedido is empty,
// only the list changes.
void TF_DevolucaoMercadoria::DesfazItemDevolvido() {
    data::MemoryDataset& itens = Q_WorkItemPedido;
    if (!itens.Active() || itens.IsEmpty()) return;
    data::Database& db = Data_Base();
    const bool gravada = id_devolucao_pedido.isValid() && !id_devolucao_pedido.isNull();
    if (gravada) {
        // Runs before itens.Delete() because the product key is read from the current row. The
        // TIPO_DEVOLUCAO condition limits the update to items already marked as returned.
        data::Query q(&db, "Q_DesfazItem");
        q.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = NULL, DESCONTO = NULL, CODIGO_MOTIVO_DEVOLUCAO = NULL,\n"
            "       TIPO_DEVOLUCAO = NULL\n"
            " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO\n"
            "   AND TIPO_DEVOLUCAO IS NOT NULL"));
        q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(sequencial_pedido);
        q.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
            ->SetValue(itens.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
        q.ExecSQL();
        db.CommitAtOnce();
    }
    itens.Delete();
    if (!gravada || !itens.IsEmpty()) return;
    // The order matters: the title instructions are found through DEVOLUCAO_PEDIDO_INSTRUCAO, so
    // they go before those links, and the return record goes last, after the rows that carry its
    // key.
    const char* registros[] = {
        "DELETE FROM VELDA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER IN\n"
        "  (SELECT SEQUENCIAL_INSTRUCAO_RECEBER FROM VELDA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO\n"
        "    WHERE ID_DEVOLUCAO_PEDIDO = :ID_DEVOLUCAO_PEDIDO)",
        "DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = :ID_DEVOLUCAO_PEDIDO",
        "DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO_PAGAR WHERE ID_DEVOLUCAO_PEDIDO = :ID_DEVOLUCAO_PEDIDO",
        "DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE ID_DEVOLUCAO_PEDIDO = :ID_DEVOLUCAO_PEDIDO",
        "DELETE FROM VELDA_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = :ID_DEVOLUCAO_PEDIDO",
    };
    for (const char* sql : registros) {
        data::Query q(&db, "Q_DesfazDevolucao");
        q.SQL().SetText(QString::fromLatin1(sql));
        q.ParamByName(QStringLiteral("ID_DEVOLUCAO_PEDIDO"))->SetValue(id_devolucao_pedido);
        q.ExecSQL();
        db.CommitAtOnce();
    }
    // With the key emptied, a later undo treats the return as not recorded and leaves the database
    // alone.
    id_devolucao_pedido = QVariant();
}

TF_DevolucaoMercadoria::~TF_DevolucaoMercadoria() {
    // The pointer is cleared only if it still names this object, so destroying an older context
    // does not unregister a newer one.
    if (F_DevolucaoMercadoria == this) F_DevolucaoMercadoria = nullptr;
}

void TF_DevolucaoMercadoria::LeParametrosDevolucao() {
    data::Query q(&Data_Base(), "Q_Parametros");
    q.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, CODIGO_BONIFICACAO,\n"
        "       CLASSIFICACAO_SEM_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO\n"
        "  FROM VELDA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(codigo_empresa);
    q.Open();
    // The column layout is taken from the opened query, which is why values can be copied by
    // position below. Calling the method again replaces the earlier content, and a company without
    // a parameters row leaves the dataset empty.
    Q_ParametrosDevolucao.Close();
    Q_ParametrosDevolucao.FieldDefs().Assign(q);
    Q_ParametrosDevolucao.CreateDataSet();
    for (q.First(); !q.Eof(); q.Next()) {
        Q_ParametrosDevolucao.Append();
        for (int i = 0; i < q.FieldCount(); ++i)
            Q_ParametrosDevolucao.Fields(i)->SetValue(q.Fields(i)->Value());
        Q_ParametrosDevolucao.Post();
    }
}
