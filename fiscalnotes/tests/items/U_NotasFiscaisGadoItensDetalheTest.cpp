// Cattle-item form: quantity and unit value under the user's right, the unrounded total, the nature checked
// on leaving it and from its lookup, unregistered unit and situation codes accepted, and "Grava" writing the
// cattle item and the stand-alone item of its description.

#include "core/U_PesquisaGlobal5.h"
#include "fiscalnotes/items/U_NotasFiscaisGadoItensDetalhe.h"
#include "fiscalnotes/tests/items/ItensNotaTeste.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Fixture for the cattle item of return 72, shown under outgoing note 7. The data is a pair of
// rows with the same description, cattle item 95 and stand-alone item 75, because saving the first
// is expected to update the second. Tests set the user's right and the nature check, then work in
// the form through NoFormulario.
class ItemGado : public ItensNotaTeste {
  protected:
    void SetUp() override {
        ItensNotaTeste::SetUp();
        Sql("UPDATE VELDA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 1");
        // Makes note 7 an in-state note, which is why 5102 passes the nature check and 6101 does
        // not.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET UF = 'MS' WHERE SEQUENCIAL_NOTA_SAIDA = 7");
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ALTERAR_VALOR_NOTA) "
            "VALUES (1, 'FATURISTA', 'FATURISTA', 1)");
        Sql("INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, VALIDA_CFOP) "
            "VALUES (1, '55', 0)");
        Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET ID_MODELO_DOCUMENTO_EFD = 1");
        Sql("INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CB', 'CABECA')");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO) "
            "VALUES ('53', 'SAIDA NAO TRIBUTADA')");
        Sql("INSERT INTO VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, ID_NOTA_DEVOLUCAO, "
            "SEQUENCIAL_NOTA_ENTRADA) VALUES (82, 72, 1)");
        // This row is inserted without an operation nature; the 5101 of the pair is stored only on
        // the stand-alone item.
        Sql("INSERT INTO VELDA_PEC.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_ENTRADA_NOTA_DEVOLUCAO, "
            "DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, "
            "CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI) "
            "VALUES (95, 82, 'BOI GORDO', 'CB', 2, 2500, 5000, '040', '53')");
        // Has the description of the cattle item but quantity and values of 1, so values copied by
        // the save are easy to tell from the initial ones.
        Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
            "DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO) "
            "VALUES (75, 7, 'BOI GORDO', 1, 1, 1, 5101)");
        conexao->commit();
    }
    // Changes the right for every employee and commits; call it before opening the form.
    void Direito(int alterar) {
        Sql(QStringLiteral("UPDATE VELDA_RH.FUNCIONARIO SET ALTERAR_VALOR_NOTA = %1").arg(alterar));
        conexao->commit();
    }
    void ValidaCfop(int v) {
        Sql(QStringLiteral("UPDATE VELDA_FIS.MODELO_DOCUMENTO_EFD SET VALIDA_CFOP = %1").arg(v));
        conexao->commit();
    }
    // Return 72's cattle item in its form; gravar saves it.
    void NoFormulario(const std::function<void(data::Query&, TF_NotasFiscaisGadoItensDetalhe&)>& acao,
                      bool gravar = false) {
        // Goes the whole way a user would: search the issued notes, open note 7, choose the cattle
        // tab and modify the item. The note is closed with cancel even after a save, so what the
        // tests find stored was written by the item form's own "Grava".
        TF_NotasFiscais& t = Tela();
        Pesquisa({t.CkbEmitidas});
        data::Query& q = *tela->MainTable;
        // Note 7 can appear on more than one row of the result. This counts its rows before the
        // one of return 72, and Clica takes that count as a position from zero: if return 72 is on
        // the second row, the count is 1.
        int ocorrencia = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            if (q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger() != 7) continue;
            if (q.FieldByName(QStringLiteral("ID_NOTA_DEVOLUCAO"))->AsInteger() == 72) break;
            ++ocorrencia;
        }
        Clica(7, ocorrencia);
        // Modal handlers are registered before the click that opens the form, because the click
        // does not return until the form closes. The item form's handler is nested for the same
        // reason.
        dialogs.OnModal("TF_NotasFiscaisDetalhe", [&](ui::Form& fd) {
            auto& d = static_cast<TF_NotasFiscaisDetalhe&>(fd);
            EXPECT_TRUE(d.tbItensGado->TabVisible());
            ui::testing::UserSelectTab(*d.PageControl1, *d.tbItensGado);
            dialogs.OnModal("TF_NotasFiscaisGadoItensDetalhe", [&](ui::Form& f) {
                auto& item = static_cast<TF_NotasFiscaisGadoItensDetalhe&>(f);
                acao(d.Q_Item_Gado, item);
                if (gravar) {
                    ui::testing::UserClick(*item.B_Grava);
                    return int(ui::mrOk);
                }
                return Abandona(d, d.Q_Item_Gado);
            });
            ui::testing::UserClick(*d.b_modifica_item_gado);
            // An answer is queued only if the note's own record was changed.
            if (RegistroAlterado(d.MainTable)) dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*tela->B_Altera);
        // The screen is released so that tests calling this in a loop start from a new one, with
        // the rights and settings just stored.
        tela->Free();
        tela = nullptr;
    }
    static QString S(data::Query& q, const char* c) { return q.FieldByName(QLatin1String(c))->AsString(); }
};

// Without the right, the quantity and the unit value are disabled and painted in the menu colour;
// with it, they are enabled and white.
TEST_F(ItemGado, QuantityAndUnitValueFollowTheUsersRight) {
    for (int alterar : {0, 1}) {
        Direito(alterar);
        NoFormulario([&](data::Query&, TF_NotasFiscaisGadoItensDetalhe& f) {
            EXPECT_EQ(f.Caption(), QStringLiteral("Detalhes Item"));
            for (ui::DBEdit* e : {f.DBEdit5, f.DBEdit3}) {
                EXPECT_EQ(e->Enabled(), alterar == 1) << alterar;
                EXPECT_EQ(e->Color(), alterar == 1 ? ui::clWhite : ui::clMenu) << alterar;
            }
            // The rest stays editable.
            for (ui::DBEdit* e : {f.DBEdit8, f.DBEdit11, f.DBEdit25, f.DBEdit1, f.DBEdit2})
                EXPECT_TRUE(e->Enabled());
            if (alterar == 1) SalvaPng(f, QStringLiteral("TF_NotasFiscaisGadoItensDetalhe.png"));
        });
    }
}

// 3 x 10.005 = 30.015 must survive as it is, without rounding to cents, in the form, in the cattle
// item and in the stand-alone item.
TEST_F(ItemGado, GravaStoresTheUnroundedTotalAndCopiesToTheStandAloneItem) {
    NoFormulario(
        [&](data::Query& q, TF_NotasFiscaisGadoItensDetalhe& f) {
            EXPECT_EQ(S(q, "DESCRICAO_NATUREZA_OPERACAO"), QStringLiteral("VENDA DENTRO"));
            Digita(*f.DBEdit5, QStringLiteral("3"));
            Digita(*f.DBEdit3, QStringLiteral("10,005"));
            // Leaving the unit value is what brings the total up to date in the dataset.
            ui::testing::UserFocus(*f.DBEdit25);
            EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 30.015);
            // Unregistered codes are accepted with an empty description.
            Digita(*f.DBEdit25, QStringLiteral("999"));
            Digita(*f.DBEdit11, QStringLiteral("ZZ"));
            Digita(*f.DBEdit1, QStringLiteral("99"));
            ui::testing::UserFocus(*f.DBEdit2);
            EXPECT_EQ(S(q, "DESCRICAO_SITUACAO_TRIBUTARIA"), QString());
            EXPECT_EQ(S(q, "DESCRICAO_UNIDADE"), QString());
            EXPECT_EQ(S(q, "DESCRICAO_SITUACAO_IPI"), QString());
            // An out-of-state nature is accepted on this in-state note because SetUp leaves the
            // nature check off.
            Digita(*f.DBEdit2, QStringLiteral("6101"));
            ui::testing::UserFocus(*f.DBEdit8);
            EXPECT_EQ(S(q, "DESCRICAO_NATUREZA_OPERACAO"), QStringLiteral("VENDA FORA"));
            Digita(*f.DBEdit8, QStringLiteral("BOI MAGRO"));
            // Ends the edit of the description, so that the new text is in the dataset before
            // "Grava" is clicked.
            ui::testing::UserFocus(*f.DBEdit2);
        },
        true);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
    // Both the livestock item and the stand-alone item keep the total as the form gave it.
    EXPECT_DOUBLE_EQ(
        Valor("SELECT VALOR_TOTAL FROM VELDA_PEC.ITEM_NOTA_DEVOLUCAO WHERE ID_ITEM_NOTA_DEVOLUCAO = 95").toDouble(),
        30.015);
    // Row 75 is looked up by its id: although the description was changed to BOI MAGRO, the save
    // still has to reach the stand-alone item that was paired under BOI GORDO.
    EXPECT_NEAR(Valor("SELECT VALOR_TOTAL FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 75")
                    .toDouble(),
                30.015, 1e-9);
    EXPECT_EQ(Valor("SELECT DESCRICAO || '/' || CODIGO_UNIDADE_MEDIDA || '/' || QUANTIDADE || '/' || VALOR_UNITARIO "
                    "|| '/' || CODIGO_SITUACAO_TRIBUTARIA || '/' || SITUACAO_TRIBUTARIA_IPI "
                    "FROM VELDA_PEC.ITEM_NOTA_DEVOLUCAO WHERE ID_ITEM_NOTA_DEVOLUCAO = 95")
                  .toString(),
              QStringLiteral("BOI MAGRO/ZZ/3/10,005/999/99"));
    // The same values as in the cattle item, plus the nature 6101, which is checked only on this
    // row.
    EXPECT_EQ(Valor("SELECT DESCRICAO || '/' || CODIGO_UNIDADE_MEDIDA || '/' || QUANTIDADE || '/' || VALOR_UNITARIO "
                    "|| '/' || CODIGO_SITUACAO_TRIBUTARIA || '/' || SITUACAO_TRIBUTARIA_IPI "
                    "|| '/' || CODIGO_NATUREZA_OPERACAO FROM VELDA_MAT.ITEM_NOTA_SERVICO "
                    "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 75")
                  .toString(),
              QStringLiteral("BOI MAGRO/ZZ/3/10,005/999/99/6101"));
}

// An incoming nature such as 1101 is refused as nonexistent even with the check off. The scope is
// compared only with the check on: 6101 is then refused on the in-state note, while 5102 passes.
TEST_F(ItemGado, TheNatureMustBeOutgoingAndOfTheNotesScope) {
    struct Caso {
        int valida;
        const char* natureza;
        const char* mensagem;  // empty: accepted
    };
    const Caso casos[] = {
        {0, "1101", "Natureza de Operação inexistente !"},
        {0, "6101", ""},
        {1, "6101", "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
        {1, "5102", ""},
    };
    for (const Caso& c : casos) {
        ValidaCfop(c.valida);
        dialogs.ClearCalls();
        NoFormulario([&](data::Query& q, TF_NotasFiscaisGadoItensDetalhe& f) {
            Digita(*f.DBEdit2, QLatin1String(c.natureza));
            ui::testing::UserFocus(*f.DBEdit8);
            if (*c.mensagem) {
                ASSERT_EQ(dialogs.Texts().size(), 1u) << c.natureza;
                EXPECT_EQ(dialogs.Texts().front(), QString::fromUtf8(c.mensagem));
                EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).front().type, ui::mtError);
                EXPECT_TRUE(f.DBEdit2->Focused());
                // The refused code does not replace the description of the nature the item had.
                EXPECT_EQ(S(q, "DESCRICAO_NATUREZA_OPERACAO"), QStringLiteral("VENDA DENTRO"));
                // Returns to a valid nature, so the edit can be left and the form closed.
                Digita(*f.DBEdit2, QStringLiteral("5101"));
                ui::testing::UserFocus(*f.DBEdit8);
            } else {
                EXPECT_TRUE(dialogs.Texts().isEmpty()) << c.natureza;
                EXPECT_TRUE(f.DBEdit8->Focused());
            }
        });
    }
}

// The right to change values is switched off here, which shows that choosing a nature does not
// depend on it.
TEST_F(ItemGado, ANatureChosenInTheLookupIsCheckedAndNamedAtOnce) {
    ValidaCfop(1);
    Direito(0);
    NoFormulario([&](data::Query& q, TF_NotasFiscaisGadoItensDetalhe& f) {
        QStringList codigos;
        dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
            auto& pesquisa = static_cast<TF_PesquisaGlobal5&>(p);
            EXPECT_EQ(pesquisa.Query->Fields(0)->FieldName(), QStringLiteral("Nome"));
            // Collects the whole list in the order shown, to check both the filter and the sorting
            // outside the handler.
            for (pesquisa.Query->First(); !pesquisa.Query->Eof(); pesquisa.Query->Next())
                codigos << pesquisa.Query->FieldByName(QStringLiteral("Código"))->AsString();
            // The loop above ends past the last row, so the cursor has to be placed on 5102 before
            // the lookup is confirmed.
            EXPECT_TRUE(pesquisa.Query->Locate(QStringLiteral("Código"), 5102));
            pesquisa.SetModalResult(ui::mrOk);
            return int(ui::mrOk);
        });
        ui::testing::UserClick(*f.SpeedButton1);
        // In-state note under the check: only the in-state outgoing natures, by name.
        EXPECT_EQ(codigos, (QStringList{QStringLiteral("5102"), QStringLiteral("5101")}));
        // Checked without moving the focus: the lookup itself fills in the code and its
        // description. REVENDA DENTRO sorts before VENDA DENTRO, hence 5102 ahead of 5101 in the
        // list.
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsInteger(), 5102);
        EXPECT_EQ(S(q, "DESCRICAO_NATUREZA_OPERACAO"), QStringLiteral("REVENDA DENTRO"));
    });
}

}  // namespace
