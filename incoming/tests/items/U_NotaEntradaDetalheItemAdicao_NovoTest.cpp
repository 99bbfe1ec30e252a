// The import-declaration addition dialog as the item screen opens it on its additions: the
// manufacturer found from the typed supplier code or through the lookup, and the item screen's
// checks on saving an addition.

#include <QDir>
#include <memory>

#include "core/U_PesquisaGlobal2.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/items/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"

using namespace ui::testing;

namespace {

// The code typed is the supplier's, but CODIGO_FABRICANTE holds the supplier's entity: typing
// 28650 is expected to give 28660. The two keys differ in the seed rows so that a mix-up shows.
class AdicaoItem : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        for (const char* s : {
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, SITUACAO, "
                 "NOME_FANTASIA) VALUES (28650, 28660, 'FABRICA DE MOTORES OSAKA', '11111111000111', 'A', 'OSAKA')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, SITUACAO) "
                 "VALUES (28651, 28661, 'AUTOPECAS INATIVA', '22222222000122', 'I')",
             })
            Sql(QString::fromUtf8(s));
        conexao->commit();
        pesquisa = std::make_unique<TF_PesquisaGlobal2>(nullptr);
        F_PesquisaGlobal2 = pesquisa.get();
        item = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr);
        // No item row is seeded; this parameter alone stands for the item, and the last test
        // expects the saved addition to carry it.
        item->Q_Adicao.ParamByName(QStringLiteral("sequencial_item_entrada"))->SetAsFloat(28650);
        item->Q_Adicao.Open();
    }
    void TearDown() override {
        // The item screen goes before the lookup it may reach through the global, and the global
        // is cleared before its form is freed.
        item.reset();
        F_PesquisaGlobal2 = nullptr;
        pesquisa.reset();
        SessaoTeste::TearDown();
    }
    data::Field* Campo(const char* nome) { return item->Q_Adicao.FieldByName(QLatin1String(nome)); }
    // Selects and deletes the old content first, so the field ends up with texto alone, or blank
    // when texto is empty. The focus stays in the field: callers leave it by UserFocus, the next
    // Digita or a click.
    void Digita(ui::Control& c, const QString& texto) {
        UserFocus(c);
        PressKey(c, Qt::Key_A, Qt::ControlModifier);
        PressKey(c, Qt::Key_Backspace);
        if (!texto.isEmpty()) UserType(c, texto);
    }
    // "Adiciona" of the item screen: the dialog opens on a new addition.
    TF_NotaEntradaDetalheItemAdicao_Novo& Adiciona() {
        // Registered before NovoRegistro because the dialog runs modally inside that call, and the
        // steps have to run while it is open.
        dialogs.OnModal(QStringLiteral("TF_NotaEntradaDetalheItemAdicao_Novo"), [this](ui::Form& f) {
            passos(static_cast<TF_NotaEntradaDetalheItemAdicao_Novo&>(f));
            // Steps that already closed the dialog keep their result; otherwise it is cancelled
            // here.
            if (!f.Visible() || f.ModalResult() != ui::mrNone) return int(ui::mrNone);
            // The answer is set before the cancel is returned, since the question comes up while
            // the dialog closes.
            dialogs.Answer(ui::mrNo);  // "Dados alterados. Deseja gravar o registro?"
            return int(ui::mrCancel);
        });
        item->F_Adicao->NovoRegistro(&item->Q_Adicao);
        return *item->F_Adicao;
    }
    // Has to be set before Adiciona, as calling an empty std::function throws. The tests capture
    // locals by reference, which holds because the steps run before Adiciona returns.
    std::function<void(TF_NotaEntradaDetalheItemAdicao_Novo&)> passos;
    std::unique_ptr<TF_PesquisaGlobal2> pesquisa;
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Novo> item;
};

TEST_F(AdicaoItem, TheTypedCodeFindsOnlyAnActiveSupplier) {
    // An invalid razao or entidade means that the field is expected to be empty after the search.
    struct Caso {
        const char* codigo;
        QVariant razao;
        QVariant entidade;
    };
    const Caso casos[] = {
        {"28650", QStringLiteral("FABRICA DE MOTORES OSAKA"), 28660},
        {"28651", QVariant(), QVariant()},  // inactive
        {"99999", QVariant(), QVariant()},
        {"", QVariant(), QVariant()},
    };
    passos = [&](TF_NotaEntradaDetalheItemAdicao_Novo& d) {
        for (const Caso& c : casos) {
            // A manufacturer found before, so that clearing shows.
            Campo("RAZAO_SOCIAL_FABRICANTE")->SetAsString(QStringLiteral("ANTERIOR"));
            // 1 is the entity of no seeded supplier, so a value left over fails both the null
            // check and the comparison.
            Campo("CODIGO_FABRICANTE")->SetAsFloat(1);
            Digita(*d.DBEdtCodFabricante, QString::fromLatin1(c.codigo));
            // Leaving the code field completes the entry, so the fields are read only after this.
            UserFocus(*d.DBEdit3);
            // Compared as text, where a null value and an empty one are equal; the null check
            // proper is on CODIGO_FABRICANTE.
            EXPECT_EQ(Campo("RAZAO_SOCIAL_FABRICANTE")->Value().toString(), c.razao.toString()) << c.codigo;
            EXPECT_EQ(Campo("CODIGO_FABRICANTE")->IsNull(), c.entidade.isNull()) << c.codigo;
            if (!c.entidade.isNull()) { EXPECT_EQ(Campo("CODIGO_FABRICANTE")->AsInteger(), c.entidade.toInt()); }
        }
        // A code that is not found empties the fields silently; the message comes only on saving,
        // as the last test shows.
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        // The picture and the layout check run only when the variable names a folder. The fields
        // are filled again because the last case left the code blank.
        if (!saida.isEmpty()) {
            QDir().mkpath(saida);
            Digita(*d.DBEdit1, QStringLiteral("3"));
            Digita(*d.DBEdtCodFabricante, QStringLiteral("28650"));
            UserFocus(*d.DBEdit3);
            EXPECT_TRUE(d.RenderToPng(saida + QStringLiteral("/incoming_item_adicao.png")));
            ExpectCleanLayout(d);
        }
    };
    Adiciona();
}

TEST_F(AdicaoItem, TheLookupListsActiveSuppliersAndF3OpensItOnlyWhileItsButtonIsEnabled) {
    QStringList linhas;
    int aberturas = 0;
    // Answers by the number of the opening: the first takes the first supplier, the second
    // cancels. A third would be accepted again, but the test expects none.
    dialogs.OnEveryModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form&) {
        ++aberturas;
        data::Query& q = *pesquisa->Query;
        // Emptied so that it holds the rows of the latest opening only.
        linhas.clear();
        for (q.First(); !q.Eof(); q.Next()) linhas << q.Fields(0)->AsString() + QLatin1Char('|') + q.Fields(1)->AsString();
        if (aberturas == 2) return int(ui::mrCancel);
        // The loop above ran past the last row, so the cursor goes back to the supplier that OK is
        // to take.
        q.First();
        return int(ui::mrOk);
    });
    passos = [&](TF_NotaEntradaDetalheItemAdicao_Novo& d) {
        UserFocus(*d.DBEdtCodFabricante);
        PressKey(*d.DBEdtCodFabricante, Qt::Key_F3);
        EXPECT_EQ(linhas, QStringList{QStringLiteral("28650|FABRICA DE MOTORES OSAKA")});
        EXPECT_EQ(Campo("CODIGO_FORNECEDOR")->AsInteger(), 28650);
        EXPECT_EQ(Campo("RAZAO_SOCIAL_FABRICANTE")->AsString(), QStringLiteral("FABRICA DE MOTORES OSAKA"));
        EXPECT_EQ(Campo("CODIGO_FABRICANTE")->AsInteger(), 28660);
        // Cancelling the lookup changes nothing.
        UserClick(*d.B_CodFabricante);
        // The count shows that the button did open the lookup, so the unchanged entity below comes
        // from the cancel.
        EXPECT_EQ(aberturas, 2);
        EXPECT_EQ(Campo("CODIGO_FABRICANTE")->AsInteger(), 28660);
        // With the button disabled the key must do nothing, so the count stays at 2.
        d.B_CodFabricante->SetEnabled(false);
        UserFocus(*d.DBEdtCodFabricante);
        PressKey(*d.DBEdtCodFabricante, Qt::Key_F3);
        EXPECT_EQ(aberturas, 2);
    };
    Adiciona();
}

TEST_F(AdicaoItem, SavingChecksTheNumberThenTheManufacturerAndWritesTheAddition) {
    passos = [&](TF_NotaEntradaDetalheItemAdicao_Novo& d) {
        Digita(*d.DBEdtCodFabricante, QStringLiteral("28650"));
        // The manufacturer is valid and only the number is missing, so exactly one message is
        // expected and no row.
        UserClick(*d.B_Grava);
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("O campo número adição deve ser informado!")});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA_ADICAO")).toInt(), 0);
        EXPECT_TRUE(d.Visible());

        // Forgets the messages so far, so the next comparison sees only those of the second save.
        dialogs.ClearCalls();
        Digita(*d.DBEdit1, QStringLiteral("2"));
        // The number is filled now, and the inactive supplier empties the manufacturer found
        // before, which brings out the second check.
        Digita(*d.DBEdtCodFabricante, QStringLiteral("28651"));
        UserClick(*d.B_Grava);
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Código do Fabricante inválido ou não informado!")});
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA_ADICAO")).toInt(), 0);

        dialogs.ClearCalls();
        Digita(*d.DBEdtCodFabricante, QStringLiteral("28650"));
        // Typed with a decimal comma and expected in the table as 12.5. Moving here also leaves
        // the code field, so the entity can be checked on the next line.
        Digita(*d.DBEdit3, QStringLiteral("12,5"));
        EXPECT_EQ(Campo("CODIGO_FABRICANTE")->AsInteger(), 28660);
        UserClick(*d.B_Grava);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
    };
    Adiciona();
    EXPECT_EQ(Valor(QStringLiteral("SELECT SEQUENCIAL_ITEM_ENTRADA || '|' || NUMERO_ADICAO || '|' || CODIGO_FABRICANTE "
                                   "FROM VELDA_MAT.ITEM_ENTRADA_ADICAO"))
                  .toString(),
              QStringLiteral("28650|2|28660"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT DESCONTO FROM VELDA_MAT.ITEM_ENTRADA_ADICAO")).toDouble(), 12.5);
    // Exactly one row with a positive key shows that the save gave the addition a key and that the
    // two refused saves left nothing behind.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA_ADICAO WHERE ID_ITEM_ENTRADA_ADICAO > 0"))
                  .toInt(),
              1);
}

}  // namespace
