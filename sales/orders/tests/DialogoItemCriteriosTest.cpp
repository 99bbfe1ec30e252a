// The item dialog's shipping criteria (their own dialog and transaction), slaughter destination, billing
// criteria and export lines with the indirect-export check.

#include "sales/orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "sales/orders/tests/DialogoItemTeste.h"

namespace {

class DialogoItemCriterios : public DialogoItemTeste {
  protected:
    DialogoItemCriterios() { Usuario("VISUALIZA_CRITERIO_EXPEDICAO = 1"); }
    int Criterios(int item) { return Conta(QString("VELDA_VEN.CRITERIO_EXPEDICAO WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item)); }
    // A criterion typed in its dialog, opened by `botao`: quantity, and dates when given; the last message.
    QString Criterio(ui::Control& botao, const QString& quantidade, const QString& inicial = QString(), const QString& final_ = QString()) {
        const size_t antes = dialogs.Calls().size();
        dialogs.OnModal("TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao", [&](ui::Form& f) {
            auto& c = static_cast<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao&>(f);
            if (!inicial.isEmpty()) c.MainTable->FieldByName("DATA_INICIAL")->SetAsDateTime(QDateTime::fromString(inicial, "dd/MM/yyyy"));
            if (!final_.isEmpty()) c.MainTable->FieldByName("DATA_FINAL")->SetAsDateTime(QDateTime::fromString(final_, "dd/MM/yyyy"));
            ui::Control& depois = c.pnlData->Visible() ? static_cast<ui::Control&>(*c.edtDataInicial) : *c.edtNumeroLote;
            PedidoTeste::Digita(*c.edtQuantidade, quantidade, depois);
            EXPECT_EQ(c.MainTable->FieldByName("QUANTIDADE")->AsString(), quantidade);
            ui::testing::UserClick(*c.B_Grava);
            if (c.ModalResult() != ui::mrNone) return int(ui::mrNone);
            c.MainTable->Cancel();
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(botao);
        return Mensagem(antes);
    }
};

TEST_F(DialogoItemCriterios, CriteriaCoverAtMostTheItemsUnitsCountedThroughItsComposition) {
    const QString excede = QString::fromUtf8("Quantidade do critério(12) deve ser menor ou igual a quantidade do Pedido(10)!!\r\r"
                                             "Obs: Aqui é considerado a quantidade da composição do produto.");
    // Item 5101: 10 units of product 103.
    NoDialogo("1051", 5101, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        EXPECT_TRUE(p.TabCriterioExpedicao->TabVisible());
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabCriterioExpedicao);
        EXPECT_TRUE(p.rbDataProducao->Checked());
        EXPECT_EQ(Criterio(*p.B_IncluiCriterio, "6"), "");
        EXPECT_EQ(Criterios(5101), 1);
        EXPECT_FALSE(p.rbDataProducao->Enabled()) << "the first criterion fixes the kind";
        EXPECT_EQ(Criterio(*p.B_IncluiCriterio, "6"), excede);
        EXPECT_EQ(Criterios(5101), 1);
        EXPECT_EQ(Criterio(*p.B_AlteraCriterio, "4"), "");
        EXPECT_EQ(Criterio(*p.B_IncluiCriterio, "6"), "");
        EXPECT_EQ(Criterios(5101), 2);
        EXPECT_EQ(Criterio(*p.B_IncluiCriterio, "1", "11/03/2024", "10/03/2024"), "Data Inicial Deve Ser Menor Que a Data Final");
        EXPECT_EQ(Valor("SELECT SUM(QUANTIDADE) FROM VELDA_VEN.CRITERIO_EXPEDICAO WHERE SEQUENCIAL_ITEM_PEDIDO = 5101").toDouble(), 10);
        EXPECT_EQ(Valor("SELECT MIN(CRITERIO) || MIN(USUARIO_CRIACAO) FROM VELDA_VEN.CRITERIO_EXPEDICAO").toString(), "PDEMO");
        EXPECT_TRUE(p.RenderToPng(Png("TF_DigitacaoPedidoDetalheProduto_Criterios")));
    });
    // Two units of a kit of 3 + 3: up to 12.
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, "
        "QUANTIDADE, QUANTIDADE_ORIGINAL, EXPEDIDO, MODO_EMBARQUE, VALOR_UNITARIO) VALUES (5190, 1051, 106, 'U', 2, 2, 0, 'B', 25)");
    NoDialogo("1051", 5190, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabCriterioExpedicao);
        EXPECT_EQ(Criterio(*p.B_IncluiCriterio, "12"), "");
        EXPECT_EQ(Criterios(5190), 1);
    });
    // A campaign item gets its criteria automatically; an automatic criterion cannot be changed.
    Sql("INSERT INTO VELDA_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, AUTOMATICO, CRITERIO) "
        "VALUES (900, 5106, 30, 1, 'P')");
    NoDialogo("1051", 5106, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabCriterioExpedicao);
        dialogs.ClearCalls();
        ui::testing::UserClick(*p.B_IncluiCriterio);
        EXPECT_EQ(Mensagem(0), "Para a campanha FIFO o critério de Expedição será incluido automaticamente!");
        dialogs.ClearCalls();
        ui::testing::UserClick(*p.B_AlteraCriterio);
        EXPECT_EQ(Mensagem(0), QString::fromUtf8("Critério de Expedição incluido automaticamente, não será possível Alterar !"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    });
    EXPECT_EQ(Criterios(5106), 1);
}

TEST_F(DialogoItemCriterios, ACriterionSavesANewItemFirstAndTheDestinationMustBeActive) {
    const int antes = Itens(1002);
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        PedidoTeste::Digita(*p.Codigo_Produto, "104", *p.edtQuantidade);
        PedidoTeste::Digita(*p.edtQuantidade, "40", *p.rgTipoMedida);
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabCriterioExpedicao);
        EXPECT_TRUE(p.pnlDestinoAbate->Visible());
        dialogs.ClearCalls();
        PedidoTeste::Digita(*p.edtDestinoAbate, "2", *p.edtOrdemVenda);
        EXPECT_EQ(Mensagem(0), "Destino Abate não cadastrado ou inativo!");
        EXPECT_EQ(Campo(p, "ID_DESTINO_ABATE"), "");
        PedidoTeste::Digita(*p.edtDestinoAbate, "1", *p.edtOrdemVenda);
        EXPECT_EQ(Campo(p, "DESCRICAO_DESTINO_ABATE"), "MERCADO INTERNO");
        ui::testing::UserClick(*p.rbDataProducao);
        dialogs.OnModal("TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao", [&](ui::Form& f) {
            auto& c = static_cast<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao&>(f);
            EXPECT_TRUE(c.pnlData->Visible());
            EXPECT_EQ(c.MainTable->FieldByName("DATA_INICIAL")->AsDateTime().date(), QDate(2024, 3, 11)) << "today";
            c.MainTable->FieldByName("QUANTIDADE")->SetAsFloat(40);
            ui::testing::UserClick(*c.B_Grava);
            return int(ui::mrNone);
        });
        ui::testing::UserClick(*p.B_IncluiCriterio);
        EXPECT_EQ(Itens(1002), antes + 1) << "the item is stored before its criterion " << dialogs.Texts().join(" | ").toStdString();
        ui::testing::UserClick(*p.B_Sair);
    });
    EXPECT_EQ(Itens(1002), antes + 1) << "leaving keeps the stored item";
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.CRITERIO_EXPEDICAO C, VELDA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_ITEM_PEDIDO = "
                    "C.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = 1002 AND I.ID_DESTINO_ABATE = 1")
                  .toInt(),
              1);
}

TEST_F(DialogoItemCriterios, BillingCriteriaAndTheIndirectExportMustMatchTheItem) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET HABILITA_CRITERIO_FATURAMENTO = 1");
    Sql("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_EXPORTACAO = 0");
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1");
    // Item of 1002: 20 kg of product 101; made 100 kg.
    const int item = Valor("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002").toInt();
    Sql(QString("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE = 100, QUANTIDADE_ORIGINAL = 100 WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item));
    NoDialogo("1002", item, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        EXPECT_TRUE(p.TabExportacao->TabVisible());
        // Billing unit: upper case, among the product's conversions; the billing total unrounded.
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabCriterioFaturamento);
        dialogs.ClearCalls();
        PedidoTeste::Digita(*p.DBEdit6, "kg", *p.edtQuantidadeFaturamento);
        EXPECT_TRUE(dialogs.Calls().empty()) << dialogs.Texts().join(" | ").toStdString();
        EXPECT_EQ(Campo(p, "UNIDADE_MEDIDA_FATURAMENTO"), "KG");
        EXPECT_EQ(Campo(p, "DESC_UNIDADE_MEDIDA_FAT"), "QUILOGRAMA");
        PedidoTeste::Digita(*p.DBEdit6, "UN", *p.edtQuantidadeFaturamento);
        EXPECT_EQ(Mensagem(0), QString::fromUtf8("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas "
                                                 "conversões de unidade do cadastro de produto."));
        EXPECT_EQ(Campo(p, "DESC_UNIDADE_MEDIDA_FAT"), "");
        PedidoTeste::Digita(*p.DBEdit6, "CX", *p.edtQuantidadeFaturamento);
        PedidoTeste::Digita(*p.edtQuantidadeFaturamento, "3,333", *p.edtValorUnitarioFaturamento);
        PedidoTeste::Digita(*p.edtValorUnitarioFaturamento, "1,111", *p.edtQuantidadeFaturamento);
        EXPECT_DOUBLE_EQ(Numero(p, "VALOR_TOTAL_FATURAMENTO"), 3.333 * 1.111);

        // Export lines: a line needs its R.E.; a note without balance is refused; the lines must add up to the item.
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabExportacao);
        auto linha = [&](const QString& re, const QString& nota, const QString& quantidade) {
            const size_t antes = dialogs.Calls().size();
            dialogs.OnModal("TF_DigitacaoPedidoDetalheProdutoExportacao", [&](ui::Form& f) {
                auto& e = static_cast<TF_DigitacaoPedidoDetalheProdutoExportacao&>(f);
                if (!re.isEmpty()) PedidoTeste::Digita(*e.edtNumeroRE, re, *e.edtQuantidadeExportada);
                if (!nota.isEmpty()) PedidoTeste::Digita(*e.edtChaveNota, nota, *e.edtQuantidadeExportada);
                PedidoTeste::Digita(*e.edtQuantidadeExportada, quantidade, *e.edtNumeroRE);
                ui::testing::UserClick(*e.B_Grava);
                if (e.ModalResult() != ui::mrNone) return int(ui::mrNone);
                e.MainTable->Cancel();
                return int(ui::mrCancel);
            });
            ui::testing::UserClick(*p.B_IncluiExportacao);
            return Mensagem(antes);
        };
        EXPECT_EQ(linha("", "9701", "50"),
                  QString::fromUtf8("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!"));
        EXPECT_EQ(linha("RE-1", "9799", "50"),
                  QString::fromUtf8("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor verifique!"));
        EXPECT_EQ(linha("RE-1", "9701", "50"), "");
        EXPECT_EQ(linha("RE-2", "9701", "49,99"), "");
        EXPECT_EQ(Valor(QString("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item)).toInt(), 2);
        EXPECT_EQ(Valor("SELECT MAX(NOTA_ENTRADA) FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9701").toInt(), 4455);
        dialogs.ClearCalls();
        ui::testing::UserClick(*p.B_Grava);
        ASSERT_TRUE(dialogs.LastMessage());
        EXPECT_TRUE(dialogs.LastMessage()->text.contains(QStringLiteral("está menor que a quantidade do item do Pedido")))
            << dialogs.LastMessage()->text.toStdString();
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_EQ(p.ModalResult(), ui::mrNone) << "the dialog stays";
        // 99,9995 kg rounds to the item's 100 kg.
        Sql(QString("UPDATE VELDA_VEN.ITEM_PEDIDO_EXPORTACAO SET QUANTIDADE_EXPORTADA = 49.9995 WHERE NUMERO_RE = 'RE-2'"));
        dialogs.ClearCalls();
        ui::testing::UserClick(*p.B_Grava);
        EXPECT_TRUE(dialogs.Calls().empty()) << dialogs.Texts().join(" | ").toStdString();
        EXPECT_NE(p.ModalResult(), ui::mrNone);
    });
    EXPECT_EQ(DoItem("UNIDADE_MEDIDA_FATURAMENTO", QString("SEQUENCIAL_ITEM_PEDIDO = %1").arg(item)).toString(), "CX");
}

}  // namespace
