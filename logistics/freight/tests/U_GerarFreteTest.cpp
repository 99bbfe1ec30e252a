// "Gerar Frete" opened from the invoiced-notes screen's freight button: manual and automatic mode,
// the payer and the fixed sender, the field checks and the observation buttons, the eleven values the
// freight package gets with the notes in key 1, and the options dialog's "Editar CTRC".

#include <QDir>

#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "logistics/freight/U_GerarFrete.h"
#include "logistics/freight/U_Nota_Faturada_CTRC.h"
#include "platform/data/testing/FailureTable.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "sales/notes/tests/invoiced/NotaFaturadaTeste.h"

namespace {

// Loading list 123 of company 1 travels with carrier 7 (accepts subcontracting observations) in a VOLVO
// QWE1R23/MS; company 1's entity (10, its CGC as typed) lives in CAMPO GRANDE/MS. Note 25 is a second
// note of order 77; note 24 ("R") has items too. Orders 77 and 78 have lines with and without lots.
class GerarFrete : public NotaFaturadaTeste {
  protected:
    void SetUp() override {
        NotaFaturadaTeste::SetUp();
        const char* linhas[] = {
            "INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, 'CAMPO GRANDE', 'MS')",
            "INSERT INTO VELDA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('79000-000', 'RUA UM', 1)",
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ, CODIGO_CIDADE, ATIVA) "
            "VALUES (10, "
            "'FRIGORIFICO TESTE MATRIZ', '11.222.333/0001-81', 1, 1)",
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CEP) VALUES (1010, "
            "10, "
            "'FRIGORIFICO TESTE MATRIZ', '79000-000')",
            "UPDATE VELDA_VEN.ENTIDADE SET CODIGO_CIDADE = 1 WHERE ID_ENTIDADE = 1",
            "UPDATE VELDA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 7, FRETE = 'C', MARCA_VEICULO = "
            "'VOLVO', "
            "PLACA_VEICULO = 'QWE1R23', UF_PLACA = 'MS' WHERE SEQUENCIAL_ROMANEIO = 123",
            "UPDATE VELDA_VEN.TRANSPORTADORA SET ACEITA_OBS_SUBCONTRATO = 1 WHERE SEQUENCIAL_TRANSPORTADORA "
            "= 7",
            "INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
            "ACEITA_OBS_SUBCONTRATO) "
            "VALUES (8, 'TRANSPORTE RECUSA', 0)",
            "INSERT INTO VELDA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, VALOR_FRETE, "
            "COMPLEMENTO_CIDADE, "
            "TIPO_FRETE) VALUES (30, 1, 95.5, 'CAMPO GRANDE - DOURADOS', 2)",
            "INSERT INTO VELDA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, VALOR_FRETE, "
            "COMPLEMENTO_CIDADE, "
            "TIPO_FRETE) VALUES (31, 2, 70, 'OUTRA EMPRESA', 1)",
            "INSERT INTO VELDA_PEC.NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO) VALUES (1, 'CARNE BOVINA')",
            "INSERT INTO VELDA_PEC.NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO) VALUES (3, 'SEBO "
            "INDUSTRIAL')",
            "UPDATE VELDA_VEN.PARAMETROS SET OBSERVACAO_CTRC = 'CARGA SEGURADA' WHERE CODIGO_EMPRESA = 1",
            // Note 24 is returned: its items weigh nothing here.
            "INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
            "SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO) VALUES (4, 24, 101, 'KG', 7, 200)",
            // The orders' lines: product 101 packs 4 x 0,5 kg in a 1,5 kg box with 0,5 kg of production tare;
            // product 102 is 'CCO'.
            "INSERT INTO VELDA_VEN.EMBALAGEM (ID_EMBALAGEM, PESO) VALUES (1, 1.5)",
            "UPDATE VELDA_VEN.PRODUTO SET EMBALAGEM_INDIVIDUAL = 0.5, QUANTIDADE_EMBALAGEM = 4, ID_EMBALAGEM "
            "= 1, "
            "TARA_PRODUCAO = 0.5 WHERE SEQUENCIAL_PRODUTO = 101",
            "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
            "TIPO_CLASSIFICACAO, "
            "EMBALAGEM_INDIVIDUAL, QUANTIDADE_EMBALAGEM, ID_EMBALAGEM, TARA_PRODUCAO) VALUES (102, 102, "
            "'CARNE "
            "COM OSSO', 'CCO', 1, 1, 1, 1)",
            "UPDATE VELDA_VEN.PEDIDO SET VALOR_FRETE = 150 WHERE SEQUENCIAL_PEDIDO = 77",
            "UPDATE VELDA_VEN.PEDIDO SET VALOR_FRETE = 250 WHERE SEQUENCIAL_PEDIDO = 78",
            // Order 77: one line with two lots, the first with its own tare (500 + 12), the second without
            // (300 + 2 + 1,5 + 0,5).
            "INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, "
            "QUANTIDADE_PESO, QUANTIDADE_FATURAR) VALUES (771, 77, 101, 800, 10)",
            "INSERT INTO VELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, TARA_TOTAL) VALUES (1, 12)",
            "INSERT INTO VELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, TARA_TOTAL) VALUES (2, 0)",
            "INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, "
            "ID_LOTE_ENTRADA) VALUES (1, 771, 500, 1)",
            "INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, "
            "ID_LOTE_ENTRADA) VALUES (2, 771, 300, 2)",
            // Order 78: lines without lots, 200 + 4 x 3 and the 'CCO' 50 without tare.
            "INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, "
            "QUANTIDADE_PESO, QUANTIDADE_FATURAR) VALUES (781, 78, 101, 200, 3)",
            "INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, "
            "QUANTIDADE_PESO, QUANTIDADE_FATURAR) VALUES (782, 78, 102, 50, 5)",
            // Order 79 is on the list too but not among the chosen notes.
            "INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, "
            "QUANTIDADE_PESO, QUANTIDADE_FATURAR) VALUES (791, 79, 101, 999, 1)",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        Nota(25, 77, 123, 1, "I", 5013, 100);
        conexao->commit();
        pesquisa2 = std::make_unique<TF_PesquisaGlobal2>(nullptr);
        F_PesquisaGlobal2 = pesquisa2.get();
    }
    void TearDown() override {
        F_PesquisaGlobal2 = nullptr;
        pesquisa2.reset();
        NotaFaturadaTeste::TearDown();
    }
    void Automatico(int valor) {
        Sql(QStringLiteral(
                "UPDATE VELDA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = %1 WHERE CODIGO_EMPRESA = 1")
                .arg(valor));
        conexao->commit();
    }
    // The invoicing screen's loading list with its freight modality, as its query gives it.
    void Romaneio(const QString& frete) {
        Faturamento(123, 1);
        data::Query* q = faturamento->Q_Romaneio;
        q->Close();
        q->SQL().SetText(
            QStringLiteral("SELECT 123 SEQUENCIAL_ROMANEIO, 1 CODIGO_EMPRESA, 0 ZIZEVIDI, 'N' DISTRIBUIR, "
                           "'%1' FRETE FROM DUAL")
                .arg(frete));
        q->Open();
    }
    // The freight button with the notes selected; corpo runs on "Gerar Frete".
    void AbreGerarFrete(std::initializer_list<int> notas, const std::function<void(TF_GerarFrete&)>& corpo,
                        const QString& frete = QStringLiteral("C")) {
        Romaneio(frete);
        TF_Nota_Faturada& lista = Lista();
        ASSERT_EQ(lista.b_Exportacao_Frete->Caption(), "Gerar CTRC");
        for (int n : notas) Clica(n);
        bool abriu = false;
        dialogs.OnModal("TF_GerarFrete", [&](ui::Form& f) {
            abriu = true;
            corpo(static_cast<TF_GerarFrete&>(f));
            return ui::mrCancel;
        });
        ASSERT_TRUE(ui::testing::UserClick(*lista.b_Exportacao_Frete));
        EXPECT_TRUE(abriu);
    }
    template <class Edit>
    static void Digita(Edit& edit, const QString& texto) {
        ui::testing::UserFocus(edit);
        edit.SelectAll();
        if (texto.isEmpty())
            ui::testing::PressKey(edit, Qt::Key_Delete);
        else
            ui::testing::UserType(edit, texto);
    }
    static void Png(ui::Form& f, const char* nome) {
        EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath(QString::fromLatin1(nome))));
        ui::testing::ExpectCleanLayout(f);
    }
    // Generates and expects the day's list; returns the numbers it shows.
    QStringList Gera(TF_GerarFrete& g) {
        QStringList numeros;
        dialogs.OnModal("TF_Fretes_CTRC", [&](ui::Form& l) {
            data::Query& q = static_cast<TF_Fretes_CTRC&>(l).Q_Fretes;
            for (q.First(); !q.Eof(); q.Next()) numeros << q.FieldByName("NUMERO_CTRC")->AsString();
            return ui::mrCancel;
        });
        dialogs.ClearCalls();
        EXPECT_TRUE(ui::testing::UserClick(*g.SpeedButton1));
        EXPECT_EQ(dialogs.Texts(), QStringList());
        return numeros;
    }
    QVariant Bill(int nota, const char* coluna) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_PEC.FRETE_CTRC WHERE SEQUENCIAL_NOTA_SAIDA = %2")
                         .arg(QString::fromLatin1(coluna))
                         .arg(nota));
    }
    QStringList Chave(int chave) {
        QStringList r;
        auto q = conexao->prepare(
            QStringLiteral("SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = %1 ORDER BY NUMERO")
                .arg(chave));
        q->execute();
        while (q->next()) r << QString::number(q->value(0).toDouble());
        return r;
    }

    std::unique_ptr<TF_PesquisaGlobal2> pesquisa2;
};

TEST_F(GerarFrete, ManualModeSumsTheNotesWeightsAndGeneratesWithTheElevenValues) {
    // The button follows the focused note: a valid one last.
    AbreGerarFrete({23, 24, 21, 22}, [&](TF_GerarFrete& g) {
        EXPECT_EQ(F_GerarFrete, &g);
        EXPECT_FALSE(g.Automatico());
        EXPECT_TRUE(g.GroupBox3->Visible());
        EXPECT_FALSE(g.GroupBox4->Visible());
        EXPECT_EQ(g.Height(), 536 - g.GroupBox4->Height());
        // Cancelled (23) and returned (24) notes weigh 0.
        EXPECT_DOUBLE_EQ(g.NumEdit4->Value(), 1430.5);
        EXPECT_DOUBLE_EQ(g.NumEdit5->Value(), 1430.5);
        EXPECT_DOUBLE_EQ(g.NumEdit7->Value(), 15);
        // Freight "C" is not paid by the issuer.
        EXPECT_EQ(g.RadioGroup1->ItemIndex(), 1);
        // The company's own entity is the sender, fixed.
        EXPECT_DOUBLE_EQ(g.NumEdit1->Value(), 10);
        EXPECT_EQ(g.Label1->Caption(), "FRIGORIFICO TESTE MATRIZ");
        EXPECT_EQ(g.Label11->Caption(), "MS");
        EXPECT_FALSE(g.NumEdit1->Enabled());
        EXPECT_FALSE(g.b_Entidade_Remetente->Enabled());
        EXPECT_EQ(g.NumEdit1->Color(), ui::clMenu);

        Digita(*g.NumEdit2, "30");
        ui::testing::UserFocus(*g.NumEdit3);
        EXPECT_EQ(g.Label2->Caption(), "CAMPO GRANDE - DOURADOS");
        EXPECT_EQ(g.Label9->Caption(), "FARINHA");
        EXPECT_DOUBLE_EQ(g.NumEdit6->Value(), 95.5);
        Digita(*g.NumEdit3, "1");
        Digita(*g.NumEdit5, "2000");
        ui::testing::UserFocus(*g.Memo1);
        EXPECT_EQ(g.Label3->Caption(), "CARNE BOVINA");
        EXPECT_EQ(g.Label16->Caption(), "");
        Digita(*g.Edit1, "7");
        ui::testing::UserFocus(*g.Memo1);
        EXPECT_EQ(g.Label16->Caption(), "TRANSPORTES DO GRUPO");
        ui::testing::UserType(*g.Memo1, "ENTREGA ATE AS 18H");
        Png(g, "TF_GerarFrete_manual.png");

        // One pending bill of the day per selected note.
        const QStringList numeros = Gera(g);
        EXPECT_EQ(F_GerarFrete, &g);
        EXPECT_EQ(numeros.size(), 4);
    });
    EXPECT_EQ(F_GerarFrete, nullptr);
    EXPECT_EQ(Chave(1), (QStringList{"21", "22", "23", "24"}));
    for (int nota : {21, 22}) {
        EXPECT_EQ(Bill(nota, "SEQUENCIAL_ROMANEIO").toInt(), 123);
        EXPECT_EQ(Bill(nota, "ID_ENTIDADE_REMETENTE").toInt(), 10);
        EXPECT_EQ(Bill(nota, "ID_PRECO_FRETE").toInt(), 30);
        EXPECT_EQ(Bill(nota, "ID_NATUREZA_CARGA").toInt(), 1);
        EXPECT_EQ(Bill(nota, "QUEMPAGA").toInt(), 1);
        EXPECT_EQ(Bill(nota, "OBSERVACAO").toString(), "ENTREGA ATE AS 18H");
        EXPECT_EQ(Bill(nota, "TRANSPORTADORA").toInt(), 7);
        EXPECT_DOUBLE_EQ(Bill(nota, "PESO_FRETE").toDouble(), 2000);
        EXPECT_DOUBLE_EQ(Bill(nota, "PESO_FATURA").toDouble(), 1430.5);
        // 95,50 a ton over 2 tons.
        EXPECT_DOUBLE_EQ(Bill(nota, "VALOR_TOTAL").toDouble(), 191);
        EXPECT_EQ(Bill(nota, "TIPO_FRETE").toString(), "1");
        EXPECT_EQ(Bill(nota, "SITUACAO").toString(), "P");
        EXPECT_EQ(Bill(nota, "CODIGO_EMPRESA").toInt(), 1);
    }
    // Note 25 of the list still has none.
    EXPECT_EQ(F_Nota_Faturada->b_Exportacao_Frete->Caption(), "Gerar CTRC");
}

TEST_F(GerarFrete, AutomaticModeTakesTheOrdersGrossWeightFreightAndCarrier) {
    Automatico(1);
    AbreGerarFrete({21, 22, 25}, [&](TF_GerarFrete& g) {
        EXPECT_TRUE(g.Automatico());
        EXPECT_FALSE(g.GroupBox3->Visible());
        EXPECT_TRUE(g.GroupBox4->Visible());
        EXPECT_EQ(g.Height(), 536 - g.GroupBox3->Height());
        // Each note's order: 77 for notes 21 and 25.
        EXPECT_EQ(Chave(0), (QStringList{"77", "77", "78"}));
        // 512 + 304 of order 77, 212 + 50 of order 78.
        EXPECT_DOUBLE_EQ(g.NumEdit4->Value(), 1078);
        EXPECT_DOUBLE_EQ(g.NumEdit5->Value(), 1078);
        EXPECT_DOUBLE_EQ(g.NumEdit6->Value(), 400);
        EXPECT_DOUBLE_EQ(g.NumEdit7->Value(), 15);
        EXPECT_EQ(g.Edit1->Text(), "7");
        EXPECT_EQ(g.Label16->Caption(), "TRANSPORTES DO GRUPO");
        EXPECT_EQ(g.cxRadioGroup1->ItemIndex(), 0);
        EXPECT_EQ(g.RadioGroup1->ItemIndex(), 1);
        ASSERT_TRUE(ui::testing::UserChooseItem(*g.cxRadioGroup1, 2));
        Digita(*g.NumEdit9, "3");
        ui::testing::UserFocus(*g.Memo1);
        EXPECT_EQ(g.Label22->Caption(), "SEBO INDUSTRIAL");
        Png(g, "TF_GerarFrete_automatico.png");
        Gera(g);
    });
    EXPECT_EQ(Bill(25, "ID_NATUREZA_CARGA").toInt(), 3);
    EXPECT_EQ(Bill(25, "TIPO_FRETE").toString(), "3");
    EXPECT_DOUBLE_EQ(Bill(25, "PESO_FATURA").toDouble(), 1078);
    EXPECT_EQ(Bill(25, "ID_PRECO_FRETE").toInt(), 0);
    EXPECT_DOUBLE_EQ(Bill(25, "VALOR_TOTAL").toDouble(), 431.2);
}

TEST_F(GerarFrete, PaidByTheIssuerAndAnotherCompanysSender) {
    Sql("UPDATE VELDA_VEN.ENTIDADE SET CPF_CNPJ = '11222333000181' WHERE ID_ENTIDADE = 10");
    conexao->commit();
    AbreGerarFrete(
        {21},
        [&](TF_GerarFrete& g) {
            EXPECT_EQ(g.RadioGroup1->ItemIndex(), 0);
            // The CGC is compared as typed: no entity, the sender stays open.
            EXPECT_DOUBLE_EQ(g.NumEdit1->Value(), 0);
            EXPECT_TRUE(g.NumEdit1->Enabled());
            EXPECT_EQ(g.Label1->Caption(), "");
        },
        "E");
}

TEST_F(GerarFrete, FieldChecksAndObservationButtons) {
    AbreGerarFrete({21}, [&](TF_GerarFrete& g) {
        // A price of another company.
        Digita(*g.NumEdit2, "31");
        dialogs.ClearCalls();
        ui::testing::UserFocus(*g.NumEdit3);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Código preço frete inválido!"});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_EQ(g.ActiveControl(), g.NumEdit2);
        Digita(*g.NumEdit2, "0");
        ui::testing::UserFocus(*g.NumEdit3);
        EXPECT_EQ(g.Label2->Caption(), "");
        EXPECT_DOUBLE_EQ(g.NumEdit6->Value(), 0);

        // Observation of transport without a carrier, with one refusing it, with one accepting it.
        dialogs.ClearCalls();
        ASSERT_TRUE(ui::testing::UserClick(*g.SpeedButton2));
        EXPECT_EQ(dialogs.Texts(), QStringList{"Informe a Transportadora!"});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        EXPECT_EQ(g.ActiveControl(), g.Edit1);
        Digita(*g.Edit1, "8");
        ui::testing::UserFocus(*g.Memo1);
        ui::testing::UserType(*g.Memo1, "OBS. ");
        dialogs.ClearCalls();
        ASSERT_TRUE(ui::testing::UserClick(*g.SpeedButton2));
        EXPECT_EQ(dialogs.Texts(), QStringList{"Observação não permitida para esta Transportadora! "});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
        EXPECT_EQ(g.Memo1->Text(), "OBS. ");
        Digita(*g.Edit1, "7");
        ui::testing::UserFocus(*g.Memo1);
        dialogs.ClearCalls();
        ASSERT_TRUE(ui::testing::UserClick(*g.SpeedButton2));
        EXPECT_EQ(dialogs.Texts(), QStringList());
        EXPECT_EQ(g.Memo1->Text(),
                  "OBS. TRANSPORTE SUBCONTRATADO COM TRANSPORTES DO GRUPO, PROPRIETARIA DO VEICULO "
                  "MARCA VOLVO, PLACA QWE1R23, UF MS");

        // F8 in the memo puts the company's standard observation in its place.
        ui::testing::UserFocus(*g.Memo1);
        ui::testing::PressKey(*g.Memo1, Qt::Key_F8);
        EXPECT_EQ(g.Memo1->Text(), "CARGA SEGURADA");
        Sql("UPDATE VELDA_VEN.PARAMETROS SET OBSERVACAO_CTRC = NULL WHERE CODIGO_EMPRESA = 1");
        Sql("COMMIT");
        dialogs.ClearCalls();
        ASSERT_TRUE(ui::testing::UserClick(*g.B_InsereObservacao));
        EXPECT_EQ(dialogs.Texts(), QStringList{"Observação não cadastrada"});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_EQ(g.Memo1->Text(), "CARGA SEGURADA");
    });
}

TEST_F(GerarFrete, CarrierThatIsNoNumberStopsBeforeThePackage) {
    AbreGerarFrete({21}, [&](TF_GerarFrete& g) {
        g.Edit1->SetText("7X");
        dialogs.ClearCalls();
        ASSERT_TRUE(ui::testing::UserClick(*g.SpeedButton1));
        ASSERT_EQ(dialogs.Texts().size(), 1);
        EXPECT_TRUE(dialogs.Texts()[0].contains("7X"));
        EXPECT_EQ(F_GerarFrete, &g);
    });
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_PEC.FRETE_CTRC").toInt(), 0);
}

// ---- The options dialog ----

class OpcoesCTRC : public GerarFrete {
  protected:
    // A bill of company `empresa` on the note, issued that day, in that state.
    void BillDaNota(int id, int empresa, int nota, const char* situacao, const char* dia) {
        Sql(QStringLiteral(
                "INSERT INTO VELDA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE, "
                "DATA_EMISSAO, SITUACAO, QUEMPAGA, ID_ENTIDADE_REMETENTE, ID_ENTIDADE_DESTINATARIO, "
                "ID_NATUREZA_CARGA, ID_CIDADE_COLETA, ID_CIDADE_ENTREGA, SEQUENCIAL_NOTA_SAIDA) VALUES "
                "(%1, %2, %1, 'U', DATE '%5', '%4', 0, 10, 1, 1, 1, 1, %3)")
                .arg(id)
                .arg(empresa)
                .arg(nota)
                .arg(QString::fromLatin1(situacao), QString::fromLatin1(dia)));
    }
};

TEST_F(OpcoesCTRC, EditarShowsOnlyTheLoadingListsBillsFromTheFirstBillsCompanyAndDay) {
    // Loading list 123's notes all have bills (one of the day before, one issued, one cancelled); note
    // 12 of list 124 and a bill without note are someone else's.
    BillDaNota(101, 1, 21, "P", "2026-03-01");
    BillDaNota(102, 1, 22, "I", "2026-03-02");
    BillDaNota(103, 1, 25, "C", "2026-03-02");
    BillDaNota(104, 1, 12, "P", "2026-03-02");
    BillDaNota(105, 1, 0, "P", "2026-03-02");
    conexao->commit();
    Romaneio("C");
    TF_Nota_Faturada& lista = Lista();
    ASSERT_EQ(lista.b_Exportacao_Frete->Caption(), "CTRC");
    Clica(21);
    QStringList numeros;
    bool abriu = false;
    dialogs.OnModal("TF_Nota_Faturada_CTRC", [&](ui::Form& f) {
        auto& o = static_cast<TF_Nota_Faturada_CTRC&>(f);
        EXPECT_EQ(o.Width(), 379);
        EXPECT_EQ(o.cxRadioGroup1->ItemIndex(), 0);
        EXPECT_EQ(o.cxRadioGroup1->Items(), (QStringList{"Editar CTRC", "Gerar CTRC"}));
        Png(o, "TF_Nota_Faturada_CTRC.png");
        dialogs.OnModal("TF_Fretes_CTRC", [&](ui::Form& l) {
            abriu = true;
            auto& fretes = static_cast<TF_Fretes_CTRC&>(l);
            EXPECT_TRUE(fretes.editar_frete);
            EXPECT_EQ(fretes.Owner(), &o);
            EXPECT_EQ(fretes.EmpresaEscolhida().toInt(), 1);
            EXPECT_EQ(fretes.DateTimeEdit1->Date(), QDate(2026, 3, 1));
            EXPECT_EQ(fretes.DateTimeEdit2->Date(), QDate(2026, 3, 2));
            EXPECT_TRUE(fretes.cbPendentes->Checked());
            EXPECT_TRUE(fretes.cbImpressos->Checked());
            EXPECT_TRUE(fretes.cbCancelados->Checked());
            data::Query& q = fretes.Q_Fretes;
            for (q.First(); !q.Eof(); q.Next()) numeros << q.FieldByName("NUMERO_CTRC")->AsString();
            return ui::mrCancel;
        });
        EXPECT_TRUE(ui::testing::UserClick(*o.SpeedButton2));
        return ui::mrNone;
    });
    ASSERT_TRUE(ui::testing::UserClick(*lista.b_Exportacao_Frete));
    EXPECT_TRUE(abriu);
    EXPECT_EQ(numeros, (QStringList{"101", "102", "103"}));
}

TEST_F(OpcoesCTRC, GerarOpensGerarFrete) {
    BillDaNota(101, 1, 21, "P", "2026-03-02");
    BillDaNota(102, 1, 22, "P", "2026-03-02");
    BillDaNota(103, 1, 25, "P", "2026-03-02");
    conexao->commit();
    Romaneio("C");
    TF_Nota_Faturada& lista = Lista();
    ASSERT_EQ(lista.b_Exportacao_Frete->Caption(), "CTRC");
    Clica(21);
    bool gera = false;
    dialogs.OnModal("TF_Nota_Faturada_CTRC", [&](ui::Form& f) {
        auto& o = static_cast<TF_Nota_Faturada_CTRC&>(f);
        dialogs.OnModal("TF_GerarFrete", [&](ui::Form& g) {
            gera = F_GerarFrete == &g;
            return ui::mrCancel;
        });
        EXPECT_TRUE(ui::testing::UserChooseItem(*o.cxRadioGroup1, 1));
        EXPECT_TRUE(ui::testing::UserClick(*o.SpeedButton2));
        return ui::mrNone;
    });
    ASSERT_TRUE(ui::testing::UserClick(*lista.b_Exportacao_Frete));
    EXPECT_TRUE(gera);
    EXPECT_EQ(F_GerarFrete, nullptr);
}

TEST_F(OpcoesCTRC, EditarWithoutBillsShowsCompanyZero) {
    // No bill on the loading list (the button would read "Gerar CTRC"): the dialog driven directly.
    Romaneio("C");
    Lista();
    TF_Nota_Faturada_CTRC o(F_Nota_Faturada);
    o.Create();
    o.ShowForm();
    bool abriu = false;
    dialogs.OnModal("TF_Fretes_CTRC", [&](ui::Form& l) {
        abriu = true;
        auto& fretes = static_cast<TF_Fretes_CTRC&>(l);
        EXPECT_EQ(fretes.EmpresaEscolhida().toInt(), 0);
        EXPECT_TRUE(fretes.Q_Fretes.IsEmpty());
        return ui::mrCancel;
    });
    ASSERT_TRUE(ui::testing::UserClick(*o.SpeedButton2));
    EXPECT_TRUE(abriu);
}

}  // namespace

namespace {

// "Gerar Frete" of notes 21 and 22 in manual mode with the database failing under the click at each
// statement and each commit, and with the file full. The bills are made and committed in one block, so
// a failure leaves none and nothing pending; the error is shown, "Gerar Frete" stays open without the
// list, and the clerk's next press there makes the bills as a press that never failed.
class GerarFreteFalhasCaso : public GerarFrete {};

TEST_F(GerarFreteFalhasCaso, TheClickLeavesNoBillAtEveryFailureAndTheNextPressMakesThem) {
    data::testing::SaveUnderFailure s;
    s.name = "freight bills of two notes";
    s.connection = conexao.get();
    s.tables = data::testing::AllTables(*conexao);
    // The bills' keys come from a sequence: a failed run uses its numbers up.
    s.ignored = {"VELDA_PEC.FRETE_CTRC.ID_FRETE_CTRC"};
    s.prepare = [this] {
        dialogs.ClearCalls();
        dialogs.DiscardAnswers();
    };
    s.act = [this](const std::function<void()>& arm, const std::function<void()>& disarm) {
        dialogs.OnEveryModal("TF_Fretes_CTRC", [](ui::Form&) { return ui::mrCancel; });
        AbreGerarFrete({21, 22}, [&](TF_GerarFrete& g) {
            Digita(*g.NumEdit2, "30");
            ui::testing::UserFocus(*g.NumEdit3);
            Digita(*g.NumEdit3, "1");
            Digita(*g.NumEdit5, "2000");
            ui::testing::UserFocus(*g.Memo1);
            Digita(*g.Edit1, "7");
            ui::testing::UserFocus(*g.Memo1);
            ui::testing::UserType(*g.Memo1, "ENTREGA ATE AS 18H");
            arm();
            ui::testing::UserClick(*g.SpeedButton1);
            disarm();
        });
        return dialogs.Texts();
    };
    s.sample = 3;
    const int casos = data::testing::RunFailureTable(s);
    // The last press made one pending bill per note: 95,50 a ton over 2 tons.
    for (int nota : {21, 22}) {
        EXPECT_EQ(Bill(nota, "SITUACAO").toString(), "P");
        EXPECT_DOUBLE_EQ(Bill(nota, "VALOR_TOTAL").toDouble(), 191);
    }
    EXPECT_GE(casos, 5);
    RecordProperty("failure_cases", casos);
}

}  // namespace
