// The lookup dialog of the library: searches with the value bound, ROWID never offered nor shown,
// cancel and the title ordering.

#include "fiscalnotes/register/U_PesquisaGlobalXE.h"
#include "fiscalnotes/tests/NotasFiscaisTeste.h"

namespace {

// Runs the lookup dialog against four known rows of VELDA_FIN.INDICE. Each test registers a modal
// handler that plays the user, then calls Open(), which shows the dialog and gives back the chosen
// value, or null on cancel. SetUp() and TearDown() keep the dialog's life inside that of the
// session, and Linhas() reads the rows through the dialog's own query.
class PesquisaXE : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        for (const auto& [codigo, descricao] : std::vector<std::pair<int, QString>>{
                 {1, "CAIXA D'AGUA"}, {2, "AGUA MINERAL"}, {3, "CARVAO"}, {4, "CAIXA TERMICA"}}) {
            // The values are bound, so the quote in D'AGUA reaches the table without escaping.
            hostdb::Binds b{{"C", codigo}, {"D", descricao}};
            conexao->execute(
                QStringLiteral("INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (:c, :d)"), b);
        }
        conexao->commit();
        dialogo = std::make_unique<TF_PesquisaGlobalXE>(nullptr);
    }
    void TearDown() override {
        // The dialog holds a query on the session, so it is destroyed before the base class ends
        // that session.
        dialogo.reset();
        SessaoTeste::TearDown();
    }
    // The dialog's rows as the grid shows them ("|" between the columns).
    QStringList Linhas() {
        QStringList linhas;
        data::Query& q = *dialogo->cdsMain;
        // The walk moves the dialog's own cursor and leaves it past the last row, so a test that
        // checks the current record does so before calling this.
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList v;
            for (int i = 0; i < q.FieldCount(); ++i)
                if (q.Fields(i)->Visible()) v << q.Fields(i)->AsString();
            linhas << v.join(QLatin1Char('|'));
        }
        return linhas;
    }
    // The first column is given the name ROWID on purpose, to have one the dialog must hide. It
    // still counts in the select: ROWID is 1, CODIGO_INDICE 2 and DESCRICAO 3.
    static inline const QString kSql =
        QStringLiteral("SELECT CODIGO_INDICE ROWID, CODIGO_INDICE, DESCRICAO FROM VELDA_FIN.INDICE");
    std::unique_ptr<TF_PesquisaGlobalXE> dialogo;
};

TEST_F(PesquisaXE, AContainingSearchWithAQuoteFindsItsRowAndASingleHitReturnsAtOnce) {
    int abertas = 0;
    dialogs.OnModal("TF_PesquisaGlobalXE", [&](ui::Form& f) {
        ++abertas;
        auto& d = static_cast<TF_PesquisaGlobalXE&>(f);
        // ROWID is no search column; the preset column (counted in the select) and operator are the caller's.
        EXPECT_EQ(d.ComboBox1->Items(), (QStringList{"CODIGO_INDICE", "DESCRICAO"}));
        EXPECT_EQ(d.ComboBox1->Text(), QStringLiteral("DESCRICAO"));
        EXPECT_EQ(d.ComboBox2->Text(), QStringLiteral("Contendo"));
        // All four rows are there before anything is searched.
        EXPECT_EQ(Linhas().size(), 4);
        EXPECT_EQ(Linhas().front(), QStringLiteral("1|CAIXA D'AGUA"));
        EXPECT_FALSE(d.B_Localiza->Enabled());
        ui::testing::UserType(*d.Word_Search, QStringLiteral("D'AGUA"));
        EXPECT_TRUE(d.B_Localiza->Enabled());
        ui::testing::UserClick(*d.B_Localiza);
        // The search found one row and has already set the result, so the handler passes it on
        // without pressing another button. "AGUA MINERAL" is no hit because it lacks the D and the
        // quote.
        return d.ModalResult();
    });
    // Column 3 of the select is DESCRICAO, although it is only the second entry of the search box.
    const QVariant r = dialogo->Open(kSql, 3, 3, 3, pgWordSearch, QStringLiteral("CODIGO_INDICE"));
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(r.toString(), QStringLiteral("CAIXA D'AGUA"));
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_FALSE(dialogo->cdsMain->Active());
}

TEST_F(PesquisaXE, SeveralHitsStayWithTheFirstCurrentAndNoneLeavesTheGridEmpty) {
    dialogs.OnModal("TF_PesquisaGlobalXE", [&](ui::Form& f) {
        auto& d = static_cast<TF_PesquisaGlobalXE&>(f);
        ui::testing::UserType(*d.Word_Search, QStringLiteral("caixa"));  // upper case by default
        ui::testing::UserClick(*d.B_Localiza);
        // Checked before Linhas(), which moves the cursor.
        EXPECT_EQ(d.cdsMain->RecNo(), 1);
        EXPECT_EQ(Linhas(), (QStringList{"1|CAIXA D'AGUA", "4|CAIXA TERMICA"}));
        // A search without hits keeps the dialog open with an empty grid; it neither closes it nor
        // brings the full list back.
        d.Word_Search->SetText(QStringLiteral("NADA"));
        ui::testing::UserClick(*d.B_Localiza);
        EXPECT_TRUE(Linhas().isEmpty());
        return int(ui::mrCancel);
    });
    EXPECT_TRUE(dialogo->Open(kSql, 2, 3, 1, pgWordSearch, QString()).isNull());
}

TEST_F(PesquisaXE, CancelReturnsNullEvenWithARowSelected) {
    dialogs.OnModal("TF_PesquisaGlobalXE", [&](ui::Form& f) {
        auto& d = static_cast<TF_PesquisaGlobalXE&>(f);
        // Puts the cursor on a real row, so a null result can only come from the cancel.
        d.cdsMain->Last();
        ui::testing::UserClick(*d.B_Cancela);
        return d.ModalResult();
    });
    EXPECT_TRUE(dialogo->Open(kSql, 2, 1, 1, pgSingle, QString()).isNull());
}

TEST_F(PesquisaXE, TwoTitleClicksLeaveOneOrderingOnTheLastColumnAndROWIDIsNotShown) {
    dialogs.OnModal("TF_PesquisaGlobalXE", [&](ui::Form& f) {
        auto& d = static_cast<TF_PesquisaGlobalXE&>(f);
        EXPECT_FALSE(d.Panel_Pesquisa->Visible());
        for (int i = 0; i < d.cdsMain->FieldCount(); ++i)
            if (d.cdsMain->Fields(i)->FieldName().toUpper() == QLatin1String("ROWID")) {
                EXPECT_FALSE(d.cdsMain->Fields(i)->Visible());
            }
        // Grid columns are counted without the hidden ROWID, so DESCRICAO is 1 here and not 2.
        ui::testing::UserClickTitle(*d.DBGrid1->Core(), 1);  // DESCRICAO
        ui::testing::UserClickTitle(*d.DBGrid1->Core(), 0);  // CODIGO_INDICE
        const QString sql = d.cdsMain->SQL().Text();
        EXPECT_EQ(sql.count(QStringLiteral("ORDER BY")), 2);  // the marker and the one clause
        EXPECT_EQ(d.cdsMain->SQL().Lines().last(), QStringLiteral("ORDER BY \"CODIGO_INDICE\""));
        // Ordering by description would put "2|AGUA MINERAL" first; row 1 in front shows that the
        // second click took over.
        EXPECT_EQ(Linhas().front(), QStringLiteral("1|CAIXA D'AGUA"));
        EXPECT_TRUE(d.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_PesquisaGlobalXE.png"))));
        return int(ui::mrCancel);
    });
    dialogo->Open(kSql, 2, 1, 1, pgSingle, QStringLiteral("DESCRICAO"));
}

}  // namespace
