// The certificate and guide print-parameter screen: what it loads on show, its refusals, the page it
// sets from the configured layout's name, the dispatch through the certificate exports and the small
// routines the layouts call.

#include <QDir>
#include <memory>
#include <vector>

// The controls first: the test helpers name them.
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
// Then the session.
#include "core/U_NotaAvulsaCorrente.h"
#include "core/tests/SessaoTeste.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/textprint/RDprint.h"
#include "platform/textprint/Saida.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

using Tela = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

// What a layout found on entry.
struct Chamada {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** endereco;
    textprint::Formato formato;
    bool preview;
    QStringList colunas;
    double sequencial;
};
std::vector<Chamada>& Chamadas() {
    static std::vector<Chamada> c;
    return c;
}
void Gravadora(TF_Rel_Nota_Avulsa_Certificado_Inspecao** f) {
    Tela& t = **f;
    Chamada c{f, t.RDprint1->TrabalhoAtual()->formato, t.RDprint1->OpcoesPreview.Preview, {}, t.Nota().sequencial};
    for (int i = 0; i < t.Q_Relatorio->FieldCount(); ++i) c.colunas << t.Q_Relatorio->Fields(i)->FieldName();
    Chamadas().push_back(c);
    t.RDprint1->Imp(1, 1, QStringLiteral("X"));
}
void Falha(TF_Rel_Nota_Avulsa_Certificado_Inspecao**) {
    throw rtl::Exception(QStringLiteral("falha do layout"));
}

// Company 1 "FRIGORIFICO ALFA" (S.I.F. 1234, parameters with nulls, S.I.F. typed) and company 2
// "COMERCIAL BETA" without parameters. Notes (key: company, number, situation, items):
//   501: 1, 7001, I, an edible and a non-edible product   502: 2, 7001, I, a non-edible product
//   503: 1, 7003, C, one item                              504: 1, 7004, I, no item
//   505: 1, 7005, I, an unregistered product
class Certificados : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        Chamadas().clear();
        textprint::DefinePastaSaida(QDir(ui::testing::OutputDir()).filePath("certificados"));
        textprint::DefineApresentacaoPreview([](textprint::TRDprint&, textprint::TextPreview&) {});
        textprint::DefineObservador([this](const textprint::TRDprint&, const textprint::Trabalho&) { ++trabalhos; });
        if (Valor("SELECT COUNT(*) FROM VELDA.CONFIG_VELDA").toInt() == 0)
            Sql("INSERT INTO VELDA.CONFIG_VELDA (IMPRIME_GUIA_TRANSITO) VALUES (NULL)");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF, ENDERECO, SIF, "
            "ESTABELECIMENTO_ORIGEM) VALUES (1, 'FRIGORIFICO ALFA', 'CHAPECO', 'SC', 'RUA A', '1234', 'ABATEDOURO')");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF) "
            "VALUES (2, 'COMERCIAL BETA', 'LAGES', 'SC')");
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, INFORMAR_NUMERO_SIF) VALUES (1, 1)");
        Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF, ENDERECO, NUMERO) "
            "VALUES (1001, 'MERCADO BOM', 'CURITIBA', 'PR', 'RUA B', '10')");
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_CERTIFICADO, "
            "ESPECIE_VOLUME, COMESTIVEL) VALUES (1, '100', 'CARNE', 'CARNE BOVINA CONGELADA', 'CAIXA', 1)");
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ESPECIE_VOLUME, "
            "COMESTIVEL) VALUES (2, '200', 'SEBO', 'FARDO', 0)");
        Nota(501, 1, 7001, "I");
        Nota(502, 2, 7001, "I");
        Nota(503, 1, 7003, "C");
        Nota(504, 1, 7004, "I");
        Nota(505, 1, 7005, "I");
        Item(1, 501, "100", 2, 850.25);
        Item(2, 501, "200", 1, 10);
        Item(3, 502, "200", 1, 10);
        Item(4, 503, "100", 1, 10);
        Item(5, 505, "999", 1, 10);
        conexao->commit();
    }
    void TearDown() override {
        for (const auto& [nome, anterior] : registradas)
            TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra(nome.constData(), anterior);
        LeitorNotaAvulsaCorrente() = leitorOriginal;
        textprint::DefineObservador({});
        textprint::DefineApresentacaoPreview({});
        textprint::DefinePastaSaida(QString());
        Chamadas().clear();
        SessaoTeste::TearDown();
    }
    void Nota(int seq, int empresa, int numero, const char* situacao) {
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                           "SITUACAO, CODIGO_CLIENTE, DATA_EMISSAO) VALUES (%1, %2, %3, '%4', 1001, "
                           "DATE '2026-03-10')")
                .arg(seq)
                .arg(empresa)
                .arg(numero)
                .arg(QString::fromLatin1(situacao)));
    }
    void Item(int seq, int nota, const char* produto, double quantidade, double peso) {
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                           "SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO) "
                           "VALUES (%1, %2, '%3', 'ITEM %3', 'KG', %4, %5)")
                .arg(seq)
                .arg(nota)
                .arg(QString::fromLatin1(produto))
                .arg(quantidade)
                .arg(peso));
    }
    void Configura(const QString& certificado, const QString& guia) {
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_CERTIFICADO_INSPECAO = '%1', "
                           "IMPRIME_GUIA_TRANSITO = '%2'")
                .arg(certificado, guia));
        conexao->commit();
    }
    // A layout export under the name, put back as it was by TearDown.
    void Registra(const char* nome, TImpressaoCertificado rotina) {
        TImpressaoCertificado anterior = nullptr;
        try {
            anterior = BuscaImpressao<TImpressaoCertificado>(QString::fromLatin1(nome));
        } catch (const ErroCarregandoDll&) {
        }
        if (!registradas.count(QByteArray(nome))) registradas[QByteArray(nome)] = anterior;
        TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra(nome, rotina);
    }
    // The screen the e-Doc manager opens for the NF-e of the note (its key, number and company), shown.
    std::unique_ptr<Tela> Abre(double sequencial, double numero, double empresa) {
        data::MemoryDataset nfe;
        nfe.FieldDefs().Add(QStringLiteral("SEQUENCIAL_NOTA"), data::ftFloat);
        nfe.FieldDefs().Add(QStringLiteral("NUMERO_DOCUMENTO"), data::ftFloat);
        nfe.FieldDefs().Add(QStringLiteral("CODIGO_EMPRESA"), data::ftFloat);
        nfe.CreateDataSet();
        nfe.AppendRecord({sequencial, numero, empresa});
        nfe.First();
        auto t = std::make_unique<Tela>(nullptr, &nfe);
        t->ShowForm();
        return t;
    }
    void Imprime(Tela& t, int documento, bool visualiza = true) {
        if (documento >= 0) ui::testing::UserChooseItem(*t.rgTipoDocumento, documento);
        ui::testing::UserClick(visualiza ? *t.B_Visualiza : *t.B_Imprime);
    }

    int trabalhos = 0;
    std::map<QByteArray, TImpressaoCertificado> registradas;
    std::function<std::optional<NotaAvulsaCorrente>()> leitorOriginal = LeitorNotaAvulsaCorrente();
};

TEST_F(Certificados, TheScreenOpensOnTheNoteWithTheCompanyParameters) {
    auto t = Abre(501, 7001, 1);
    EXPECT_EQ(t->Caption(), "Parâmetros de Impressão do Certificado / Guia");
    EXPECT_EQ(t->edSerie->Text(), "1");
    EXPECT_EQ(t->edGrau1->Text(), "0");
    EXPECT_EQ(t->edVias->Text(), "3");
    EXPECT_EQ(t->edGrau2->Text(), "GRAUS");
    EXPECT_EQ(t->rgTipoDocumento->ItemIndex(), -1);
    // S.I.F. typed, but the session's company has none.
    EXPECT_TRUE(t->EdtSif->Visible());
    EXPECT_TRUE(t->LblSIF->Visible());
    EXPECT_EQ(t->EdtSif->Text(), "");
    const NotaCertificado nota = t->Nota();
    EXPECT_EQ(nota.sequencial, 501);
    EXPECT_EQ(nota.numero, 7001);
    EXPECT_EQ(nota.empresa, 1);
    EXPECT_EQ(nota.nomeEmpresa, "FRIGORIFICO ALFA");
    EXPECT_EQ(nota.cidade, "CHAPECO - SC");
    EXPECT_TRUE(t->RenderToPng(QDir(ui::testing::OutputDir()).filePath("certificado-parametros.png")));
}

TEST_F(Certificados, ACompanyWithoutParametersShowsThemEmptyAndHidesTheSif) {
    auto t = Abre(502, 7001, 2);
    EXPECT_EQ(t->edSerie->Text(), "");
    EXPECT_EQ(t->edGrau1->Text(), "");
    EXPECT_EQ(t->edVias->Text(), "");
    EXPECT_FALSE(t->EdtSif->Visible());
    EXPECT_FALSE(t->LblSIF->Visible());
}

TEST_F(Certificados, TheSifOfTheSessionCompanyIsShownWhenTyped) {
    conexao->execute("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET SERIE_CERTIFICADO = 'A', GRAUS_CERTIFICADO = '-18', VIAS_CERTIFICADO = 2");
    conexao->commit();
    auto t = Abre(501, 7001, 1);
    EXPECT_EQ(t->EdtSif->Text(), "1234");
    EXPECT_EQ(t->edSerie->Text(), "A");
    EXPECT_EQ(t->edGrau1->Text(), "-18");
    EXPECT_EQ(t->edVias->Text(), "2");
}

TEST_F(Certificados, RefusalsOpenNoJob) {
    Registra("ex_impressao_guia_transito_trindeo", &Gravadora);
    Configura(QString(), QStringLiteral("ex_impressao_guia_transito_trindeo"));
    struct Caso {
        const char* nome;
        double sequencial;
        int documento;
        QString mensagem;
        ui::TMsgDlgType tipo;
    };
    const Caso casos[] = {
        {"no document chosen", 501, -1, QStringLiteral("Informe o tipo de Documento para imprimir!"), ui::mtInformation},
        {"note not issued", 503, 0, QStringLiteral("Não há produtos para imprimir!"), ui::mtError},
        {"note without items", 504, 0, QStringLiteral("Não há produtos para imprimir!"), ui::mtError},
        {"no note", 0, 0, QStringLiteral("Não há produtos para imprimir!"), ui::mtError},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.ClearCalls();
        std::unique_ptr<Tela> t;
        if (c.sequencial) {
            t = Abre(c.sequencial, 7000, 1);
        } else {
            LeitorNotaAvulsaCorrente() = [] { return std::optional<NotaAvulsaCorrente>(); };
            t = std::make_unique<Tela>(nullptr, nullptr);
            t->ShowForm();
        }
        Imprime(*t, c.documento);
        ASSERT_EQ(dialogs.Texts(), QStringList{c.mensagem});
        EXPECT_EQ(dialogs.LastMessage()->type, c.tipo);
        EXPECT_FALSE(t->RDprint1->Aberto());
        EXPECT_TRUE(Chamadas().empty());
        EXPECT_EQ(trabalhos, 0);
    }
}

TEST_F(Certificados, WithoutAnOpenerTheStandAloneNoteScreensNoteIsPrinted) {
    Registra("ex_impressao_guia_transito_trindeo", &Gravadora);
    Configura(QString(), QStringLiteral("ex_impressao_guia_transito_trindeo"));
    LeitorNotaAvulsaCorrente() = [] {
        return std::optional<NotaAvulsaCorrente>(NotaAvulsaCorrente{501, 7001, 1, "FRIGORIFICO ALFA", "CHAPECO - SC"});
    };
    Tela t(nullptr, nullptr);
    t.ShowForm();
    EXPECT_EQ(t.edVias->Text(), "3");
    Imprime(t, Tela::kGuiaTransito);
    ASSERT_EQ(Chamadas().size(), 1u);
    EXPECT_EQ(Chamadas()[0].sequencial, 501);
    EXPECT_EQ(trabalhos, 1);
}

TEST_F(Certificados, ThePageFollowsTheConfiguredLayout) {
    Registra("ex_impressao_guia_transito_nevasco", &Gravadora);
    Registra("ex_impressao_guia_transito_avulso_quorfe", &Gravadora);
    Registra("ex_impressao_certificado_sanitario_trindeo", &Gravadora);
    Registra("ex_impressao_certificado_sanitario_outro", &Gravadora);
    struct Caso {
        const char* nome;
        QString certificado, guia;
        int documento;
        bool visualiza;
        int linhas, colunas;
        textprint::TLPP lpp;
        textprint::TFonteTamanho cpi;
        bool chamada;
        QString mensagem;
        bool comestivel;
    };
    const QString msgGuia = QStringLiteral("Não foi possível executar a impressão da(s) guia(s) de transito!");
    const QString msgCert = QStringLiteral("Não foi possível executar a impressão do(s) certificado(s) sanitário!");
    using namespace textprint;
    const Caso casos[] = {
        {"guide name with blanks", "", " ex_impressao_guia_transito_nevasco ", 0, true, 57, 155, Oito, S20cpp, true, {}, false},
        {"guide name in another case", "", "EX_IMPRESSAO_GUIA_TRANSITO_NEVASCO", 0, true, 0, 0, Seis, S17cpp, false, msgGuia, false},
        {"Quorfe row name, no export", "", "ex_impressao_guia_transito_quor_fe", 0, true, 0, 0, Seis, S17cpp, false, msgGuia, true},
        {"Quorfe export", "", "ex_impressao_guia_transito_avulso_quorfe", 0, false, 63, 140, Oito, S17cpp, true, {}, true},
        {"empty certificate name", "", "", 1, true, 0, 0, Seis, S17cpp, false, msgCert, false},
        {"certificate of the table", "ex_impressao_certificado_sanitario_trindeo", "", 1, false, 64, 160, Oito, S17cpp, true, {}, false},
        {"certificate outside the table", "ex_impressao_certificado_sanitario_outro", "", 1, true, 44, 142, Seis, S17cpp, true, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Configura(c.certificado, c.guia);
        auto t = Abre(501, 7001, 1);
        // A Nevasco guide printed first on the same screen changes nothing for the next press.
        Configura(QString(), QStringLiteral("ex_impressao_guia_transito_nevasco"));
        Imprime(*t, Tela::kGuiaTransito);
        Chamadas().clear();
        trabalhos = 0;
        dialogs.ClearCalls();
        Configura(c.certificado, c.guia);
        t->layout_comestivel = 0;
        Imprime(*t, c.documento, c.visualiza);
        EXPECT_EQ(dialogs.Texts(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        if (!c.mensagem.isEmpty()) { EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError); }
        EXPECT_EQ(t->layout_comestivel != 0, c.comestivel);
        EXPECT_FALSE(t->RDprint1->Aberto());
        ASSERT_EQ(Chamadas().size(), c.chamada ? 1u : 0u);
        EXPECT_EQ(trabalhos, c.chamada ? 1 : 0);
        if (!c.chamada) continue;
        const Chamada& ch = Chamadas()[0];
        EXPECT_EQ(ch.endereco, &F_Rel_Nota_Avulsa_Certificado_Inspecao);
        EXPECT_EQ(*ch.endereco, t.get());
        EXPECT_EQ(ch.formato.linhas, c.linhas);
        EXPECT_EQ(ch.formato.colunas, c.colunas);
        EXPECT_EQ(ch.formato.lpp, c.lpp);
        EXPECT_EQ(ch.formato.cpi, c.cpi);
        EXPECT_EQ(ch.preview, c.visualiza);
    }
}

TEST_F(Certificados, TheEdibilityCheckDecidesByTheNotesOwnProducts) {
    Registra("ex_impressao_guia_transito_avulso_quorfe", &Gravadora);
    Configura(QString(), QStringLiteral("ex_impressao_guia_transito_avulso_quorfe"));
    struct Caso {
        double sequencial, empresa;
        int linhas;
        bool comestivel;
    };
    // 501 mixes an edible and a non-edible product; 502, of the same number under company 2, has only
    // the non-edible one.
    for (const Caso& c : {Caso{501, 1, 63, true}, Caso{502, 2, 44, false}}) {
        SCOPED_TRACE(c.sequencial);
        Chamadas().clear();
        auto t = Abre(c.sequencial, 7001, c.empresa);
        Imprime(*t, Tela::kGuiaTransito);
        ASSERT_EQ(Chamadas().size(), 1u);
        EXPECT_EQ(Chamadas()[0].sequencial, c.sequencial);
        EXPECT_EQ(Chamadas()[0].formato.linhas, c.linhas);
        EXPECT_EQ(t->layout_comestivel != 0, c.comestivel);
    }
    // Items without a registered product: refused before any job.
    Chamadas().clear();
    trabalhos = 0;
    dialogs.ClearCalls();
    auto t = Abre(505, 7005, 1);
    Imprime(*t, Tela::kGuiaTransito);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não há produtos para imprimir!"});
    EXPECT_TRUE(Chamadas().empty());
    EXPECT_EQ(trabalhos, 0);
}

TEST_F(Certificados, WithTheTorbelGuideConfiguredACertificateReadsTheBrumalRows) {
    Registra("ex_impressao_certificado_sanitario_trindeo", &Gravadora);
    Configura(QStringLiteral("ex_impressao_certificado_sanitario_trindeo"), QStringLiteral("ex_impressao_guia_transito_torbel"));
    auto t = Abre(501, 7001, 1);
    Imprime(*t, Tela::kCertificadoSanitario);
    ASSERT_EQ(Chamadas().size(), 1u);
    EXPECT_TRUE(Chamadas()[0].colunas.contains("CODIGO_PRODUTO_SIF"));
    EXPECT_FALSE(Chamadas()[0].colunas.contains("DATA_EMISSAO"));
    // Without it, the screen's own rows.
    Configura(QStringLiteral("ex_impressao_certificado_sanitario_trindeo"), QString());
    Imprime(*t, Tela::kCertificadoSanitario);
    ASSERT_EQ(Chamadas().size(), 2u);
    EXPECT_FALSE(Chamadas()[1].colunas.contains("CODIGO_PRODUTO_SIF"));
    EXPECT_TRUE(Chamadas()[1].colunas.contains("DATA_EMISSAO"));
}

TEST_F(Certificados, TheReportRowsOfANote) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET MARCA = 'BOI' WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    conexao->commit();
    Tela t(nullptr, nullptr);
    t.DefineNota(NotaCertificado{true, 501, 7001, 1, "FRIGORIFICO ALFA", "CHAPECO - SC"});
    data::Query& q = *t.Q_Relatorio;
    q.ParamByName("NOTA_SAIDA")->SetAsFloat(501);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    auto texto = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c))->AsString(); };
    EXPECT_EQ(texto("DESCRICAO"), "CARNE BOVINA CONGELADA");  // the certificate's name of the product
    EXPECT_EQ(texto("NATUREZA_VOLUME"), "CAIXA");
    EXPECT_EQ(texto("PONTO_EMBARQUE"), "CHAPECO - SC");
    EXPECT_EQ(texto("REMETENTE"), "FRIGORIFICO ALFA");
    EXPECT_EQ(texto("CONSIGNATARIO"), "MERCADO BOM");
    EXPECT_EQ(texto("DESTINO"), "CURITIBA - PR");
    EXPECT_EQ(texto("ENDERECO_DESTINO"), "RUA B 10");
    EXPECT_EQ(texto("NOTAS"), "7001");
    EXPECT_EQ(texto("MARCA"), "BOI");
    EXPECT_EQ(texto("SIF"), "1234");
    EXPECT_EQ(texto("ESTABELECIMENTO_ORIGEM"), "ABATEDOURO");
    EXPECT_DOUBLE_EQ(q.FieldByName("PESO")->AsFloat(), 850.25);
    EXPECT_DOUBLE_EQ(q.FieldByName("QUANTIDADE")->AsFloat(), 2);
    EXPECT_EQ(q.FieldByName("QUANTIDADE_TOTAL")->AsInteger(), 2);
    EXPECT_DOUBLE_EQ(q.FieldByName("PESO_TOTAL")->AsFloat(), 860.25);
    q.Next();
    EXPECT_EQ(texto("DESCRICAO"), "ITEM 200");
    EXPECT_EQ(texto("MARCA"), "BOI");
}

TEST_F(Certificados, ALayoutThatFailsLeavesNoJob) {
    Registra("ex_impressao_guia_transito_trindeo", &Falha);
    Configura(QString(), QStringLiteral("ex_impressao_guia_transito_trindeo"));
    auto t = Abre(501, 7001, 1);
    ui::testing::UserChooseItem(*t->rgTipoDocumento, Tela::kGuiaTransito);
    EXPECT_THROW(t->B_VisualizaClick(*t->B_Visualiza), rtl::Exception);
    EXPECT_FALSE(t->RDprint1->Aberto());
    EXPECT_EQ(trabalhos, 0);
}

TEST_F(Certificados, TwoScreensPrintTheirOwnNotes) {
    Registra("ex_impressao_guia_transito_trindeo", &Gravadora);
    Configura(QString(), QStringLiteral("ex_impressao_guia_transito_trindeo"));
    auto a = Abre(501, 7001, 1);
    auto b = Abre(502, 7001, 2);
    Imprime(*a, Tela::kGuiaTransito);
    Imprime(*b, Tela::kGuiaTransito);
    ASSERT_EQ(Chamadas().size(), 2u);
    EXPECT_EQ(Chamadas()[0].sequencial, 501);
    EXPECT_EQ(Chamadas()[1].sequencial, 502);
}

TEST_F(Certificados, RemoveCharAndTheConsigneeCheck) {
    Tela t(nullptr, nullptr);
    struct Caso {
        QString entrada, saida;
    };
    for (const Caso& c : {Caso{"A\r\nB", "A  B"}, Caso{"A\nB", "A B"}, Caso{"AB", "AB"}, Caso{"A\r\n", "A\r\n"}})
        EXPECT_EQ(t.RemoveChar(c.entrada), c.saida) << c.entrada.toStdString();

    // The first call decides, with both consignee and destination differing; later calls only refresh.
    data::Query& q = *t.Q_Relatorio;
    q.ParamByName("NOTA_SAIDA")->SetAsFloat(501);
    q.Open();
    struct Diversos {
        QString consignatario, destino;
        bool imprime;
    };
    for (const Diversos& d : {Diversos{"MERCADO BOM", "OUTRA", false}, Diversos{"OUTRO", "OUTRA", true},
                              Diversos{"OUTRO", "CURITIBA - PR", false}}) {
        Tela u(nullptr, nullptr);
        u.Q_Relatorio->ParamByName("NOTA_SAIDA")->SetAsFloat(501);
        u.Q_Relatorio->Open();
        u.Consignatario_Ini = d.consignatario;
        u.Destino_Ini = d.destino;
        u.VerificaDiversos();
        EXPECT_EQ(u.ImprimeDiversos, d.imprime) << d.consignatario.toStdString();
        EXPECT_TRUE(u.ChecouDiversos);
        EXPECT_EQ(u.Consignatario_Fim, "MERCADO BOM");
        EXPECT_EQ(u.Destino_Fim, "CURITIBA - PR");
        u.Consignatario_Ini = u.Destino_Ini = QString();
        u.VerificaDiversos();
        EXPECT_EQ(u.ImprimeDiversos, d.imprime);
    }
}

}  // namespace
