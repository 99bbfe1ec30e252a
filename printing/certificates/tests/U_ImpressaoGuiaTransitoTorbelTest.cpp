// The Torbel transit guide printed from the host's certificate screen: twelve product rows a page from
// row 15 with the shared Torbel block below them, the memo lines after the products, and the memo left
// as one line afterwards.

#include "printing/certificates/tests/PedidoTeste.h"

namespace pedido {
namespace {

// Pages are compared as lists of formatted cells instead of a Folha, so the order of printing
// counts as well as position, font and text.
class GuiaTransitoTorbelPedido : public Pedidos {
  protected:
    void Imprime1(const QString& obs = QString()) {
        Configura("", "ex_impressao_guia_transito_torbel");
        Abre();
        SoPrimeiro();
        tela->Memo1->SetText(obs);
        Imprime(TF_CertificadoInspecao::kGuiaTransito);
    }
    const std::vector<textprint::Pagina>& Paginas() const { return trabalhos.at(0).paginas; }
    // Both row limits are included and blank cells are dropped. A cell reads "row,column font
    // text", with "." for the normal font and "7" for any other: "19,12 . SEGUNDA". The text is
    // the last argument filled in, so a percent sign in it is not taken for a placeholder.
    static QStringList Celulas(const textprint::Pagina& p, int deLinha, int ateLinha) {
        QStringList r;
        for (const textprint::Pagina::Chamada& ch : p.chamadas)
            if (ch.linha >= deLinha && ch.linha <= ateLinha && !ch.texto.trimmed().isEmpty())
                r << QStringLiteral("%1,%2 %3 %4")
                         .arg(ch.linha)
                         .arg(ch.coluna)
                         .arg(ch.fonte == textprint::normal ? QLatin1Char('.') : QLatin1Char('7'))
                         .arg(ch.texto);
        return r;
    }
    // Builds expected cells in the order Celulas returns them, four to a product. Produtos(15, 1,
    // 12) describes rows 15 to 26; it does not touch the database.
    static QStringList Produtos(int linha, int primeiro, int n) {
        QStringList r;
        for (int i = 0; i < n; ++i) {
            const QString nome = QStringLiteral("PRODUTO %1").arg(primeiro + i, 2, 10, QLatin1Char('0'));
            r << QStringLiteral("%1,7 7 %2").arg(linha + i).arg(nome)
              << QStringLiteral("%1,80 7 %2").arg(linha + i).arg(Dir("10,500", 15))
              << QStringLiteral("%1,101 7 %2").arg(linha + i).arg(Dir("1,00", 9))
              << QStringLiteral("%1,117 7 CAIXA").arg(linha + i);
        }
        return r;
    }
    using Pedidos::Produtos;
};

TEST_F(GuiaTransitoTorbelPedido, FourteenProductsBreakBeforeTheBlockAndTheMemoFollowsOnPageTwo) {
    Produtos(1, 14);
    Imprime1("  PRIMEIRA LINHA \nSEGUNDA");
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 2u);
    EXPECT_EQ(Celulas(Paginas()[0], 1, 26), Produtos(15, 1, 12));
    EXPECT_FALSE(Celulas(Paginas()[0], 27, 40).isEmpty());
    QStringList p2 = Produtos(15, 13, 2);
    // Two products on rows 15 and 16 put the asterisks on 17 and the memo on 18. Each memo line
    // has its own row and is printed with its outer blanks; the trimming shows up in the memo
    // afterwards.
    p2 << "17,6 . " + QString(73, QLatin1Char('*')) << "18,6 . OBS : " << "18,12 .   PRIMEIRA LINHA "
       << "19,12 . SEGUNDA";
    EXPECT_EQ(Celulas(Paginas()[1], 1, 26), p2);
    // The memo's lines trimmed and joined by single blanks.
    EXPECT_EQ(tela->Memo1->Text(), QStringLiteral("PRIMEIRA LINHA SEGUNDA"));
    Png(*tela, "TF_CertificadoInspecao_GuiaTorbel.png");
}

TEST_F(GuiaTransitoTorbelPedido, TheCertificateObservationEndsTheMemoWhilePrintingOnly) {
    // Committed before the screen is opened, so the order is read with its observation.
    Sql("UPDATE VELDA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'MANTER REFRIGERADO' WHERE SEQUENCIAL_PEDIDO = 801");
    conexao->commit();
    Produtos(1, 1);
    Imprime1("LACRADO");
    ASSERT_EQ(trabalhos.size(), 1u);
    const QStringList celulas = Celulas(Paginas()[0], 16, 26);
    // The order's observation joins the last memo line after a blank, yet the memo read after the
    // print holds "LACRADO" alone.
    EXPECT_EQ(celulas, QStringList({"16,6 . " + QString(73, QLatin1Char('*')), "17,6 . OBS : ",
                                    "17,12 . LACRADO MANTER REFRIGERADO"}));
    EXPECT_EQ(tela->Memo1->Text(), QStringLiteral("LACRADO"));
    EXPECT_EQ(Lotes(), QStringList({"101:G 4711"}));
}

TEST_F(GuiaTransitoTorbelPedido, APrintThatFailsGivesTheMemoBackWithoutTheCertificateObservation) {
    Sql("UPDATE VELDA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'MANTER REFRIGERADO' WHERE SEQUENCIAL_PEDIDO = 801");
    conexao->commit();
    Produtos(1, 1);
    Configura("", "ex_impressao_guia_transito_torbel");
    Abre();
    SoPrimeiro();
    tela->Memo1->SetText(" LACRADO \nNA SAIDA");
    // A host whose report lacks a column of the product row: the print stops at the first product.
    tela->ExecutaExportacao = [this](const QString& nome) {
        tela->Q_Relatorio->Close();
        QString sql = tela->Q_Relatorio->SQL().Text();
        // If this text were not in the statement, replace would change nothing, the print would
        // succeed and the expected exception would fail the test. The query is closed before the
        // change and reopened with the shorter column list.
        sql.replace(QStringLiteral("PROD.ESPECIE_VOLUME NATUREZA_VOLUME,"), QString());
        tela->Q_Relatorio->SQL().SetText(sql);
        tela->Q_Relatorio->Open();
        Rotinas().at(nome)(&variavel);
    };
    ui::testing::UserChooseItem(*tela->rgTipoDocumento, TF_CertificadoInspecao::kGuiaTransito);
    EXPECT_ANY_THROW(tela->Imprime());
    // Even after the exception the memo is trimmed and joined into one line, and the order's
    // observation is gone from it.
    EXPECT_EQ(tela->Memo1->Text(), QStringLiteral("LACRADO NA SAIDA"));
    // Lots are marked after printing, so a print that stops halfway leaves the lot unmarked.
    EXPECT_EQ(Lotes(), QStringList({"101: "}));
}

}  // namespace
}  // namespace pedido
