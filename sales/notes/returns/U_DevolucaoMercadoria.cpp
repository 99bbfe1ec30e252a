#include "sales/notes/returns/U_DevolucaoMercadoria.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

TF_DevolucaoMercadoria* F_DevolucaoMercadoria = nullptr;

TF_DevolucaoMercadoria::TF_DevolucaoMercadoria(ui::Component* owner)
    : ui::Form(owner, QStringLiteral("F_DevolucaoMercadoria")),
      Q_WorkItemPedido(QStringLiteral("Q_WorkItemPedido")),
      Q_ParametrosDevolucao(QStringLiteral("Q_ParametrosDevolucao")) {
    SetCaption(QStringLiteral("Devolução de Produtos"));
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
    F_DevolucaoMercadoria = this;
}

TF_DevolucaoMercadoria::~TF_DevolucaoMercadoria() {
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
