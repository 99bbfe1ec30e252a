// Leaving a dialog whose confirmation reaches the authority: Esc and the title bar's close button leave
// without confirming, on the document manager's screen and on the component back end; the authority (or
// the manager) receives nothing and no note, manifest or number range changes. Only the button that
// confirms sends. The dialogs are filled first, as a user who changes their mind at the last moment
// leaves them: the justification typed, the range and its reason typed.

#include <QDir>

#include "edoc/dialogs/U_Inutilizacao_CTe.h"
#include "edoc/dialogs/U_Inutilizacao_eDoc.h"
#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/tests/MDFeTeste.h"
#include "edoc/tests/NFeNativoTeste.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"

namespace {

const QString kJustificativa = QStringLiteral("Venda desfeita pelo cliente");
const QString kMotivoFaixa = QStringLiteral("Numeracao pulada por falha");

// How the user leaves the filled dialog.
enum class Gesto { Esc, FechaJanela, Confirma };

struct CasoGesto {
    Gesto gesto;
    const char* nome;
    bool envia;  // what the authority gets: only the confirmation sends
};

constexpr CasoGesto kGestos[] = {
    {Gesto::Esc, "Esc", false},
    {Gesto::FechaJanela, "title bar close", false},
    {Gesto::Confirma, "confirm button", true},
};

// Esc pressed where the focus is (the last box typed in), the window's close button, or a click on the
// button that confirms.
void Sai(ui::Form& d, Gesto g, ui::Control& confirma) {
    switch (g) {
        case Gesto::Esc:
            ui::testing::PressKey(d, Qt::Key_Escape);
            break;
        case Gesto::FechaJanela:
            d.Widget()->close();  // the close event the title bar's button sends
            break;
        case Gesto::Confirma:
            ui::testing::UserClick(confirma);
            break;
    }
}

// The cancellation dialog filled with the justification and left by the gesture; its modal result.
int CancelamentoComGesto(TF_eDocCancelamento& d, Gesto g) {
    ui::testing::UserType(*d.MemoJustificativaCancelamento, kJustificativa);
    EXPECT_TRUE(d.MemoJustificativaCancelamento->Focused());
    Sai(d, g, *d.B_Sair);  // the exit button this dialog captions "&OK"
    return d.ModalResult();
}

// The two voiding dialogs: the range and its reason typed, then the gesture. The confirmation asks its
// question (answered Yes) and keeps the dialog open for another range, so the user then leaves by "Sair".
template <class Dialogo>
void InutilizacaoComGesto(Dialogo& d, Gesto g, ui::testing::ScriptedDialogs& dialogs) {
    d.TempoLimiteMs = 2000;
    ui::testing::UserType(*d.DBEdit1, "1");
    ui::testing::UserType(*d.DBEdit2, "10");
    ui::testing::UserType(*d.DBEdit3, "12");
    ui::testing::UserType(*d.DBEdit4, kMotivoFaixa);
    EXPECT_TRUE(d.DBEdit4->Focused());
    if (g == Gesto::Confirma) dialogs.Answer(ui::mrYes);
    Sai(d, g, *d.B_Grava);
    if (g != Gesto::Confirma) {
        // Left at once: no question was asked on the way out.
        EXPECT_EQ(d.ModalResult(), ui::mrCancel);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('\n').toStdString();
        return;
    }
    EXPECT_EQ(dialogs.Texts().value(0), "Deseja realmente Inutilizar essa faixa de numeração?");
    ui::testing::UserClick(*d.B_Sair);
}

}  // namespace

// ---------------------------------------------------------------- the document manager's screen

class SaidaManager : public EdocTeste {
  protected:
    void SetUp() override {
        EdocTeste::SetUp();
        Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 1)");
        Sql("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;");
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (900, 1)");
        conexao->commit();
        manager.SetVencimentoCertificado("nfe", "30/12/2026 23:59:59");
        // Note 1 (number 12) of loading list 900, authorised and known to the manager as such.
        const QString chave = Chave("55", "1", "000000012");
        NotaDoRomaneio900(chave);
        EdocManagerServer::Documento d;
        d.campos = {{"chave", chave},
                    {"situacao", "AUTORIZADA"},
                    {"cstat", "100"},
                    {"xmotivo", "Autorizado o uso da NF-e"},
                    {"numero", "12"},
                    {"xmlcancdestinatario", "<![CDATA[<procCancNFe><nProt>12</nProt></procCancNFe>]]>"}};
        manager.AdicionaDocumento("nfe", d);
    }
    void TearDown() override {
        tela.reset();
        EdocTeste::TearDown();
    }

    size_t Pedidos(const std::string& caminho) {
        size_t n = 0;
        for (const auto& q : manager.Requisicoes()) n += q.path == caminho;
        return n;
    }
    int ChamadasCancelar() { return Valor("SELECT COUNT(*) FROM VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA").toInt(); }
    int Inutilizacoes() { return Valor("SELECT COUNT(*) FROM VELDA_MAT.INUTILIZACAO_NFE").toInt(); }

    std::unique_ptr<TF_eDoc> tela;
};

// "Cancela" on the loading list, the question answered Yes, the dialog filled and left.
TEST_F(SaidaManager, TheNFeCancellationDialogCancelsOnlyWhenConfirmed) {
    for (const CasoGesto& c : kGestos) {
        SCOPED_TRACE(c.nome);
        manager.LimpaRequisicoes();
        int resultado = ui::mrNone;
        QStringList log;
        MostraRomaneios(tela, {900}, [&](TF_eDoc& t) {
            Marca(t, {1});
            dialogs.OnModal("TF_eDocCancelamento", [&](ui::Form& f) {
                resultado = CancelamentoComGesto(static_cast<TF_eDocCancelamento&>(f), c.gesto);
                return ui::mrNone;
            });
            dialogs.Answer(ui::mrYes);
            ASSERT_TRUE(ui::testing::UserClick(*t.btnCancela));
            log = t.RichProgresso->Lines().List();
        });
        EXPECT_EQ(resultado, c.envia ? ui::mrOk : ui::mrCancel);
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/cancela"), c.envia ? 1u : 0u);
        EXPECT_EQ(ChamadasCancelar(), c.envia ? 1 : 0);
        EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), c.envia ? "C" : "A");
        EXPECT_EQ(CampoNota(1, "NUMERO_PROTOCOLO_CANCELAMENTO").isNull(), !c.envia);
        EXPECT_EQ(log.contains("Configurando Cancelamento..."), c.envia) << log.join('\n').toStdString();
        EXPECT_EQ(dialogs.Pending(), 0);
    }
}

// "Inutiliza" on the NF-e tab: the range reaches the manager and is recorded only when confirmed.
TEST_F(SaidaManager, TheNFeVoidingDialogVoidsOnlyWhenConfirmed) {
    manager.RespondeCaminho("/ManagerAPIWeb/nfe/inutiliza", "135151|102|Inutilizacao de numero homologado");
    tela = std::make_unique<TF_eDoc>(nullptr);
    for (ui::TabSheet* aba : {tela->TabSheetNFe, tela->TabSheetRomaneio, tela->TabSheetCTe, tela->TabSheetViagem,
                              tela->TabSheetMDFe, tela->TabSheetNFSe})
        aba->SetTabVisible(aba == tela->TabSheetNFe);
    tela->PageControl1->SetActivePage(tela->TabSheetNFe);
    tela->Show();
    for (const CasoGesto& c : kGestos) {
        SCOPED_TRACE(c.nome);
        manager.LimpaRequisicoes();
        dialogs.ClearCalls();
        dialogs.OnModal("TF_Inutilizacao_eDoc", [&](ui::Form& f) {
            InutilizacaoComGesto(static_cast<TF_Inutilizacao_eDoc&>(f), c.gesto, dialogs);
            return ui::mrNone;
        });
        ASSERT_TRUE(ui::testing::UserClick(*tela->btnInutiliza));
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/inutiliza"), c.envia ? 1u : 0u);
        EXPECT_EQ(Inutilizacoes(), c.envia ? 1 : 0);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_EQ(Valor("SELECT SERIE || '/' || NUMERO_INICIAL || '-' || NUMERO_FINAL || '/' || NUMERO_PROTOCOLO FROM "
                    "VELDA_MAT.INUTILIZACAO_NFE")
                  .toString(),
              "1/10-12/135151");
}

// ---------------------------------------------------------------- the component back end

class SaidaNativo : public NFeNativoTeste {
  protected:
    static inline const QString kChave = QStringLiteral("35240112345678000190550010000012341000012345");

    void SetUp() override {
        NFeNativoTeste::SetUp();
        Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 1)");
        Sql("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;");
        conexao->commit();
        NotaNativa(1, "A", kChave, 1234);
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET NUMERO_PROTOCOLO = '135260000001234' WHERE ID_NOTA_FISCAL = 1");
        conexao->commit();
        // The authority authorised note 1 with that protocol.
        sefaz.DefineNFe(kChave, services::SefazServer::ResultadoNFe());
    }

    size_t Recebidas(const std::string& caminho) {
        size_t n = 0;
        for (const auto& r : sefaz.Recebidas()) n += r.path == caminho;
        return n;
    }
    int ChamadasCancelar() { return Valor("SELECT COUNT(*) FROM VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA").toInt(); }
    int Inutilizacoes() { return Valor("SELECT COUNT(*) FROM VELDA_MAT.INUTILIZACAO_NFE").toInt(); }
};

// "Cancela" on the loading list of the factory's screen: the cancellation event goes to the authority
// through the NF-e component only when the dialog is confirmed.
TEST_F(SaidaNativo, TheNFeCancellationDialogCancelsOnlyWhenConfirmed) {
    for (const CasoGesto& c : kGestos) {
        SCOPED_TRACE(c.nome);
        sefaz.LimpaRecebidas();
        int resultado = ui::mrNone;
        qsizetype eventos = -1;
        NoRomaneio([&](TF_eDoc_Nativo& t) {
            Marca(t, {1});
            t.spdNFe.LimpaChamadas();
            dialogs.OnModal("TF_eDocNFeCancelamento", [&](ui::Form& f) {
                resultado = CancelamentoComGesto(static_cast<TF_eDocNFeCancelamento&>(f), c.gesto);
                return ui::mrNone;
            });
            dialogs.Answer(ui::mrYes);
            ASSERT_TRUE(ui::testing::UserClick(*t.btnCancela));
            eventos = Chamadas(t.spdNFe, "CancelarNFeEvento").size();
        });
        EXPECT_EQ(resultado, c.envia ? ui::mrOk : ui::mrCancel);
        EXPECT_EQ(eventos, c.envia ? 1 : 0);
        EXPECT_EQ(Recebidas("/nfe/normal/evento"), c.envia ? 1u : 0u);
        EXPECT_EQ(ChamadasCancelar(), c.envia ? 1 : 0);
        EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), c.envia ? "C" : "A");
        EXPECT_EQ(CampoNota(1, "XML_CANCELAMENTO").isNull(), !c.envia);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
}

// "Inutiliza" on the NF-e tab of a company not served by the manager: the NF-e component voids the range
// at the authority, and the range is recorded, only when confirmed.
TEST_F(SaidaNativo, TheNFeVoidingDialogVoidsOnlyWhenConfirmed) {
    sefaz.DefineInutilizacao(
        {"102", "Inutilizacao de numero homologado", "150260000000099", services::SefazServer::Falha::Nenhuma});
    tela.reset(dynamic_cast<TF_eDoc_Nativo*>(CriaGerenciadorEDoc(0, 1)));
    ASSERT_NE(tela, nullptr);
    tela->spdNFe.TempoLimiteMs = 2000;
    for (ui::TabSheet* aba : {tela->TabSheetNFe, tela->TabSheetRomaneio, tela->TabSheetCTe, tela->TabSheetViagem,
                              tela->TabSheetMDFe, tela->TabSheetNFSe})
        aba->SetTabVisible(aba == tela->TabSheetNFe);
    tela->PageControl1->SetActivePage(tela->TabSheetNFe);
    tela->Show();
    for (const CasoGesto& c : kGestos) {
        SCOPED_TRACE(c.nome);
        sefaz.LimpaRecebidas();
        tela->spdNFe.LimpaChamadas();
        dialogs.ClearCalls();
        dialogs.OnModal("TF_Inutilizacao_eDoc", [&](ui::Form& f) {
            InutilizacaoComGesto(static_cast<TF_Inutilizacao_eDoc&>(f), c.gesto, dialogs);
            return ui::mrNone;
        });
        ASSERT_TRUE(ui::testing::UserClick(*tela->btnInutiliza));
        EXPECT_EQ(Chamadas(tela->spdNFe, "InutilizarNF").size(), c.envia ? 1 : 0);
        EXPECT_EQ(Recebidas("/nfe/normal/inutilizacao"), c.envia ? 1u : 0u);
        EXPECT_EQ(Inutilizacoes(), c.envia ? 1 : 0);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_EQ(Valor("SELECT NUMERO_PROTOCOLO FROM VELDA_MAT.INUTILIZACAO_NFE").toString(), "150260000000099");
}

// ---------------------------------------------------------------- CT-e numbers

class SaidaCTe : public CTeTeste {
  protected:
    void SetUp() override {
        CTeTeste::SetUp();
        CTe(1, 5, "3.00");
        Sql("UPDATE VELDA_VEN.ENTIDADE SET CODIGO_ENTIDADE = 600 WHERE ID_ENTIDADE = 60");
        Sql("INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
            "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (1, 60, 'FRIGORIFICO TESTE', 1)");
        Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 1)");
        Sql("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;");
        conexao->commit();
    }
    int Inutilizacoes() { return Valor("SELECT COUNT(*) FROM VELDA_FIS.CTE_INUTILIZACAO").toInt(); }
};

// "Inutiliza" on the CT-e tab (CT-e numbers are voided through the manager only).
TEST_F(SaidaCTe, TheCTeVoidingDialogVoidsOnlyWhenConfirmed) {
    manager.RespondeCaminho("/ManagerAPIWeb/cte/inutiliza", "135151|102|Inutilizado");
    for (const CasoGesto& c : kGestos) {
        SCOPED_TRACE(c.nome);
        manager.LimpaRequisicoes();
        dialogs.ClearCalls();
        dialogs.OnModal("TF_Inutilizacao_CTe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Inutilizacao_CTe&>(f);
            EXPECT_EQ(d.lblEmitente->Caption(), "FRIGORIFICO TESTE");
            InutilizacaoComGesto(d, c.gesto, dialogs);
            return ui::mrNone;
        });
        NaAbaCTe({1}, [&](TF_eDoc& t) { ASSERT_TRUE(ui::testing::UserClick(*t.btnInutiliza)); });
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/cte/inutiliza").size(), c.envia ? 1u : 0u);
        EXPECT_EQ(Inutilizacoes(), c.envia ? 1 : 0);
        EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "D");
        EXPECT_EQ(dialogs.Pending(), 0);
    }
}

// ---------------------------------------------------------------- manifests

class SaidaMDFe : public MDFeTeste {
  protected:
    void SetUp() override {
        MDFeTeste::SetUp();
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        conexao->commit();
        Autorizado(21, 55);
    }
};

// "Cancela" on the MDF-e tab: the same dialog; the manifest's cancellation goes to the manager only when
// it is confirmed.
TEST_F(SaidaMDFe, TheManifestCancellationDialogCancelsOnlyWhenConfirmed) {
    manager.RespondeCaminho("/ManagerAPIWeb/mdfe/cancela", "1234|135|Cancelamento homologado");
    for (const CasoGesto& c : kGestos) {
        SCOPED_TRACE(c.nome);
        manager.LimpaRequisicoes();
        int resultado = ui::mrNone;
        dialogs.OnModal("TF_eDocCancelamento", [&](ui::Form& f) {
            resultado = CancelamentoComGesto(static_cast<TF_eDocCancelamento&>(f), c.gesto);
            return ui::mrNone;
        });
        NaAbaMDFe({21}, [&](TF_eDoc& t) {
            dialogs.Answer(ui::mrYes);
            ASSERT_TRUE(ui::testing::UserClick(*t.btnCancela));
        });
        EXPECT_EQ(resultado, c.envia ? ui::mrOk : ui::mrCancel);
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/mdfe/cancela").size(), c.envia ? 1u : 0u);
        EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), c.envia ? "C" : "A");
        EXPECT_EQ(CampoMDFe(21, "JUSTIFICATIVA_CANCELAMENTO").toString(), c.envia ? kJustificativa : QString());
        EXPECT_EQ(dialogs.Pending(), 0);
    }
}

// "Encerra" asks its question in a Yes/No message box, whose escape button is No: Esc and the box's close
// button both answer No, and nothing is sent; only Yes sends the closing.
TEST_F(SaidaMDFe, TheClosingQuestionClosesOnlyOnYes) {
    struct Caso {
        const char* nome;
        int resposta;
        bool envia;
    } casos[] = {
        {"Esc or the box closed (No)", ui::mrNo, false},
        {"Yes", ui::mrYes, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        manager.LimpaRequisicoes();
        dialogs.ClearCalls();
        NaAbaMDFe({21}, [&](TF_eDoc& t) {
            dialogs.Answer(c.resposta);
            ASSERT_TRUE(ui::testing::UserClick(*t.btnEncerra));
        });
        EXPECT_EQ(dialogs.Texts().value(0), "Deseja realmente Encerrar esta(s) MDFe(s)?");
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/mdfe/encerra").size(), c.envia ? 1u : 0u);
        EXPECT_EQ(CampoMDFe(21, "SITUACAO_MDFE").toString(), c.envia ? "E" : "A");
        EXPECT_EQ(dialogs.Pending(), 0);
    }
}
