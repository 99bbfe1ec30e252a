// A cancellation that fails, on both back ends: while its error box is up, the red line of "Progresso"
// it points at is already written (once), and no write transaction is held; the note stays in
// processing with the database's cancellation undone. Also what the manager screen shows when the
// document manager is down: the communication panel at opening, the red line of "Envia", the box and
// its line of "Cancela", each naming the manager's address in Portuguese.

#include <QUrl>

#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/tests/CTeTeste.h"
#include "edoc/tests/EdocTeste.h"
#include "edoc/tests/NFeNativoTeste.h"
#include "platform/ui/RichEdit.h"

namespace {

const QString kJustificativa = QStringLiteral("Venda desfeita pelo cliente");
const QString kCaixaNFe = QStringLiteral(
    "Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem destacada em vermelho no campo "
    "\"Progresso\" !");
const QString kCaixaNota = QStringLiteral(
    "Ocorreu um erro durante o cancelamento da Nota.\rVerifique a mensagem destacada em vermelho no campo "
    "\"\"Progresso\"\" !");

// What the clerk has in front of him when a box opens: the box, the red lines of "Progresso" behind it,
// and whether the session held a write.
struct CaixaAberta {
    QString texto;
    QStringList vermelhas;
    bool transacao = false;
};

// Sits before the scripted driver: takes the screen's state at each message, then lets the driver answer.
class AoAbrirCaixa : public ui::DialogService {
  public:
    explicit AoAbrirCaixa(std::function<void(const ui::DialogCall&)> f) : f_(std::move(f)) {
        anterior_ = ui::SetDialogService(this);
    }
    ~AoAbrirCaixa() override { ui::SetDialogService(anterior_); }
    AoAbrirCaixa(const AoAbrirCaixa&) = delete;
    AoAbrirCaixa& operator=(const AoAbrirCaixa&) = delete;
    int Message(const ui::DialogCall& c) override {
        f_(c);
        return anterior_->Message(c);
    }
    bool Input(const ui::DialogCall& c, QString& v) override { return anterior_->Input(c, v); }
    bool File(const ui::DialogCall& c, QStringList& f) override { return anterior_->File(c, f); }
    bool Print(const ui::DialogCall& c, ui::PrintChoice& p) override { return anterior_->Print(c, p); }
    void RunModal(ui::Form& f) override { anterior_->RunModal(f); }
    void Popup(ui::PopupMenu& m, const QPoint& p) override { anterior_->Popup(m, p); }

  private:
    std::function<void(const ui::DialogCall&)> f_;
    ui::DialogService* anterior_ = nullptr;
};

QStringList Vermelhas(TF_eDoc& t) {
    QStringList linhas;
    for (int i = 0; i < t.RichProgresso->Lines().Count(); ++i)
        if (t.RichProgresso->LineAttributes(i).Color == ui::clRed) linhas << t.RichProgresso->Lines()[i];
    return linhas;
}

// Records every box the screen opens with what stood behind it.
std::unique_ptr<AoAbrirCaixa> Observa(TF_eDoc*& tela, std::vector<CaixaAberta>& caixas) {
    return std::make_unique<AoAbrirCaixa>([&tela, &caixas](const ui::DialogCall& c) {
        if (c.kind == ui::DialogKind::Modal) return;
        caixas.push_back({c.text, tela ? Vermelhas(*tela) : QStringList(), Data_Base().InTransaction()});
    });
}

// The clerk types the justification in the cancellation dialog and confirms it (the NF-e's own dialog
// of the components is a TF_eDocNFeCancelamento, every other one a TF_eDocCancelamento).
template <class Dialogo>
void ConfirmaCancelamento(ui::testing::ScriptedDialogs& dialogs, const char* classe,
                          const QString& justificativa = kJustificativa) {
    dialogs.OnModal(QString::fromLatin1(classe), [justificativa](ui::Form& f) {
        auto& d = static_cast<Dialogo&>(f);
        ui::testing::UserType(*d.MemoJustificativaCancelamento, justificativa);
        ui::testing::UserClick(*d.B_Sair);
        return ui::mrNone;
    });
}

// The box of that text opened once, over its one red line, with no write held while it was up, and
// nothing written in red after it. Returns that line.
QString LinhaSobAcaixa(const std::vector<CaixaAberta>& caixas, const QString& texto,
                       const QStringList& vermelhasAoFim) {
    std::vector<CaixaAberta> erro;
    for (const auto& cx : caixas)
        if (cx.texto == texto) erro.push_back(cx);
    EXPECT_EQ(erro.size(), 1u);
    if (erro.size() != 1) return {};
    EXPECT_EQ(erro[0].vermelhas.size(), 1) << erro[0].vermelhas.join('|').toStdString();
    EXPECT_FALSE(erro[0].transacao);
    EXPECT_EQ(vermelhasAoFim, erro[0].vermelhas);
    return erro[0].vermelhas.value(0);
}

}  // namespace

// ---------------------------------------------------------------- through the document manager

class CancelamentoFalhaManager : public EdocTeste {
  protected:
    static inline const QString kChave = Chave("55", "1", "000000012");

    void SetUp() override {
        EdocTeste::SetUp();
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (900, 1)");
        NotaDoRomaneio900(kChave);
        EdocManagerServer::Documento d;
        d.campos = {{"chave", kChave}, {"situacao", "AUTORIZADA"}, {"cstat", "100"},
                    {"xmotivo", "Autorizado o uso da NF-e"}, {"numero", "12"}};
        manager.AdicionaDocumento("nfe", d);
        manager.SetVencimentoCertificado("nfe", "30/12/2026 23:59:59");
    }
    void TearDown() override {
        tela.reset();
        EdocTeste::TearDown();
    }

    // The loading list's screen: the clerk ticks note 1, presses "Cancela", says yes and confirms the
    // dialog with the justification; `antes` runs on the open screen first.
    void Cancela(const std::function<void(TF_eDoc&)>& antes = {}) {
        MostraRomaneios(tela, {900}, [&](TF_eDoc& t) {
            aberta = &t;
            if (antes) antes(t);
            Marca(t, {1});
            ConfirmaCancelamento<TF_eDocCancelamento>(dialogs, "TF_eDocCancelamento");
            dialogs.Answer(ui::mrYes);
            ui::testing::UserClick(*t.btnCancela);
            vermelhasAoFim = Vermelhas(t);
            aberta = nullptr;
        });
    }
    int Chamadas() { return Valor("SELECT COUNT(*) FROM VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA").toInt(); }

    std::unique_ptr<TF_eDoc> tela;
    TF_eDoc* aberta = nullptr;
    QStringList vermelhasAoFim;
};

TEST_F(CancelamentoFalhaManager, TheBoxOfAFailedCancellationOpensOverItsRedLine) {
    const QString endereco = QStringLiteral("127.0.0.1:%1").arg(manager.Porta());
    struct Caso {
        const char* nome;
        std::function<void(TF_eDoc&)> prepara;
        QString caixa;
        // The red line: the whole reason, or the part the case fixes.
        QString motivo;
        bool contem;
    } casos[] = {
        {"the manager refuses",
         [&](TF_eDoc&) {
             manager.RespondeCaminho("/ManagerAPIWeb/nfe/cancela",
                                     "EXCEPTION|EspdManException|Nota com evento pendente");
         },
         kCaixaNFe, QStringLiteral("EspdManException Nota com evento pendente"), false},
        {"the database refuses a company without NF-e",
         [&](TF_eDoc&) {
             Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
             Sql("INSERT INTO VELDA_NFE.NOTA_CANCELAMENTO_RECUSADO (ID_NOTA_FISCAL) VALUES (1)");
             conexao->commit();
         },
         kCaixaNota, QStringLiteral("Nota fiscal 1 não pode ser cancelada."), true},
        // Last: the manager stays down.
        {"the manager goes down after the screen opened",
         [&](TF_eDoc&) {
             Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA = 1");
             Sql("DELETE FROM VELDA_NFE.NOTA_CANCELAMENTO_RECUSADO");
             conexao->commit();
             manager.Stop();
         },
         kCaixaNFe, endereco, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<CaixaAberta> caixas;
        {
            const auto observador = Observa(aberta, caixas);
            Cancela(c.prepara);
        }
        // The box and, already behind it, its one red line; nothing held while it is up.
        // Not written again after the box.
        const QString linha = LinhaSobAcaixa(caixas, c.caixa, vermelhasAoFim);
        if (c.contem)
            EXPECT_TRUE(linha.contains(c.motivo)) << linha.toStdString();
        else
            EXPECT_EQ(linha, c.motivo);
        EXPECT_FALSE(linha.contains(QLatin1String("Couldn't")));
        // The database's cancellation undone; an electronic note waits in processing for the resolve.
        EXPECT_EQ(Chamadas(), 0);
        EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), c.caixa == kCaixaNFe ? "P" : "A");
        // The next case starts from an authorised note on a manager that answers.
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 1");
        conexao->commit();
        manager.LimpaRespostaCaminho("/ManagerAPIWeb/nfe/cancela");
        dialogs.ClearCalls();
    }
}

// The manager down after the screen opened: "Envia" writes the failure in red, naming the manager's
// address, with no box.
TEST_F(CancelamentoFalhaManager, EnviaWithTheManagerDownWritesItsAddressInRed) {
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 1");
    conexao->commit();
    const QString endereco = QStringLiteral("127.0.0.1:%1").arg(manager.Porta());
    QStringList vermelhas;
    MostraRomaneios(tela, {900}, [&](TF_eDoc& t) {
        Marca(t, {1});
        manager.Stop();
        dialogs.ClearCalls();
        ui::testing::UserClick(*t.btnEnvia);
        vermelhas = Vermelhas(t);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
    });
    ASSERT_FALSE(vermelhas.isEmpty());
    EXPECT_TRUE(vermelhas.last().contains(endereco)) << vermelhas.join('|').toStdString();
    EXPECT_FALSE(vermelhas.last().contains(QLatin1String("Couldn't"))) << vermelhas.last().toStdString();
}

// The manager down when the screen opens: the communication panel names it, and neither "Envia" nor
// "Cancela" can run.
TEST_F(CancelamentoFalhaManager, AManagerDownAtOpeningIsShownOnTheCommunicationPanel) {
    const QString endereco = QStringLiteral("127.0.0.1:%1").arg(manager.Porta());
    manager.Stop();
    MostraRomaneios(tela, {900}, [&](TF_eDoc& t) {
        EXPECT_TRUE(t.pnlStatusComunicacaoManager->Visible());
        const QString texto = t.MemoMensagemFalhaComunicacao->Text().trimmed();
        EXPECT_TRUE(texto.startsWith(QStringLiteral(
            "Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. [")))
            << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(QLatin1Char(']')));
        EXPECT_TRUE(texto.contains(endereco)) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QLatin1String("Couldn't"))) << texto.toStdString();
        EXPECT_FALSE(t.btnEnvia->Enabled());
        EXPECT_FALSE(t.btnCancela->Enabled());
    });
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "A");
}

// A CT-e's cancellation the manager refuses: the same box over its one red line.
class CancelamentoFalhaCTe : public CTeTeste {
  protected:
    void SetUp() override {
        CTeTeste::SetUp();
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        CTeAutorizado();
        EdocManagerServer::Documento d;
        d.campos = {{"chave", ChaveCTe(5)}, {"situacao", "AUTORIZADA"}, {"cstat", "100"}, {"nnf", "5"}, {"serie", "1"}};
        manager.AdicionaDocumento("cte", d);
    }
};

TEST_F(CancelamentoFalhaCTe, TheManagersRefusalIsInRedBehindTheBox) {
    manager.RespondeCaminho("/ManagerAPIWeb/cte/cancela", "EXCEPTION|EspdManException|CT-e com evento pendente");
    TF_eDoc* aberta = nullptr;
    std::vector<CaixaAberta> caixas;
    QStringList vermelhasAoFim;
    {
        const auto observador = Observa(aberta, caixas);
        ConfirmaCancelamento<TF_eDocCancelamento>(dialogs, "TF_eDocCancelamento",
                                                  QStringLiteral("Frete cobrado em duplicidade"));
        NaAbaCTe({1}, [&](TF_eDoc& t) {
            aberta = &t;
            Marca(t, 0, 1);
            dialogs.Answer(ui::mrYes);
            ui::testing::UserClick(*t.btnCancela);
            vermelhasAoFim = Vermelhas(t);
            aberta = nullptr;
        });
    }
    EXPECT_EQ(LinhaSobAcaixa(caixas,
                             QStringLiteral("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem "
                                            "destacada em vermelho no campo \"Progresso\" !"),
                             vermelhasAoFim),
              QStringLiteral("EspdManException CT-e com evento pendente"));
    EXPECT_EQ(CampoCTe(1, "SITUACAO").toString(), "P");
}

// ---------------------------------------------------------------- through the components

class CancelamentoFalhaNativo : public NFeNativoTeste {
  protected:
    static inline const QString kChave1 = QStringLiteral("35240112345678000190550010000012341000012345");

    void SetUp() override {
        NFeNativoTeste::SetUp();
        NotaNativa(1, "A", kChave1, 1234);
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET NUMERO_PROTOCOLO = '135260000001234' WHERE ID_NOTA_FISCAL = 1");
        conexao->commit();
        sefaz.DefineNFe(kChave1, services::SefazServer::ResultadoNFe());
    }
};

// The authority down on the event: the box over its red line, which names the authority's address.
TEST_F(CancelamentoFalhaNativo, TheAuthorityDownShowsItsAddressInRedBehindTheBox) {
    TF_eDoc* aberta = nullptr;
    std::vector<CaixaAberta> caixas;
    QStringList vermelhasAoFim;
    QString endereco;
    {
        const auto observador = Observa(aberta, caixas);
        NoRomaneio([&](TF_eDoc_Nativo& t) {
            aberta = &t;
            Marca(t, {1});
            ConfirmaCancelamento<TF_eDocNFeCancelamento>(dialogs, "TF_eDocNFeCancelamento");
            dialogs.Answer(ui::mrYes);
            endereco = QStringLiteral("127.0.0.1:%1").arg(QUrl(sefaz.Url()).port());
            sefaz.Stop();
            ui::testing::UserClick(*t.btnCancela);
            vermelhasAoFim = Vermelhas(t);
            aberta = nullptr;
        });
    }
    const QString linha = LinhaSobAcaixa(caixas, kCaixaNFe, vermelhasAoFim);
    EXPECT_TRUE(linha.contains(endereco)) << linha.toStdString();
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "P");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA").toInt(), 0);
}

// From the print group ("Integral") of a company that prints its notes without e-documents: the
// database's refusal in red behind its box, once; the note stays authorised.
TEST_F(CancelamentoFalhaNativo, APrintGroupCancellationTheDatabaseRefusesShowsItsLineBehindTheBox) {
    Sql("UPDATE VELDA_NFE.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    Sql("INSERT INTO VELDA_NFE.NOTA_CANCELAMENTO_RECUSADO (ID_NOTA_FISCAL) VALUES (1)");
    conexao->commit();
    TF_eDoc* aberta = nullptr;
    std::vector<CaixaAberta> caixas;
    QStringList vermelhasAoFim;
    {
        const auto observador = Observa(aberta, caixas);
        NoRomaneio([&](TF_eDoc_Nativo& t) {
            aberta = &t;
            Marca(t, {1});
            ConfirmaCancelamento<TF_eDocNFeCancelamento>(dialogs, "TF_eDocNFeCancelamento");
            dialogs.Answer(ui::mrYes);
            EXPECT_TRUE(ui::testing::UserClick(*t.btnCancelaIntegral));
            vermelhasAoFim = Vermelhas(t);
            EXPECT_TRUE(t.btnCancelaIntegral->Enabled());
            aberta = nullptr;
        });
    }
    const QString linha = LinhaSobAcaixa(caixas, kCaixaNota, vermelhasAoFim);
    EXPECT_TRUE(linha.contains(QStringLiteral("Nota fiscal 1 não pode ser cancelada."))) << linha.toStdString();
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "A");
}
