/*
 * Seeds a database session, drives the certificate screen against it and checks what comes out on
 * paper. The data goes one way: the fixture's set-up and helpers insert and commit rows, the
 * screen opened on the loading list reads them, and a click on its print button runs the layout
 * looked up by name. The observer registered in the set-up then copies the finished job into the
 * fixture, where a test compares its pages with an expected sheet. Rows and configured names have
 * to be in place before the step that reads them, so tests normally insert, configure, open and
 * print in that order.
 */
#pragma once
// What the tests of the order-based certificates share: a loading list of two orders of one plant
// (company 1, S.I.F. 1234) with invoiced notes, their products with one box each (10,5 kg), the box lots
// of the orders' items; the host's certificate screen opened on the list as the host fills it, its print
// button dispatching the configured name to the layouts of this library; the printed pages compared
// call by call with pages written from the layouts' tables.

#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

#include <QDir>
#include <QTime>
#include <map>
#include <memory>

#include "core/U_Biblioteca.h"
#include "core/U_Utilitarios.h"
#include "core/tests/SessaoTeste.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/host/forms/U_CertificadoInspecaoAvulsa.h"
#include "platform/textprint/Pagina.h"
#include "platform/textprint/RDprint.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/GridDBGrid.h"
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"
#include "printing/certificates/orderbased/U_ImpressaoCertificadoPedido.h"

namespace pedido {

// Right-aligns a text by blanks on its left: "10,5" in a width of 8 gets four. A text as long as
// the width or longer comes back whole, never cut.
inline QString Dir(const QString& s, int largura) {
    return QString(std::max(0, largura - int(s.size())), QLatin1Char(' ')) + s;
}

// A page as its calls (row, column, style, text), compared whatever their order; blank texts are left
// out on both sides. Style '7' compressed 17 cpi, '2' compressed 20 cpi, '.' normal, 'i' placed with Imp
// in the default font.
class Folha {
  public:
    // Returns the sheet itself so that calls chain.
    Folha& Poe(int linha, int coluna, const QString& texto, char estilo = '7') {
        if (!texto.trimmed().isEmpty()) esperadas_ << Linha(linha, coluna, estilo, texto);
        return *this;
    }
    // Both sides are compared as sorted lists, so the order of printing is free but repetition
    // counts: a text printed twice must also be expected twice. Pass `sobreposicoes` as true for a
    // page whose texts are meant to overlap.
    void Confere(const textprint::Pagina& p, bool sobreposicoes = false) const {
        QStringList reais;
        for (const textprint::Pagina::Chamada& ch : p.chamadas) {
            if (ch.texto.trimmed().isEmpty()) continue;
            // The formatted flag is tested first, so an unformatted call is 'i' whatever its font.
            // A font outside the three known ones becomes '?' and shows up as a difference instead
            // of passing for another style.
            const char estilo = !ch.formatada                   ? 'i'
                                : ch.fonte == textprint::comp17 ? '7'
                                : ch.fonte == textprint::comp20 ? '2'
                                : ch.fonte == textprint::normal ? '.'
                                                                : '?';
            reais << Linha(ch.linha, ch.coluna, estilo, ch.texto);
        }
        reais.sort();
        // Sorted on a copy, as the method is const and one sheet may check several copies of a
        // page.
        QStringList esperadas = esperadas_;
        esperadas.sort();
        // Joined into one string per side so that a failure shows the pages line by line, not as
        // two long lists.
        EXPECT_EQ(reais.join(QLatin1Char('\n')).toStdString(), esperadas.join(QLatin1Char('\n')).toStdString());
        if (!sobreposicoes) {
            EXPECT_EQ(textprint::ChamadasSobrepostas(p), QStringList());
        }
    }

  private:
    // Row 7, column 12, style '7' and text AB give 07,012 7 "AB". The zeros make text order equal
    // page order; without them row 10 would sort before row 7. The text is put in last, because a
    // % marker inside it would be filled by any later arg.
    static QString Linha(int linha, int coluna, char estilo, const QString& texto) {
        return QStringLiteral("%1,%2 %3 \"%4\"")
            .arg(linha, 2, 10, QLatin1Char('0'))
            .arg(coluna, 3, 10, QLatin1Char('0'))
            .arg(QLatin1Char(estilo))
            .arg(texto);
    }
    // Kept in the order of the Poe calls; sorting waits for Confere.
    QStringList esperadas_;
};

using Rotina = void (*)(TF_CertificadoInspecao**);
using RotinaAvulsa = void (*)(TF_CertificadoInspecaoAvulsa**);

// The configured names the tests print, and their layouts.
inline const std::map<QString, Rotina>& Rotinas() {
    // Built on the first call and shared from then on. The key must match the configured name
    // letter for letter, since Abre looks it up with at(), which throws on a name missing here. A
    // new layout needs its line here before a test can print it.
    static const std::map<QString, Rotina> r = {
        {"ex_impressao_certificado_sanitario_nevasco", ImprimeCertificadoSanitarioPedidoNevasco},
        {"ex_impressao_certificado_sanitario_nevasco_ombrela", ImprimeCertificadoSanitarioPedidoNevascoOmbrela},
        {"ex_impressao_certificado_sanitario_nevasco_borvala", ImprimeCertificadoSanitarioPedidoNevascoBorvala},
        {"ex_ImpressaoCertificadoSanitarioNevascoTorbel", ImprimeCertificadoSanitarioPedidoNevascoTorbel},
        {"ex_impressao_certificado_sanitario_tolmar", ImprimeCertificadoSanitarioPedidoTolmar},
        {"ex_impressao_certificado_sanitario_tolmarnorte", ImprimeCertificadoSanitarioPedidoTolmarNorte},
        {"ex_impressao_certificado_sanitario_dramor", ImprimeCertificadoSanitarioPedidoDramor},
        {"ex_impressao_certificado_sanitario_quissa", ImprimeCertificadoSanitarioPedidoQuissa},
        {"ex_impressao_certificado_sanitario_marvesk", ImprimeCertificadoSanitarioPedidoMarvesk},
        {"ex_impressao_certificado_sanitario_marvesk_dorvaz", ImprimeCertificadoSanitarioPedidoMarveskDorvaz},
        {"ex_impressao_certificado_sanitario_fenwal", ImprimeCertificadoSanitarioPedidoFenwal},
        {"ex_ImpressaoGuiaTransitoQuissa", ImprimeGuiaTransitoPedidoQuissa},
        {"ex_ImpressaoGuiaTransitoBrumal", ImprimeGuiaTransitoPedidoBrumal},
        {"ex_impressao_guia_transito_demanta", ImprimeGuiaTransitoPedidoDemanta},
        {"ex_impressao_guia_transito_torbel", ImprimeGuiaTransitoPedidoTorbel},
        {"ex_impressao_guia_transito_trindeo", ImprimeGuiaTransitoPedidoTrindeo},
        {"ex_impressao_certificado_sanitario_trindeo", ImprimeCertificadoSanitarioPedidoTrindeo},
        {"ex_impressao_guia_transito_quorfe", ImprimeGuiaTransitoPedidoQuorfe},
        {"ex_impressao_certificado_sanitario_quorfe", ImprimeCertificadoSanitarioPedidoQuorfe},
        {"ex_impressao_guia_transito_zorvic_alimentos", ImprimeGuiaTransitoPedidoZorvicAlimentos},
        {"ex_impressao_certificado_sanitario_zorvic_alimentos", ImprimeCertificadoSanitarioPedidoZorvicAlimentos},
        {"ex_impressao_guia_transito_brumal_fonteval", ImprimeGuiaTransitoPedidoBrumalFonteval},
        {"ex_impressao_certificado_sanitario_demanta", ImprimeCertificadoSanitarioPedidoDemanta},
        {"ex_impressao_guia_transito_lorvane", ImprimeGuiaTransitoPedidoLorvane},
        {"ex_impressao_guia_transito_tolmar", ImprimeGuiaTransitoPedidoTolmar},
        {"ex_impressao_guia_transito_tolmarnorte", ImprimeGuiaTransitoPedidoTolmarNorte},
        {"ex_impressao_guia_transito_dramorbeef", ImprimeGuiaTransitoPedidoDramor},
        {"ex_impressao_guia_transito_quintrel", ImprimeGuiaTransitoPedidoQuintrel},
        {"ex_impressao_guia_transito_marvesk", ImprimeGuiaTransitoPedidoMarvesk},
        {"ex_impressao_guia_transito_marvesk_dorvaz", ImprimeGuiaTransitoPedidoMarveskDorvaz},
    };
    return r;
}
inline const std::map<QString, RotinaAvulsa>& RotinasAvulsas() {
    // The same kind of table for the layouts that take the other screen type, kept apart because
    // the pointer types of the routines differ.
    static const std::map<QString, RotinaAvulsa> r = {
        {"ex_impressao_certificado_sanitario_avulso_dramor", ImprimeCertificadoSanitarioAvulsoDramor},
        {"ex_impressao_guia_transito_avulso_dramor", ImprimeGuiaTransitoAvulsoDramor},
    };
    return r;
}

// Fixture whose keys follow the order's number n, 1 or 2: order 80n, client 100n, note key 90n and
// note number 500n. Tests quote these numbers directly, so a change to the scheme breaks their
// expected values.
class Pedidos : public SessaoTeste {
  protected:
    void SetUp() override {
        // The base set-up comes before the first statement and the base tear-down comes last, so
        // the session is there for everything in between.
        SessaoTeste::SetUp();
        // A fixed clock, the morning after the list's departure, keeps dates and times taken from
        // it equal on every run.
        RelogioLocal = [] { return QDateTime(QDate(2026, 4, 10), QTime(9, 0)); };
        // A presenter that does nothing, so a previewed job opens no window and waits for nobody.
        textprint::DefineApresentacaoPreview([](textprint::TRDprint&, textprint::TextPreview&) {});
        // Holds a pointer to this fixture, which is why TearDown has to remove it before the
        // object goes.
        textprint::DefineObservador(
            [this](const textprint::TRDprint&, const textprint::Trabalho& t) { trabalhos.push_back(t); });
        Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES (USER, 1)");
        // Configura only updates, which would change nothing in an empty table. The row is
        // therefore added when there is none, and an existing one is kept.
        if (Valor("SELECT COUNT(*) FROM VELDA.CONFIG_VELDA").toInt() == 0)
            Sql("INSERT INTO VELDA.CONFIG_VELDA (IMPRIME_GUIA_TRANSITO) VALUES (NULL)");
        // The S.I.F. 1234 has to equal the one Produtos gives its lots, as the write-back marks
        // only lots of this plant.
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF, SIF, ESTABELECIMENTO_ORIGEM) "
            "VALUES (1, 'FRIGORIFICO NEVASCO', 'CHAPECO', 'SC', '1234', 'ABATEDOURO NEVASCO')");
        // Series, degrees and copies that the screen shows when it opens; -12 differs from the
        // value used without parameters, so a test can tell the two apart.
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, SERIE_CERTIFICADO, GRAUS_CERTIFICADO, "
            "VIAS_CERTIFICADO) VALUES (1, '1', '-12', 3)");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF) "
            "VALUES (1001, 'MERCADO BOM', 'CURITIBA', 'PR')");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF) "
            "VALUES (1002, 'MERCADO SOL', 'LONDRINA', 'PR')");
        // Both orders below point to this list, and Abre opens the screen on it.
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA_SAIDA, NUMERO_LACRE, "
            "PLACA_VEICULO, PLACA_CARRETA) VALUES (700, 1, TIMESTAMP '2026-04-09 07:45:00', 'L-55', 'ABC1D23', "
            "'XYZ9K87')");
        // One arg fills every %1 of the statement. With i = 2 that gives order 802 of client 1002,
        // second in loading, then its note 902 with number 5002.
        for (int i : {1, 2}) {
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                               "SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, OBSERVACAO_CERTIFICADO) "
                               "VALUES (80%1, 1, 100%1, 700, %1, NULL)")
                    .arg(i));
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                               "SITUACAO, CODIGO_CLIENTE, DATA_EMISSAO, MARCA, SEQUENCIAL_PEDIDO) "
                               "VALUES (90%1, 1, 500%1, 'I', 100%1, DATE '2026-04-08', 'NEVASCO', 80%1)")
                    .arg(i));
        }
        // Committed so that the rows survive the rollbacks by which tests check what was really
        // saved.
        conexao->commit();
    }
    void TearDown() override {
        // The screens were built on the session's database, so they are destroyed while it still
        // exists.
        tela.reset();
        avulsa.reset();
        textprint::DefineObservador({});
        textprint::DefineApresentacaoPreview({});
        RelogioLocal = nullptr;
        SessaoTeste::TearDown();
    }
    // n products of the order (1 or 2), "PRODUTO <primeiro>".. each one box of 10,5 kg on the note and
    // one lot of the plant's S.I.F. on the order item.
    void Produtos(int ordem, int n, QVariant comestivel = 1, int primeiro = 1) {
        for (int i = primeiro; i < primeiro + n; ++i) {
            const int produto = ordem * 100 + i;
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                               "ESPECIE_VOLUME, COMESTIVEL) VALUES (%1, %1, 'PRODUTO %2', 'CAIXA', %3)")
                    .arg(produto)
                    .arg(i, 2, 10, QLatin1Char('0'))
                    .arg(comestivel.isNull() ? QStringLiteral("NULL") : comestivel.toString()));
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, "
                               "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (%1, 90%2, %1)")
                    .arg(produto)
                    .arg(ordem));
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, "
                               "ID_ITEM_SAIDA_PRODUTO, PESO) VALUES (%1, %1, 10.5)")
                    .arg(produto));
            Lote(ordem, produto, produto, QStringLiteral("1234"));
        }
        conexao->commit();
    }
    // A lot of the order's product, of the plant given.
    void Lote(int ordem, int produto, int id, const QString& sif) {
        // The order item is created with the product's first lot and reused by later ones, so lots
        // 101 and 9001 can hang on the same item 101.
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                      .arg(produto))
                .toInt() == 0)
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                               "SEQUENCIAL_PRODUTO) VALUES (%1, 80%2, %1)")
                    .arg(produto)
                    .arg(ordem));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, ID_ITEM_PEDIDO_LOTE) "
                           "VALUES (%1, %2)")
                .arg(produto)
                .arg(id));
        Sql(QStringLiteral("INSERT INTO VELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) "
                           "VALUES (%1, %1, '%2')")
                .arg(id)
                .arg(sif));
    }
    // Sets both names at once: leaving out `guia` overwrites the guide's earlier name too.
    void Configura(const QString& certificado, const QString& guia = QString()) {
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_CERTIFICADO_INSPECAO = '%1', "
                           "IMPRIME_GUIA_TRANSITO = '%2'")
                .arg(certificado, guia));
        conexao->commit();
    }
    // The host's screen on loading list 700, as the host builds it; its print dispatches to the layouts.
    TF_CertificadoInspecao& Abre() {
        // Each call builds a new screen and drops the one before it, so pointers to the old screen
        // or its controls are no longer valid.
        tela = std::make_unique<TF_CertificadoInspecao>(nullptr, &Data_Base(), 700);
        // The layouts take the address of a screen pointer, which the unique_ptr cannot give; this
        // plain one is renewed with each screen.
        variavel = tela.get();
        // Runs at print time, so a test may put its own function here after opening the screen, to
        // look at the screen's state instead of printing a layout.
        tela->ExecutaExportacao = [this](const QString& nome) { Rotinas().at(nome)(&variavel); };
        tela->ShowForm();
        // Typed after the form is shown, as a clerk would. Tests expect 4711 as the printed number
        // and in the lots.
        ui::testing::UserType(*tela->edNumeroDocumento, "4711");
        tela->edHoraLacre->SetTime(QTime(7, 30));
        return *tela;
    }
    // Only the first order selected.
    void SoPrimeiro() {
        // The screen opens with all its orders selected. The selection is emptied first, and the
        // cursor moved before marking, because the mark goes to the current row.
        tela->DBGrid2->SelectedRows.Clear();
        tela->Q_Pedidos->First();
        tela->DBGrid2->SelectedRows.SetCurrentRowSelected(true);
    }
    void Imprime(int documento = TF_CertificadoInspecao::kCertificadoSanitario) {
        ui::testing::UserChooseItem(*tela->rgTipoDocumento, documento);
        // Emptied just before the click, so afterwards the list holds the jobs of this print
        // alone.
        trabalhos.clear();
        ui::testing::UserClick(*tela->B_Imprime);
    }
    // Checks only that the picture could be written; its content is not compared.
    void Png(ui::Form& f, const char* nome) {
        EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath(QString::fromLatin1(nome))));
    }
    // The lots as "id:letter number", by id.
    QStringList Lotes() {
        // A lot with no document reads "9001: ", since its empty letter and number leave just the
        // colon and the blank.
        QStringList r;
        data::Query Q(&Data_Base(), QStringLiteral("Q"));
        Q.SQL().SetText(QStringLiteral("SELECT ID_LOTE_ENTRADA, TIPO_DOCUMENTO, NUMERO_DOCUMENTO FROM "
                                       "VELDA_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA"));
        Q.Open();
        for (; !Q.Eof(); Q.Next())
            r << QStringLiteral("%1:%2 %3")
                     .arg(Q.FieldByName("ID_LOTE_ENTRADA")->AsString(), Q.FieldByName("TIPO_DOCUMENTO")->AsString(),
                          Q.FieldByName("NUMERO_DOCUMENTO")->AsString());
        return r;
    }

    std::unique_ptr<TF_CertificadoInspecao> tela;
    // Not the owner; `tela` is.
    TF_CertificadoInspecao* variavel = nullptr;
    std::unique_ptr<TF_CertificadoInspecaoAvulsa> avulsa;
    TF_CertificadoInspecaoAvulsa* variavelAvulsa = nullptr;
    // Jobs in the order the observer received them since the last Imprime.
    std::vector<textprint::Trabalho> trabalhos;
};

}  // namespace pedido
