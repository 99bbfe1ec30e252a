// Stand-alone note detail: the "Itens" tab, its item dataset and the item operations that open the
// item detail.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe.h"
#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_Item.h"

namespace {

// The columns the update object stores.
const char* const kColunasGravadas[] = {
    "SEQUENCIAL_NOTA_SAIDA", "DESCRICAO", "QUANTIDADE", "VALOR_UNITARIO", "VALOR_UNITARIO_PAUTA", "VALOR_TOTAL", "INSS",
    "IRRF", "ISS", "IPI", "ICMS", "CODIGO_UNIDADE_MEDIDA", "CODIGO_SITUACAO_TRIBUTARIA", "PESO", "CODIGO_PRODUTO",
    "SEQUENCIAL_PRODUTO", "REDUCAO_BASE_ICMS", "DESCONTO_PERCENTUAL", "DESCONTO_VALOR", "DESPESAS_ACESSORIAS", "IPI_VALOR",
    "TIPO", "CODIGO_NATUREZA_OPERACAO", "ID_BEM", "ID_TIPO_BAIXA_BEM", "OBSERVACAO_BAIXA_BEM", "CODIGO_OBJETO_CUSTO_BEM",
    "ID_LOCAL_BEM", "RESPONSAVEL_BEM", "OBSERVACAO_LOCAL_BEM", "CODIGO_MATERIAL", "SITUACAO_TRIBUTARIA_IPI",
    "BASE_CALCULO_ICMS", "ALIQUOTA_ICMS_NFE", "VALOR_ICMS_NFE", "BASE_CALCULO_IPI", "ALIQUOTA_IPI_NFE", "VALOR_IPI_NFE",
    "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "SITUACAO_TRIBUTARIA_PIS", "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS",
    "VALOR_PIS_NFE", "SITUACAO_TRIBUTARIA_COFINS", "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS",
    "VALOR_COFINS_NFE", "MODALIDADE_ICMS_ST", "MODALIDADE_ICMS", "ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST",
    "CODIGO_ALMOXARIFADO", "CODIGO_PRODUTO_ANP", "DESCRICAO_PRODUTO_ANP", "UF_CONSUMO", "ID_NATUREZA_RECEITA_PIS_COFINS",
    "ID_OBSERVACAO_PIS_COFINS", "BASE_CALCULO_ISS", "VALOR_ISS", "IVA_INCISO", "CODIGO_NCM",
    "BASE_CALCULO_ICMS_UF_DESTINO", "ALIQUOTA_ICMS_INTER", "ALIQ_ICMS_INTERNA_UF_DESTINO", "PERCENTUAL_COMBATE_POBREZA",
    "PERCENTUAL_ICMS_INTER_PART", "VALOR_COMBATE_POBREZA", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_ICMS_INTER_UF_REM",
    "ALIQ_INT_REDUCAO_DEST_DIFAL", "FORMA_CALCULO_DIFAL", "ALIQUOTA_CREDITO_PRESUMIDO_MT", "NUMERO_DRAWNBACK",
    "FORMATO_ICMS_ST_RETIDO", "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO",
    "VALOR_ICMS_ST_RETIDO", "ALIQUOTA_DESONERACAO", "VALOR_DESONERACAO", "MOTIVO_DESONERACAO_ICMS",
    "COD_AJUSTE_ICMS_DESONERADO", "ICMS_DIFERIDO", "ALIQUOTA_CREDITO_PRESUMIDO", "ALIQUOTA_RETENCAO",
    "COD_AJUSTE_CREDITO_PRESUMIDO", "ID_HISTORICO_CRED_PRESUMIDO", "COD_AJUSTE_PRESUMIDO_APURACAO", "QBCMONORETEN",
    "ADREMICMSRETEN", "VICMSMONORETEN", "VICMSMONOOP", "VICMSMONODIF", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
    "PERCENTUAL_DESTINO", "PERCENTUAL_INDICE_MISTURA", "OPERACAO_ST_DIEF"};
// Flags stored as 0 when empty, and the ad-rem reason stored as 9.
const char* const kFlagsZero[] = {"POSSUI_RESOLUCAO_ICMS_SEFAZ", "BASE_ICMS_MANUAL", "BASE_ICMS_ST_MANUAL",
                                  "BASE_PIS_MANUAL", "BASE_COFINS_MANUAL"};

QString SqlInsere() {
    QStringList colunas{QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO")};
    QStringList valores{QStringLiteral(":SEQUENCIAL_ITEM_NOTA_SERVICO")};
    for (const char* c : kColunasGravadas) {
        colunas << QString::fromLatin1(c);
        valores << QLatin1Char(':') + QString::fromLatin1(c);
    }
    for (const char* c : kFlagsZero) {
        colunas << QString::fromLatin1(c);
        valores << QStringLiteral("NVL(:%1, 0)").arg(QString::fromLatin1(c));
    }
    colunas << QStringLiteral("MOTREDADREM");
    valores << QStringLiteral("NVL(:MOTREDADREM, 9)");
    return QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (%1)\nVALUES (%2)")
        .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

QString SqlModifica() {
    QStringList sets;
    for (const char* c : kColunasGravadas) sets << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(c));
    for (const char* c : kFlagsZero) sets << QStringLiteral("%1 = NVL(:%1, 0)").arg(QString::fromLatin1(c));
    sets << QStringLiteral("MOTREDADREM = NVL(:MOTREDADREM, 9)");
    return QStringLiteral("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET %1\n WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :OLD_SEQUENCIAL_ITEM_NOTA_SERVICO")
        .arg(sets.join(QStringLiteral(",\n       ")));
}

}  // namespace

void TF_Nota_Avulsa_Detalhe::CriaItens() {
    // The whole description is kept: a cut one would be stored back cut by the item's save.
    Q_Item_Servico.SQL().SetText(QStringLiteral(
        "SELECT I.*,\n"
        "       (SELECT COUNT(*) FROM VELDA_MAT.ITEM_NOTA_SERVICO X WHERE X.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
        "           AND X.SEQUENCIAL_ITEM_NOTA_SERVICO <= I.SEQUENCIAL_ITEM_NOTA_SERVICO) CONTADOR,\n"
        "       U.DESCRICAO UNIDADE_MEDIDA, ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA,\n"
        "       UPPER(N.NOME) DESCRICAO_NATUREZA_OPERACAO,\n"
        "       SI.DESCRICAO DESCRICAO_SITUACAO_IPI, SP.DESCRICAO DESCRICAO_SITUACAO_PIS, SC.DESCRICAO DESCRICAO_SITUACAO_COFINS,\n"
        "       B.CODIGO_BEM, B.DESCRICAO DESC_BEM, TB.DESCRICAO DESC_TIPO_BAIXA, OC.DESCRICAO DESC_OBJETO_CUSTO,\n"
        "       LC.DESCRICAO DESC_LOCAL, A.DESCRICAO DESCRICAO_ALMOXARIFADO,\n"
        "       P.ID_CLASSIFICACAO_FISCAL, CF.UNIDADE_TRIBUTAVEL\n"
        "  FROM VELDA_MAT.ITEM_NOTA_SERVICO I\n"
        "  LEFT JOIN VELDA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = I.CODIGO_UNIDADE_MEDIDA\n"
        "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA\n"
        "  LEFT JOIN VELDA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO\n"        "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI AND SI.OPERACAO = 'S'\n"
        "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP\n"
        "         ON SP.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_PIS AND SP.OPERACAO = 'S'\n"
        "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SC\n"
        "         ON SC.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_COFINS AND SC.OPERACAO = 'S'\n"
        "  LEFT JOIN VELDA_FIS.BEM B ON B.ID_BEM = I.ID_BEM\n"
        "  LEFT JOIN VELDA_FIS.TIPO_BAIXA_BEM TB ON TB.ID_TIPO_BAIXA_BEM = I.ID_TIPO_BAIXA_BEM\n"
        "  LEFT JOIN VELDA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = I.CODIGO_OBJETO_CUSTO_BEM\n"
        "  LEFT JOIN VELDA_FIS.LOCAL LC ON LC.ID_LOCAL = I.ID_LOCAL_BEM\n"
        "  LEFT JOIN VELDA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO\n"
        "  LEFT JOIN VELDA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
        "  LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        " ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO"));
    Q_Item_Servico.SetCachedUpdates(true);
    Upd_Item_Servico.InsertSQL().SetText(SqlInsere());
    Upd_Item_Servico.ModifySQL().SetText(SqlModifica());
    Upd_Item_Servico.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :OLD_SEQUENCIAL_ITEM_NOTA_SERVICO"));
    Q_Item_Servico.SetUpdateObject(&Upd_Item_Servico);
    Q_Item_Servico.AfterInsert = [this](data::Dataset& d) { Q_Item_ServicoAfterInsert(d); };
    Q_Item_Servico.BeforePost = [this](data::Dataset& d) { Q_Item_ServicoBeforePost(d); };
    Q_Item_Servico.BeforeDelete = [this](data::Dataset& d) { Q_Item_ServicoBeforeDelete(d); };

    DBGrid_Itens = new ui::DBGrid(this, QStringLiteral("DBGrid_Itens"), TS_Itens);
    DBGrid_Itens->SetBounds(0, 0, 660, 440);
    DBGrid_Itens->SetDataSource(&DS_Item_Servico);
    DBGrid_Itens->SetReadOnly(true);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& k : {Coluna{"CONTADOR", "Item", 35}, Coluna{"DESCRICAO", "Descrição", 180},
                            Coluna{"QUANTIDADE", "Quantidade", 70}, Coluna{"PESO", "Peso", 70},
                            Coluna{"VALOR_UNITARIO", "Valor Unitário", 90}, Coluna{"VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta", 90},
                            Coluna{"DESPESAS_ACESSORIAS", "Despesas Acessórias", 80}, Coluna{"DESCONTO_VALOR", "Descontos", 70},
                            Coluna{"VALOR_TOTAL", "Valor Total", 80}, Coluna{"CODIGO_NATUREZA_OPERACAO", "CFOP", 50},
                            Coluna{"INSS", "INSS", 45}, Coluna{"IRRF", "IRRF", 45}, Coluna{"ISS", "ISS", 45},
                            Coluna{"IPI", "IPI", 45}, Coluna{"ICMS", "ICMS", 55}, Coluna{"REDUCAO_BASE_ICMS", "Redução", 55}}) {
        auto* col = DBGrid_Itens->Columns.Add();
        col->FieldName = QString::fromLatin1(k.campo);
        col->Title.Caption = QString::fromUtf8(k.titulo);
        col->Width = k.largura;
    }
    auto* painel = new ui::Panel(this, QStringLiteral("Panel_Botoes_Item"), TS_Itens);
    painel->SetBounds(664, 0, 90, 90);
    auto botao = [this, painel](const QString& nome, const QString& texto, int y, int operacao) {
        auto* b = new ui::SpeedButton(this, nome, painel);
        b->SetCaption(texto);
        b->SetBounds(4, y, 80, 21);
        b->OnClick = [this, operacao](ui::Component&) { ItemOperacao(operacao); };
        return b;
    };
    B_Adiciona = botao(QStringLiteral("B_Adiciona"), QStringLiteral("&Adiciona"), 4, 0);
    B_Modifica = botao(QStringLiteral("B_Modifica"), QStringLiteral("&Modifica"), 30, 1);
    B_Exclui = botao(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"), 56, 2);
    DBGrid_Itens->OnDblClick = [this](ui::Component&) {
        if (B_Modifica->Enabled()) ItemOperacao(1);
    };

    F_Nota_Avulsa_Detalhe_Item = new TF_Nota_Avulsa_Detalhe_Item(this);
}

void TF_Nota_Avulsa_Detalhe::AbreItens() {
    // The list's after-open enables the change and delete buttons.
    Q_Item_Servico.Close();
    Q_Item_Servico.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    Q_Item_Servico.Open();
}

void TF_Nota_Avulsa_Detalhe::ItemOperacao(int operacao) {
    if (!B_Adiciona->Enabled() && !B_Modifica->Enabled() && !B_Exclui->Enabled()) return;
    GravaSeEditando();
    gravou = 0;
    TF_Nota_Avulsa_Detalhe_Item& item = *F_Nota_Avulsa_Detalhe_Item;
    item.valorTotalProdutosNota = Nota().FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat();
    struct Reabre {
        TF_Nota_Avulsa_Detalhe* tela;
        ~Reabre() {
            try {
                tela->AbreItens();
            } catch (...) {
            }
        }
    } reabre{this};
    if (operacao == 0)
        item.NovoRegistro(&Q_Item_Servico);
    else if (operacao == 1)
        item.AlteraRegistro(&Q_Item_Servico);
    else
        item.ExcluiRegistro(&Q_Item_Servico);
}

void TF_Nota_Avulsa_Detalhe::Q_Item_ServicoAfterInsert(data::Dataset& d) {
    d.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    d.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"))->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_ITEM_NOTA_SERVICO")));
    for (const char* c : {"QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL", "PESO", "INSS", "IRRF", "ISS", "IPI", "ICMS",
                          "REDUCAO_BASE_ICMS", "DESCONTO_PERCENTUAL", "DESCONTO_VALOR", "IPI_VALOR", "DESPESAS_ACESSORIAS",
                          "ICMS_DIFERIDO", "PERCENTUAL_INDICE_MISTURA", "BASE_ICMS_MANUAL", "BASE_ICMS_ST_MANUAL",
                          "BASE_PIS_MANUAL", "BASE_COFINS_MANUAL"})
        d.FieldByName(QLatin1String(c))->SetAsFloat(0);
    d.FieldByName(QStringLiteral("TIPO"))->SetAsString(QStringLiteral("P"));
    d.FieldByName(QStringLiteral("CONTADOR"))->SetAsInteger(d.RecordCount() + 1);
    d.FieldByName(QStringLiteral("MODALIDADE_ICMS"))->SetAsInteger(3);
    d.FieldByName(QStringLiteral("MOTREDADREM"))->SetAsInteger(9);
}

void TF_Nota_Avulsa_Detalhe::Q_Item_ServicoBeforePost(data::Dataset& d) {
    TF_Nota_Avulsa_Detalhe_Item* item = F_Nota_Avulsa_Detalhe_Item;
    if (item && item->Showing()) {
        item->Recalcula();
        if (!item->ValidaProdutoServico()) throw rtl::EAbort();
    }
    for (const char* c : {"VALOR_ICMS_INTER_UF_REM", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_COMBATE_POBREZA"})
        if (d.FieldByName(QLatin1String(c))->AsFloat() < 0) d.FieldByName(QLatin1String(c))->SetAsFloat(0);
    d.FieldByName(QStringLiteral("ALIQUOTA_ICMS_NFE"))->SetValue(d.FieldByName(QStringLiteral("ICMS"))->Value());
}

void TF_Nota_Avulsa_Detalhe::Q_Item_ServicoBeforeDelete(data::Dataset& d) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral("DELETE FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :item"));
    Q->ParamByName(QStringLiteral("item"))->SetValue(d.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"))->Value());
    Q->ExecSQL();
}
