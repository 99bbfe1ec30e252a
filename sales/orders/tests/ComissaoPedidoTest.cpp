// The "Comissão" tab of the order detail: the agent's commission entries of the order, read-only, with the
// balance of credits and debits in the footer.

#include <QDir>

#include "platform/data/Query.h"
#include "sales/orders/tests/PedidoTeste.h"

namespace {

class ComissaoPedido : public PedidoTeste {};

TEST_F(ComissaoPedido, TheTabListsTheOrdersEntriesWithCreditsLessDebitsInTheFooter) {
    Sql("INSERT INTO VELDA_FIN.ESPECIE_COMISSAO (ID_ESPECIE_COMISSAO, NOME, OPERACAO) VALUES "
        "(1, 'COMISSAO SOBRE VENDA', 'C'), (2, 'ESTORNO POR DEVOLUCAO', 'D')");
    Sql("INSERT INTO VELDA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, "
        "SEQUENCIAL_PEDIDO, ID_ESPECIE_COMISSAO, DATA_CRIACAO, DATA, DOCUMENTO, VALOR, VALOR_BASE, "
        "ALIQUOTA_COMISSAO, "
        "SEQUENCIAL_TITULO_LIBERACAO) VALUES "
        "(1, 1, 1005, 1, TO_DATE('2024-03-11 09:00', 'YYYY-MM-DD HH24:MI'), TO_DATE('2024-04-10', "
        "'YYYY-MM-DD'), "
        "'NF 15330', 1234.56, 41152, 3, 7001), "
        "(2, 1, 1005, 2, TO_DATE('2024-03-11 09:30', 'YYYY-MM-DD HH24:MI'), NULL, 'DEV 15330', 34.56, 1152, "
        "3, NULL), "
        "(3, 1, 1004, 1, TO_DATE('2024-03-11 09:00', 'YYYY-MM-DD HH24:MI'), NULL, 'NF 15331', 99, 3300, 3, "
        "NULL)");
    QStringList linhas;
    QString rodape;
    bool somenteLeitura = false;
    NoDetalhe("1005", [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.Tab_Comissao->TabVisible());
        ASSERT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.Tab_Comissao));
        auto* v = d.cxGridComissaoDBTV;
        QStringList titulos;
        for (int i = 0; i < v->ColumnCount(); ++i) titulos << v->Columns(i)->Caption;
        EXPECT_EQ(titulos,
                  (QStringList{QString::fromUtf8("Data Criação"), QString::fromUtf8("Data Liberação"),
                               QString::fromUtf8("Espécie"), QString::fromUtf8("Operação"), "Documento",
                               QString::fromUtf8("Título Liberação"), "Valor Base", "Aliquota (%)",
                               QString::fromUtf8("Valor Comissão")}));
        data::Query& Q = *d.Q_ItemComissao;
        for (Q.First(); !Q.Eof(); Q.Next())
            linhas << QStringList{Q.FieldByName("NOME")->AsString(),
                                  Q.FieldByName("OPERACAO")->AsString(),
                                  Q.FieldByName("DOCUMENTO")->AsString(),
                                  Q.FieldByName("VALOR_BASE")->DisplayText(),
                                  Q.FieldByName("ALIQUOTA_COMISSAO")->DisplayText(),
                                  Q.FieldByName("VALOR_COMISSAO")->DisplayText()}
                          .join(QLatin1Char(' '));
        rodape = v->FooterText(v->Columns(8));
        somenteLeitura = !v->OptionsData.Editing && !v->OptionsData.Inserting && !v->OptionsData.Deleting;
        EXPECT_TRUE(
            d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_DigitacaoPedidoDetalhe_Comissao.png")));
    });
    EXPECT_EQ(linhas, (QStringList{"COMISSAO SOBRE VENDA C NF 15330 41.152,00 3,00 1.234,56",
                                   "ESTORNO POR DEVOLUCAO D DEV 15330 1.152,00 3,00 34,56"}));
    EXPECT_EQ(rodape, "1.200,00");
    EXPECT_TRUE(somenteLeitura);
}

}  // namespace
