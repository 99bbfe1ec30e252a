/*
 * Fills an expected page cell by cell and checks it against the page captured from a simulated
 * session at the screen. A test sets the layout names with Configura and the products with
 * Produtos, then calls Imprime, whose click on the preview button makes the observer store the
 * finished job in trabalhos. Trabalho and Pagina read that job back, and PaginaEsperada::Confere
 * checks a page of it. SetUp replaces process-wide state (layout registry, clock, environment
 * variables, print hooks), so TearDown has to put it back before another fixture runs.
 */
#pragma once
// What the tests of the compact certificates and guides (Quissa, Velturo, Quorfe, ZorvicAlimentos)
// share: a note on a fresh installation printed from the parameter screen as the configuration names
// the layout, and the page written by hand from a layout's sheet, compared row by row.

// The controls first: the test helpers name them.
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
// Then the session.
#include <QDir>
#include <QTime>
#include <map>
#include <memory>

#include "core/U_Biblioteca.h"
#include "core/tests/SessaoTeste.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"
#include "platform/textprint/Pagina.h"
#include "platform/textprint/RDprint.h"
#include "platform/textprint/Saida.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "printing/certificates/avulsa/U_ImpressaoCertificadoAvulsoQuissa.h"
#include "printing/certificates/avulsa/U_ImpressaoCertificadoAvulsoQuorfe.h"
#include "printing/certificates/avulsa/U_ImpressaoCertificadoAvulsoVelturo.h"
#include "printing/certificates/avulsa/U_ImpressaoCertificadoAvulsoZorvicAlimentos.h"
#include "printing/certificates/avulsa/U_ImpressaoGuiaTransitoAvulsoQuissa.h"
#include "printing/certificates/avulsa/U_ImpressaoGuiaTransitoAvulsoQuorfe.h"
#include "printing/certificates/avulsa/U_ImpressaoGuiaTransitoAvulsoVelturo.h"
#include "printing/certificates/avulsa/U_ImpressaoGuiaTransitoAvulsoZorvicAlimentos.h"

namespace compactos {

using Tela = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
constexpr int kGuia = Tela::kGuiaTransito;
constexpr int kCertificado = Tela::kCertificadoSanitario;

// Right-aligns by padding on the left: Dir("10,500", 15) gives nine spaces and the six characters.
// Text already wider than largura comes back whole, because the max keeps the padding from going
// negative.
inline QString Dir(const QString& s, int largura) {
    return QString(std::max(0, largura - int(s.size())), QLatin1Char(' ')) + s;
}
inline QString Rep(int n, char c = '*') {
    return QString(n, QLatin1Char(c));
}

struct Celula {
    // Both count from 1, and coluna is where the padding starts, not the first visible character.
    int linha, coluna;
    QString texto;      // as the sheet formats it, its padding included
    char estilo = '7';  // '7' comp17, '.' normal
};

// The page built by hand from cells: each row's text and styles, from the first printed character.
class PaginaEsperada {
  public:
    // Drops the outer blanks but keeps the visible text where the padding put it. For
    // Dir("10,500", 15) at column 40, ini is 9 and n is 6, so col0 is 48 and the text fills
    // columns 49 to 54.
    void Poe(const Celula& c) {
        const QString t = c.texto;
        int ini = 0, fim = int(t.size());
        while (ini < fim && t[ini] == QLatin1Char(' ')) ++ini;
        while (fim > ini && t[fim - 1] == QLatin1Char(' ')) --fim;
        // A blank cell returns before the map is touched, so it neither creates a row nor
        // lengthens one.
        if (ini == fim) return;
        auto& [texto, estilos] = linhas_[c.linha];
        const int col0 = c.coluna + ini - 1, n = fim - ini;
        // Text and styles grow together and stay the same length; the gap before a cell is blank
        // in both.
        if (texto.size() < col0 + n) {
            texto = texto.leftJustified(col0 + n, QLatin1Char(' '));
            estilos = estilos.leftJustified(col0 + n, QLatin1Char(' '));
        }
        // A later cell overwrites an earlier one at the same columns. Blanks inside the text carry
        // the cell's style, unlike the gaps between cells.
        for (int i = 0; i < n; ++i) {
            texto[col0 + i] = t[ini + i];
            estilos[col0 + i] = QLatin1Char(c.estilo);
        }
    }
    void Poe(const std::vector<Celula>& cs) {
        for (const Celula& c : cs) Poe(c);
    }
    void Confere(const textprint::Pagina& p) const {
        // Going up to the largest of the three makes a row that exists on one side alone fail
        // instead of being skipped. The map is ordered, so rbegin holds the last expected row.
        const int ultima =
            std::max({p.Linhas(), p.UltimaLinha(), linhas_.empty() ? 0 : linhas_.rbegin()->first});
        for (int l = 1; l <= ultima; ++l) {
            // A row with no cells is expected to be empty in both text and styles, so stray
            // printing there is reported.
            const auto i = linhas_.find(l);
            const QString texto = i == linhas_.end() ? QString() : i->second.first;
            const QString estilos = i == linhas_.end() ? QString() : i->second.second;
            // Both sides go through Translitera, so a difference that it removes does not fail the
            // row.
            EXPECT_EQ(textprint::Translitera(p.Texto(l)).toStdString(),
                      textprint::Translitera(texto).toStdString())
                << "row " << l;
            EXPECT_EQ(p.Estilos(l).toStdString(), estilos.toStdString()) << "styles of row " << l;
        }
        // Checked apart from the rows, since a row's final text need not reveal that two calls
        // wrote over the same place.
        EXPECT_EQ(textprint::ChamadasSobrepostas(p), QStringList());
    }

  private:
    // Row number to its text and its styles, one style character for each text character.
    std::map<int, std::pair<QString, QString>> linhas_;
};

// What the clerk types on the screen.
struct Digitado {
    // Left empty, the memo on the screen keeps what it already holds.
    QString memo;
    QString meio = QStringLiteral("caminhao");
    QString placa;
    QTime hora = QTime(7, 30);
};

// Note 501 (number 7001) of company 1 for customer 1001, issued; `produtos` products "PRODUTO 01" ..,
// each 10,5 kg and one box, registered with the edibility given. The workstation date 10/04/2026, the
// plant S.I.F. numbers 1111 (Quissa) and 2222 (Velturo).
class Compactos : public SessaoTeste {
  protected:
    // The base class goes first, because the inserts below need its session.
    void SetUp() override {
        SessaoTeste::SetUp();
        qputenv("CORVANA_CERTIFICADOS_SIFQUISSA", "1111");
        qputenv("CORVANA_CERTIFICADOS_SIFVELTURO", "2222");
        RelogioLocal = [] { return QDateTime(QDate(2026, 4, 10), QTime(9, 0)); };
        // A presentation that does nothing lets the preview click return without waiting for a
        // user.
        textprint::DefineApresentacaoPreview([](textprint::TRDprint&, textprint::TextPreview&) {});
        // The lambda holds this, so it must be removed before the fixture is destroyed; TearDown
        // does so.
        textprint::DefineObservador(
            [this](const textprint::TRDprint&, const textprint::Trabalho& t) { trabalhos.push_back(t); });
        for (const auto& [nome, rotina] : kExportacoes) {
            // Read before Registra replaces the entry, otherwise TearDown would put back the
            // test's own routine.
            anteriores.push_back(Anterior(nome));
            TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra(nome, rotina);
        }
        // Configura updates without inserting, so the table needs a row for it to change.
        if (Valor("SELECT COUNT(*) FROM VELDA.CONFIG_VELDA").toInt() == 0)
            Sql("INSERT INTO VELDA.CONFIG_VELDA (IMPRIME_GUIA_TRANSITO) VALUES (NULL)");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF, ENDERECO, SIF, "
            "ESTABELECIMENTO_ORIGEM) VALUES (1, 'FRIGORIFICO ALFA', 'CHAPECO', 'SC', 'RUA A', '1234', "
            "'ABATEDOURO')");
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, INFORMAR_NUMERO_SIF) VALUES (1, 1)");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF) "
            "VALUES (1001, 'MERCADO BOM', 'CURITIBA', 'PR')");
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, "
            "CODIGO_CLIENTE, DATA_EMISSAO, MARCA) VALUES (501, 1, 7001, 'I', 1001, DATE '2026-04-08', NULL)");
        conexao->commit();
    }
    // The screen is destroyed first, while the hooks, the clock and the session are still in
    // place; the base class closes last.
    void TearDown() override {
        tela.reset();
        for (size_t i = 0; i < kExportacoes.size(); ++i)
            TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra(kExportacoes[i].first,
                                                                           anteriores[i]);
        textprint::DefineObservador({});
        textprint::DefineApresentacaoPreview({});
        RelogioLocal = nullptr;
        qunsetenv("CORVANA_CERTIFICADOS_SIFQUISSA");
        qunsetenv("CORVANA_CERTIFICADOS_SIFVELTURO");
        SessaoTeste::TearDown();
    }
    // A name the lookup cannot load gives null instead of failing SetUp; other exceptions pass
    // through.
    static TImpressaoCertificado Anterior(const char* nome) {
        try {
            return BuscaImpressao<TImpressaoCertificado>(nome);
        } catch (const ErroCarregandoDll&) {
            return nullptr;
        }
    }
    // Call it before Imprime. The update has no WHERE clause, so it changes every configuration
    // row, and both names are set together.
    void Configura(const char* certificado, const char* guia) {
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_CERTIFICADO_INSPECAO = '%1', "
                           "IMPRIME_GUIA_TRANSITO = '%2'")
                .arg(QString::fromLatin1(certificado), QString::fromLatin1(guia)));
        conexao->commit();
    }
    // The note's products, replacing those it had; registered ones carry the edibility given.
    void Produtos(int n, int comestivel = 1, bool registrados = true) {
        Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
        Sql("DELETE FROM VELDA_VEN.PRODUTO");
        // For i = 1 the product is 9001, "PRODUTO 01", and its item is number 1 of the note.
        for (int i = 1; i <= n; ++i) {
            if (registrados)
                Sql(QStringLiteral(
                        "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                        "ESPECIE_VOLUME, COMESTIVEL) VALUES (%1, %1, 'PRODUTO %2', 'CAIXA', %3)")
                        .arg(9000 + i)
                        .arg(i, 2, 10, QLatin1Char('0'))
                        .arg(comestivel));
            Sql(QStringLiteral(
                    "INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                    "SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, "
                    "PESO) VALUES (%1, 501, %2, 'PRODUTO %3', 'KG', 1, 10.5)")
                    .arg(i)
                    .arg(9000 + i)
                    .arg(i, 2, 10, QLatin1Char('0')));
        }
        conexao->commit();
    }
    // The screen opened on note 501's NF-e, the clerk's data typed, previewed as the document given.
    void Imprime(int documento, const Digitado& d = Digitado(), const char* png = nullptr) {
        data::MemoryDataset nfe;
        nfe.FieldDefs().Add("SEQUENCIAL_NOTA", data::ftFloat);
        nfe.FieldDefs().Add("NUMERO_DOCUMENTO", data::ftFloat);
        nfe.FieldDefs().Add("CODIGO_EMPRESA", data::ftFloat);
        nfe.CreateDataSet();
        // The values follow the order in which the fields were added: note 501, number 7001,
        // company 1.
        nfe.AppendRecord({501, 7001, 1});
        tela = std::make_unique<Tela>(nullptr, &nfe);
        tela->ShowForm();
        ui::testing::UserType(*tela->edMeioTransporte, d.meio);
        ui::testing::UserType(*tela->edPlaca, d.placa);
        ui::testing::UserType(*tela->edNumeroLacre, "L-55");
        ui::testing::UserType(*tela->EdtSif, "9999");
        tela->edHoraLacre->SetTime(d.hora);
        if (!d.memo.isEmpty()) tela->Memo1->SetText(d.memo);
        ui::testing::UserChooseItem(*tela->rgTipoDocumento, documento);
        if (png) {
            // Rendered after the typing and before the click, so the image shows the filled form.
            EXPECT_TRUE(tela->RenderToPng(QDir(ui::testing::OutputDir()).filePath(QString::fromLatin1(png))));
        }
        // Emptied just before the click, so that Trabalho counts the jobs of this preview alone.
        trabalhos.clear();
        ui::testing::UserClick(*tela->B_Visualiza);
    }
    // The one job of the press, with no message shown.
    const textprint::Trabalho& Trabalho() {
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
        static const textprint::Trabalho nenhum;
        EXPECT_EQ(trabalhos.size(), 1u);
        return trabalhos.empty() ? nenhum : trabalhos.back();
    }
    // The index starts at 0. Each call repeats the checks of Trabalho, and a missing page fails
    // and yields a blank one.
    const textprint::Pagina& Pagina(size_t i = 0) {
        const textprint::Trabalho& t = Trabalho();
        static const textprint::Pagina vazia(1, 1);
        EXPECT_GT(t.paginas.size(), i);
        return t.paginas.size() > i ? t.paginas[i] : vazia;
    }
    // The product rows from `linha` on, n of them (first product `primeiro`), at the member's columns.
    static void ProdutosEm(PaginaEsperada& e, int linha, int primeiro, int n, int cd, int cp, int cq,
                           int cn) {
        // With linha 20 and primeiro 1, the third product is "PRODUTO 03" on row 22. The padding
        // puts the weight's first digit at cp + 9 and the quantity's at cq + 6.
        for (int i = 0; i < n; ++i) {
            const int l = linha + i;
            e.Poe({{l, cd, QStringLiteral("PRODUTO %1").arg(primeiro + i, 2, 10, QLatin1Char('0'))},
                   {l, cp, Dir("10,500", 15)},
                   {l, cq, Dir("1,00", 10)},
                   {l, cn, "CAIXA"}});
        }
    }
    // Both end rows are included; nothing is written when de is greater than ate.
    static void Asteriscos(PaginaEsperada& e, int de, int ate, int coluna, int largura) {
        for (int l = de; l <= ate; ++l) e.Poe({l, coluna, Rep(largura)});
    }

    using Exportacao = std::pair<const char*, TImpressaoCertificado>;
    // The order matters within a test: anteriores is matched to this list by index.
    const std::vector<Exportacao> kExportacoes = {
        {"ex_impressao_certificado_sanitario_quissa", &ImprimeCertificadoSanitarioQuissa},
        {"ex_impressao_certificado_sanitario_velturo", &ImprimeCertificadoSanitarioVelturo},
        {"ex_impressao_certificado_sanitario_avulso_quorfe", &ImprimeCertificadoSanitarioQuorfe},
        {"ex_impressao_certificado_sanitario_zorvic_alimentos", &ImprimeCertificadoSanitarioZorvicAlimentos},
        {"ex_ImpressaoGuiaTransitoQuissa", &ImprimeGuiaTransitoQuissa},
        {"ex_impressao_guia_transito_velturo", &ImprimeGuiaTransitoVelturo},
        {"ex_impressao_guia_transito_avulso_quorfe", &ImprimeGuiaTransitoQuorfe},
        {"ex_impressao_guia_transito_zorvic_alimentos", &ImprimeGuiaTransitoZorvicAlimentos},
    };
    // What the registry held before SetUp, null where the lookup failed.
    std::vector<TImpressaoCertificado> anteriores;
    // Outlives Imprime, so a test can still look at the screen after the preview.
    std::unique_ptr<Tela> tela;
    std::vector<textprint::Trabalho> trabalhos;
};

}  // namespace compactos
