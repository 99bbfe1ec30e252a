// The Demanta transit guide printed from the host's certificate screen: nine product rows a page from
// row 13, the memo lines after the products, the typed consignee kept on the screen after each row.

#include "printing/certificates/tests/PedidoTeste.h"

namespace pedido {
namespace {

// Imprime1 sets up the layout, opens the screen on the first order, fills the memo and, if asked,
// the consignee, then prints. Tests check the recorded pages through Celulas, which lists
// non-blank cells in print order, or read what the print left behind on the screen and in the
// lots. Paginas needs a finished print, since it takes the first job in trabalhos.
class GuiaTransitoDemantaPedido : public Pedidos {
  protected:
    void Imprime1(const QString& obs = QString(), const QString& consignatario = QString()) {
        Configura("", "ex_impressao_guia_transito_demanta");
        Abre();
        SoPrimeiro();
        tela->Memo1->SetText(obs);
        // A null string, the default, leaves the edit untouched, while a string of blanks is
        // really typed. The blank consignee test depends on that difference.
        if (!consignatario.isNull()) ui::testing::UserType(*tela->edit_consignatario, consignatario);
        Imprime(TF_CertificadoInspecao::kGuiaTransito);
    }
    const std::vector<textprint::Pagina>& Paginas() const { return trabalhos.at(0).paginas; }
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
};

TEST_F(GuiaTransitoDemantaPedido, NineProductsFillPageOneAndTheMemoLineOpensPageTwo) {
    Produtos(1, 9);
    Imprime1("CARGA CONFERIDA");
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Paginas().size(), 2u);
    QStringList esperadas;
    // Nine products take rows 13 to 13 + 8 = 21, so the memo has to open the next page, again on
    // row 13.
    for (int i = 0; i < 9; ++i) {
        const QString nome = QStringLiteral("PRODUTO %1").arg(i + 1, 2, 10, QLatin1Char('0'));
        esperadas << QStringLiteral("%1,10 7 %2").arg(13 + i).arg(nome)
                  << QStringLiteral("%1,71 7 %2").arg(13 + i).arg(Dir("10,500", 15))
                  << QStringLiteral("%1,92 7 %2").arg(13 + i).arg(Dir("1,00", 9))
                  << QStringLiteral("%1,108 7 CAIXA").arg(13 + i);
    }
    EXPECT_EQ(Celulas(Paginas()[0], 1, 21), esperadas);
    EXPECT_EQ(Celulas(Paginas()[1], 1, 21), QStringList({"13,6 . OBS : ", "13,12 . CARGA CONFERIDA"}));
    Png(*tela, "TF_CertificadoInspecao_GuiaDemanta.png");
}

TEST_F(GuiaTransitoDemantaPedido, TheTypedConsigneeIsKeptOnTheScreenAfterEachRow) {
    Produtos(1, 2);
    Imprime1(QString(), "  ATACADO NORTE ");
    ASSERT_EQ(trabalhos.size(), 1u);
    // As typed: only the emptiness test trims it.
    EXPECT_EQ(tela->Consignatario_Inicial, QStringLiteral("  ATACADO NORTE "));
    // Two products of 10.5 each: the total is still on the screen after the print.
    EXPECT_DOUBLE_EQ(tela->Total_Formulario_Peso, 21.0);
    EXPECT_EQ(Lotes(), QStringList({"101:G 4711", "102:G 4711"}));
}

TEST_F(GuiaTransitoDemantaPedido, ABlankConsigneeTakesTheFirstRows) {
    Produtos(1, 1);
    // Three blanks count as empty once trimmed, so the name comes from the report instead.
    Imprime1(QString(), "   ");
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(tela->Consignatario_Inicial, QStringLiteral("MERCADO BOM"));
}

}  // namespace
}  // namespace pedido
