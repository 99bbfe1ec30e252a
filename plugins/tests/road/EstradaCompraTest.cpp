// The purchasing side of a clerk's day on a new demo installation, through the screens a clerk reaches from
// the host's menu: a supplier's NF-e file, as its system writes and signs it, put into the inbox folder is
// handed by the document manager's distribution to company 1, to which it is addressed; it shows in the
// register's XML inbox, the clerk acknowledges it ("Conhecimento da Operação", stored as "Ciência da
// Operação"), "&Gerar Nota Entrada" turns it into an incoming invoice (the supplier's interstate 6102 taken
// in as 2102, the note closed with its whole value still to distribute), the register lists the note and
// the payables list shows the titles of its two instalments. At each step the rows it writes are checked
// against the file: Distribuidora Aurora (the demo's supplier 9950, CNPJ 44.555.666/0003-43, SP) sells to
// company 1 (CNPJ 11.222.333/0001-81, MS) 20 units of its P001 at 12,50 (250,00), in two instalments:
// 001 of 100,00 due 29/01/2027 and 002 of 150,00 due 28/02/2027. No screen of these libraries pays a payable
// title, so the road ends on the payables list and the title editor.

#include "plugins/tests/road/EstradaPassos.h"

#include <QDate>
#include <QFile>

#include "core/U_VELDA.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/register/U_Notas_Destinadas_Mde.h"
#include "incoming/tests/NotaFornecedorTeste.h"
#include "incoming/xml/U_ConferenciaNFe.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/services/tools/CaixaDemo.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Relogio.h"

using namespace ui::testing;

// Texts shown as text when a check fails.
static void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }

namespace {

// NF-e 4601 of series 1, issued in SP in December 2026: its access key with its check digit.
QString ChaveCompra() {
    const QString base = QStringLiteral("352612") + nota_fornecedor::kCnpjFornecedor + QStringLiteral("55001000004601100004601");
    return base + QString::number(estrada::DigitoChave(base));
}

// The supplier's file: the layout's NF-e (an interstate sale, 6102, ICMS 12% on 250,00), signed by the
// supplier's certificate over infNFe, inside nfeProc with the authority's protocol.
QString ArquivoCompra() {
    using namespace nota_fornecedor;
    const QString item = Item(1, QStringLiteral("P001"), QStringLiteral("20.0000"), QStringLiteral("12.50"), QStringLiteral("250.00"),
                              QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>250.00</vBC><pICMS>12.00"
                                             "</pICMS><vICMS>30.00</vICMS></ICMS00>"),
                              IpiNaoTributado(), QStringLiteral("6102"));
    const QString cobranca = QStringLiteral(
        "<cobr><fat><nFat>4601</nFat><vOrig>250.00</vOrig><vDesc>0.00</vDesc><vLiq>250.00</vLiq></fat><dup><nDup>001</nDup>"
        "<dVenc>2027-01-29</dVenc><vDup>100.00</vDup></dup><dup><nDup>002</nDup><dVenc>2027-02-28</dVenc><vDup>150.00</vDup>"
        "</dup></cobr>");
    QString nfe = NotaSemAssinatura(4601, QStringLiteral("3"), item,
                                    Totais({{"vBC", "250.00"}, {"vICMS", "30.00"}, {"vProd", "250.00"}, {"vNF", "250.00"}}),
                                    cobranca);
    // Issued on 30/12/2026, from SP to MS, under this note's key.
    const QString chave = ChaveCompra();
    nfe.replace(Chave(4601), chave)
        .replace(QStringLiteral("<cDV>") + Chave(4601).right(1) + QStringLiteral("</cDV>"),
                 QStringLiteral("<cDV>") + chave.right(1) + QStringLiteral("</cDV>"))
        .replace(QStringLiteral("2024-03-07T10:00:00-03:00"), QStringLiteral("2026-12-30T09:00:00-03:00"))
        .replace(QStringLiteral("<idDest>1</idDest>"), QStringLiteral("<idDest>2</idDest>"))
        .replace(QStringLiteral("</xNome><indIEDest>"),
                 QStringLiteral("</xNome><enderDest><xLgr>RUA B</xLgr><nro>2</nro><xBairro>CENTRO</xBairro><cMun>5002704</cMun>"
                                "<xMun>CAMPO GRANDE</xMun><UF>MS</UF><CEP>79002000</CEP></enderDest><indIEDest>"));
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                          "versao=\"4.00\">") +
           AssinaNFe(nfe) +
           QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP_NFE_PL009</verAplic><chNFe>%1</chNFe>"
                          "<dhRecbto>2026-12-30T09:05:00-03:00</dhRecbto><nProt>135260000004601</nProt><cStat>100</cStat>"
                          "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>")
               .arg(chave);
}

class EstradaCompra : public estrada::InstalacaoNova {
  protected:
    void SetUp() override {
        InstalacaoNova::SetUp();
        ASSERT_TRUE(caixa.isValid());
        qputenv("CORVANA_CAIXA_ENTRADA_NFE", caixa.path().toUtf8());
        conexao->execute(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;"));
    }
    void TearDown() override {
        distribuicao.reset();
        if (registro) registro->Free();
        registro = nullptr;
        F_Nota_Entrada_Novo = nullptr;
        qunsetenv("CORVANA_CAIXA_ENTRADA_NFE");
        InstalacaoNova::TearDown();
    }
    QStringList Linhas(const QString& sql) {
        QStringList linhas;
        auto q = conexao->prepare(sql);
        q->execute();
        while (q->next()) linhas << q->value(0).toString();
        return linhas;
    }
    // On the register's tab shown: field "Chave de Acesso", the key typed and "Localiza".
    void Procura() {
        ASSERT_TRUE(UserSelectItem(*registro->ComboCampo, int(registro->ComboCampo->Items().indexOf(QStringLiteral("Chave de Acesso")))));
        estrada::Digita(*registro->Word_Search, chave);
        UserClick(*registro->btnLocaliza);
    }
    data::Query& Caixa() { return registro->Q_ImportaXML; }
    QString Campo(const char* nome) { return Caixa().FieldByName(QLatin1String(nome))->AsString(); }
    // The inbox row of the key ticked, as the clerk ticks it.
    void Marca() {
        ASSERT_TRUE(Caixa().Locate(QStringLiteral("CHAVE"), chave));
        ASSERT_TRUE(UserClickCell(*registro->view_ImportacaoXML->Core(), Caixa().RecNo() - 1, 0));
    }

    QTemporaryDir caixa;
    std::unique_ptr<ferramenta::CaixaEntradaDemo> distribuicao;
    TF_Nota_Entrada_Novo* registro = nullptr;
    const QString chave = ChaveCompra();
};

TEST_F(EstradaCompra, ASuppliersFileGoesFromTheInboxFolderToANoteAndItsPayableTitles) {
    // ---- The supplier's file, as its system signed it, put into the inbox folder ---------------------------
    ASSERT_EQ(chave.size(), 44);
    const QString xml = ArquivoCompra();
    EXPECT_EQ(nota_fornecedor::VerificaXmlsec1(xml), QString()) << "the supplier's signature verifies";
    {
        QFile f(QDir(caixa.path()).filePath(QStringLiteral("nfe-4601-aurora.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml.toUtf8());
        // The file left in the test output, as the guide drops it into the folder.
        QFile copia(QDir(OutputDir()).filePath(QStringLiteral("nfe-4601-aurora.xml")));
        if (copia.open(QIODevice::WriteOnly)) copia.write(xml.toUtf8());
    }
    // The document manager's distribution, as corvana-edoc-manager runs it beside the installation: its
    // first round over the folder hands the file to company 1, the one it is addressed to.
    EXPECT_FALSE(conexao->inTransaction());
    distribuicao = std::make_unique<ferramenta::CaixaEntradaDemo>(Arquivo(), services::PastaCaixaEntradaNFe());
    distribuicao->Inicia(pastas.NoHost(QStringLiteral("nfeConfig.ini")));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT CODIGO_EMPRESA FROM VELDA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '") + chave + "'"),
              QStringList{QStringLiteral("1")});

    // ---- The register ("--menu notas-entrada"), its XML inbox searched by the key ----------------------------
    hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
    registro = CriaForm<TF_Nota_Entrada_Novo>(nullptr);
    F_Nota_Entrada_Novo = registro;
    registro->Show();
    registro->SetBounds(0, 0, 1280, 720);
    ASSERT_TRUE(UserSelectTab(*registro->pgPrincipal, *registro->tsImportacaoXML));
    Procura();
    // As the file gives it, authorised, nothing manifested and no XML downloaded yet.
    ASSERT_EQ(Caixa().RecordCount(), 1) << dialogs.Texts().join('\n').toStdString();
    EXPECT_EQ(Campo("CHAVE"), chave);
    EXPECT_EQ(Campo("NNF"), QStringLiteral("4601"));
    EXPECT_EQ(Campo("ESPECIE"), QStringLiteral("NFE"));
    EXPECT_EQ(Campo("SITUACAO"), QStringLiteral("AUTORIZADA"));
    EXPECT_EQ(Campo("CNPJ"), nota_fornecedor::kCnpjFornecedor);
    EXPECT_EQ(Campo("NOMEEMITENTE"), QStringLiteral("DISTRIBUIDORA AURORA LTDA"));
    EXPECT_EQ(QString::number(Caixa().FieldByName(QStringLiteral("VALORTOTAL"))->AsFloat(), 'f', 2), QStringLiteral("250.00"));
    EXPECT_EQ(Campo("MDE"), QStringLiteral("Não"));
    EXPECT_EQ(Campo("XML"), QStringLiteral("Não"));
    Foto(*registro, QStringLiteral("TF_Nota_Entrada_Novo_Caixa_Compra"));

    // ---- "Manifesto": the acknowledgement, sent and stored with the authority's reply -----------------------
    Marca();
    QString evento;
    dialogs.OnModal(QStringLiteral("TF_Notas_Destinadas_Mde"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Notas_Destinadas_Mde&>(f);
        UserSelectItem(*d.ComboBox1, 0);
        evento = d.ComboBox1->Text();
        Foto(d, QStringLiteral("TF_Notas_Destinadas_Mde_Compra"));
        EXPECT_FALSE(conexao->inTransaction());
        UserClick(*d.SpeedButton2);  // "Envia"
        return int(ui::mrNone);
    });
    UserClick(*registro->b_mde);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(evento, QStringLiteral("Conhecimento da Operação"));
    EXPECT_TRUE(registro->redtResultado->LineList().contains(QStringLiteral("Manifesto da Chave ") + chave +
                                                            QStringLiteral(" - Evento registrado e vinculado a NF-e!")))
        << registro->redtResultado->LineList().join(QLatin1Char('|')).toStdString();
    // The event row: code 2 (acknowledgement), the authority's reply "registered" (135).
    EXPECT_EQ(Linhas(QStringLiteral("SELECT EVENTO FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '") + chave + "'"),
              QStringList{QStringLiteral("2")});
    EXPECT_TRUE(Texto(QStringLiteral("SELECT WEBSERVICE_RETORNO FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '") + chave +
                      "'")
                    .contains(QStringLiteral("<cStat>135</cStat>")));
    Procura();
    ASSERT_TRUE(Caixa().Locate(QStringLiteral("CHAVE"), chave));
    EXPECT_EQ(Campo("MDE"), QStringLiteral("Sim"));
    EXPECT_EQ(Campo("MDEDESCRICAO"), QStringLiteral("Ciência da Operação"));
    Foto(*registro, QStringLiteral("TF_Nota_Entrada_Novo_Caixa_Manifestada_Compra"));

    // ---- "&Gerar Nota Entrada": the import screen proposes 2102, "Compra para revenda", "&Importar" ---------
    QStringList cfops;
    QString botao, aDistribuir;
    bool importacao = false, detalhe = false;
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrNo);  // "Foram localizados adiantamentos ...": the supplier's open advances stay out
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](ui::Form& f) {
        auto& t = static_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(f);
        importacao = true;
        estrada::Digita(*t.edt_Data, rtl::HojeNaMaquina().toString(QStringLiteral("dd/MM/yyyy")));
        estrada::Digita(*t.edt_CategoriaEntrada, QStringLiteral("12100"));
        estrada::Sai(*t.edt_Data);
        for (t.RxMemoryData.First(); !t.RxMemoryData.Eof(); t.RxMemoryData.Next())
            cfops << t.RxMemoryData.FieldByName(QStringLiteral("CfopPara"))->AsString();
        Foto(f, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Compra"));
        EXPECT_FALSE(conexao->inTransaction());
        UserClick(*t.B_Grava);  // "&Importar"
        return int(ui::mrCancel);
    });
    // The import checks and closes the note and opens it in its detail.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        detalhe = true;
        botao = d.b_conferir_nota->Caption();
        d.SetBounds(0, 0, 1280, 720);
        Foto(f, QStringLiteral("TF_Nota_Entrada_Detalhe_Novo_Compra"));
        UserSelectTab(*d.PageControl1, *d.TabSheetCusto);
        aDistribuir = d.DBTextADistribuir->Caption();
        Foto(f, QStringLiteral("TF_Nota_Entrada_Detalhe_Novo_Custo_Compra"));
        return int(ui::mrCancel);
    });
    Marca();
    UserClick(*registro->b_importa_nota);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(importacao);
    EXPECT_TRUE(detalhe);
    EXPECT_EQ(cfops, QStringList{QStringLiteral("2102")});
    EXPECT_EQ(botao, QStringLiteral("&Reabrir Nota"));
    EXPECT_EQ(aDistribuir, QStringLiteral("250,00"));
    EXPECT_TRUE(dialogs.Texts().contains(QStringLiteral("Documento 4601 - Dados Importados com sucesso.")))
        << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(dialogs.Texts().contains(kAvisoNFeSemAssinatura)) << "the file is signed";
    dialogs.DiscardAnswers();

    // The note: company 1, supplier 9950, number 4601, the file's key, closed, the file's 250,00.
    const QString nota = Texto(QStringLiteral("SELECT MAX(SEQUENCIAL_NOTA_ENTRADA) FROM VELDA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '") +
                               chave + "'");
    ASSERT_FALSE(nota.isEmpty());
    EXPECT_EQ(Texto(QStringLiteral("SELECT CODIGO_EMPRESA || '|' || CODIGO_FORNECEDOR || '|' || NOTA_ENTRADA || '|' || SITUACAO || '|' || "
                                   "TO_CHAR(VALOR_TOTAL, 'FM9990.00') FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = ") +
                    nota),
              QStringLiteral("1|9950|4601|F|250.00"));
    // Its one item: the interstate purchase 2102, 20 at 12,50.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT CODIGO_NATUREZA_OPERACAO || '|' || TO_CHAR(QUANTIDADE, 'FM9990.00') || '|' || "
                                    "TO_CHAR(VALOR_UNITARIO, 'FM9990.00') FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = ") +
                     nota),
              QStringList{QStringLiteral("2102|20.00|12.50")});
    // Its payable titles: the file's two instalments, by due date, of company 1 and supplier 9950, open.
    // Numbered after the note in due-date order, issued on the entry date, of the company's default species,
    // origin M, bank number ".".
    EXPECT_EQ(Linhas(QStringLiteral("SELECT NUMERO_TITULO || '|' || TO_CHAR(DATA_VENCIMENTO, 'YYYY-MM-DD') || '|' || "
                                    "TO_CHAR(VALOR, 'FM9990.00') || '|' || CODIGO_EMPRESA || '|' || CODIGO_FORNECEDOR || '|' || "
                                    "DECODE(TRUNC(DATA_EMISSAO), TRUNC(SYSDATE), 'hoje', TO_CHAR(DATA_EMISSAO, 'YYYY-MM-DD')) || '|' || "
                                    "NVL(TO_CHAR(SEQUENCIAL_ESPECIE_TITULO), '-') || '|' || ORIGEM || '|' || NUMERO_TITULO_BANCO || '|' || "
                                    "NVL(TO_CHAR(DATA_BAIXA), '-') FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = ") +
                     nota + QStringLiteral(" ORDER BY DATA_VENCIMENTO")),
              (QStringList{QStringLiteral("4601-1|2027-01-29|100.00|1|9950|hoje|17001|M|.|-"),
                           QStringLiteral("4601-2|2027-02-28|150.00|1|9950|hoje|17001|M|.|-")}));
    // Imported, the operation is confirmed to the authority after the acknowledgement (code 1), and the
    // delivered XML is kept with the inbox row.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT EVENTO FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '") + chave +
                     QStringLiteral("' ORDER BY ID_HISTORICO_MANIFESTO")),
              (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(Texto(QStringLiteral("SELECT XML_DOWNLOAD || CIENCIAOPERACAO_CONFIRMADA FROM VELDA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '") +
                    chave + "'"),
              QStringLiteral("SS"));

    // ---- The register lists the note; the document left the inbox ------------------------------------------
    Procura();
    EXPECT_FALSE(Caixa().Locate(QStringLiteral("CHAVE"), chave)) << "a document that became a note leaves the inbox";
    ASSERT_TRUE(UserSelectTab(*registro->pgPrincipal, *registro->tsNotasEntrada));
    Procura();
    data::Query& notas = registro->Q_Nota_Entrada;
    ASSERT_TRUE(notas.Active());
    ASSERT_TRUE(notas.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota.toInt())) << dialogs.Texts().join('\n').toStdString();
    EXPECT_EQ(notas.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString(), QStringLiteral("4601"));
    EXPECT_EQ(notas.FieldByName(QStringLiteral("CHAVE_ACESSO_NFE"))->AsString(), chave);
    EXPECT_EQ(notas.FieldByName(QStringLiteral("SITUACAO"))->AsString(), QStringLiteral("F"));
    Foto(*registro, QStringLiteral("TF_Nota_Entrada_Novo_Compra"));
    registro->Free();
    registro = nullptr;
    F_Nota_Entrada_Novo = nullptr;

    // ---- The payables list ("--menu titulos-pagar"): the open titles of supplier 9950 ---------------------
    {
        std::unique_ptr<TF_Titulo_Pagar> lista(CriaForm<TF_Titulo_Pagar>(nullptr));
        F_Titulo_Pagar = lista.get();
        lista->ShowForm();
        EXPECT_TRUE(lista->CheckBox1->Checked()) << "\"Abertos\" checked";
        ASSERT_TRUE(UserSelectItem(*lista->ComboBox1, int(lista->ComboBox1->Items().indexOf(QStringLiteral("Código Fornecedor")))));
        ASSERT_TRUE(UserSelectItem(*lista->ComboBox2, int(lista->ComboBox2->Items().indexOf(QStringLiteral("=")))));
        estrada::Digita(*lista->Word_Search, QStringLiteral("9950"));
        UserClick(*lista->B_Pesquisa);
        data::Query& q = lista->Q_TituloPagar;
        ASSERT_TRUE(q.Active()) << dialogs.Texts().join('\n').toStdString();
        // The note's titles among those listed.
        const QStringList titulos = Linhas(QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR FROM VELDA_FIN.TITULO_PAGAR WHERE "
                                                          "SEQUENCIAL_NOTA_ENTRADA = ") +
                                           nota);
        QStringList daNota, listados;
        for (q.First(); !q.Eof(); q.Next()) {
            listados << q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsString() + u'/' +
                            q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString();
            if (titulos.contains(q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsString()))
                daNota << q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString() + u'|' +
                              q.FieldByName(QStringLiteral("CODIGO_ESPECIE"))->AsString() + u'|' +
                              q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date().toString(Qt::ISODate) + u'|' +
                              QString::number(q.FieldByName(QStringLiteral("VALOR"))->AsFloat(), 'f', 2) + u'|' +
                              QString::number(q.FieldByName(QStringLiteral("VALOR_ATUALIZADO"))->AsFloat(), 'f', 2) + u'|' +
                              q.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))->AsString();
        }
        daNota.sort();
        // Not yet due: each open for its whole value.
        EXPECT_EQ(daNota, (QStringList{QStringLiteral("4601-1|DUP|2027-01-29|100.00|100.00|Distribuidora Aurora Ltda"),
                                       QStringLiteral("4601-2|DUP|2027-02-28|150.00|150.00|Distribuidora Aurora Ltda")}))
            << "titles " << titulos.join(' ').toStdString() << " listed " << listados.join(' ').toStdString() << " "
            << dialogs.Texts().join('|').toStdString();
        lista->SetBounds(0, 0, 1280, 720);
        Foto(*lista, QStringLiteral("TF_Titulo_Pagar_Compra"));
        // The first instalment in the title editor ("&Altera"), looked at and left.
        ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"),
                             Valor(QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR FROM VELDA_FIN.TITULO_PAGAR WHERE "
                                                  "SEQUENCIAL_NOTA_ENTRADA = ") +
                                   nota + QStringLiteral(" AND VALOR = 100"))));
        bool editor = false;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
            editor = true;
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
            EXPECT_EQ(e.DBE_Numero_Titulo->Text(), QStringLiteral("4601-1"));
            EXPECT_EQ(e.DBT_Razao_Social->Caption(), QStringLiteral("Distribuidora Aurora Ltda"));
            Foto(d, QStringLiteral("TF_Titulo_Pagar_Detalhe_Compra"));
            UserClick(*e.B_Sair);
            return int(ui::mrNone);
        });
        UserClick(*lista->B_Altera);
        EXPECT_TRUE(editor);
        F_Titulo_Pagar = nullptr;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // Looking changed nothing: both titles still open for their values.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR WHERE DATA_BAIXA IS NULL AND SEQUENCIAL_NOTA_ENTRADA = ") +
                    nota)
                  .toInt(),
              2);
    ConfereBanco();
}

}  // namespace
