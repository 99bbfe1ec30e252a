// Note detail, "&Valores": the stored totals with the discounts that count, and a discount changed by
// its type's letter, written with the header's save or on closing.

#include "core/C_DetailGrid2.h"
#include "fiscalnotes/tests/NotasFiscaisTeste.h"

namespace {

// Fixture with the amounts of note 1 and its four discounts. The tests go through NaValores and
// compare what the screen's queries show with what Tipo reads from the table, since a discount can
// be changed on screen well before it is stored.
class NotaValores : public NotasFiscaisTeste {
  protected:
    // The discount tuples leave out the note. Replacing the comma before the type puts it in: "2,
    // 'ES', 0, 20" becomes "2, 1, 'ES', 0, 20", that is discount 2 of note 1.
    void SetUp() override {
        NotasFiscaisTeste::SetUp();
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 1234.5, VALOR_TOTAL = 1200, VALOR_IPI = 3 "
            "WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        // Note 1: one discount of each kind that counts, and a special one that does not.
        for (const char* d : {"1, 'PR', 0, 10", "2, 'ES', 0, 20", "3, 'SF', 0, 5", "4, 'IC', 0, 2.5"})
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, "
                               "TIPO, PERCENTUAL, VALOR) VALUES (%1)")
                    .arg(QString::fromLatin1(d).replace(QStringLiteral(", '"), QStringLiteral(", 1, '"))));
        conexao->commit();
        CriaPesquisa();
    }
    // Selects the values page before the action runs and closes the detail with the given answer.
    // The default mrCancel leaves without the save button; a test that saves passes mrOk.
    void NaValores(int nota, const std::function<void(TF_NotasFiscaisDetalhe&)>& acao, int resposta = ui::mrCancel) {
        TF_NotasFiscais& t = Tela();
        Pesquisa({t.CkbEmEmissao, t.CkbEmitidas});
        NaNota(nota, [&](TF_NotasFiscaisDetalhe& d) {
            ui::testing::UserSelectTab(*d.PageControl1, *d.tbValores);
            acao(d);
            return resposta;
        });
    }
    // Reads the stored type, which tells a change on screen from one already written.
    QString Tipo(int desconto) {
        return Valor(QStringLiteral("SELECT TIPO FROM VELDA_MAT.NOTA_SAIDA_DESCONTO WHERE ID_NOTA_SAIDA_DESCONTO = %1")
                         .arg(desconto))
            .toString();
    }
    // "Modi&fica" on the first discount, then the letter typed in the "Tipo" column.
    void MudaTipo(TF_NotasFiscaisDetalhe& d, const QString& letras) {
        // The order matters: the button starts the change, the click puts the cursor on the type
        // cell of the first row, and only then does the letter reach that column.
        ui::testing::UserClick(*d.b_modifica_desconto);
        ui::testing::UserClickCell(*d.DBGrid3->Core(), 0, 0);
        ui::testing::UserType(*d.DBGrid3, letras);
    }
};

TEST_F(NotaValores, TheDiscountsTotalLeavesOutTheSpecialOnes) {
    NaValores(1, [&](TF_NotasFiscaisDetalhe& d) {
        // 10 + 5 + 2.5 = 17.5. The special discount of 20 is listed in the grid but not added.
        EXPECT_EQ(d.Q_Totais.FieldByName(QStringLiteral("TOTAL_DESCONTOS"))->AsFloat(), 17.5);
        EXPECT_EQ(d.DBEditDescontos->Text(), QStringLiteral("17,50"));
        EXPECT_EQ(d.Q_Totais.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->DisplayText(), QStringLiteral("1.234,50"));
        EXPECT_EQ(d.Q_Totais.FieldByName(QStringLiteral("TOTAL_NOTA"))->AsFloat(), 1200);
        EXPECT_EQ(d.GroupTotais->Caption(), QStringLiteral("Totais Nota"));
        EXPECT_EQ(d.DBEditValorIPI->Text(), QStringLiteral("3,00"));
        EXPECT_TRUE(d.DBGrid3->Enabled());
        EXPECT_TRUE(d.b_modifica_desconto->Enabled());
        // The list names each type; "IC" with its leading blank.
        QStringList textos;
        // Walks the rows in the order they are listed, so the check covers the order as well as
        // the names.
        for (d.Q_Desconto_Nota.First(); !d.Q_Desconto_Nota.Eof(); d.Q_Desconto_Nota.Next())
            textos << d.Q_Desconto_Nota.FieldByName(QStringLiteral("DESCRICAO_TIPO"))->AsString();
        EXPECT_EQ(textos, (QStringList{"Promocional", "Especial", "Suframa", " ICMS Dispensado"}));
        SalvaPng(d, QStringLiteral("TF_NotasFiscaisDetalhe_Descontos.png"));
    });
    // A note without discounts: 0, and neither the grid nor its button.
    tela->Free();
    tela = nullptr;
    // Note 2 has no discount rows: the total must be 0, and there is nothing for the grid or the
    // button to work on.
    NaValores(2, [&](TF_NotasFiscaisDetalhe& d) {
        EXPECT_EQ(d.Q_Totais.FieldByName(QStringLiteral("TOTAL_DESCONTOS"))->AsFloat(), 0);
        EXPECT_FALSE(d.DBGrid3->Enabled());
        EXPECT_FALSE(d.b_modifica_desconto->Enabled());
    });
}

TEST_F(NotaValores, ALetterChoosesTheTypeAndTheHeaderSaveWritesIt) {
    NaValores(
        1,
        [&](TF_NotasFiscaisDetalhe& d) {
            MudaTipo(d, QStringLiteral("x"));
            // Another key is ignored in that column.
            EXPECT_EQ(d.Q_Desconto_Nota.FieldByName(QStringLiteral("DESCRICAO_TIPO"))->AsString(), "Promocional");
            // The lowercase letter is enough, and the description changes at once; the same cell
            // is still active after the ignored key.
            ui::testing::UserType(*d.DBGrid3, QStringLiteral("c"));
            EXPECT_EQ(d.Q_Desconto_Nota.FieldByName(QStringLiteral("DESCRICAO_TIPO"))->AsString(), "Concedido");
            // Nothing is written before the header is saved.
            EXPECT_EQ(Tipo(1), "PR");
            // The header's button also writes the discount, though no header field was changed.
            ui::testing::UserClick(*d.B_Grava);
        },
        ui::mrOk);
    EXPECT_EQ(Tipo(1), "CO");
    // The save must end its transaction itself and leave none open on the connection.
    EXPECT_FALSE(conexao->inTransaction());
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
}

TEST_F(NotaValores, ADiscountStillInEditIsWrittenOnClosing) {
    struct Caso {
        const char* letra;
        const char* tipo;
    };
    // Each turn starts from the type the previous one stored: PR becomes TR, then ES, then PR
    // again. The last letter is therefore a real change, and the capital "E" shows that case does
    // not matter.
    for (const Caso& c : {Caso{"t", "TR"}, Caso{"E", "ES"}, Caso{"p", "PR"}}) {
        // Nothing is saved here and the form closes with mrCancel, yet the new type has to reach
        // the table.
        NaValores(1, [&](TF_NotasFiscaisDetalhe& d) { MudaTipo(d, QString::fromLatin1(c.letra)); });
        EXPECT_EQ(Tipo(1), QString::fromLatin1(c.tipo)) << c.letra;
        // The list is freed and the pointer cleared, so the next turn reads the discount anew.
        tela->Free();
        tela = nullptr;
    }
    // The others are untouched.
    EXPECT_EQ(Tipo(2), "ES");
    // Together with the check above, this shows that the write touches only the row being edited.
    EXPECT_EQ(Tipo(3), "SF");
}

TEST_F(NotaValores, TheReferencedDocumentsAreListedWithTheirKind) {
    // The documents tab is visible only for a category with this flag, so note 1 is moved to
    // category 40 below.
    Categoria(40, "REFERENCIA NFE", "INFORMAR_REF_NFE = 1");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 40 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    // The first column of the list takes its code, 55, from this model row.
    Sql("INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (1, '55')");
    // The second value is the document kind: 0 is listed as "Entrada" and 1 as "Saída", one row of
    // each.
    for (const char* nf : {"8001, 0, 'NFe', '1', 3301, 7, TO_DATE('05/02/2026', 'DD/MM/YYYY'), 1234.5",
                           "8002, 1, 'NFe', '2', 3302, 8, TO_DATE('06/02/2026', 'DD/MM/YYYY'), 99"})
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, TIPO_DOCUMENTO, ESPECIE, SERIE, "
                           "NUMERO_DOCUMENTO, CATEGORIA, DATA_EMISSAO, VALOR_TOTAL) VALUES (%1)")
                .arg(QLatin1String(nf)));
    // Model and company are not part of the insert above and are set here for both documents at
    // once.
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET ID_MODELO_DOCUMENTO_EFD = 1, CODIGO_EMPRESA = 1 WHERE ID_NOTA_FISCAL IN (8001, 8002)");
    // This link, like the next one, is what attaches a document to note 1.
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, SEQUENCIAL_NOTA_SAIDA, "
        "ID_NOTA_FISCAL_REFERENCIADA) VALUES (1, 1, 8001)");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, SEQUENCIAL_NOTA_SAIDA, "
        "ID_NOTA_FISCAL_REFERENCIADA) VALUES (2, 1, 8002)");
    NaValores(1, [&](TF_NotasFiscaisDetalhe& d) {
        EXPECT_TRUE(d.TabDocumentosReferenciados->TabVisible());
        ui::testing::UserSelectTab(*d.PageControl1, *d.TabDocumentosReferenciados);
        QStringList titulos;
        for (int i = 0; i < d.DBGridDocumentos->Columns.Count(); ++i)
            titulos << d.DBGridDocumentos->Columns[i]->Title.Caption;
        // The last title ends in a blank, which belongs to the expected text.
        EXPECT_EQ(titulos, (QStringList{"Modelo", "Tipo", "Espécie", "Série", "Documento", "Categoria", "Emissão", "Valor "}));
        data::Query& q = d.Q_NotaSaidaDocumentos;
        QStringList linhas;
        for (q.First(); !q.Eof(); q.Next())
            linhas << q.FieldByName(QStringLiteral("CODIGO"))->AsString() + QLatin1Char('|') +
                          q.FieldByName(QStringLiteral("TIPO"))->AsString() + QLatin1Char('|') +
                          q.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString() + QLatin1Char('|') +
                          q.FieldByName(QStringLiteral("VALOR_TOTAL"))->DisplayText();
        // DisplayText gives the formatted value, so 1234.5 reads 1.234,50 and 99 reads 99,00.
        EXPECT_EQ(linhas, (QStringList{"55|Entrada|3301|1.234,50", "55|Saída|3302|99,00"}));
        SalvaPng(d, QStringLiteral("TF_NotasFiscaisDetalhe_Documentos.png"));
    });
}

}  // namespace
