#pragma once
// The item detail of a typed note, reached as the user reaches it: the notes list, "Altera" on note 1
// (open, company 1, client 1001 of MS, category 10), the detail's "Itens" tab and one of its item
// buttons. The installation adds to the stand-alone notes one: states MS (region CO) and SP (SE),
// units, the fuel 500 (diesel, ANP 420105001, blend 12 %, classification 1 taxed in litres, ICMS group 1
// of region CO and category 10) and the box 600 (classification 2), the ICMS situations 000, 020 and the
// monophasic 002, 015, 053 and 061, and natures 5102 and 6102.

#include <functional>

// The controls before the test helpers, which name them.
#include "sales/notes/tests/standalone/NotaAvulsaTeste.h"
#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_Item.h"

class ItemNotaAvulsaTeste : public NotaAvulsaTeste {
  protected:
    void SetUp() override {
        NotaAvulsaTeste::SetUp();
        Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('MS', 'MATO GROSSO DO SUL', 'CO')");
        Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'SAO PAULO', 'SE')");
        for (const char* u : {"UN", "KG", "LT", "TON", "MC"})
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('%1', '%1')")
                    .arg(QLatin1String(u)));
        Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM, DESCRICAO, UNIDADE_TRIBUTAVEL) "
            "VALUES (1, '27101921', 'OLEO DIESEL', 'LT')");
        Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM, DESCRICAO, UNIDADE_TRIBUTAVEL) "
            "VALUES (2, '48191000', 'CAIXAS', 'UN')");
        Sql("INSERT INTO VELDA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO_ICMS, DESCRICAO) VALUES (1, 1, 'COMBUSTIVEIS')");
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_PRODUTO_ANP, INDICE_MISTURA, "
            "ID_CLASSIFICACAO_FISCAL, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS, CODIGO_MATERIAL, "
            "QUANTIDADE_CAIXA) VALUES (1, '500', 'OLEO DIESEL S10', 420105001, 12, 1, 'LT', 1, 500, 1)");
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_CLASSIFICACAO_FISCAL, "
            "CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS, CODIGO_MATERIAL, QUANTIDADE_CAIXA) "
            "VALUES (2, '600', 'CAIXA PAPELAO', 2, 'UN', 1, 600, 1)");
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SEQUENCIAL_PRODUTO, "
            "ID_CLASSIFICACAO_FISCAL) VALUES (500, 'LT', 'OLEO DIESEL S10', 1, 1)");
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SEQUENCIAL_PRODUTO, "
            "ID_CLASSIFICACAO_FISCAL, TIPO_MATERIAL) VALUES (600, 'UN', 'CAIXA PAPELAO', 2, 2, 'S')");
        Sql("INSERT INTO VELDA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC (CODIGO_PRODUTO_ANP, DESCRICAO) VALUES (420105001, 'DIESEL')");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, TRIBUTACAO_MONOFASICA, "
            "CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'TRIBUTADA INTEGRALMENTE', 0, 1)");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, TRIBUTACAO_MONOFASICA, "
            "CODIGO_TIPO_TRIBUTACAO, CODIGO_TIPO_REDUCAO) VALUES ('020', 'COM REDUCAO DE BASE', 0, 1, 1)");
        for (const char* cst : {"002", "015", "053", "061"})
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                               "TRIBUTACAO_MONOFASICA, CODIGO_TIPO_TRIBUTACAO) VALUES ('%1', 'MONOFASICA %1', 1, 1)")
                    .arg(QLatin1String(cst)));
        Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, NOME, TIPO_NATUREZA, OPERACAO) "
            "VALUES (5102, 'VENDA', 'Venda de mercadoria', 'DE', 'S')");
        Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, NOME, TIPO_NATUREZA, OPERACAO) "
            "VALUES (6102, 'VENDA FORA', 'Venda fora do estado', 'FE', 'S')");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, DIFERIMENTO) "
            "VALUES ('051', 'DIFERIMENTO', 1, 1)");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
            "CODIGO_TIPO_REDUCAO, SUBSTITUICAO_TRIBUTARIA) VALUES ('010', 'COM ST', 1, 1, 1)");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO, "
            "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('50', 'SAIDA TRIBUTADA', 'S', 1, 0)");
        // The group's rule for region CO and category 10.
        Sql("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, "
            "SEQUENCIAL_GRUPO_ICMS, DESTINO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, REDUCAO, "
            "CODIGO_NATUREZA_OPERACAO) VALUES (1, 1, 'CO', 10, '000', 12, 0, 5102)");
        // The IPI and PIS/COFINS situations an item must carry to be stored: taken from the classification
        // (the PIS/COFINS typed: no method fills it here).
        Sql("UPDATE VELDA_FIS.CLASSIFICACAO_FISCAL SET CODIGO_SITUACAO_IPI = '50', CODIGO_SITUACAO_PIS_COFINS = '01'");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('01', 'OPERACAO TRIBUTAVEL', 'S', 1, 0)");
        // A complement needs its referenced NF-e; the other categories ignore it.
        Nota(1, 0, "", "02/03/2026", "ID_NOTA_FISCAL_REFERENCIA = 77, UF = 'MS'");
        // Note 1 has a typed ICMS line, so an item saved regenerates its lines without asking.
        Sql("INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, SAIDA) VALUES (1, 'ICMS', 1)");
        Sql("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO, "
            "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, ORIGEM) "
            "VALUES (900, 1, 5102, 1, 1, 0, 0, 0, 'M')");
        conexao->commit();
    }

    // An item of note 1 stored as the screen would: the columns as "COLUNA = valor" pairs.
    void ItemGravado(int chave, const QString& colunas) {
        // The box 600, taxed with a reducible base, a taxed IPI and PIS/COFINS, unless the columns say otherwise.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                           "TIPO, MODALIDADE_ICMS, MOTREDADREM, CODIGO_PRODUTO, SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, "
                           "CODIGO_UNIDADE_MEDIDA, CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, "
                           "SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS) "
                           "VALUES (%1, 1, 'P', 3, 9, '600', 2, 600, 'UN', '020', '50', '01', '01')")
                .arg(chave));
        if (!colunas.isEmpty())
            Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET %1 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = %2")
                    .arg(colunas)
                    .arg(chave));
    }

    // Opens note 1, goes to "Itens" and presses the item button (add, or change the current item), then
    // lets acao work on the item detail; the note detail is closed afterwards.
    void NoItem(bool novo, const std::function<int(TF_Nota_Avulsa_Detalhe_Item&)>& acao) {
        TF_Nota_Avulsa& t = Tela();
        Clica(1);
        bool abriu = false;
        dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
            ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Itens);
            dialogs.OnModal("TF_Nota_Avulsa_Detalhe_Item", [&](ui::Form& i) {
                abriu = true;
                return acao(static_cast<TF_Nota_Avulsa_Detalhe_Item&>(i));
            });
            ui::testing::UserClick(novo ? *d.B_Adiciona : *d.B_Modifica);
            itens = d.Q_Item_Servico.RecordCount();
            return FechaNota();
        });
        ui::testing::UserClick(*t.B_Altera);
        EXPECT_TRUE(abriu) << "the item detail did not open: " << dialogs.Texts().join('|').toStdString();
    }
    // The item's column in the database.
    QVariant Gravado(int chave, const char* coluna) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = %2")
                         .arg(QLatin1String(coluna))
                         .arg(chave));
    }
    // The column of the item on the screen.
    static double No(TF_Nota_Avulsa_Detalhe_Item& i, const char* coluna) { return i.Valor(coluna); }

    int itens = 0;  // rows of the detail's item list after the item operation
};
