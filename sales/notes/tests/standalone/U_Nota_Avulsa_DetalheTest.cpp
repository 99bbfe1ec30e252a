// Stand-alone note detail: the header rules of the code edits, the tab change and the show sequence.

#include "sales/notes/tests/standalone/NotaAvulsaTeste.h"

namespace {

// The fixture adds an order, a cancelled weighing, an activity and two categories to what the base
// class prepares. The tests rely on these exact codes: order 77 exists and 78 does not, and
// categories 13 and 18 differ only in the flag each one sets.
class NotaAvulsaDetalhe : public NotaAvulsaTeste {
  protected:
    void SetUp() override {
        NotaAvulsaTeste::SetUp();
        Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, DATA_EMISSAO) "
            "VALUES (77, '77', 1, 'A', TO_DATE('20/02/2026', 'DD/MM/YYYY'))");
        // CANCELADO = 1 is what the cancelled-weighing case needs. The row carries a plate and a
        // state, so a check that copied them before refusing would show up in the note.
        Sql("INSERT INTO VELDA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, CANCELADO, PLACA, UF_PLACA) VALUES (5, 1, 1, "
            "'ABC1D23', 'MS')");
        Sql("INSERT INTO VELDA_MAT.CODIGO_ATIVIDADE (CODIGO_ATIVIDADE, DESCRICAO) VALUES ('0107', 'DESENVOLVIMENTO')");
        Categoria(13, "SERVICO", "NOTA_SERVICO_ELETRONICA = 1");
        Categoria(18, "COMPLEMENTO", "NOTA_COMPLEMENTO = 1");
        conexao->commit();
    }
    // Opens a new note, lets acao act on the detail and drops it.
    // perguntaAoFechar: the note still has unsaved changes when the user closes it.
    void NovaNota(const std::function<void(TF_Nota_Avulsa_Detalhe&)>& acao, bool perguntaAoFechar = true) {
        TF_Nota_Avulsa& t = Tela();
        // The handler must be registered before the click on B_Novo, because the detail opens as a
        // modal form inside that click. The value the handler returns is the modal result.
        dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
            acao(d);
            return perguntaAoFechar ? Descarta() : ui::mrCancel;
        });
        ui::testing::UserClick(*t.B_Novo);
    }
  public:
    // Public because the case table's lambdas reach it through a NotaAvulsaDetalhe reference, and
    // C++ refuses protected access through a base reference from the derived test class.
    QString Campo(const char* nome) { return F_Nota_Avulsa->Q_Nota_Saida.FieldByName(QLatin1String(nome))->AsString(); }
};

TEST_F(NotaAvulsaDetalhe, CodeEditsRefuseWhatTheyCannotFind) {
    struct Caso {
        const char* nome;
        std::function<void(TF_Nota_Avulsa_Detalhe&)> digita;
        const char* mensagem;
        ui::TMsgDlgType tipo;
        std::function<void(NotaAvulsaDetalhe&)> depois;
    };
    // An inactive client (1002) and an unknown one (4444) give the same message. A refused client
    // or order code stays in the note, whereas a cancelled weighing is cleared together with the
    // plate.
    const std::vector<Caso> casos{
        {"cliente inativo", [](TF_Nota_Avulsa_Detalhe& d) { Digita(*d.DBE_Codigo_Cliente, "1002"); },
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::mtError,
         [](NotaAvulsaDetalhe& t) { EXPECT_EQ(t.Campo("CODIGO_CLIENTE"), "1002"); }},
        {"cliente inexistente", [](TF_Nota_Avulsa_Detalhe& d) { Digita(*d.DBE_Codigo_Cliente, "4444"); },
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::mtError,
         [](NotaAvulsaDetalhe&) {}},
        {"pedido inexistente", [](TF_Nota_Avulsa_Detalhe& d) { Digita(*d.DBE_Numero_Pedido, "78"); }, "Pedido inexistente!",
         ui::mtError, [](NotaAvulsaDetalhe& t) { EXPECT_EQ(t.Campo("NUMERO_PEDIDO"), "78"); }},
        {"pesagem cancelada",
         [](TF_Nota_Avulsa_Detalhe& d) {
             // The page is set directly because this case types no client, and a user's tab change
             // without one is refused.
             ui::testing::UserClick(*d.PageControl1);
             d.PageControl1->SetActivePage(d.TS_Transporte);
             // A plate other than the weighing's ABC1D23, so the empty PLACA_VEICULO expected
             // later means the typed plate was cleared too.
             Digita(*d.DBE_Placa_Veiculo, "XYZ9A99");
             Digita(*d.DBE_Pesagem, "5");
         },
         "ATENÇÃO! Pesagem Balanção informada foi Cancelada.", ui::mtError,
         [](NotaAvulsaDetalhe& t) {
             EXPECT_EQ(t.Campo("ID_PESAGEM"), "");
             EXPECT_EQ(t.Campo("PLACA_VEICULO"), "");
             EXPECT_EQ(t.Campo("UF_PLACA"), "");
         }},
        {"atividade inexistente",
         [](TF_Nota_Avulsa_Detalhe& d) {
             // The activity needs the service category first, since that is the category under
             // which its panel shows.
             Digita(*d.DBE_Categoria, "13");
             Digita(*d.DBE_Codigo_Atividade, "9999");
         },
         "Código Atividade não cadastrado!", ui::mtWarning, [](NotaAvulsaDetalhe&) {}},
    };
    for (const Caso& c : casos) {
        dialogs.ClearCalls();
        NovaNota([&](TF_Nota_Avulsa_Detalhe& d) {
            c.digita(d);
            // Moves the focus away from the last typed edit, whose check runs on leaving it.
            Sai(*d.DBE_Chave_Acesso);
            c.depois(*this);
        });
        ASSERT_FALSE(dialogs.Calls().empty()) << c.nome;
        EXPECT_EQ(Chamada(c.mensagem).type, c.tipo) << c.nome;
        // Counts this one text instead of comparing the whole list, because closing the unsaved
        // note adds its own question.
        EXPECT_EQ(dialogs.Texts().count(QString::fromUtf8(c.mensagem)), 1) << c.nome;
        // Each case starts from a new main form, and the pointer is reset so that nothing uses the
        // freed one.
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(NotaAvulsaDetalhe, KnownCodesBringTheirDescriptions) {
    NovaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        Digita(*d.DBE_Codigo_Cliente, "1001");
        Digita(*d.DBE_Numero_Pedido, "77");
        Digita(*d.DBE_Categoria, "13");
        Digita(*d.DBE_Codigo_Atividade, "0107");
        Sai(*d.DBE_Chave_Acesso);
        EXPECT_EQ(Campo("RAZAO_SOCIAL_CLIENTE"), "MERCADO BOM LTDA");
        EXPECT_EQ(Campo("ESTADO_CLIENTE"), "MS");
        EXPECT_EQ(Campo("SEQUENCIAL_PEDIDO"), "77");
        EXPECT_EQ(Campo("DESCRICAO_COD_ATIVIDADE"), "DESENVOLVIMENTO");
        EXPECT_TRUE(d.Panel_Atividade->Visible());
    });
    // The closing question is the only text, so none of the four codes raised a message.
    EXPECT_EQ(dialogs.Texts(), QStringList{kPerguntaAoFechar});
}

TEST_F(NotaAvulsaDetalhe, AComplementCategoryShowsTheReferencedNoteAndProposesAComplement) {
    NovaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        Digita(*d.DBE_Categoria, "18");
        Sai(*d.DBE_Codigo_Cliente);
        EXPECT_TRUE(d.Panel_NotaReferenciada->Visible());
        EXPECT_FALSE(d.Panel_CupomFiscal->Visible());
        EXPECT_EQ(d.Height(), 700);
        // Only the category was typed, so these three values are proposals made by leaving its
        // edit.
        EXPECT_EQ(Campo("FINALIDADE_EMISSAO"), "2");
        EXPECT_EQ(Campo("ESPECIE_REFERENCIADA"), "NF");
        EXPECT_EQ(Campo("SERIE_REFERENCIADA"), "1");
    });
}

TEST_F(NotaAvulsaDetalhe, ATabChangeWithoutClientIsRefusedAndWithOneStoresTheHeaderFirst) {
    NovaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Transporte);
        EXPECT_EQ(d.PageControl1->ActivePage(), d.TS_Corpo);
        // The refused tab change must not have stored the header either.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE ORIGEM = 'M'"), 0);
        Digita(*d.DBE_Categoria, "10");
        Digita(*d.DBE_Codigo_Cliente, "1001");
        ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Transporte);
        EXPECT_EQ(d.PageControl1->ActivePage(), d.TS_Transporte);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE ORIGEM = 'M' AND CODIGO_CLIENTE = 1001"), 1);
        // dsEdit instead of dsInsert shows that the header was posted and the same note reopened
        // for editing.
        EXPECT_EQ(F_Nota_Avulsa->Q_Nota_Saida.State(), data::dsEdit);
    }, false);
    EXPECT_EQ(dialogs.Texts().first(),
              "Cliente não informado, não é permitido mudar de aba antes de informar o cliente!");
}

TEST_F(NotaAvulsaDetalhe, MethodEWritesTheDeferralTextOnANewNoteOnly) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_E'");
    // An existing note with no additional remarks, opened in the second half to show that the text
    // is not added on a change.
    Nota(1, 101, "");
    NovaNota([&](TF_Nota_Avulsa_Detalhe&) {
        EXPECT_EQ(Campo("OBSERVACOES_ADICIONAIS"),
                  "ICMS DIFERIDO NOS TERMOS DO ARTIGO 364 DO RICMS / 00 - DECRETO 45.490/00.");
    });
    tela->Free();
    tela = nullptr;
    TF_Nota_Avulsa& t = Tela();
    Clica(1);
    dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form&) {
        EXPECT_EQ(Campo("OBSERVACOES_ADICIONAIS"), "");
        return ui::mrCancel;
    });
    ui::testing::UserClick(*t.B_Altera);
}

}  // namespace
