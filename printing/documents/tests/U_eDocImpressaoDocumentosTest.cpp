// The transport-documents dialog of the e-Doc manager: the kinds the CT-e offer, the authorisation
// check, the contract model run once per CT-e under key 17, and the freight letters and fuelling
// report asked of the manager screen.

#include "printing/documents/U_eDocImpressaoDocumentos.h"

#include "edoc/manager/U_eDoc.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/office/Office.h"
#include "platform/ui/Form.h"
#include "printing/documents/models/U_ModeloDocumento.h"
#include "printing/documents/tests/ModeloDocumentoTeste.h"

using ui::testing::UserClick;

namespace {

// The manager screen with its two print operations recorded.
class TelaEDoc : public TF_eDoc {
  public:
    using TF_eDoc::TF_eDoc;
    // arg() turns the flag into 1 or 0, so "carta 1" stands for a print request and "carta 0" for
    // a preview.
    void imprimeCartaFrete(bool p_imprimir) override { pedidos << QStringLiteral("carta %1").arg(p_imprimir); }
    void previewAbastecimentoViagem(bool p_imprimir) override {
        pedidos << QStringLiteral("abastecimento %1").arg(p_imprimir);
    }
    // Requests add up over the dialogs of one test in the order they came; nothing clears the list
    // between two calls of Documentos.
    QStringList pedidos;
};

}  // namespace

// Company 1; CT-e 1 (number 76) and 2 (number 77), authorised, of subcontracted trips to carrier 90 (no
// company of the system), with the contract model 50 of the company; CT-e 1 has a freight letter.
class ImpressaoDocumentos : public ModeloDocumentoTeste {
  protected:
    // The rows are committed before the screen is constructed, so it starts on finished data. A
    // test that changes them afterwards has to commit again, itself or through Documentos.
    void SetUp() override {
        ModeloDocumentoTeste::SetUp();
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (1, 'FRIGORIFICO', '11222333000181')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) VALUES (90, 90, "
            "'AGREGADO', '99888777000166')");
        Sql("INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (9, 90, 'AGREGADO')");
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, ID_MODELO_DOCUMENTO_CONTRATO) VALUES (1, 50)");
        // The id doubles as the key of the trip and of the note, and the document number is 75 +
        // id, giving 76 and 77. That way a message or text showing 77 can't be mistaken for one
        // showing the id 2.
        for (int id : {1, 2}) {
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, "
                               "TIPO_CTE, SUBCONTRATADO_ID_ENTIDADE) VALUES (%1, 1, %2, 'A', 1, 0, 90)")
                    .arg(id)
                    .arg(75 + id));
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_CTE, SUBCONTRATACAO) VALUES (%1, %1, 1)").arg(id));
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, SEQUENCIAL_NOTA_SAIDA, ID_CTE) "
                               "VALUES (%1, %1, %1)")
                    .arg(id));
        }
        // CT-e 2 gets no freight letter, so a selection of both still offers the kind on the
        // strength of CT-e 1 alone.
        Sql("INSERT INTO VELDA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, NUMERO_CARTA_FRETE) VALUES (12345, 1, 1)");
        Modelo(50, "D", "contrato.doc", "Contrato do CT-e <<NUMERO_DOCUMENTO>>");
        // The model finds its CT-e through key 17, not through a parameter. If both ids stood
        // under the key at once, the query would return two rows where the tests expect one number
        // per document.
        Consulta(501, 50, "CTE",
                 "SELECT NUMERO_DOCUMENTO FROM VELDA_FIS.CTE WHERE ID_CTE IN "
                 "(SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 17)");
        conexao->commit();
        tela = std::make_unique<TelaEDoc>(nullptr);
    }
    void TearDown() override {
        // The screen is destroyed before the base fixture takes down what SetUp built on.
        tela.reset();
        ModeloDocumentoTeste::TearDown();
    }

    // "Documentos" with these CT-e: the handler acts on the dialog as it shows.
    void Documentos(const QList<int>& ctes, const std::function<void(TF_eDocImpressaoDocumentos&)>& acao) {
        // Key 16 is emptied first because some tests call this twice; otherwise the second dialog
        // would also see the ids of the first.
        LimpaClausulaIn(16);
        for (int id : ctes) InsereClausulaIn(16, id);
        conexao->commit();  // the selection the calling screen hands over, not left open
        // Registered before ShowModal, as the action has to run while the dialog is modal. The
        // cast relies on the name given here matching the class.
        dialogs.OnModal("TF_eDocImpressaoDocumentos", [&](ui::Form& f) {
            acao(static_cast<TF_eDocImpressaoDocumentos&>(f));
            return ui::mrOk;
        });
        // Leaves just this run's messages for Texts(), which is why a second run in the same test
        // again expects a single "Processo Concluído!".
        dialogs.ClearCalls();
        // The dialog dies when this function returns, so a test must read what it needs from it
        // inside the action.
        auto d = std::make_unique<TF_eDocImpressaoDocumentos>(tela.get());
        d->ShowModal();
    }

    std::unique_ptr<TelaEDoc> tela;
};

// Contract and letter are backed by the rows of SetUp. No declaration model is registered for a
// paying party and no fuelling exists, so those two boxes stay disabled and unticked.
TEST_F(ImpressaoDocumentos, OnlyTheKindsTheCTeOfferAreEnabledAndTicked) {
    Documentos({1, 2}, [&](TF_eDocImpressaoDocumentos& d) {
        EXPECT_TRUE(d.chkContrato->Enabled() && d.chkContrato->Checked());
        EXPECT_TRUE(d.chkCartaFrete->Enabled() && d.chkCartaFrete->Checked());
        EXPECT_FALSE(d.chkDeclaracao->Enabled() || d.chkDeclaracao->Checked());
        EXPECT_FALSE(d.chkAbastecimento->Enabled() || d.chkAbastecimento->Checked());
        EXPECT_EQ(d.Software, "WORD");
        d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDocImpressaoDocumentos.png"));
        // Unticking both offered kinds leaves nothing selected, and the click must end in the
        // warning without a request to the screen.
        d.chkContrato->SetChecked(false);
        d.chkCartaFrete->SetChecked(false);
        UserClick(*d.B_Visualiza);
    });
    EXPECT_EQ(dialogs.Texts(), QStringList{"É Necessário Informar um Tipo de Documento!"});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    EXPECT_TRUE(tela->pedidos.isEmpty());
}

// CT-e 1 stays authorised and has a letter, yet nothing is printed for it: one refused CT-e holds
// back the whole selection.
TEST_F(ImpressaoDocumentos, ANormalModeCTeNotAuthorisedStopsEverything) {
    Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 2");
    conexao->commit();
    Documentos({1, 2}, [&](TF_eDocImpressaoDocumentos& d) {
        // With the contract unticked the letter is the one kind left, so the check is shown to
        // cover the letters as well as the model documents.
        d.chkContrato->SetChecked(false);
        UserClick(*d.B_Imprime);
    });
    EXPECT_EQ(dialogs.Texts(), QStringList{"O CT-e 77 Não esta com situação Autorizada! Por favor Verifique."});
    EXPECT_TRUE(tela->pedidos.isEmpty());
    EXPECT_TRUE(Saidas().isEmpty());

    // In contingency it passes.
    Sql("UPDATE VELDA_FIS.CTE SET FORMA_EMISSAO = 5 WHERE ID_CTE = 2");
    conexao->commit();
    // CT-e 2 still has SITUACAO 'P'; the change of FORMA_EMISSAO from 1 to 5 is the sole
    // difference from the refused run.
    Documentos({1, 2}, [&](TF_eDocImpressaoDocumentos& d) {
        d.chkContrato->SetChecked(false);
        UserClick(*d.B_Imprime);
    });
    EXPECT_EQ(tela->pedidos, QStringList{"carta 1"});
    EXPECT_EQ(dialogs.Texts(), QStringList{"Processo Concluído!"});
    EXPECT_EQ(dialogs.LastMessage()->caption, ".:: Aviso ::.");
}

TEST_F(ImpressaoDocumentos, EachCTeGetsItsOwnContractDocument) {
    QString pasta;
    Documentos({1, 2}, [&](TF_eDocImpressaoDocumentos& d) {
        d.chkCartaFrete->SetChecked(false);
        UserClick(*d.B_Visualiza);
        // The folder is taken while the dialog exists but its files are read after it is gone, so
        // they must outlive the dialog.
        pasta = d.Modelo().PastaDocumentos();
    });
    EXPECT_EQ(dialogs.Texts(), QStringList{"Processo Concluído!"});
    // The suffix is a running number that keeps the second document from overwriting the first.
    EXPECT_EQ(abertos, (QStringList{"contrato.doc-1", "contrato.doc-2"}));
    EXPECT_EQ(Le(pasta + "/contrato.doc-1"), "Contrato do CT-e 76");
    EXPECT_EQ(Le(pasta + "/contrato.doc-2"), "Contrato do CT-e 77");
    // The key still holds the last CT-e of the run, which shows it was refilled between the two
    // documents.
    EXPECT_EQ(Valor("SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 17").toInt(), 2);

    // Printed on the current printer, one copy each, the letters asked of the screen afterwards.
    rtl::EsperaSubstituida gravador([](int) {});
    // Both boxes are left as the dialog ticks them. Two CT-e give two contract texts but a single
    // letter request, as the screen is asked once per run.
    Documentos({1, 2}, [&](TF_eDocImpressaoDocumentos& d) { UserClick(*d.B_Imprime); });
    EXPECT_EQ(TextosSaida(), (QStringList{"Contrato do CT-e 76", "Contrato do CT-e 77"}));
    EXPECT_EQ(tela->pedidos, QStringList{"carta 1"});
    EXPECT_EQ(dialogs.Texts(), QStringList{"Processo Concluído!"});
}

// The links run 610 to 605 to 620, so in key order the middle query comes before its own master.
// Traced: ID_CTE 2 gives number 77, which gives "CT-e 77" at the third level.
TEST_F(ImpressaoDocumentos, AMiddleQueryWithTheSmallerKeyStillLinksTheThirdLevel) {
    Modelo(60, "D", "cadeia.doc", "");
    Consulta(610, 60, "TOPO", "SELECT ID_CTE FROM VELDA_FIS.CTE WHERE ID_CTE = 2");
    // The last argument is the master's key; :ID_CTE is filled from that master's row.
    Consulta(605, 60, "MEIO", "SELECT NUMERO_DOCUMENTO FROM VELDA_FIS.CTE WHERE ID_CTE = :ID_CTE", 610);
    Consulta(620, 60, "FIM", "SELECT 'CT-e ' || :NUMERO_DOCUMENTO TEXTO FROM DUAL", 605);
    ui::Form dono;
    TOpcoesModeloDocumento opcoes;
    opcoes.Prefixo = "RBspd_";
    opcoes.LigaMestres = true;
    opcoes.Transporte = true;
    TModeloDocumento modelo(dono, opcoes, [] { return nullptr; });
    modelo.CriaConsultasModelo("D", 60);
    modelo.Consulta("RBspd_TOPO")->Open();
    data::Query* fim = modelo.Consulta("RBspd_FIM");
    ASSERT_TRUE(fim);
    // Opening the top query may already have opened this one through the links, so it is opened
    // here only if still closed.
    if (!fim->Active()) fim->Open();
    EXPECT_EQ(fim->FieldByName("TEXTO")->AsString(), "CT-e 77");
    modelo.LiberaConsultasModelo(60);
    EXPECT_TRUE(modelo.NomesConsultas().isEmpty());
}

TEST_F(ImpressaoDocumentos, DeclarationsFuellingsAndTheOwnCompanysCarrier) {
    // CT-e 1's paying party is its sender, entity 61, which asks for declaration model 51; trip 1 has a
    // fuelling.
    Sql("UPDATE VELDA_FIS.CTE SET TOMADOR_PAPEL = 0, ID_ENTIDADE_REMETENTE = 61 WHERE ID_CTE = 1");
    // The link is by company and paying party: company 1 and entity 61 lead to model 51.
    // Documentos commits this row together with the selection.
    Sql("INSERT INTO VELDA_VEN.DOCUMENTOS_TRANSPORTADORA (CODIGO_EMPRESA, ID_ENTIDADE, ID_MODELO_DOCUMENTO) VALUES (1, 61, 51)");
    Sql("INSERT INTO VELDA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, PLACA) VALUES (1, 1, 'ABC1D23')");
    Modelo(51, "D", "declaracao.doc", "Declaração do CT-e <<NUMERO_DOCUMENTO>>");
    Consulta(511, 51, "CTE",
             "SELECT NUMERO_DOCUMENTO FROM VELDA_FIS.CTE WHERE ID_CTE IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 17)");
    Documentos({1}, [&](TF_eDocImpressaoDocumentos& d) {
        EXPECT_TRUE(d.chkDeclaracao->Enabled() && d.chkDeclaracao->Checked());
        EXPECT_TRUE(d.chkAbastecimento->Enabled() && d.chkAbastecimento->Checked());
        // Without the contract, the files opened can come from the declaration alone.
        d.chkContrato->SetChecked(false);
        UserClick(*d.B_Visualiza);
    });
    EXPECT_EQ(abertos, QStringList{"declaracao.doc-1"});
    // Both flags are 0 because the preview button was used, and the letter is asked for before the
    // fuelling report.
    EXPECT_EQ(tela->pedidos, (QStringList{"carta 0", "abastecimento 0"}));

    // A carrier that is one of the companies gives neither a contract nor a letter.
    Sql("UPDATE VELDA_VEN.ENTIDADE SET CPF_CNPJ = '11222333000181' WHERE ID_ENTIDADE = 90");
    // Entity 90 now carries the CGC that SetUp gave to company 1. The letter's row still exists,
    // so its box is disabled by this match and not by missing data.
    conexao->commit();
    Documentos({1}, [&](TF_eDocImpressaoDocumentos& d) {
        EXPECT_FALSE(d.chkContrato->Enabled());
        EXPECT_FALSE(d.chkCartaFrete->Enabled());
        // The declaration depends on the paying party, entity 61, and so is untouched by who the
        // carrier is.
        EXPECT_TRUE(d.chkDeclaracao->Enabled());
    });
}
