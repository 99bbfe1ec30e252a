// The observations dialog: one text written to every document of the screen's selection, in one
// transaction, with the question when there is more than one.

#include "edoc/dialogs/U_eDocObservacao.h"
#include "edoc/tests/EdocTeste.h"

#include "core/U_VELDA.h"
#include "platform/ui/DBCtrls.h"

namespace {

// The screen as the dialog sees it: its selections read the notes listed under key 1.
class TelaDupla : public IImplementsEdoc {
  public:
    explicit TelaDupla(const QString& sql = QString()) : Q_Selecao(&Data_Base()) {
        Q_Selecao.SQL().Add(sql.isEmpty() ? QStringLiteral("SELECT ID_NOTA_FISCAL, SITUACAO FROM VELDA_NFE.NOTA_FISCAL "
                                                          "WHERE ID_NOTA_FISCAL IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN "
                                                          "WHERE CHAVE = 1) ORDER BY ID_NOTA_FISCAL")
                                          : sql);
    }
    void parametroControleDataFaturamento(int, const QString&, int) override {}
    void gerenciarRomaneio() override {}
    void gerenciarCTe() override {}
    void gerenciarMDFe() override {}
    void gerenciarViagem() override {}
    void gerenciarNFSe(int) override {}
    void gerenciarOrdemCompra(int) override {}
    TNFe gerenciarNFe(int) override { return {}; }
    void fncSetIdentificador(const QString&) override {}
    void fncSetEmitenteCTe(double) override {}
    data::Query* selecionarNFe() override {
        Q_Selecao.Close();
        Q_Selecao.Open();
        return &Q_Selecao;
    }
    data::Query* selecionarCTe() override { return selecionarNFe(); }
    data::Query Q_Selecao;
};

}  // namespace

class Observacao : public EdocTeste {
  protected:
    void SetUp() override {
        EdocTeste::SetUp();
        for (int id : {1, 2, 3}) {
            Nota(id, "D", Chave());
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
                               "OBSERVACOES_CORPO) VALUES (%1, 1, %1, 'antiga')")
                    .arg(id));
        }
        conexao->commit();
        Q_Obs.SQL().Add("SELECT 'ns' TIPO, OBSERVACOES_CORPO OBSERVACOES, ID_NOTA_FISCAL FROM VELDA_MAT.NOTA_SAIDA "
                        "WHERE ID_NOTA_FISCAL = 1");
        Q_Obs.SetCachedUpdates(true);
        Q_Obs.Open();
    }
    void Seleciona(std::initializer_list<int> ids) {
        LimpaClausulaIn(1);
        for (int id : ids) InsereClausulaIn(1, double(id));
        // Committed, as the manager's own selection is.
        conexao->commit();
    }
    // Opens the dialog as the screens do and types the text before saving.
    void Grava(IImplementsEdoc& tela, const QString& situacao, const QString& texto, bool* somenteLeitura = nullptr,
               const QString& tipo = "ns") {
        TF_eDocObservacao dialogo(nullptr);
        dialogo.prc_set_situacaoDocumento(situacao);
        dialogo.prc_set_tipoObservacao(tipo);
        dialogo.prc_set_database(&Data_Base());
        dialogo.prc_set_dsObservacoes(&DS_Obs);
        dialogo.prc_set_telaEdoc(&tela);
        dialogs.OnModal("TF_eDocObservacao", [&](ui::Form& f) {
            auto& d = static_cast<TF_eDocObservacao&>(f);
            if (somenteLeitura) *somenteLeitura = d.DBMemo1->ReadOnly();
            if (!d.DBMemo1->ReadOnly()) {
                ui::testing::UserFocus(*d.DBMemo1);
                d.DBMemo1->SelectAll();
                ui::testing::UserType(*d.DBMemo1, texto);
            }
            ui::testing::UserClick(*d.B_Grava);
            return ui::mrNone;
        });
        dialogo.ShowModal();
    }
    QString Texto(int id) {
        return Valor(QStringLiteral("SELECT OBSERVACOES_CORPO FROM VELDA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = %1").arg(id))
            .toString();
    }
    data::Query Q_Obs{&Data_Base()};
    data::DataSource DS_Obs{&Q_Obs};
};

TEST_F(Observacao, OneNoteIsWrittenWithoutQuestion) {
    TelaDupla tela;
    Seleciona({1});
    Grava(tela, "D", "Entregar na doca 3");
    conexao->rollback();
    EXPECT_EQ(Texto(1), "Entregar na doca 3");
    EXPECT_EQ(Texto(2), "antiga");
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(Observacao, SeveralNotesAskWithNoPreselectedAndYesWritesAll) {
    TelaDupla tela;
    Seleciona({1, 2, 3});
    dialogs.Answer(ui::mrYes);
    Grava(tela, "D", "Carga paletizada");
    conexao->rollback();
    for (int id : {1, 2, 3}) EXPECT_EQ(Texto(id), "Carga paletizada") << id;
    const auto perguntas = dialogs.CallsOf(ui::DialogKind::MessageBox);
    ASSERT_EQ(perguntas.size(), 1u);
    const ui::DialogCall& pergunta = perguntas[0];
    EXPECT_EQ(pergunta.text, "Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas "
                             "NFe´s selecionadas.\rCofirma a operação?");
    EXPECT_EQ(pergunta.caption, "Atenção");
    EXPECT_TRUE(pergunta.flags & ui::MB_DEFBUTTON2);
    EXPECT_TRUE(pergunta.flags & ui::MB_YESNO);
}

TEST_F(Observacao, NoWritesNothing) {
    TelaDupla tela;
    Seleciona({1, 2});
    dialogs.Answer(ui::mrNo);
    Grava(tela, "D", "Nao gravar");
    for (int id : {1, 2}) EXPECT_EQ(Texto(id), "antiga");
}

TEST_F(Observacao, ACancelledFirstNoteMakesTheMemoReadOnly) {
    TelaDupla tela;
    Seleciona({1});
    bool somenteLeitura = false;
    Grava(tela, "C", "ignorado", &somenteLeitura);
    EXPECT_TRUE(somenteLeitura);
    EXPECT_EQ(Texto(1), "antiga");
}

TEST_F(Observacao, ADatabaseErrorRollsBackEveryNote) {
    // The second row of the selection cannot be read as a note id.
    TelaDupla tela("SELECT ID_NOTA_FISCAL FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1 "
                   "UNION ALL SELECT 'x' FROM DUAL");
    dialogs.Answer(ui::mrYes);
    Grava(tela, "D", "Nao fica");
    EXPECT_EQ(Texto(1), "antiga");
    ASSERT_EQ(dialogs.Texts().size(), 2);
    EXPECT_TRUE(dialogs.Texts()[1].startsWith("Problemas ao gravar Observações!\r")) << dialogs.Texts()[1].toStdString();
}

// The CT-e screen's selection: the CT-e listed under key 1.
const QString kSelecaoCTe = "SELECT ID_CTE, SITUACAO FROM VELDA_FIS.CTE WHERE ID_CTE IN "
                            "(SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1) ORDER BY ID_CTE";

TEST_F(Observacao, TheCTeTypeWritesTheGeneralObservationsOfEveryCTeSelected) {
    for (int id : {31, 32, 33})
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE (ID_CTE, SITUACAO, OBSERVACOES_GERAIS) VALUES (%1, 'D', 'antiga')")
                .arg(id));
    conexao->commit();
    TelaDupla tela(kSelecaoCTe);
    Seleciona({31, 33});
    dialogs.Answer(ui::mrYes);
    Grava(tela, "D", "Frete por conta do remetente", nullptr, "ct");
    conexao->rollback();
    auto observacao = [this](int id) {
        return Valor(QStringLiteral("SELECT OBSERVACOES_GERAIS FROM VELDA_FIS.CTE WHERE ID_CTE = %1").arg(id)).toString();
    };
    EXPECT_EQ(observacao(31), "Frete por conta do remetente");
    EXPECT_EQ(observacao(32), "antiga");
    EXPECT_EQ(observacao(33), "Frete por conta do remetente");
    for (int id : {1, 2, 3}) EXPECT_EQ(Texto(id), "antiga") << id;
    const auto perguntas = dialogs.CallsOf(ui::DialogKind::MessageBox);
    ASSERT_EQ(perguntas.size(), 1u);
    EXPECT_EQ(perguntas[0].text, "Atenção! Existe mais de uma CTe selecionada. Esta observação será aplicada em todas "
                                 "CTe´s selecionadas.\rCofirma a operação?");
    EXPECT_TRUE(perguntas[0].flags & ui::MB_DEFBUTTON2);
}

TEST_F(Observacao, NoToTheCTeQuestionWritesNoCTe) {
    for (int id : {31, 32}) Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE (ID_CTE, SITUACAO) VALUES (%1, 'D')").arg(id));
    conexao->commit();
    TelaDupla tela(kSelecaoCTe);
    Seleciona({31, 32});
    dialogs.Answer(ui::mrNo);
    Grava(tela, "D", "Nao gravar", nullptr, "ct");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIS.CTE WHERE OBSERVACOES_GERAIS IS NOT NULL").toInt(), 0);
}
