// The detail screen's "Transporte" page: cargo type, predominant product with its NCM and GTIN, the
// route's postal codes, the company's defaults, and the toll vouchers; and the seal time.

#include "sales/invoicing/tests/DetalheRomaneioTeste.h"

#include <QDir>

#include "platform/ui/DBCtrls.h"
#include "sales/invoicing/U_ControlePallet.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio_Remessa.h"
#include "sales/invoicing/U_Faturamento_Detalhe_RomaneioCompPagFrete.h"
#include "sales/invoicing/U_Faturamento_Detalhe_RomaneioInfoPagPrazo.h"
#include "sales/invoicing/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "sales/invoicing/U_Faturamento_Detalhe_RomaneioValePedagio.h"
#include "sales/invoicing/tests/FaturamentoDemoTeste.h"

namespace {

// Fixture that adds to the base fixture what the transport page reads: a manifesting carrier, a
// product with fiscal classification, registered postal codes and a client's address. Tests then
// change parameters or rows with Sql, open the list with AbreMarcada and act on the detail screen
// in the function given to Fechamento, often reading the stored row back afterwards.
class DetalheTransporte : public DetalheRomaneio {
  protected:
    // The base setup comes first because the statements below update rows that must already exist.
    // The changes are committed together at the end, so a test starts with nothing pending on the
    // connection.
    void SetUp() override {
        DetalheRomaneio::SetUp();
        // Carrier 1 manifests automatically: its lists show the transport page.
        Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET MDFE_GERAR = 1, GERA_MDFE_AUTOMATICO = 1 WHERE SEQUENCIAL_TRANSPORTADORA = 1");
        // The classification holds the NCM twice, with and without dots. The tests expect the
        // label to show "02013000", which is the CODIGO_NCM form, so both columns are filled with
        // different text to tell them apart.
        Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM, CODIGO_NCM) "
            "VALUES (5, '0201.30.00', '02013000')");
        // Product 2 is the one the screen knows by code 205, PICANHA. Product 1, code 101, is left
        // unclassified on purpose: a later test relies on it to see the label fall back to "-".
        Sql("UPDATE VELDA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 5 WHERE SEQUENCIAL_PRODUTO = 2");
        // These two codes are the register against which typed postal codes are checked. The
        // refusal test types 99999-999, so that code must not be added here.
        Sql("INSERT INTO VELDA_FIN.CEP (CEP, LOGRADOURO) VALUES ('79000-000', 'AV. AFONSO PENA')");
        Sql("INSERT INTO VELDA_FIN.CEP (CEP, LOGRADOURO) VALUES ('01001-000', 'PRACA DA SE')");
        Sql("UPDATE VELDA_FIN.CLIENTE SET CEP = '01001-000' WHERE CODIGO_CLIENTE = 1001");
        Lista();
        // Runs after Lista() and has no WHERE, so it puts carrier 1 on the lists present at that
        // point. An update placed before a list is inserted would not reach that list.
        Sql("UPDATE VELDA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 1");
        conexao->commit();
    }
    // Types a value into a header field of the page and leaves it, as the user does.
    void Digita(Detalhe& d, ui::DBEdit& campo, const QString& texto) {
        // Selecting the whole content first makes the typed text replace the old value instead of
        // being added to it.
        ui::testing::UserFocus(campo);
        campo.SelectAll();
        // Typing an empty text would send no key and leave the selected value in place, so
        // emptying a field needs a real Backspace on the selection.
        if (texto.isEmpty())
            ui::testing::PressKey(campo, Qt::Key_Backspace);
        else
            ui::testing::UserType(campo, texto);
        // The checks under test run when the field loses focus, so focus must go to a different
        // control. The final postal code is the usual destination; when that is the field being
        // typed into, the initial one takes its place.
        ui::testing::UserFocus(&campo == d.DBE_CEPFinal ? *d.DBE_CEPInicial : *d.DBE_CEPFinal);
    }
};

// Follows the defaults from the company's parameters to the stored row: the list starts without
// transport data, the screen fills the fields on opening, and saving without typing must write
// them.
TEST_F(DetalheTransporte, ACarrierThatManifestsShowsThePageWithTheCompanyDefaults) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET TIPO_CARGA = '03', SEQ_PRODUTO_PREDOMINANTE = 2, "
        "PREENCHER_CEP_AUTOMATICAMENTE = 1 WHERE CODIGO_EMPRESA = 1");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        // A failed ASSERT inside this function returns from the function alone. The checks after
        // Fechamento still run, so one hidden page may be reported as several failures.
        ASSERT_TRUE(d.tbsTransporte->TabVisible());
        EXPECT_EQ(d.PageControl1->ActivePage(), d.tbsTransporte);
        // The cargo types of the database's list.
        EXPECT_TRUE(d.Q_TipoCarga->Active());
        EXPECT_EQ(d.Q_TipoCarga->RecordCount(), 11);
        data::Query& r = *tela->Q_Romaneio;
        EXPECT_EQ(r.FieldByName("TIPO_CARGA")->AsString(), "03");
        EXPECT_EQ(d.cmbTipoCarga->Text(), "Frigorificada");
        // A product has two identities here: 205 is the code the user sees and types, 2 is the
        // sequence kept in SQ_PRODUTO_PREDOMINANTE. The parameter gives the sequence, and the
        // screen has to derive the code, description and NCM from it.
        EXPECT_EQ(r.FieldByName("CODIGO_PRODUTO")->AsString(), "205");
        EXPECT_EQ(r.FieldByName("SQ_PRODUTO_PREDOMINANTE")->AsInteger(), 2);
        EXPECT_EQ(d.DBEDescProduto->Text(), "PICANHA");
        EXPECT_EQ(d.LBL_NCM->Caption(), "02013000");
        // The company's postal code starts the route; the first order's client ends it.
        EXPECT_EQ(r.FieldByName("CEP_INICIAL")->AsString(), "79000-000");
        EXPECT_EQ(r.FieldByName("CEP_FINAL")->AsString(), "01001-000");
        ui::testing::UserClick(*d.B_Grava);
    }));
    // Reads the row back because the checks above see just the open dataset. The expected text,
    // "03|2|79000-000|01001-000", holds the product's sequence 2 and not its code 205.
    EXPECT_EQ(Le("SELECT TIPO_CARGA || '|' || SQ_PRODUTO_PREDOMINANTE || '|' || CEP_INICIAL || '|' || CEP_FINAL "
                 "FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5001"),
              "03|2|79000-000|01001-000");
}

TEST_F(DetalheTransporte, TheListsOwnValuesAreKeptAndACarrierWithoutManifestHidesThePage) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET TIPO_CARGA = '03', SEQ_PRODUTO_PREDOMINANTE = 2, "
        "PREENCHER_CEP_AUTOMATICAMENTE = 1 WHERE CODIGO_EMPRESA = 1");
    // The final postal code is left out on purpose. The other three values must survive the
    // company's defaults, while the missing one must still be filled, which shows that defaults
    // apply field by field and not to the list as a whole.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET TIPO_CARGA = '05', SQ_PRODUTO_PREDOMINANTE = 1, CEP_INICIAL = '01001-000'");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        data::Query& r = *tela->Q_Romaneio;
        EXPECT_EQ(r.FieldByName("TIPO_CARGA")->AsString(), "05");
        EXPECT_EQ(r.FieldByName("CODIGO_PRODUTO")->AsString(), "101");
        EXPECT_EQ(d.LBL_NCM->Caption(), "-");  // the product has no fiscal classification
        EXPECT_EQ(r.FieldByName("CEP_INICIAL")->AsString(), "01001-000");
        // This value comes from the first order's client, as the list had none. It equals the
        // initial code simply because the test chose the client's code for that field too.
        EXPECT_EQ(r.FieldByName("CEP_FINAL")->AsString(), "01001-000");
        // A carrier that does not manifest hides the page.
        ui::testing::UserFocus(*d.DBEdit2);
        // Carrier 2 was not given the manifest flags in SetUp. The page is expected to react when
        // the edit is left for DBEdit7, not while the digit is typed.
        d.DBEdit2->SelectAll();
        ui::testing::UserType(*d.DBEdit2, "2");
        ui::testing::UserFocus(*d.DBEdit7);
        EXPECT_FALSE(d.tbsTransporte->TabVisible());
        // The answer is queued before the question appears, because the screen asks it on closing,
        // after this function has returned. No discards the changed carrier.
        dialogs.Answer(ui::mrNo);  // "Dados alterados. Deseja gravar o registro?"
    }));
}

// The GTIN shown for the predominant product, by the preference of its sources.
struct CasoGTIN {
    // Label for SCOPED_TRACE, so a failure inside the shared loop names its case.
    const char* caso;
    // Value lists for the inserts, without the statement. A leading '#' sends the row to
    // PRODUTO_EAN; without it the row goes to MATERIAL.
    std::vector<const char*> linhas;
    // The caption expected, where the empty text means that no source gave an acceptable code.
    const char* gtin;
};

// Runs the preference order over one open screen, replacing the source rows between cases. The
// sources are tried in the order material bar code, product EAN inside a registered range,
// material EAN.
TEST_F(DetalheTransporte, TheGTINComesFromTheMaterialThenARangedProductEANThenAMaterialEAN) {
    const char* material = "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, SEQUENCIAL_PRODUTO, "
                           "TIPO_MATERIAL, CODIGO_BARRA, PADRAO_CODIGO_BARRA) VALUES ";
    const char* ean = "INSERT INTO VELDA_VEN.PRODUTO_EAN (ID_PRODUTO_EAN, CODIGO_EMPRESA, NATUREZA, CODIGO, CODIGO_EAN, "
                      "PADRAO) VALUES ";
    // Joins the insert's head and one value list into a full statement, so a case states just the
    // values that differ.
    auto l = [](const char* a, const char* b) { return QString::fromLatin1(a) + QString::fromLatin1(b); };
    // Contract 7891234 of EAN-13: products 000000 to 000999.
    Sql("INSERT INTO VELDA_MAT.EAN_HOMOLOGADO (ID_EAN_HOMOLOGADO, PADRAO_CODIGO_BARRA, CONTRATO, NUMERO_INICIAL, "
        "NUMERO_FINAL) VALUES (1, '13', '7891234', 0, 999)");
    // After contract 7891234 the remaining six digits are read as the number: 7891234000057 gives
    // 57, inside 0 to 999, while 7891234001002 gives 1002 and is passed over for the 'M' row. That
    // row's 7890000000017 has another prefix and is still expected, so the range applies to
    // product EANs. The length case has 12 digits under standard '13'. With two product EANs in
    // range, the expected one has the higher id and also the lower code, so the case does not tell
    // which of these decides.
    const CasoGTIN casos[] = {
        {"material first", {"(1, 'KG', 2, 'M', '7891000100103', '13')", "#(1, 1, 'P', 205, '7891234000057', '13')"},
         "7891000100103"},
        {"internal material code skipped", {"(1, 'KG', 2, 'M', '0000000000205', 'UI')",
                                            "#(1, 1, 'P', 205, '7891234000064', '13')",
                                            "#(2, 1, 'P', 205, '7891234000057', '13')"},
         "7891234000057"},
        {"non-goods material skipped", {"(1, 'KG', 2, 'S', '7891000100103', '13')", "#(1, 1, 'P', 205, '7891234000057', '13')"},
         "7891234000057"},
        {"out of range, then the material EAN", {"#(1, 1, 'P', 205, '7891234001002', '13')",
                                                 "#(2, 1, 'M', 205, '7890000000017', '13')"},
         "7890000000017"},
        {"length of another standard", {"#(1, 1, 'P', 205, '789123400005', '13')"}, ""},
        {"another company", {"#(1, 2, 'P', 205, '7891234000057', '13')", "#(2, 2, 'M', 205, '7890000000017', '13')"}, ""},
        {"internal product code", {"#(1, 1, 'P', 205, '7891234000057', 'UI')"}, ""},
        {"another product", {"#(1, 1, 'P', 101, '7891234000057', '13')"}, ""},
    };
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        for (const CasoGTIN& c : casos) {
            SCOPED_TRACE(c.caso);
            // Both tables are emptied first so that a case sees its own rows alone; a material
            // left from the first case would win over the product EANs of the later ones.
            Sql("DELETE FROM VELDA_MAT.MATERIAL");
            Sql("DELETE FROM VELDA_VEN.PRODUTO_EAN");
            // The '#' is a marker and not SQL, so linha + 1 steps over it before the values are
            // joined to the insert.
            for (const char* linha : c.linhas)
                Sql(linha[0] == '#' ? l(ean, linha + 1) : l(material, linha));
            d.PageControl1->UserSelectTab(d.tbsTransporte);
            // The code typed is 205 in every pass, so the value itself does not change. The labels
            // can follow the new rows only if leaving the field looks the product up again.
            Digita(d, *d.DBEProdPredominante, "205");
            EXPECT_EQ(d.LBL_GTIN->Caption(), QString::fromLatin1(c.gtin));
            // The NCM must stay the same whichever source gives the GTIN, even when there is none,
            // because it comes from the product's classification.
            EXPECT_EQ(d.LBL_NCM->Caption(), "02013000");
        }
        dialogs.Answer(ui::mrNo);
    }));
}

// Three steps on one screen, whose order matters: a known product fills the description and
// labels, an empty code must then leave them alone, and an unknown code must clear them. Without
// the first step there would be nothing to keep or clear.
TEST_F(DetalheTransporte, AnUnknownProductIsRefusedAndAnEmptyOneChangesNothing) {
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        data::Query& r = *tela->Q_Romaneio;
        Digita(d, *d.DBEProdPredominante, "205");
        EXPECT_EQ(d.DBEDescProduto->Text(), "PICANHA");
        EXPECT_EQ(d.LBL_NCM->Caption(), "02013000");
        // Clearing the code leaves description and labels as they were.
        Digita(d, *d.DBEProdPredominante, "");
        EXPECT_EQ(d.DBEDescProduto->Text(), "PICANHA");
        EXPECT_EQ(d.LBL_NCM->Caption(), "02013000");
        // Drops the calls recorded so far, so that the exact comparison below covers just what
        // typing 999 brings up.
        dialogs.ClearCalls();
        Digita(d, *d.DBEProdPredominante, "999");
        ASSERT_EQ(Mensagens(), QStringList{"Produto não encontrado. Por favor, verifique!"});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        // The refused code and its description must be null in the dataset and not merely blank on
        // screen, since the dataset is what a later save would write.
        EXPECT_TRUE(r.FieldByName("CODIGO_PRODUTO")->IsNull());
        EXPECT_TRUE(r.FieldByName("DESC_PRODUTO")->IsNull());
        EXPECT_EQ(d.LBL_NCM->Caption(), "-");
        EXPECT_EQ(d.LBL_GTIN->Caption(), "");
        // Digita moved the focus on to the final postal code, so finding it here again shows that
        // the refusal brings the user back to the field to correct it.
        EXPECT_EQ(d.ActiveControl(), d.DBEProdPredominante);
        dialogs.Answer(ui::mrNo);
    }));
}

// Goes through a refused, an accepted and an empty code on the same screen. The refused one must
// be emptied as well as reported, so that an unknown code cannot remain in the list.
TEST_F(DetalheTransporte, APostalCodeMissingFromTheRegisterIsRefusedAndEmptied) {
    struct Caso {
        const char* digitado;
        const char* guardado;  // CEP_INICIAL afterwards ("" = empty)
        bool recusado;
    };
    // The empty case comes last on purpose: it starts from the stored 79000-000 and must end empty
    // without a message, which shows that clearing a code is allowed and is not looked up in the
    // register.
    const Caso casos[] = {{"99999-999", "", true}, {"79000-000", "79000-000", false}, {"", "", false}};
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.digitado);
            // Calls from the case before must go, or the refusal of 99999-999 would still be
            // counted in the accepted case.
            dialogs.ClearCalls();
            Digita(d, *d.DBE_CEPInicial, QString::fromLatin1(c.digitado));
            EXPECT_EQ(tela->Q_Romaneio->FieldByName("CEP_INICIAL")->AsString(), QString::fromLatin1(c.guardado));
            if (c.recusado) {
                ASSERT_EQ(Mensagens(), QStringList{"CEP Inexistente. Por Favor, verifique!"});
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
                // Focus is back on the code although Digita had left it for the final one.
                EXPECT_EQ(d.ActiveControl(), d.DBE_CEPInicial);
            } else {
                EXPECT_TRUE(Mensagens().isEmpty());
            }
        }
    }));
}

// The dialog is driven by a handler registered before the click that opens it. The handler tries
// an incomplete voucher, completes it and saves, and the test then checks the page, the
// transaction state and the stored row.
TEST_F(DetalheTransporte, TollVouchersNeedEveryFieldButTypeAndAreWrittenAtOnce) {
    AbreMarcada();
    // Starts as true, the failing value, so the check at the end cannot pass if the screen's
    // function never runs.
    bool emTransacao = true;
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        d.PageControl1->UserSelectTab(d.tbsTransporte);
        d.pgcTransporte->UserSelectTab(d.tbsValePedagio);
        QStringList recusas;
        dialogs.OnModal("TF_Faturamento_Detalhe_RomaneioValePedagio", [&](ui::Form& f) {
            auto& v = static_cast<TF_Faturamento_Detalhe_RomaneioValePedagio&>(f);
            EXPECT_EQ(v.Caption(), "Detalhes CT-e Vale Pedagio");
            EXPECT_EQ(v.Q_TipoValePedagio->RecordCount(), 3);
            // Types without selecting first, which is enough here because the voucher is new and
            // the fields start empty.
            auto digita = [](ui::DBEdit& e, const QString& t) {
                ui::testing::UserFocus(e);
                ui::testing::UserType(e, t);
            };
            digita(*v.DBEFornecedorCNPJ, "12345678000195");
            // Typed in lower case on purpose: the row is expected to hold "VP-001", so the text is
            // turned to upper case on its way to the table.
            digita(*v.DBENumComprovante, "vp-001");
            digita(*v.DBEResponsavelCNPJ, "11222333000181");
            // No value yet: refused, the dialog stays.
            dialogs.ClearCalls();
            // Supplier, receipt number and responsible are filled by now, so the missing value is
            // what this refusal is about. The type is also empty, yet the second save passes
            // without it, which shows that the type is optional.
            ui::testing::UserClick(*v.B_Grava);
            recusas = Mensagens();
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
            // Decimal comma, as the user types it. The same amount appears as "35,50" in the
            // grid's footer, formatted to two places, and as "35,5" when the database turns the
            // number into text.
            digita(*v.DBEValor, "35,5");
            EXPECT_TRUE(v.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Faturamento_Detalhe_RomaneioValePedagio.png")));
            ui::testing::UserClick(*v.B_Grava);
            return int(ui::mrOk);
        });
        ui::testing::UserClick(*d.btnInserirValePedagio);
        EXPECT_EQ(recusas, QStringList{"Todos os campos são de preenchimento obrigatório"});
        // Read while the detail screen is still open and before the list is saved. No open
        // transaction at this moment means that the voucher was committed on its own, whatever
        // later happens to the list.
        emTransacao = conexao->inTransaction();
        EXPECT_EQ(d.Q_CteValePedagio->RecordCount(), 1);
        EXPECT_EQ(d.grdValePedagioDBTableView->FooterText(
                      d.grdValePedagioDBTableView->GetColumnByFieldName("VALOR")),
                  "35,50");
    }));
    EXPECT_FALSE(emTransacao);
    // NVL turns the missing type into "-", so a null type is visible in the compared text instead
    // of vanishing in the concatenation.
    EXPECT_EQ(Le("SELECT SEQUENCIAL_ROMANEIO || '|' || FORNECEDOR_CNPJ || '|' || NUM_COMPROVANTE || '|' || "
                 "RESPONSAVEL_CNPJ || '|' || VALOR || '|' || NVL(TIPO, '-') FROM VELDA_FIS.ROMANEIO_VALE_PEDAGIO"),
              "5001|12345678000195|VP-001|11222333000181|35,5|-");
}

// The four digits are typed without the colon, which the time edit has to supply: "0930" is stored
// as "09:30".
TEST_F(DetalheTransporte, TheSealTimeIsTypedInHoursAndMinutes) {
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        // Pins the kind of control, because typing bare digits relies on a time editor; a plain
        // text edit would not place the colon.
        EXPECT_EQ(d.DBEditHorarioLacre->ClassName(), "TcxDBTimeEdit");
        ui::testing::UserFocus(*d.DBEditHorarioLacre);
        d.DBEditHorarioLacre->SelectAll();
        ui::testing::UserType(*d.DBEditHorarioLacre, "0930");
        // Leaves the editor before saving, so that the typed time is taken over by the field
        // first.
        ui::testing::UserFocus(*d.DBEdit6);
        ui::testing::UserClick(*d.B_Grava);
    }));
    EXPECT_EQ(Le("SELECT HORARIO_LACRE FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5001"), "09:30");
}

// ---- Freight payments ------------------------------------------------------------------------------------

// The payments of the list on the "Pagamento Frete" page, with their dialogs.
class PagamentoFrete : public DetalheTransporte {
  protected:
    void SetUp() override {
        DetalheTransporte::SetUp();
        // The two names differ so that the tests can tell which one is shown: the screens are
        // expected to present the NOME_FANTASIA, PAGADORA.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, ATIVA) "
            "VALUES (900, 'TRANSPORTES PAGADORA LTDA', 'PAGADORA', 1)");
        Sql("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (77, 'BANCO INTER')");
        conexao->commit();
    }
    // A stored term payment of 100 with its component; installments as given (date, value).
    void PagamentoPrazo(std::initializer_list<std::pair<const char*, double>> parcelas, int tipo = 1) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.ROMANEIO_PAGAMENTO_FRETE (ID_ROMANEIO_PAGAMENTO_FRETE, SEQUENCIAL_ROMANEIO, "
                           "ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO, VALOR_TOTAL_FRETE, VALOR_CONTRATO, VALOR_ADIANTAMENTO, "
                           "CODIGO_BANCO, AGENCIA) VALUES (50, 5001, 900, %1, 100, 100, 0, 77, '1234')")
                .arg(tipo));
        Sql("INSERT INTO VELDA_FIS.ROM_COMPONENTES_PAG_FRETE (ID_ROM_COMPONENTES_PAG_FRETE, ID_ROMANEIO_PAGAMENTO_FRETE, "
            "TIPO_COMPONENTE, VALOR_COMPONENTE) VALUES (60, 50, '01', 100)");
        int id = 70;
        // Installments are numbered from 70 in the order given, so the second one is 71; a test
        // below addresses it by that number. The values are not checked against the contract here,
        // so the caller chooses amounts that add up.
        for (const auto& [data, valor] : parcelas)
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.ROMANEIO_PAGAMENTO_PRAZO (ID_ROMANEIO_PAGAMENTO_PRAZO, "
                               "ID_ROMANEIO_PAGAMENTO_FRETE, DATA_VENCIMENTO, VALOR_PARCELA) VALUES (%1, 50, "
                               "TO_DATE('%2', 'DD/MM/YYYY'), %3)")
                    .arg(id++)
                    .arg(QLatin1String(data))
                    .arg(valor));
        conexao->commit();
    }
    // The payment page of the detail screen; acao runs on it.
    void Pagamentos(const std::function<void(Detalhe&)>& acao) {
        AbreMarcada();
        EXPECT_TRUE(Fechamento([&](Detalhe& d) {
            d.PageControl1->UserSelectTab(d.tbsTransporte);
            d.pgcTransporte->UserSelectTab(d.tbsPagamentoFrete);
            acao(d);
            // The answer is queued only when the list itself has changed. Payments are stored in
            // their own tables, so a test may leave the list untouched, and then no question would
            // use up the answer.
            if (tela->Q_Romaneio->Modified()) dialogs.Answer(ui::mrNo);
        }));
    }
    // Takes two arguments and hides the inherited three-argument Digita in this class and those
    // derived from it. It also stays in the field after typing: a test that needs the effect of
    // leaving must move the focus itself. Controls other than a DBEdit are typed into without a
    // selection.
    static void Digita(ui::Control& e, const QString& t) {
        ui::testing::UserFocus(e);
        if (auto* edit = dynamic_cast<ui::DBEdit*>(&e)) edit->SelectAll();
        ui::testing::UserType(e, t);
    }
    // Gives the payment as one line, or an empty text when none is stored, which the refusal tests
    // use. The last two columns have no separator: an ending of "00" is an advance of 0 followed
    // by an ANTECIPACAO_PARCELA of 0.
    QString Pagamento() {
        return Linhas("SELECT ID_RESPONSAVEL_PAGAMENTO || '|' || TIPO_PAGAMENTO || '|' || VALOR_TOTAL_FRETE || '|' || "
                      "VALOR_CONTRATO || '|' || NVL(CNPJ_EPEF, '-') || '|' || NVL(CHAVE_PIX, '-') || '|' || "
                      "VALOR_ADIANTAMENTO || ANTECIPACAO_PARCELA FROM VELDA_FIS.ROMANEIO_PAGAMENTO_FRETE");
    }
};

using Pag = TF_Faturamento_Detalhe_RomaneioPagamentoFrete;

// One way of filling in the payment dialog, with the refusal it must bring. An empty text leaves
// that field untouched, which differs from typing and clearing it; the contract value is the
// exception and is typed in each case.
struct CasoPagamento {
    const char* caso;
    const char* responsavel;
    int tipo;  // item of the list, -1 none
    const char* total;
    const char* banco;
    const char* agencia;
    const char* cnpj;
    const char* pix;
    const char* contrato;
    const char* recusa;
};
// Lets the test library print the case's name in its messages instead of the raw bytes of the
// struct.
void PrintTo(const CasoPagamento& c, std::ostream* os) {
    *os << c.caso;
}

class ChecagensPagamento : public PagamentoFrete, public ::testing::WithParamInterface<CasoPagamento> {};

// Fills the dialog as the case says, tries to save and leaves without keeping the changes. The
// messages are copied out of the handler and compared after the screen has closed.
TEST_P(ChecagensPagamento, APaymentIsRefusedInTheChecksOrderAndNothingIsStored) {
    const CasoPagamento c = GetParam();
    QStringList mensagens;
    // Starts with a type other than the expected error, so a save that shows no message fails this
    // check as well.
    ui::TMsgDlgType tipo = ui::mtInformation;
    Pagamentos([&](Detalhe& d) {
        dialogs.OnModal("TF_Faturamento_Detalhe_RomaneioPagamentoFrete", [&](ui::Form& f) {
            auto& p = static_cast<Pag&>(f);
            EXPECT_EQ(p.Caption(), "Detalhes Pagamento de Frete");
            if (*c.responsavel) Digita(*p.DBE_Responsavel, c.responsavel);
            if (c.tipo >= 0) ui::testing::UserSelectItem(*p.DBLK_TipoPagamento, c.tipo);
            if (*c.total) Digita(*p.DBE_ValorTotalFrete, c.total);
            if (*c.banco) Digita(*p.DBE_Banco, c.banco);
            if (*c.agencia) Digita(*p.DBE_Agencia, c.agencia);
            if (*c.cnpj) Digita(*p.DBE_CNPJ, c.cnpj);
            if (*c.pix) Digita(*p.DBE_ChavePix, c.pix);
            // Typed last and without a condition, so the focus has left the other fields before
            // the save.
            Digita(*p.DBE_ValorContrato, c.contrato);
            dialogs.ClearCalls();
            ui::testing::UserClick(*p.B_Grava);
            mensagens = Mensagens();
            if (!mensagens.isEmpty()) tipo = dialogs.LastMessage()->type;
            // Queued after the messages were copied, for the question about unsaved changes that
            // follows the cancel below.
            dialogs.Answer(ui::mrNo);  // the changes are not kept
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*d.B_AddPagFrete);
    });
    // Compares the whole list and not just the last entry: the checks must stop at the first
    // failure, so exactly one message is allowed.
    EXPECT_EQ(mensagens, QStringList{QString::fromUtf8(c.recusa)});
    EXPECT_EQ(tipo, ui::mtError);
    // An empty text means that no payment row exists, so a refused save has left nothing behind.
    EXPECT_EQ(Pagamento(), "");
}

// Each case spoils one requirement and fills what the earlier checks ask for, so its own message
// is the first to appear. The invalid institution differs from the valid one in the last check
// digit alone, 80 against 81. Tests are named by index, because the library does not accept the
// spaces of the descriptions in a test name.
INSTANTIATE_TEST_SUITE_P(
    Casos, ChecagensPagamento,
    ::testing::Values(
        CasoPagamento{"no responsible", "", 0, "100", "77", "1234", "", "", "100",
                      "É necessário informar o Responsável Pagamento. Por favor, verifique!"},
        CasoPagamento{"no type", "900", -1, "100", "77", "1234", "", "", "100",
                      "É necessário informar o Tipo do Pagamento. Por favor, verifique!"},
        CasoPagamento{"no total", "900", 0, "", "77", "1234", "", "", "100",
                      "É necessário informar o Valor Total do Frete. Por favor, verifique!"},
        CasoPagamento{"a PIX key alone", "900", 0, "100", "", "", "", "pagadora@pix.com", "100",
                      "É necessário informar o CNPJ da IPEF. Por favor, verifique!"},
        CasoPagamento{"a bank without agency", "900", 0, "100", "77", "", "", "", "100",
                      "É obrigatório informar a Agência. Por favor, verifique!"},
        CasoPagamento{"an institution without PIX key", "900", 0, "100", "", "", "11222333000181", "", "100",
                      "Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar o campo \"Chave PIX\"."},
        CasoPagamento{"an invalid institution", "900", 0, "100", "", "", "11222333000180", "pagadora@pix.com", "100",
                      "CNPJ Inválido. Por favor, verifique!"},
        CasoPagamento{"a contract of zero", "900", 0, "100", "", "", "11222333000181", "pagadora@pix.com", "0",
                      "É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!"}),
    [](const ::testing::TestParamInfo<CasoPagamento>& i) { return "Caso" + std::to_string(i.index); });

// A valid institution with its PIX key passes; the first component saves the payment, which closes once
// its components make up the contract.
TEST_F(PagamentoFrete, ANewPaymentIsSavedBeforeItsFirstComponentAndClosesWhenTheyMakeUpTheContract) {
    // Filled from inside the component dialog, when the user has not yet saved the payment by
    // hand. A full line here is the proof that adding the component stored the payment first.
    QString antesDoComponente;
    Pagamentos([&](Detalhe& d) {
        dialogs.OnModal("TF_Faturamento_Detalhe_RomaneioPagamentoFrete", [&](ui::Form& f) {
            auto& p = static_cast<Pag&>(f);
            Digita(*p.DBE_Responsavel, "900");
            // The responsible's name is looked up when its field is left, so the focus moves on
            // before the caption is read.
            ui::testing::UserFocus(*p.DBE_ValorTotalFrete);
            EXPECT_EQ(p.DBT_Responsavel->Caption(), "PAGADORA");
            ui::testing::UserSelectItem(*p.DBLK_TipoPagamento, 0);
            EXPECT_FALSE(p.TBS_PagamentoPrazo->TabVisible());
            // The freight total is 120 but the contract is 100. The single component of 100 is
            // enough to close, so the components are measured against the contract and not against
            // the total.
            Digita(*p.DBE_ValorTotalFrete, "120");
            Digita(*p.DBE_CNPJ, "11222333000181");
            Digita(*p.DBE_ChavePix, "pagadora@pix.com");
            // Leaving the PIX key lets the dialog react to the institution before the bank field
            // is examined.
            ui::testing::UserFocus(*p.DBE_ValorContrato);
            // An institution given: no bank data.
            EXPECT_FALSE(p.DBE_Banco->Enabled());
            Digita(*p.DBE_ValorContrato, "100");
            // Registered inside the payment dialog's handler because this second dialog opens on
            // top of it, from the click on B_AddCompPag below.
            dialogs.OnModal("TF_Faturamento_Detalhe_RomaneioCompPagFrete", [&](ui::Form& c) {
                auto& comp = static_cast<TF_Faturamento_Detalhe_RomaneioCompPagFrete&>(c);
                antesDoComponente = Pagamento();
                EXPECT_FALSE(comp.DBE_Descricao->Enabled());
                // Item 3 is a position in the list; the value stored for it is "99", as the last
                // check of this test shows.
                ui::testing::UserSelectItem(*comp.DBLK_Tipo, 3);  // "99 - Outros" needs a description
                EXPECT_TRUE(comp.DBE_Descricao->Enabled());
                Digita(*comp.DBE_ValorComponente, "100");
                dialogs.ClearCalls();
                // The first attempt has a value but no description, to show that the description
                // becomes compulsory once its field is enabled.
                ui::testing::UserClick(*comp.B_Grava);
                EXPECT_EQ(Mensagens(), QStringList{"É necessário informar a Descrição. Por favor, verifique!"});
                Digita(*comp.DBE_Descricao, "Frete combinado");
                EXPECT_TRUE(comp.RenderToPng(
                    QDir(ui::testing::OutputDir()).filePath("TF_Faturamento_Detalhe_RomaneioCompPagFrete.png")));
                ui::testing::UserClick(*comp.B_Grava);
                return int(ui::mrOk);
            });
            ui::testing::UserClick(*p.B_AddCompPag);
            EXPECT_EQ(p.Q_ComponentesPagFrete->RecordCount(), 1);
            ui::testing::UserClick(*p.B_Grava);
            return int(ui::mrOk);
        });
        ui::testing::UserClick(*d.B_AddPagFrete);
        EXPECT_EQ(d.Q_PagamentoFrete->RecordCount(), 1);
        EXPECT_EQ(d.Q_PagamentoFrete->FieldByName("FANTASIA")->AsString(), "PAGADORA");
        EXPECT_TRUE(d.B_ModPagFrete->Enabled());
    });
    // Reads as responsible 900, type 0, total 120, contract 100, institution and PIX key, then
    // advance and anticipation both 0.
    EXPECT_EQ(antesDoComponente, "900|0|120|100|11222333000181|pagadora@pix.com|00");
    EXPECT_EQ(Linhas("SELECT TIPO_COMPONENTE || '|' || VALOR_COMPONENTE || '|' || DESCRICAO "
                     "FROM VELDA_FIS.ROM_COMPONENTES_PAG_FRETE"),
              "99|100|Frete combinado");
}

// Components within a cent of the contract let the dialog close; two cents keep it open.
TEST_F(PagamentoFrete, ThePaymentClosesOnlyWhenItsComponentsMakeUpTheContractWithinACent) {
    PagamentoPrazo({{"10/03/2026", 100}});
    struct Caso {
        double componente;
        bool fecha;
    };
    // Against the contract of 100 the differences are 0.005 below, 0.005 above and 0.02 below. The
    // first two test the tolerance on both sides; the third lies beyond the cent.
    for (const Caso c : {Caso{99.995, true}, Caso{100.005, true}, Caso{99.98, false}}) {
        SCOPED_TRACE(c.componente);
        Sql(QStringLiteral("UPDATE VELDA_FIS.ROM_COMPONENTES_PAG_FRETE SET VALOR_COMPONENTE = %1").arg(c.componente));
        conexao->commit();
        bool aberta = false;
        QStringList mensagens;
        Pagamentos([&](Detalhe& d) {
            dialogs.OnModal("TF_Faturamento_Detalhe_RomaneioPagamentoFrete", [&](ui::Form& f) {
                dialogs.ClearCalls();
                // Leaves by the exit button and not by saving, so the sum is checked on the way
                // out even when nothing was edited.
                ui::testing::UserClick(*static_cast<Pag&>(f).B_Sair);
                // The click just asks for the close. This call lets the form decide on it now, so
                // Modal() on the next line tells whether the refusal kept it open.
                f.CheckModalClose();
                aberta = f.Modal();
                mensagens = Mensagens();
                // Made whole to leave.
                Sql("UPDATE VELDA_FIS.ROM_COMPONENTES_PAG_FRETE SET VALOR_COMPONENTE = 100");
                conexao->commit();
                return int(ui::mrCancel);
            });
            ui::testing::UserClick(*d.B_ModPagFrete);
        });
        EXPECT_EQ(aberta, !c.fecha);
        if (c.fecha)
            EXPECT_TRUE(mensagens.isEmpty());
        else
            EXPECT_EQ(mensagens, QStringList{"O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por "
                                             "favor, verifique!"});
    }
}

// A term payment turned to cash: No keeps the term and its installments, Yes deletes them.
TEST_F(PagamentoFrete, TurningATermPaymentToCashAsksBeforeDeletingItsInstallments) {
    PagamentoPrazo({{"10/03/2026", 60}, {"20/03/2026", 40}});
    QString depoisDoNao;
    Pagamentos([&](Detalhe& d) {
        dialogs.OnModal("TF_Faturamento_Detalhe_RomaneioPagamentoFrete", [&](ui::Form& f) {
            auto& p = static_cast<Pag&>(f);
            EXPECT_TRUE(p.TBS_PagamentoPrazo->TabVisible());
            EXPECT_EQ(p.Q_InformacoesPagPrazo->RecordCount(), 2);
            dialogs.ClearCalls();
            // Queued before the selection, since choosing the item brings up the question at once.
            dialogs.Answer(ui::mrNo);
            ui::testing::UserSelectItem(*p.DBLK_TipoPagamento, 0);
            EXPECT_EQ(Mensagens(), QStringList{"Deseja realmente Mudar o Tipo Pagamento? Pois Existe Lançamentos de Parcela. "
                                               "Se Continuar Será Apagada."});
            // After No the field must be back at 1 although the user had picked item 0; otherwise
            // a later save would store a cash payment that still has installments.
            EXPECT_EQ(p.MainTable->FieldByName("TIPO_PAGAMENTO")->AsInteger(), 1);
            EXPECT_TRUE(p.TBS_PagamentoPrazo->TabVisible());
            // Counted between the two answers and compared after closing, because by then Yes has
            // removed the rows.
            depoisDoNao = Linhas("SELECT COUNT(*) FROM VELDA_FIS.ROMANEIO_PAGAMENTO_PRAZO");
            dialogs.Answer(ui::mrYes);
            ui::testing::UserSelectItem(*p.DBLK_TipoPagamento, 0);
            EXPECT_FALSE(p.TBS_PagamentoPrazo->TabVisible());
            ui::testing::UserClick(*p.B_Grava);
            return int(ui::mrOk);
        });
        ui::testing::UserClick(*d.B_ModPagFrete);
    });
    EXPECT_EQ(depoisDoNao, "2");
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM VELDA_FIS.ROMANEIO_PAGAMENTO_PRAZO"), "0");
    EXPECT_EQ(Linhas("SELECT TIPO_PAGAMENTO FROM VELDA_FIS.ROMANEIO_PAGAMENTO_FRETE"), "0");
}

// An installment may not fall due before a stored one; an installment changed without a new date is not
// checked.
TEST_F(PagamentoFrete, AnInstallmentDueBeforeAStoredOneIsRefused) {
    PagamentoPrazo({{"10/03/2026", 60}, {"20/03/2026", 40}});
    QStringList recusa;
    Pagamentos([&](Detalhe& d) {
        dialogs.OnModal("TF_Faturamento_Detalhe_RomaneioPagamentoFrete", [&](ui::Form& f) {
            auto& p = static_cast<Pag&>(f);
            p.PGC_Informacoes->UserSelectTab(p.TBS_PagamentoPrazo);
            dialogs.OnModal("TF_Faturamento_Detalhe_RomaneioInfoPagPrazo", [&](ui::Form& i) {
                auto& parcela = static_cast<TF_Faturamento_Detalhe_RomaneioInfoPagPrazo&>(i);
                // The date is set on the dataset and not typed. The 15th is later than one stored
                // installment and earlier than the other, so the refusal shows that being after
                // the first is not enough.
                parcela.MainTable->FieldByName("DATA_VENCIMENTO")->SetAsDateTime(QDateTime(QDate(2026, 3, 15), QTime()));
                Digita(*parcela.DBE_ValorParcela, "10");
                EXPECT_TRUE(parcela.RenderToPng(
                    QDir(ui::testing::OutputDir()).filePath("TF_Faturamento_Detalhe_RomaneioInfoPagPrazo.png")));
                dialogs.ClearCalls();
                ui::testing::UserClick(*parcela.B_Grava);
                recusa = Mensagens();
                // Answers the question about the refused installment's unsaved data, so it is
                // dropped and does not appear in the final list.
                dialogs.Answer(ui::mrNo);
                return int(ui::mrCancel);
            });
            ui::testing::UserClick(*p.B_AddInfoPrazo);
            // The first installment, due before the second, takes another value.
            dialogs.OnModal("TF_Faturamento_Detalhe_RomaneioInfoPagPrazo", [&](ui::Form& i) {
                auto& parcela = static_cast<TF_Faturamento_Detalhe_RomaneioInfoPagPrazo&>(i);
                // Only the value changes; the date stays the 10th, which is before the stored
                // 20th. A check that ran on unchanged dates would refuse this save.
                Digita(*parcela.DBE_ValorParcela, "55");
                dialogs.ClearCalls();
                ui::testing::UserClick(*parcela.B_Grava);
                EXPECT_TRUE(Mensagens().isEmpty());
                return int(ui::mrOk);
            });
            ui::testing::UserClick(*p.B_ModPagPrazo);
            // Brings the second installment from 40 to 45, so that with the new 55 they again add
            // up to the contract of 100 before the dialog is left.
            Sql("UPDATE VELDA_FIS.ROMANEIO_PAGAMENTO_PRAZO SET VALOR_PARCELA = 45 WHERE ID_ROMANEIO_PAGAMENTO_PRAZO = 71");
            conexao->commit();
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*d.B_ModPagFrete);
    });
    EXPECT_EQ(recusa, QStringList{"A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, "
                                  "verifique!"});
    EXPECT_EQ(Linhas("SELECT TO_CHAR(DATA_VENCIMENTO, 'DD/MM') || '=' || VALOR_PARCELA FROM "
                     "VELDA_FIS.ROMANEIO_PAGAMENTO_PRAZO ORDER BY DATA_VENCIMENTO"),
              "10/03=55 20/03=45");
}

// Deleting a payment deletes its components and installments with it.
TEST_F(PagamentoFrete, DeletingAPaymentDeletesItsComponentsAndInstallments) {
    PagamentoPrazo({{"10/03/2026", 100}});
    Pagamentos([&](Detalhe& d) {
        EXPECT_TRUE(d.B_ExcluiPagFrete->Enabled());
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*d.B_ExcluiPagFrete);
        EXPECT_TRUE(d.Q_PagamentoFrete->IsEmpty());
        EXPECT_FALSE(d.B_ExcluiPagFrete->Enabled());
    });
    // Puts three counts side by side, so "000" means no payment, no component and no installment
    // remain; a leftover in one table shows as a digit other than 0 in its place.
    EXPECT_EQ(Linhas("SELECT (SELECT COUNT(*) FROM VELDA_FIS.ROMANEIO_PAGAMENTO_FRETE) || (SELECT COUNT(*) FROM "
                     "VELDA_FIS.ROM_COMPONENTES_PAG_FRETE) || (SELECT COUNT(*) FROM VELDA_FIS.ROMANEIO_PAGAMENTO_PRAZO) "
                     "FROM DUAL"),
              "000");
}

// The demo installation: list 5020 of the own fleet, which manifests automatically.
class DemoTransporte : public FaturamentoDemoTeste {
  protected:
    void TearDown() override {
        // The detail screen is reached through a global pointer that may be null when a test did
        // not open it. It is freed before the base teardown, while what the base holds still
        // exists.
        if (F_Faturamento_Detalhe_Romaneio) F_Faturamento_Detalhe_Romaneio->Free();
        FaturamentoDemoTeste::TearDown();
    }
    // The invoicing screen of the company with every situation listed and the list ticked.
    void AbreMarcada(int romaneio, int empresa = 1) {
        Abre(empresa);
        for (ui::CheckBox* c : {tela->cbPendentes, tela->cbAptosFaturar, tela->cbFaturados, tela->cbAutorizados})
            c->SetChecked(true);
        auto& v = *tela->cxGrid1DBTableView1;
        // The column is found by its field name, so the search keeps working when the grid's
        // columns are reordered.
        const int col = v.GetColumnByFieldName("SEQUENCIAL_ROMANEIO")->Index();
        for (int i = 0; i < v.ViewData.RecordCount(); ++i)
            if (v.ViewData.Records(i).Values(col).toInt() == romaneio) v.Core()->ClickCell(i, 0);
    }
};

// The checks sit in the handler of the detail screen, which runs when the closing button is
// clicked at the end; the flag guards against a handler that never ran.
TEST_F(DemoTransporte, TheReadyListShowsItsTransportDataAndVoucher) {
    AbreMarcada(5020);
    bool aberta = false;
    dialogs.OnEveryModal("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form& f) {
        auto& d = static_cast<Detalhe&>(f);
        aberta = true;
        EXPECT_TRUE(d.tbsTransporte->TabVisible());
        EXPECT_EQ(d.cmbTipoCarga->Text(), "Frigorificada");
        EXPECT_EQ(d.LBL_NCM->Caption(), "02013000");
        EXPECT_EQ(d.LBL_GTIN->Caption(), "7891234000057");
        EXPECT_EQ(d.Q_CteValePedagio->RecordCount(), 1);
        const QDir saida(ui::testing::OutputDir());
        d.PageControl1->UserSelectTab(d.tbsTransporte);
        EXPECT_TRUE(d.RenderToPng(saida.filePath("TF_Faturamento_Detalhe_Romaneio_Transporte.png")));
        d.pgcTransporte->UserSelectTab(d.tbsValePedagio);
        EXPECT_TRUE(d.RenderToPng(saida.filePath("TF_Faturamento_Detalhe_Romaneio_ValePedagio.png")));
        d.pgcTransporte->UserSelectTab(d.tbsPagamentoFrete);
        EXPECT_EQ(d.Q_PagamentoFrete->RecordCount(), 1);
        EXPECT_EQ(d.Q_PagamentoFrete->FieldByName("DESC_PAGAMENTO")->AsString(), "Pagamento a Prazo");
        EXPECT_TRUE(d.RenderToPng(saida.filePath("TF_Faturamento_Detalhe_Romaneio_PagamentoFrete.png")));
        // The inner f is the payment dialog and hides the outer f, the detail screen. Here the
        // cast must use the inner one, while d still refers to the outer.
        dialogs.OnModal("TF_Faturamento_Detalhe_RomaneioPagamentoFrete", [&](ui::Form& f) {
            auto& p = static_cast<TF_Faturamento_Detalhe_RomaneioPagamentoFrete&>(f);
            EXPECT_EQ(p.Q_ComponentesPagFrete->RecordCount(), 2);
            EXPECT_EQ(p.Q_InformacoesPagPrazo->RecordCount(), 2);
            EXPECT_EQ(p.DBT_NomeBanco->Caption(), "Bradesco");
            EXPECT_TRUE(p.RenderToPng(saida.filePath("TF_Faturamento_Detalhe_RomaneioPagamentoFrete.png")));
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*d.B_ModPagFrete);
        dialogs.Answer(ui::mrNo);
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*tela->b_fechamento);
    EXPECT_TRUE(aberta);
}

// List 5024 of company 9 opens in freight mode with the own fleet's calculation, and its pallets.
TEST_F(DemoTransporte, TheFreightListShowsItsFreightAndPallets) {
    AbreMarcada(5024, 9);
    bool aberta = false;
    dialogs.OnEveryModal("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form& f) {
        auto& d = static_cast<Detalhe&>(f);
        aberta = true;
        const QDir saida(ui::testing::OutputDir());
        EXPECT_TRUE(d.TBS_frete->TabVisible());
        d.pgc_dados_gerais->UserSelectTab(d.TBS_frete);
        EXPECT_EQ(d.LbValorFrete->Caption(), "Valor Frete (Kg)");
        EXPECT_DOUBLE_EQ(tela->Q_Romaneio->FieldByName("VALOR_FRETE_TABELA")->AsFloat(), 0.18);
        // The own fleet's table per kilogram, 0,002 per km beyond 200 km: 0,10 of bonus on 250 km.
        EXPECT_EQ(d.Q_TabelaPreco->FieldByName("DESCRICAO_TABELA")->AsString(), "1 - Capital por Kg");
        EXPECT_EQ(d.Q_TabelaPreco->FieldByName("DESCRICAO_FROTA")->AsString(), d.DBTextTipoFrota->Caption());
        // Compared with a tolerance because 50 km times 0.002 is not exact in binary floating
        // point.
        EXPECT_NEAR(d.Q_TabelaPreco->FieldByName("BONUS_KM")->AsFloat(), 0.1, 1e-9);
        EXPECT_TRUE(d.btnCalcularFrete->Enabled());
        // Answers are used in the order they are queued, so this Yes must stand before the No for
        // the container.
        dialogs.Answer(ui::mrYes);  // "Deseja calcular o frete ?"
        dialogs.Answer(ui::mrNo);   // the container's freight is not taken
        dialogs.ClearCalls();
        ui::testing::UserClick(*d.btnCalcularFrete);
        EXPECT_EQ(dialogs.LastMessage()->text, "Frete Calculado !");
        // Counting the calls makes sure that both queued answers met their question and that no
        // further dialog appeared.
        EXPECT_EQ(dialogs.Calls().size(), 3u);  // the question, the container's freight, the information
        EXPECT_EQ(d.Q_FretePedidoAutomatico->RecordCount(), 2);
        EXPECT_TRUE(d.RenderToPng(saida.filePath("TF_Faturamento_Detalhe_Romaneio_AbaFrete.png")));
        d.pgc_dados_gerais->UserSelectTab(d.tbsDadosGerais);
        d.PageControl1->UserSelectTab(d.TabFreteAutomatico);
        EXPECT_TRUE(d.RenderToPng(saida.filePath("TF_Faturamento_Detalhe_Romaneio_FretesPorPedido.png")));
        EXPECT_TRUE(d.btnControlePallet->Visible());
        dialogs.OnModal("TF_ControlePallet", [&](ui::Form& p) {
            auto& pallets = static_cast<TF_ControlePallet&>(p);
            QList<int> propostas;
            data::Query& q = *pallets.q_pedidos;
            // Walks the dataset from its first row to collect the proposed pallets in order, so
            // the comparison covers the number of orders as well as the quantities, 2 and then 0.
            for (q.First(); !q.Eof(); q.Next()) propostas << q.FieldByName("QUANTIDADE_PALLET")->AsInteger();
            EXPECT_EQ(propostas, (QList<int>{2, 0}));
            EXPECT_TRUE(pallets.RenderToPng(saida.filePath("TF_ControlePallet.png")));
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*d.btnControlePallet);
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*tela->b_fechamento);
    EXPECT_TRUE(aberta);
}

// List 5027 ships from the port warehouse: its lot link, the sample return file imported and applied,
// and the boxes of its order.
TEST_F(DemoTransporte, TheWarehouseListImportsItsSampleReturnFileAndShowsItsLotAndBoxes) {
    AbreMarcada(5027);
    bool aberta = false;
    QStringList mensagens;
    dialogs.OnEveryModal("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form& f) {
        auto& d = static_cast<Detalhe&>(f);
        aberta = true;
        const QDir saida(ui::testing::OutputDir());
        EXPECT_TRUE(d.tabRemessaFormacaoLote->TabVisible());
        EXPECT_EQ(d.Q_ItemPedidoExportacao->RecordCount(), 1);
        d.PageControl1->UserSelectTab(d.tabRemessaFormacaoLote);
        EXPECT_TRUE(d.RenderToPng(saida.filePath("TF_Faturamento_Detalhe_Romaneio_RemessaFormacaoLote_Demo.png")));
        EXPECT_TRUE(d.TabExpedicaoArmazem->TabVisible());
        d.PageControl1->UserSelectTab(d.TabExpedicaoArmazem);
        // The file is queued before the import button is clicked, as the answer to its file
        // dialog. The path is built from the data directory, so the test does not depend on the
        // working directory.
        dialogs.AnswerFile(QDir(hostdb::Connection::dataDirectory()).filePath("demo/armazem/retorno-5027.txt"));
        dialogs.ClearCalls();
        ui::testing::UserClick(*d.B_importar);
        // The recorded calls can hold other kinds of dialog, such as the choice of the file, so
        // just the messages are kept for the comparison.
        for (const auto& c : dialogs.Calls())
            if (c.kind == ui::DialogKind::MessageDlg) mensagens << c.text;
        EXPECT_TRUE(d.B_Detalhes->Enabled());
        EXPECT_TRUE(d.RenderToPng(saida.filePath("TF_Faturamento_Detalhe_Romaneio_Armazem_Demo.png")));
        dialogs.OnModal("TF_Faturamento_Detalhe_Romaneio_Remessa", [&](ui::Form& r) {
            auto& remessa = static_cast<TF_Faturamento_Detalhe_Romaneio_Remessa&>(r);
            EXPECT_EQ(remessa.Q_Item_Pedido_Lote->RecordCount(), 3);
            EXPECT_TRUE(remessa.RenderToPng(saida.filePath("TF_Faturamento_Detalhe_Romaneio_Remessa_Demo.png")));
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*d.B_Detalhes);
        // Either edits still in the record or updates held back can make the screen ask about
        // saving, so both are looked at before a No is queued.
        if (tela->Q_Romaneio->Modified() || tela->Q_Romaneio->UpdatesPending()) dialogs.Answer(ui::mrNo);
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*tela->b_fechamento);
    EXPECT_TRUE(aberta);
    // The space at the end belongs to the message and must be kept for the comparison to match.
    EXPECT_EQ(mensagens, QStringList{"Arquivo Importado com Sucesso! "});
}

}  // namespace

// Every company's lists, every situation ticked: each list once on the grid (its manifest is joined by
// the list), company 14's manifested lists 11000 and 19500 among them.
TEST_F(DemoTransporte, EveryCompanysListsAppearOnceOnTheGrid) {
    auto q = conexao->prepare(QStringLiteral("SELECT CODIGO_EMPRESA FROM VELDA_FIS.EMPRESA ORDER BY 1"));
    q->execute();
    QList<int> empresas;
    while (q->next()) empresas << q->value(0).toInt();
    // Company 14 has checks of its own inside the loop. Without this they would be skipped in
    // silence if the demo data lost that company.
    ASSERT_TRUE(empresas.contains(14));
    for (const int empresa : empresas) {
        // List number 0 is meant to match no row, so the grid is filled and filtered without
        // anything being ticked.
        AbreMarcada(0, empresa);
        auto& v = *tela->cxGrid1DBTableView1;
        const int col = v.GetColumnByFieldName("SEQUENCIAL_ROMANEIO")->Index();
        QList<int> vistas;
        for (int i = 0; i < v.ViewData.RecordCount(); ++i) {
            const int lista = v.ViewData.Records(i).Values(col).toInt();
            // Tested before the number is added, so the second appearance fails. The message adds
            // company and list, because the loop gives no other hint where it was.
            EXPECT_FALSE(vistas.contains(lista)) << "company " << empresa << " list " << lista;
            vistas << lista;
        }
        if (empresa == 14) {
            EXPECT_TRUE(vistas.contains(11000));
            EXPECT_TRUE(vistas.contains(19500));
        }
    }
}
