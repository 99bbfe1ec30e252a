// The lot-formation remittance of a loading list: the export items of an order sold by lot linked to the
// lot NF-e their goods came from, with the exported quantity and the registration number.

#include "sales/invoicing/tests/DetalheRomaneioTeste.h"

#include <QDir>

#include "core/U_PesquisaGlobal5.h"
#include "sales/invoicing/U_FaturamentoRemessaFormacaoLote.h"

namespace {

using Lote = TF_FaturamentoRemessaFormacaoLote;

class RemessaFormacaoLote : public DetalheRomaneio {
  protected:
    void SetUp() override {
        DetalheRomaneio::SetUp();
        // The library's look-up dialog.
        if (!F_PesquisaGlobal5) {
            pesquisa = std::make_unique<TF_PesquisaGlobal5>();
            F_PesquisaGlobal5 = pesquisa.get();
        }
        Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_LOTE = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
        Sql("UPDATE VELDA_FIN.CLIENTE SET NOME_FANTAZIA = 'IMPORTADORA' WHERE CODIGO_CLIENTE = 1001");
        Sql("UPDATE VELDA_VEN.PRODUTO SET CODIGO_MATERIAL = 501 WHERE SEQUENCIAL_PRODUTO = 1");
        Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, REMESSA_FORMACAO_LOTE) "
            "VALUES (5504, 'REMESSA FORMACAO LOTE', 1)");
        Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, REMESSA_FORMACAO_LOTE) "
            "VALUES (5101, 'VENDA', 0)");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (950, 'ARMAZEM PORTUARIO SA', 1)");
        // Lot note 4410 (key 300): 50 kg of material 501; a sale note 4411 of the same material.
        Nota(300, 4410, 3300, 5504.01);
        Nota(301, 4411, 3301, 5101);
        Lista();
        Item(1, 7001, 1, 10, 10, 100);
        Item(3, 7001, 1, 4, 4, 40);
        // Another order outside the list already exported 15 kg of the lot note.
        Pedido(7009, 0, "A");
        Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 7009");
        Item(9, 7009, 1, 15, 15, 15);
        Link(20, 9, 15, "RE-OUTRO");
        conexao->commit();
    }
    void TearDown() override {
        DetalheRomaneio::TearDown();
        if (pesquisa) F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
    }
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
    void Nota(int id, int numero, int saida, double cfop) {
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, DATA_EMISSAO, "
                           "ID_ENTIDADE_DEST, SEQUENCIAL_NOTA, ESPECIE) VALUES (%1, %2, '1', 'A', TO_DATE('01/03/2026', "
                           "'DD/MM/YYYY'), 950, %3, 'NFE')")
                .arg(id)
                .arg(numero)
                .arg(saida));
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, CODIGO_MATERIAL, QUANTIDADE, CFOP, "
                           "UNIDADE_MEDIDA) VALUES (%1, %1, 501, 50, %2, 'KG')")
                .arg(id)
                .arg(cfop));
    }
    void Link(int id, int item, double quantidade, const char* re) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
                           "CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, %2, 501, %3, "
                           "'%4', 3300)")
                .arg(id)
                .arg(item)
                .arg(quantidade)
                .arg(QLatin1String(re)));
    }
    // The dialog from the page's insert button; acao runs on it.
    void Dialogo(const std::function<int(Lote&)>& acao) {
        AbreMarcada();
        EXPECT_TRUE(Fechamento([&](Detalhe& d) {
            EXPECT_TRUE(d.tabRemessaFormacaoLote->TabVisible());
            d.PageControl1->UserSelectTab(d.tabRemessaFormacaoLote);
            dialogs.OnModal("TF_FaturamentoRemessaFormacaoLote", [&](ui::Form& f) { return acao(static_cast<Lote&>(f)); });
            ui::testing::UserClick(*d.btnInserirRemessaFormacaoLote);
            if (tela->Q_Romaneio->Modified()) dialogs.Answer(ui::mrNo);
        }));
    }
    static void Digita(ui::Control& e, const QString& texto) {
        ui::testing::UserFocus(e);
        if (auto* edit = dynamic_cast<ui::CustomEdit*>(&e)) edit->SelectAll();
        ui::testing::UserType(e, texto);
    }
    QString Links() {
        return Linhas("SELECT SEQUENCIAL_ITEM_PEDIDO || ':' || QUANTIDADE_EXPORTADA || ':' || NUMERO_RE || ':' || "
                      "SEQUENCIAL_NOTA_SAIDA FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO ORDER BY SEQUENCIAL_ITEM_PEDIDO, ID_ITEM_PEDIDO_EXPORTACAO");
    }
};

TEST_F(RemessaFormacaoLote, AListWithOneOrderPreselectsItAndWithTwoNothing) {
    QString pedido, cliente;
    Dialogo([&](Lote& f) {
        pedido = QString::number(f.edtPedido->Value());
        cliente = f.txtPedido->Caption();
        EXPECT_EQ(f.txtRomaneio->Caption(), "5001");
        EXPECT_FALSE(f.edtNumeroRE->Enabled());
        return int(ui::mrCancel);
    });
    EXPECT_EQ(pedido, "7001");
    EXPECT_EQ(cliente, "IMPORTADORA");
    Pedido(7002, 5001, "A");
    conexao->commit();
    Dialogo([&](Lote& f) {
        pedido = QString::number(f.edtPedido->Value());
        cliente = f.txtPedido->Caption();
        return int(ui::mrCancel);
    });
    EXPECT_EQ(pedido, "0");
    EXPECT_EQ(cliente, "");
}

TEST_F(RemessaFormacaoLote, ADocumentNumberOfNoLotNoteOfTheOrderIsRefused) {
    QStringList mensagens;
    Dialogo([&](Lote& f) {
        dialogs.ClearCalls();
        Digita(*f.edtNFeLote, "4411");  // a sale note, not a lot note
        ui::testing::UserFocus(*f.edtNumeroRE);
        mensagens = Mensagens();
        return int(ui::mrCancel);
    });
    EXPECT_EQ(mensagens, QStringList{"Atenção! NFe Lote não localizada ou não possuem Qtde a Serem Exportada. Por favor "
                                     "verifique! "});
}

// The note typed by its number lists the order's items with what the note still holds; an exported
// quantity above it is cancelled; confirming replaces the item's link of that note and material and
// leaves the other order's link alone.
TEST_F(RemessaFormacaoLote, ConfirmingReplacesTheLinksOfTheOrdersItemsForTheNote) {
    Link(1, 1, 5, "RE-ANTIGO");
    conexao->commit();
    QStringList recusa;
    double saldo = 0, exportadaDepois = 0;
    QString destinatario;
    Dialogo([&](Lote& f) {
        Digita(*f.edtNFeLote, "4410");
        ui::testing::UserFocus(*f.edtNumeroRE);
        destinatario = f.txtNFeLote->Caption();
        EXPECT_EQ(f.edtNFeLote->Value(), 300);
        EXPECT_EQ(f.Q_Itens->RecordCount(), 2);
        EXPECT_TRUE(f.edtNumeroRE->Enabled());
        data::Query& q = *f.Q_Itens;
        EXPECT_TRUE(q.Locate("SEQUENCIAL_ITEM_PEDIDO", 1));
        // 50 kg less the 15 of the other order and the 5 already linked.
        saldo = q.FieldByName("SALDO_REMESSA")->AsFloat();
        auto& g = *f.grdItensDBTableView->Core();
        dialogs.ClearCalls();
        const int linha = q.RecNo() - 1;
        EXPECT_TRUE(ui::testing::UserTypeInCell(g, linha, 4, "40"));
        // Leaving the row posts it.
        ui::testing::UserClickCell(g, 1 - linha, 0);
        recusa = Mensagens();
        q.Locate("SEQUENCIAL_ITEM_PEDIDO", 1);
        exportadaDepois = q.FieldByName("QTDE_EXPORTADA")->AsFloat();
        Digita(*f.edtNumeroRE, "re-2026-77");
        ui::testing::UserFocus(*f.edtNFeLote);
        EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_FaturamentoRemessaFormacaoLote.png")));
        dialogs.ClearCalls();
        ui::testing::UserClick(*f.B_Confirmar);
        EXPECT_TRUE(Mensagens().isEmpty());
        return int(ui::mrOk);
    });
    EXPECT_EQ(destinatario, "ARMAZEM PORTUARIO SA");
    EXPECT_DOUBLE_EQ(saldo, 30);
    EXPECT_EQ(recusa, QStringList{"Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote. Por favor verifique! "});
    EXPECT_DOUBLE_EQ(exportadaDepois, 10);  // the order item's quantity, as proposed
    EXPECT_EQ(Links(), "1:10:re-2026-77:3300 3:4:re-2026-77:3300 9:15:RE-OUTRO:3300");
}

// What the lot note still holds leaves out the exports of cancelled orders and of orders with a return
// bulletin, also a bulletin without item rows: 50 kg less the standing order's 15 holds 35.
TEST_F(RemessaFormacaoLote, ExportsOfCancelledOrReturnedOrdersDoNotCountAgainstTheLot) {
    Pedido(7010, 0, "C");
    Item(10, 7010, 1, 8, 8, 8);
    Link(21, 10, 8, "RE-CANCELADO");
    Pedido(7011, 0, "F");
    Item(11, 7011, 1, 10, 10, 10);
    Link(22, 11, 10, "RE-DEVOLVIDO");
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO IN (7010, 7011)");
    Sql("INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO) "
        "VALUES (60, 7011, 'D')");
    conexao->commit();
    QList<double> saldos;
    Dialogo([&](Lote& f) {
        Digita(*f.edtNFeLote, "4410");
        ui::testing::UserFocus(*f.edtNumeroRE);
        data::Query& q = *f.Q_Itens;
        for (q.First(); !q.Eof(); q.Next()) saldos << q.FieldByName("SALDO_REMESSA")->AsFloat();
        return int(ui::mrCancel);
    });
    EXPECT_EQ(saldos, (QList<double>{35, 35}));
}

// A failure on the second item writes nothing: the first item keeps its former link.
TEST_F(RemessaFormacaoLote, AFailedConfirmationChangesNothingAndKeepsTheDialogOpen) {
    Link(1, 1, 5, "RE-ANTIGO");
    // Key 2, which the second new link would take, is held by a link of the sale note.
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_MATERIAL, "
        "QUANTIDADE_EXPORTADA, NUMERO_RE, SEQUENCIAL_NOTA_SAIDA) VALUES (2, 9, 501, 0, 'RE-VENDA', 3301)");
    conexao->commit();
    QString mensagem;
    bool aberta = false;
    Dialogo([&](Lote& f) {
        Digita(*f.edtNFeLote, "4410");
        Digita(*f.edtNumeroRE, "RE-9");
        ui::testing::UserFocus(*f.edtNFeLote);
        dialogs.ClearCalls();
        ui::testing::UserClick(*f.B_Confirmar);
        const QStringList m = Mensagens();
        mensagem = m.isEmpty() ? QString() : m.first();
        aberta = f.Modal() && f.ModalResult() == ui::mrNone;
        return int(ui::mrCancel);
    });
    EXPECT_TRUE(mensagem.startsWith("Falha ao inserir a Remessa Formação Lote. Erro: ORA-00001")) << mensagem.toStdString();
    EXPECT_TRUE(aberta);
    EXPECT_EQ(Links(), "1:5:RE-ANTIGO:3300 9:0:RE-VENDA:3301 9:15:RE-OUTRO:3300");
}

TEST_F(RemessaFormacaoLote, ThePageListsTheLinksByOrderAndNoteAndDeletesOneOnYes) {
    Link(1, 1, 5, "RE-ANTIGO");
    conexao->commit();
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        data::Query& q = *d.Q_ItemPedidoExportacao;
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName("QUEBRA_1_PEDIDO")->AsString(), "7001 - " + Le("SELECT RAZAO_SOCIAL FROM VELDA_FIN.CLIENTE "
                                                                                   "WHERE CODIGO_CLIENTE = 1001"));
        EXPECT_EQ(q.FieldByName("GRUPO_2_NOTA")->AsString(),
                  "Formação Lote  - 4410 - Série: 1 - Emissão: 01/03/2026 -  Cliente:ARMAZEM PORTUARIO SA");
        // 50 of the note less the other order's 15.
        EXPECT_DOUBLE_EQ(q.FieldByName("QUANTIDADE_ENVIADA")->AsFloat(), 35);
        d.PageControl1->UserSelectTab(d.tabRemessaFormacaoLote);
        EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Faturamento_Detalhe_Romaneio_RemessaFormacaoLote.png")));
        dialogs.Answer(ui::mrYes);  // "Deseja excluir o registro?"
        ui::testing::UserClick(*d.btnExcluirRemessaFormacaoLote);
        EXPECT_TRUE(q.IsEmpty());
        if (tela->Q_Romaneio->Modified()) dialogs.Answer(ui::mrNo);
    }));
    EXPECT_EQ(Links(), "9:15:RE-OUTRO:3300");
}

// Another order clears the note and its items; an order that is not the list's lot order is refused
// and clears them too.
TEST_F(RemessaFormacaoLote, ChangingTheOrderClearsTheNoteAndItsItems) {
    Pedido(7002, 5001, "A");
    Item(2, 7002, 1, 5, 5, 50);
    conexao->commit();
    struct Estado {
        double nota = -1;
        QString destinatario;
        bool itens = true, re = true;
        QString cliente;
    };
    Estado antes, depois, recusado;
    QStringList mensagens;
    Dialogo([&](Lote& f) {
        auto estado = [&f] {
            return Estado{f.edtNFeLote->Value(), f.txtNFeLote->Caption(), f.Q_Itens->Active() && !f.Q_Itens->IsEmpty(),
                          f.edtNumeroRE->Enabled(), f.txtPedido->Caption()};
        };
        Digita(*f.edtPedido, "7001");
        Digita(*f.edtNFeLote, "4410");
        ui::testing::UserFocus(*f.edtNumeroRE);
        antes = estado();
        Digita(*f.edtPedido, "7002");
        ui::testing::UserFocus(*f.edtNumeroRE);
        depois = estado();
        Digita(*f.edtNFeLote, "4410");
        ui::testing::UserFocus(*f.edtNumeroRE);
        dialogs.ClearCalls();
        Digita(*f.edtPedido, "7009");
        ui::testing::UserFocus(*f.edtNumeroRE);
        mensagens = Mensagens();
        recusado = estado();
        return int(ui::mrCancel);
    });
    EXPECT_EQ(antes.nota, 300);
    EXPECT_EQ(antes.destinatario, "ARMAZEM PORTUARIO SA");
    EXPECT_TRUE(antes.itens);
    EXPECT_EQ(depois.nota, 0);
    EXPECT_EQ(depois.destinatario, "");
    EXPECT_FALSE(depois.itens);
    EXPECT_FALSE(depois.re);
    EXPECT_EQ(depois.cliente, "IMPORTADORA");
    EXPECT_EQ(mensagens, QStringList{"Atenção! Pedido não localizado. Por favor verifique! "});
    EXPECT_EQ(recusado.nota, 0);
    EXPECT_EQ(recusado.cliente, "");
    EXPECT_FALSE(recusado.itens);
}

// F3 on "NFe Lote" offers the order's lot notes only, and the chosen one brings its items.
TEST_F(RemessaFormacaoLote, TheNoteLookupOffersTheOrdersLotNotes) {
    QStringList oferecidas;
    int itens = 0;
    QString destinatario;
    Dialogo([&](Lote& f) {
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) {
            data::Query& q = *F_PesquisaGlobal5->Query;
            for (q.First(); !q.Eof(); q.Next()) oferecidas << q.FieldByName("Documento")->AsString();
            EXPECT_TRUE(q.Locate(QStringLiteral("Chave"), 300));
            return ui::mrOk;
        });
        ui::testing::UserFocus(*f.edtNFeLote);
        ui::testing::PressKey(*f.edtNFeLote, Qt::Key_F3);
        itens = f.Q_Itens->Active() ? f.Q_Itens->RecordCount() : 0;
        destinatario = f.txtNFeLote->Caption();
        return int(ui::mrCancel);
    });
    EXPECT_EQ(oferecidas, QStringList{"4410"});
    EXPECT_EQ(itens, 2);
    EXPECT_EQ(destinatario, "ARMAZEM PORTUARIO SA");
}

}  // namespace
