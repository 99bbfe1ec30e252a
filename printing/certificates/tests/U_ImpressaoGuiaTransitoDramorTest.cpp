// The Dramor transit guide: the orders picked on the grid, one guide per note with its own consignee,
// the asterisks and the memo's 10 lines (pieces of 126 characters up to position 630) after the last.

#include "printing/certificates/tests/PedidoTeste.h"

#include "core/U_Utilitarios.h"
#include "platform/hostdb/Connection.h"

namespace pedido {
namespace {

class GuiaDramor : public Pedidos {
  protected:
    void SetUp() override {
        Pedidos::SetUp();
        RelogioLocal = [] { return QDateTime(QDate(2026, 3, 10), QTime(9, 0)); };
    }
    void ProdutosDramor(int ordem, int n, int primeiro = 1) {
        Produtos(ordem, n, 1, primeiro);
        Sql("UPDATE VELDA_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = DESCRICAO, SIF = '4455'");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 700");
        Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = 2, PESO = 10.5");
        conexao->commit();
    }
    void Prepara(const QString& memo) {
        Configura("", QStringLiteral("ex_impressao_guia_transito_dramorbeef"));
        Abre();
        ui::testing::UserType(*tela->edSerie, "1");
        ui::testing::UserType(*tela->edGrau1, "0");
        ui::testing::UserType(*tela->edGrau2, "GRAUS");
        tela->edVias->SetValue(0);
        tela->Memo1->SetText(memo);
    }
    void Imprime1() {
        Imprime(TF_CertificadoInspecao::kGuiaTransito);
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(trabalhos[0].CelulasFora(), 0);
    }
    const std::vector<textprint::Pagina>& Paginas() const { return trabalhos.at(0).paginas; }
    static void Itens(Folha& f, int linha, int primeiro, int n) {
        for (int i = 0; i < n; ++i) {
            f.Poe(linha + i, 5, QStringLiteral("PRODUTO %1").arg(primeiro + i, 2, 10, QLatin1Char('0')));
            f.Poe(linha + i, 76, Dir("10,500", 15));
            f.Poe(linha + i, 96, Dir("2,00", 9));
            f.Poe(linha + i, 115, "CAIXA");
        }
    }
    static void Bloco(Folha& f, const char* nota, const QString& peso, const QString& qtde, const char* consignatario,
                      const char* destino) {
        f.Poe(27, 18, nota).Poe(27, 58, "1").Poe(27, 76, Dir(peso, 15)).Poe(27, 96, Dir(qtde, 9));
        f.Poe(27, 122, "0 GRAUS");
        f.Poe(29, 28, "CHAPECO - SC").Poe(29, 84, "FRIGORIFICO NEVASCO");
        f.Poe(31, 28, "CARIMBO OFICIAL").Poe(31, 84, consignatario);
        f.Poe(32, 35, "ABATEDOURO NEVASCO").Poe(32, 86, "FRIGORIFICO NEVASCO");
        f.Poe(34, 33, " PLACA: ABC1D23").Poe(34, 84, destino);
        f.Poe(35, 35, "07:30:00").Poe(35, 84, "L-55 / S.I.F 4455");
        f.Poe(37, 74, "00");
        f.Poe(39, 98, "10", '.').Poe(39, 110, "Março", '.').Poe(39, 128, "2026", '.');
    }
    // The screen's memo shows a paragraph in lines of at most 72: each broken after its last blank within
    // them (the blank ends the line). The copy is its first 10 lines, joined by line breaks, which the
    // layout prints as blanks.
    static QString Copia(const QString& texto) {
        QString resto = texto + RepeteTexto(" X", 2016);
        QStringList linhas;
        while (!resto.isEmpty() && linhas.size() < 10) {
            int corte = resto.size() <= 72 ? resto.size() : resto.left(72).lastIndexOf(QLatin1Char(' ')) + 1;
            if (corte <= 0) corte = 72;
            linhas << resto.left(corte);
            resto.remove(0, corte);
        }
        return linhas.join(QLatin1Char(' '));
    }
    QList<int> Chave0() {
        QList<int> r;
        data::Query q(&Data_Base(), QStringLiteral("Q"));
        q.SQL().SetText(QStringLiteral("SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO"));
        q.Open();
        for (; !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("NUMERO"))->AsInteger();
        return r;
    }
};

TEST_F(GuiaDramor, TwoNotesPrintTwoGuidesEachWithItsOwnConsigneeAndTheMemoAfterTheLast) {
    ProdutosDramor(1, 3);
    ProdutosDramor(2, 4, 4);
    Prepara("CARGA CONFERIDA");
    Imprime1();
    ASSERT_EQ(Paginas().size(), 2u);
    Folha p1, p2;
    Itens(p1, 12, 1, 3);
    // The finished note's number, totals and consignee; the destination is the row now standing (the
    // second note's).
    Bloco(p1, "5001", "31,500", "6,00", "MERCADO BOM", "LONDRINA - PR");
    Itens(p2, 16 - 4, 4, 4);
    p2.Poe(16, 5, QString(74, QLatin1Char('*')), '.');
    p2.Poe(17, 5, "OBS:");
    // The copy's text from position 1: "CARGA CONFERIDA" and the " X" filling, 126 at a time.
    const QString copia = Copia("CARGA CONFERIDA");
    for (int i = 0; i < 5; ++i) p2.Poe(17 + i, 9, copia.mid(i * 126, 126).trimmed(), '.');
    Bloco(p2, "5002", "42,000", "8,00", "MERCADO SOL", "LONDRINA - PR");
    p1.Confere(Paginas()[0]);
    p2.Confere(Paginas()[1]);
    EXPECT_EQ(tela->Memo1->Text(), QStringLiteral("CARGA CONFERIDA"));
    Png(*tela, "TF_CertificadoInspecao_GuiaDramor.png");
}

TEST_F(GuiaDramor, FiveProductsPutTheTenthMemoLineOnPageTwoWithZeroTotals) {
    ProdutosDramor(1, 5);
    Prepara("ABC");
    SoPrimeiro();
    Imprime1();
    ASSERT_EQ(Paginas().size(), 2u);
    const QString copia = Copia("ABC");
    Folha p1, p2;
    Itens(p1, 12, 1, 5);
    p1.Poe(17, 5, QString(74, QLatin1Char('*')), '.');
    p1.Poe(18, 5, "OBS:");
    for (int i = 0; i < 5; ++i) p1.Poe(18 + i, 9, copia.mid(i * 126, 126).trimmed(), '.');
    Bloco(p1, "5001", "52,500", "10,00", "MERCADO BOM", "CURITIBA - PR");
    p2.Poe(12, 5, "OBS:");
    Bloco(p2, "5001", "0,000", "0,00", "MERCADO BOM", "CURITIBA - PR");
    p1.Confere(Paginas()[0]);
    p2.Confere(Paginas()[1]);
    EXPECT_EQ(tela->Memo1->Text(), QStringLiteral("ABC"));
}

TEST_F(GuiaDramor, TheSelectionIsThePickedOrdersWhicheverRowIsCurrent) {
    ProdutosDramor(1, 1);
    ProdutosDramor(2, 1, 2);
    struct Caso {
        const char* nome;
        bool primeiro, segundo;
        QList<int> chave;
        int produtos;
        size_t paginas;  // one guide per note; an empty report still prints one
    } casos[] = {
        {"second only", false, true, {802}, 1, 1},
        {"both", true, true, {801, 802}, 2, 2},
        {"none", false, false, {}, 0, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Prepara(QString());
        tela->DBGrid2->SelectedRows.Clear();
        tela->Q_Pedidos->First();
        tela->DBGrid2->SelectedRows.SetCurrentRowSelected(c.primeiro);
        tela->Q_Pedidos->Next();
        tela->DBGrid2->SelectedRows.SetCurrentRowSelected(c.segundo);
        // The current row is one not picked, or the last.
        tela->Q_Pedidos->First();
        // The host fills key 0 itself before the layout runs: the layout must put the grid's own back.
        tela->ExecutaExportacao = [this](const QString& nome) {
            Sql("DELETE FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0");
            Sql("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 999)");
            Rotinas().at(nome)(&variavel);
        };
        Imprime1();
        EXPECT_EQ(Chave0(), c.chave);
        ASSERT_EQ(Paginas().size(), c.paginas);
        int produtos = 0, asteriscos = 0;
        for (const textprint::Pagina& p : Paginas())
            for (const textprint::Pagina::Chamada& ch : p.chamadas) {
                if (ch.coluna == 115) ++produtos;
                if (ch.texto == QString(74, QLatin1Char('*'))) ++asteriscos;
            }
        EXPECT_EQ(produtos, c.produtos);
        // An empty memo gets no observation rows; an empty report no asterisks.
        EXPECT_EQ(asteriscos, c.produtos ? 1 : 0);
        tela.reset();
    }
}

TEST_F(GuiaDramor, NoOrderPickedPrintsTheMemoFromTheFirstRowAndAnEmptyBlock) {
    ProdutosDramor(1, 2);
    Prepara("ABC");
    tela->DBGrid2->SelectedRows.Clear();
    Imprime1();
    EXPECT_EQ(Chave0(), QList<int>());
    ASSERT_EQ(Paginas().size(), 1u);
    const QString copia = Copia("ABC");
    Folha f;
    f.Poe(12, 5, "OBS:");
    for (int i = 0; i < 5; ++i) f.Poe(12 + i, 9, copia.mid(i * 126, 126).trimmed(), '.');
    f.Poe(27, 58, "1").Poe(27, 76, Dir("0,000", 15)).Poe(27, 96, Dir("0,00", 9)).Poe(27, 122, "0 GRAUS");
    f.Poe(31, 28, "CARIMBO OFICIAL").Poe(32, 35, "S.I.F ").Poe(35, 35, "07:30:00").Poe(35, 84, " / S.I.F ");
    f.Poe(37, 74, "00");
    f.Poe(39, 98, "10", '.').Poe(39, 110, "Março", '.').Poe(39, 128, "2026", '.');
    f.Confere(Paginas()[0]);
}

}  // namespace
}  // namespace pedido
