// A clerk's whole day on a new demo installation, through the screens and their dialogs, on both back
// ends: an order typed and closed, gathered into a loading list, loaded at the warehouse and the list closed
// ("F&echamento"); the list invoiced on the invoicing screen ("&Faturar"), its NF-e sent from the e-Doc
// manager ("Envia") and authorised by the tax authority's stand-in, its DANFE previewed and printed into
// the print output folder, its bank slips printed ("&Boletos"), a correction letter from the fiscal-notes
// register's letter screen and the cancellation ("Cancela"), a case per route (company 1 issues through
// the document manager, MENSAGEIRO "M"; company 14 through the fiscal components, "C"). At each step the
// rows the step writes are checked; at the end the PDFs (pdftotext, zbarimg), the stored XML (xmllint
// against the layout's schemas, xmlsec1), the database's integrity and the session outside any transaction.

#include "plugins/tests/road/EstradaBoleto.h"
#include "plugins/tests/road/EstradaPedido.h"

#include <QDate>
#include <QLocale>

#include "edoc/dialogs/U_eDocCancelamento.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronica.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaComponente.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaDetalhe.h"
#include "fiscalnotes/events/U_Consultar_Eventos_NFe.h"
#include "platform/data/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"
#include "sales/invoicing/U_Faturamento_Consulta_Pedidos.h"
#include "sales/invoicing/U_Faturamento_Impressao_Parametros.h"
#include "platform/rtl/Relogio.h"

namespace {

const QString kJustificativa = QStringLiteral("Venda desfeita pelo cliente antes da entrega");
const QString kCorrecao = QStringLiteral("Onde se le peso 10 kg, leia-se 12 kg");

struct Rota {
    const char* nome;
    int empresa;
    const char* cliente;     // the customer the day's order is typed for
    bool tituloVencido;      // the customer has a title overdue (the supervisor lets the order into the list)
    bool multiCTe;           // the company's freight goes through the multi-CT-e integration (the list's operation type)
    bool recepcao;           // the company grants "Desistência da Venda" once the goods are received back
    double valor;            // its note's value, by hand from its items
    const char* telaEDoc;    // the e-Doc manager the factory gives the company
    const char* cancelamento;  // its cancellation dialog
    bool cartaComponente;    // the letter screen of the components
    QStringList respostas;   // the invoicing's questions answered in order
    int banco;               // the slips' bank typed in the print dialog
    // The typed line's first three fields with their modulus-10 digits, worked by hand from the Itau free
    // field (wallet 109, nosso-numero and its digit over agency 1550, account 40123, wallet and number,
    // agency and account with their digit 4, "000"): of the slip the e-Doc manager makes once the note is
    // authorised, and of the one "&Boletos" prints, which takes the bank's next number.
    const char* camposEnvio;
    const char* nossoNumeroEnvio;
    const char* camposBoletos;
    const char* nossoNumeroBoletos;
    // The note's events kept by the event query, which fetches them from the document manager's XML
    // service: it holds the events of the notes it issued; a component company's query reaches it too
    // (the company has its host configured) and is told there is none.
    bool eventosDoManager;
};
void PrintTo(const Rota& r, std::ostream* os) {
    *os << r.nome;
}

using estrada::BarrasDoPdf;
using estrada::FatorVencimento;
using estrada::LinhaDigitavel;
using estrada::Modulo10;
using estrada::Modulo11Barras;

TEST(EstradaBoletoItau, TheTypedLineFieldsWorkedByHandCarryTheirModulus10Digits) {
    // Itau, wallet 109, agency 1550, account 40123-4: the nosso-numero's digit is the modulus 10 of
    // 1550 40123 109 and the number (496: 0, 497: 8, 498: 6); each field's digit the modulus 10 of it.
    const struct {
        const char* campos;
        const char* livre;
    } casos[] = {{"34191090080004960155204012340008", "1090000049601550401234000"},
                 {"34191090080004978155204012340008", "1090000049781550401234000"},
                 {"34191090080004986155204012340008", "1090000049861550401234000"}};
    for (const auto& c : casos) {
        const QString campos = QString::fromLatin1(c.campos), livre = QString::fromLatin1(c.livre);
        EXPECT_EQ(campos.mid(4, 5) + campos.mid(10, 10) + campos.mid(21, 10), livre);
        EXPECT_EQ(Modulo10(campos.left(9)), campos.mid(9, 1).toInt()) << c.campos;
        EXPECT_EQ(Modulo10(campos.mid(10, 10)), campos.mid(20, 1).toInt()) << c.campos;
        EXPECT_EQ(Modulo10(campos.mid(21, 10)), campos.mid(31, 1).toInt()) << c.campos;
        EXPECT_EQ(Modulo10(livre.mid(3, 8).prepend("155040123109")), livre.mid(11, 1).toInt()) << c.livre;
    }
    EXPECT_EQ(Modulo10("155040123"), 4);
    // The due factor: 21 February 2025 is day 9999, the next day starts again at 1000.
    EXPECT_EQ(FatorVencimento(QDate(2025, 2, 21)), 9999);
    EXPECT_EQ(FatorVencimento(QDate(2025, 2, 22)), 1000);
    EXPECT_EQ(FatorVencimento(QDate(2025, 3, 24)), 1030);
    // The general digit of 341 9, factor 1000, 100,00 and the free field of 496: the weighted sum is 452,
    // its remainder 1, 11 - 1 = 10, which gives 1.
    EXPECT_EQ(Modulo11Barras("3419" "1000" "0000010000" "1090000049601550401234000"), 1);
}

class EstradaDia : public estrada::ComPedido, public ::testing::WithParamInterface<Rota> {
  protected:
    void TearDown() override {
        if (tela) tela->Free();
        tela = nullptr;
        F_Faturamento = nullptr;
        ComPedido::TearDown();
    }
    // The day's first steps: the order typed and closed, gathered into a new loading list and loaded at
    // the warehouse; then on the invoicing screen the pending list's closing ("F&echamento": plate, state
    // and seal typed, "&Fechar Romaneio"), which makes it ready to invoice. The list's number.
    int PedidoAteRomaneioFechado(const Rota& r) {
        sufixoFoto = QStringLiteral("_") + QString::fromLatin1(r.nome);
        conexao->execute(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(%1); END;").arg(r.empresa));
        // The demo's customer 1001 has used up its credit with the open titles: its limit raised, as the
        // credit department does before the clerk types a new order.
        conexao->execute(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET LIMITE_CREDITO = 500000 WHERE CODIGO_CLIENTE = 1001"));
        conexao->commit();
        const Digitacao d = DigitaEFechaPedido(QString::fromLatin1(r.cliente));
        EXPECT_TRUE(d.fechadoNaTela) << d.mensagens.join('\n').toStdString();
        if (!d.fechadoNaTela || d.pedido <= 0) return 0;
        QStringList mensagens;
        const QString romaneio = GeraRomaneio(d.pedido, mensagens, r.tituloVencido);
        EXPECT_FALSE(romaneio.isEmpty()) << mensagens.join('\n').toStdString();
        if (romaneio.isEmpty()) return 0;
        EXPECT_EQ(CarregaNoArmazem(d.pedido), "");
        lista->Free();
        lista = nullptr;
        F_DigitacaoPedido = nullptr;

        AbreFaturamento(r.empresa);
        if (!tela->cbPendentes->Checked()) ui::testing::UserClick(*tela->cbPendentes);
        EXPECT_TRUE(MarcaRomaneio(romaneio.toInt())) << "the loaded list is not pending";
        EXPECT_EQ(tela->Q_Romaneio->FieldByName("TIPO_ROMANEIO")->AsString(), "P");
        bool fechado = false;
        dialogs.OnModal("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form& f) {
            auto& t = static_cast<TF_Faturamento_Detalhe_Romaneio&>(f);
            // The carrier, its truck (which brings its trailer's plate) and driver; the plate's state.
            estrada::Digita(*t.DBEdit2, QStringLiteral("2"));
            estrada::Digita(*t.DBEdit7, QStringLiteral("1"));
            estrada::Digita(*t.DBEdit8, QStringLiteral("10"));
            EXPECT_TRUE(ui::testing::UserSelectItem(*t.cmbUF, int(t.cmbUF->Items().indexOf(QStringLiteral("MS")))));
            if (r.multiCTe) {  // the company's freight goes through the multi-CT-e integration
                EXPECT_TRUE(ui::testing::UserSelectItem(
                    *t.cmbTipoOperacaoTransportadora,
                    int(t.cmbTipoOperacaoTransportadora->Items().indexOf(QStringLiteral("VF - VENDA FRACIONADA")))));
            }
            estrada::Digita(*t.DBEdit6, QStringLiteral("L-%1").arg(romaneio));
            dialogs.Answer(ui::mrYes);  // "Deseja fechar o Romaneio? "
            ui::testing::UserClick(*t.btnEncerrar);
            fechado = t.btnEncerrar->Caption() == QLatin1String("&Reabrir Romaneio");
            t.SetBounds(0, 0, 1280, 720);
            Foto(t, QStringLiteral("TF_Faturamento_Detalhe_Romaneio_Estrada_%1").arg(r.nome));
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*tela->b_fechamento);
        EXPECT_TRUE(fechado) << dialogs.Texts().join('\n').toStdString() << erros.join('\n').toStdString();
        EXPECT_EQ(Texto("SELECT PLACA_VEICULO || '/' || UF_PLACA || '/' || NUMERO_LACRE || '/' || USUARIO_LIBERACAO_FATURAMENTO "
                        "FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + romaneio),
                  "XYZ9K87/MS/L-" + romaneio + "/DEMO");
        dialogs.ClearCalls();
        return romaneio.toInt();
    }
    void AbreFaturamento(int empresa) {
        conexao->execute(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(%1); END;").arg(empresa));
        conexao->commit();
        if (tela) tela->Free();
        tela = new TF_Faturamento(&ui::Application::Instance());
        F_Faturamento = tela;
        tela->ShowForm();
    }
    // Ticks the list's row in the grid as the clerk clicks it.
    bool MarcaRomaneio(int romaneio) {
        auto& v = *tela->cxGrid1DBTableView1;
        const int col = v.GetColumnByFieldName("SEQUENCIAL_ROMANEIO")->Index();
        for (int i = 0; i < v.ViewData.RecordCount(); ++i)
            if (v.ViewData.Records(i).Values(col).toInt() == romaneio) return ui::testing::UserClickCell(*v.Core(), i, 0);
        return false;
    }
    // What the invoicing grid shows in a column of the list's row; invalid when the list is not shown.
    QVariant ValorNaGrade(int romaneio, const char* campo) {
        auto& v = *tela->cxGrid1DBTableView1;
        const int col = v.GetColumnByFieldName("SEQUENCIAL_ROMANEIO")->Index();
        const int valor = v.GetColumnByFieldName(QLatin1String(campo))->Index();
        for (int i = 0; i < v.ViewData.RecordCount(); ++i)
            if (v.ViewData.Records(i).Values(col).toInt() == romaneio) return v.ViewData.Records(i).Values(valor);
        return {};
    }
    // The e-Doc manager of the ticked list ("eDoc"), the notes ticked, the clerk's clicks done by acao.
    void NoEDoc(const Rota& r, int romaneio, const QList<int>& notas, const std::function<void(TF_eDoc&)>& acao) {
        if (!tela->cbFaturados->Checked()) ui::testing::UserClick(*tela->cbFaturados);
        if (!tela->cbAutorizados->Checked()) ui::testing::UserClick(*tela->cbAutorizados);
        ASSERT_TRUE(MarcaRomaneio(romaneio));
        bool mostrada = false;
        dialogs.OnModal(QString::fromLatin1(r.telaEDoc), [&](ui::Form& f) {
            mostrada = true;
            auto& t = static_cast<TF_eDoc&>(f);
            t.TempoLimiteManagerMs = 10000;
            Marca(t, notas);
            acao(t);
            return int(ui::mrOk);
        });
        ui::testing::UserClick(*tela->b_eDoc);
        EXPECT_TRUE(mostrada) << dialogs.Texts().join('\n').toStdString();
    }
    static void Marca(TF_eDoc& t, const QList<int>& notas) {
        for (t.Q_Romaneio.First(); !t.Q_Romaneio.Eof(); t.Q_Romaneio.Next()) {
            t.Q_Romaneio.Edit();
            t.Q_Romaneio.FieldByName("SEL")->SetAsInteger(
                notas.contains(t.Q_Romaneio.FieldByName("ID_NOTA_FISCAL")->AsInteger()) ? 1 : 0);
            t.Q_Romaneio.Post();
        }
    }
    static QString Log(TF_eDoc& t) { return t.RichProgresso->Lines().List().join('\n'); }

    TF_Faturamento* tela = nullptr;
};

TEST_P(EstradaDia, TheInvoicedNoteIsSentAuthorisedPrintedSlippedCorrectedAndCancelled) {
    const Rota& r = GetParam();
    const QString hoje = Valor("SELECT TO_CHAR(TRUNC(SYSDATE), 'YYYY-MM-DD') FROM DUAL").toString();
    const QDate dia = QDate::fromString(hoje, Qt::ISODate);

    // ---- The order of the day up to its closed loading list ------------------------------------------------
    const int romaneio = PedidoAteRomaneioFechado(r);
    ASSERT_GT(romaneio, 0);

    // ---- "&Faturar": the ready list invoiced from the order review ---------------------------------------
    AbreFaturamento(r.empresa);
    if (!tela->cbAptosFaturar->Checked()) ui::testing::UserClick(*tela->cbAptosFaturar);
    ASSERT_TRUE(MarcaRomaneio(romaneio));
    // The customer's registration at the authority, where the company asks it first.
    dialogs.OnEveryModal("TF_FaturamentoConsultaClienteSefaz", [](ui::Form&) { return int(ui::mrCancel); });
    dialogs.OnModal("TF_Faturamento_Consulta_Pedidos", [](ui::Form& f) {
        ui::testing::UserClick(*static_cast<TF_Faturamento_Consulta_Pedidos&>(f).b_faturar);
        return int(ui::mrCancel);
    });
    for (const QString& resposta : r.respostas) dialogs.Answer(resposta == "Yes" ? ui::mrYes : ui::mrNo);
    ui::testing::UserClick(*tela->b_faturar);
    ASSERT_FALSE(dialogs.Texts().isEmpty());
    EXPECT_EQ(dialogs.Texts().last(), "Processamento Concluído!") << dialogs.Texts().join('\n').toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_FALSE(conexao->inTransaction());
    tela->SetBounds(0, 0, 1280, 720);
    Foto(*tela, QStringLiteral("TF_Faturamento_Estrada_%1").arg(r.nome));

    // One outgoing note of the list's order, its NF-e record made from it.
    const int id = Valor(QStringLiteral("SELECT MAX(ID_NOTA_FISCAL) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = %1")
                             .arg(romaneio))
                       .toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = %1").arg(romaneio))
                  .toInt(),
              1);
    const int sequencialNota =
        Valor(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = %1").arg(id)).toInt();
    EXPECT_EQ(CampoNota(id, "SITUACAO").toString(), "D");
    EXPECT_EQ(CampoNota(id, "CODIGO_EMPRESA").toInt(), r.empresa);
    EXPECT_DOUBLE_EQ(CampoNota(id, "VALOR_TOTAL").toDouble(), r.valor);
    // The departure is the billing date; the recipient the order's customer.
    EXPECT_EQ(CampoNota(id, "TO_CHAR(DATA_SAIDA_ENTRADA, 'YYYY-MM-DD')").toString(), hoje);
    EXPECT_EQ(CampoNota(id, "ID_ENTIDADE_DEST").toInt(),
              Valor(QStringLiteral("SELECT C.ID_ENTIDADE FROM VELDA_MAT.NOTA_SAIDA S JOIN VELDA_FIN.CLIENTE C ON "
                                   "C.CODIGO_CLIENTE = S.CODIGO_CLIENTE WHERE S.ID_NOTA_FISCAL = %1")
                        .arg(id))
                  .toInt());
    // The key of the note: state, year and month of issue, the company's CNPJ, model 55, series, number,
    // emission type, code, and its check digit by the modulus 11.
    const QString cnpj = estrada::Digitos(Texto(QStringLiteral("SELECT CGC FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = %1")
                                                    .arg(r.empresa)));
    const QString chave = CampoNota(id, "CHAVE_ACESSO").toString();
    ASSERT_EQ(chave.size(), 44) << chave.toStdString();
    // Issued today on the clock of the company's state, whatever the machine's: that day's year and month.
    EXPECT_EQ(chave.mid(2, 4), nfeteste::HojeNoEstado(chave).toString("yyMM"));
    EXPECT_EQ(chave.mid(6, 14), cnpj);
    EXPECT_EQ(chave.mid(20, 2), "55");
    EXPECT_EQ(chave.mid(25, 9).toInt(), CampoNota(id, "NUMERO_DOCUMENTO").toInt());
    EXPECT_EQ(chave.right(1).toInt(), estrada::DigitoChave(chave.left(43)));
    // Its TX2 rows: the issuer's CNPJ, the key's code, the company's environment, the invoice and its
    // instalments as the note's titles.
    EXPECT_EQ(CampoTx2(id, "DOCUMENTO_EMITENTE").toString(), cnpj);
    EXPECT_EQ(CampoTx2(id, "SENHA_CHAVE_ACESSO").toString(), chave.mid(35, 8));
    EXPECT_EQ(CampoTx2(id, "TPAMB_B24").toString(),
              Texto(QStringLiteral("SELECT TO_CHAR(IDENTIFICACAO_AMBIENTE_NFE) FROM VELDA_NFE.PARAMETROS WHERE "
                                   "CODIGO_EMPRESA = %1")
                        .arg(r.empresa)));
    const QString valorTexto = QString::number(r.valor, 'f', 2);
    EXPECT_EQ(Texto(QStringLiteral("SELECT NFAT_Y03 || '|' || VORIG_Y04 || '|' || VLIQ_Y06 FROM VELDA_NFE.V_NFE_FATURA_TX2 "
                                   "WHERE ID_NOTA_FISCAL = %1")
                        .arg(id)),
              CampoNota(id, "NUMERO_DOCUMENTO").toString() + "|" + valorTexto + "|" + valorTexto);
    const QString titulos = QStringLiteral("FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(sequencialNota);
    const int parcelas = Valor("SELECT COUNT(*) " + titulos).toInt();
    ASSERT_GE(parcelas, 1);
    EXPECT_NEAR(Valor("SELECT SUM(VALOR) " + titulos).toDouble(), r.valor, 0.005);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_NFE.V_NFE_DUPLICATA_TX2 WHERE ID_NOTA_FISCAL = %1").arg(id)).toInt(),
              parcelas);
    EXPECT_NEAR(Valor(QStringLiteral("SELECT SUM(VALOR) FROM VELDA_NFE.V_NFE_DUPLICATA_TX2 WHERE ID_NOTA_FISCAL = %1").arg(id))
                    .toDouble(),
                r.valor, 0.005);

    // ---- "Envia": sent from the e-Doc manager and authorised by the authority -------------------------------
    // The Itau range is near its end (the warning on): each slip numbered shows the warning.
    dialogs.OnEveryModal("TF_MensagemNossoNumero", [](ui::Form&) { return int(ui::mrOk); });
    QString logEnvio;
    NoEDoc(r, romaneio, {id}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        logEnvio = Log(t);
        Foto(t, QStringLiteral("%1_Estrada_%2_Envio").arg(r.telaEDoc, r.nome));
    });
    ASSERT_EQ(CampoNota(id, "SITUACAO").toString(), "A") << logEnvio.toStdString() << dialogs.Texts().join('\n').toStdString();
    // Its outgoing note issued: the invoicing screen, with only "Autorizados" ticked, lists the loading list
    // with its note counted authorised (what the manifest tab asks of a list).
    EXPECT_EQ(Texto(QStringLiteral("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = %1").arg(id)), "I");
    for (ui::CheckBox* caixa : {tela->cbPendentes, tela->cbAptosFaturar, tela->cbFaturados})
        if (caixa->Checked()) ui::testing::UserClick(*caixa);
    if (!tela->cbAutorizados->Checked()) ui::testing::UserClick(*tela->cbAutorizados);
    EXPECT_EQ(ValorNaGrade(romaneio, "NOTAS_IMPRESSAS").toString().toStdString(), "1");
    EXPECT_EQ(ValorNaGrade(romaneio, "NOTAS_FISCAIS").toString().toStdString(), "1");
    const QString protocolo = ProtocoloAutoridade(chave);
    ASSERT_FALSE(protocolo.isEmpty());
    EXPECT_EQ(CampoNota(id, "NUMERO_PROTOCOLO").toString(), protocolo);
    EXPECT_FALSE(CampoNota(id, "DATA_AUTORIZACAO").isNull());
    const QString nfeProc = CampoNota(id, "ARQUIVO_NFE").toString();
    EXPECT_TRUE(nfeProc.contains("<nfeProc")) << nfeProc.left(300).toStdString();
    EXPECT_TRUE(nfeProc.contains("<nProt>" + protocolo + "</nProt>"));
    EXPECT_TRUE(nfeProc.contains("Id=\"NFe" + chave + "\""));
    EXPECT_TRUE(nfeProc.contains("<CNPJ>" + cnpj + "</CNPJ>"));
    EXPECT_TRUE(nfeProc.contains("<cNF>" + chave.mid(35, 8) + "</cNF>"));
    EXPECT_TRUE(nfeProc.contains("<tpAmb>" + CampoTx2(id, "TPAMB_B24").toString() + "</tpAmb>"));
    // The invoice and its instalments in cobr.
    EXPECT_TRUE(nfeProc.contains("<fat><nFat>" + CampoNota(id, "NUMERO_DOCUMENTO").toString() + "</nFat><vOrig>" + valorTexto +
                                 "</vOrig>"))
        << nfeProc.toStdString();
    EXPECT_EQ(nfeProc.count("<dup>"), parcelas);
    EXPECT_EQ(ConfereXml(nfeProc, chave + "-procNFe.xml", "procNFe_v4.00.xsd", "infNFe").toStdString(), "");
    // Issued and leaving now, in the issuer state's offset, before the authority's receipt.
    ConfereMomentos(nfeProc, {"dhEmi", "dhSaiEnt"}, "dhRecbto");

    // The authorised note's slip, made and kept by the e-Doc manager: the title numbered, its typed line
    // stored, the kept PDF's bars that line.
    ASSERT_EQ(parcelas, 1);
    const QDate vencimento =
        QDate::fromString(Texto("SELECT TO_CHAR(DATA_VENCIMENTO, 'YYYY-MM-DD') " + titulos), Qt::ISODate);
    EXPECT_EQ(vencimento, dia.addDays(30));
    const QString situacaoTitulo = Texto("SELECT SITUACAO " + titulos);
    if (*r.camposEnvio) {
        EXPECT_EQ(Texto("SELECT NUMERO_TITULO_BANCO " + titulos), r.nossoNumeroEnvio);
        const QString linha = estrada::Digitos(Texto("SELECT LINHA_DIGITAVEL_BOLETO " + titulos));
        EXPECT_EQ(linha, LinhaDigitavel(r.camposEnvio, vencimento, r.valor));
        const QByteArray pdf = Valor("SELECT BOLETO_IMPRESSO FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE "
                                     "SEQUENCIAL_TITULO_RECEBER IN (SELECT SEQUENCIAL_TITULO_RECEBER " +
                                     titulos + ") ORDER BY ID_TITULO_RECEBER_BOLETO DESC")
                                   .toByteArray();
        ASSERT_TRUE(pdf.startsWith("%PDF")) << Texto("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO").toStdString();
        const QString arquivo = pastas.NoTemp("boleto-guardado.pdf");
        PastasTeste::Escreve(arquivo, pdf);
        EXPECT_EQ(BarrasDoPdf(arquivo, pastas.Temp()), QStringList{estrada::BarrasDaLinha(linha)});
    }

    // ---- "Preview" and "Imprime": the DANFE in the print output folder ------------------------------------
    QStringList antes = NaSaida("*.pdf");
    NoEDoc(r, romaneio, {id}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnPreview); });
    QStringList previas;
    for (const QString& f : NaSaida("*.pdf"))
        if (!antes.contains(f)) previas << f;
    ASSERT_EQ(previas.size(), 1) << NaSaida("*").join(' ').toStdString();
    EXPECT_EQ(abertos, QStringList{QDir(Saida()).filePath(previas[0])});
    antes = NaSaida("*.pdf");
    dialogs.ClearCalls();
    NoEDoc(r, romaneio, {id}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnImprime); });
    QStringList impressos;
    for (const QString& f : NaSaida("*.pdf"))
        if (!antes.contains(f)) impressos << f;
    EXPECT_EQ(impressos.size(), 1) << dialogs.Texts().join('\n').toStdString();
    EXPECT_TRUE(dialogs.Texts().contains("Documentos impressos na impressora padrão!")) << dialogs.Texts().join('\n').toStdString();
    for (const QString& danfe : previas + impressos) {
        SCOPED_TRACE(danfe.toStdString());
        const QString pdf = QDir(Saida()).filePath(danfe);
        const QString texto = estrada::Executa("pdftotext", {"-layout", pdf, "-"}).simplified();
        EXPECT_TRUE(texto.contains(estrada::Grupos(chave))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(protocolo)) << texto.toStdString();
        QProcess::execute("pdftoppm", {"-r", "150", "-png", "-f", "1", "-l", "1", pdf, pastas.NoTemp("danfe")});
        const QStringList pngs = QDir(pastas.Temp()).entryList({"danfe*.png"}, QDir::Files);
        ASSERT_FALSE(pngs.isEmpty());
        EXPECT_EQ(estrada::Executa("zbarimg", {"--raw", "-q", QDir(pastas.Temp()).filePath(pngs[0])}).trimmed().toStdString(),
                  chave.toStdString());
        for (const QString& png : pngs) QFile::remove(QDir(pastas.Temp()).filePath(png));
    }

    // ---- "&Boletos": the laser slips of the list's titles ------------------------------------------------
    dialogs.OnModal("TF_Faturamento_Impressao_Parametros", [&](ui::Form& f) {
        auto& d = static_cast<TF_Faturamento_Impressao_Parametros&>(f);
        d.Romaneio_Inicial->SetValue(romaneio);
        d.Romaneio_Final->SetValue(romaneio);
        ui::testing::UserChooseItem(*d.rgTipoImpressao, 1);
        d.CurrencyEdit1->SetValue(r.banco);
        Foto(d, QStringLiteral("TF_Faturamento_Impressao_Parametros_Estrada_%1").arg(r.nome));
        ui::testing::UserClick(*d.B_OK);
        return int(d.ModalResult());
    });
    antes = NaSaida("*.pdf");
    dialogs.ClearCalls();
    ui::testing::UserClick(*tela->b_imprime_boleto);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    QStringList boletos;
    for (const QString& f : NaSaida("*.pdf"))
        if (!antes.contains(f)) boletos << f;
    ASSERT_EQ(boletos.size(), parcelas) << dialogs.Texts().join('\n').toStdString();
    // The print numbers the title again (the bank's next number) and keeps that slip as the title's: its
    // bars are the line worked by hand for that number, its value and due date, and the title's typed line
    // is that same line.
    EXPECT_EQ(Texto("SELECT NUMERO_TITULO_BANCO " + titulos), r.nossoNumeroBoletos);
    EXPECT_EQ(Texto("SELECT LINHA_DIGITAVEL_BOLETO " + titulos).remove(QRegularExpression("[^0-9]")),
              LinhaDigitavel(r.camposBoletos, vencimento, r.valor).remove(QRegularExpression("[^0-9]")));
    EXPECT_EQ(Texto("SELECT SITUACAO " + titulos), situacaoTitulo);
    EXPECT_EQ(BarrasDoPdf(QDir(Saida()).filePath(boletos[0]), pastas.Temp()),
              QStringList{estrada::BarrasDaLinha(LinhaDigitavel(r.camposBoletos, vencimento, r.valor))});
    {
        const QString texto = estrada::Executa("pdftotext", {"-layout", QDir(Saida()).filePath(boletos[0]), "-"});
        EXPECT_TRUE(texto.contains(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(r.valor, 'f', 2)))
            << texto.toStdString();
    }

    // ---- The correction letter, from the fiscal-notes register's letter screen ---------------------------
    QString logCarta;
    dialogs.ClearCalls();
    {
        TF_CartaCorrecaoEletronica* lista =
            r.cartaComponente ? new TF_CartaCorrecaoEletronicaComponente(&ui::Application::Instance())
                              : new TF_CartaCorrecaoEletronica(&ui::Application::Instance());
        const QString classe = r.cartaComponente ? QStringLiteral("TF_CartaCorrecaoEletronicaComponente")
                                                 : QStringLiteral("TF_CartaCorrecaoEletronica");
        dialogs.OnModal(classe, [&](ui::Form& form) {
            auto& t = static_cast<TF_CartaCorrecaoEletronica&>(form);
            t.TempoLimiteMs = 10000;
            estrada::NovaCarta(dialogs, t, kCorrecao, [&](TF_CartaCorrecaoEletronicaDetalhe& d) {
                Foto(d, QStringLiteral("TF_CartaCorrecaoEletronicaDetalhe_Estrada_%1").arg(r.nome));
                logCarta = d.logProgresso->Lines().List().join('\n');
            });
            Foto(t, QStringLiteral("%1_Estrada_%2").arg(classe, r.nome));
            return int(ui::mrCancel);
        });
        std::int16_t quantidade = -1;
        lista->gerenciarCCE(id, quantidade);
        lista->Free();
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = %1").arg(id)).toInt(), 1)
        << dialogs.Texts().join('\n').toStdString();
    // The letter registered: its screen says so last (with the attention to send the e-mail again where the
    // recipient's mail could not go: the demo's component company has no mail server listening).
    ASSERT_FALSE(dialogs.Texts().isEmpty()) << logCarta.toStdString();
    EXPECT_TRUE(dialogs.Texts().last().startsWith("Carta de Correção enviada com sucesso!"))
        << dialogs.Texts().join('\n').toStdString() << "\n" << logCarta.toStdString();
    EXPECT_TRUE(logCarta.contains("CCe enviada com sucesso!")) << logCarta.toStdString();
    const QString protocoloCarta = ProtocoloEvento(chave, "110110");
    EXPECT_FALSE(protocoloCarta.isEmpty());
    EXPECT_EQ(Texto(QStringLiteral("SELECT NUMERO_PROTOCOLO FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = %1").arg(id)),
              protocoloCarta);
    // The letter's registration kept on the state's clock: the authority's own, read from the letter's event
    // where the route keeps it (the components); the manager's route keeps no XML of it (its screen stores
    // the registration moment alone), which is then the authority's now on that clock.
    const QString xmlCarta = Texto(QStringLiteral("SELECT XML FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = %1").arg(id));
    const QString registroGuardado = Texto(QStringLiteral("SELECT TO_CHAR(DATA_REGISTRO_EVENTO, 'YYYY-MM-DD\"T\"HH24:MI:SS') "
                                                          "FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = %1")
                                               .arg(id));
    if (!xmlCarta.isEmpty()) {
        EXPECT_EQ(ConfereXml(xmlCarta, chave + "-110110-procEventoNFe.xml", "procCCeNFe_v1.00.xsd", "infEvento").toStdString(), "");
        const QDateTime registroCarta = ConfereMomentos(xmlCarta, {"dhEvento"}, "dhRegEvento");
        EXPECT_EQ(registroGuardado, registroCarta.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    } else {
        const int segundosUtc = QStringList{"11", "13", "14", "50", "51"}.contains(chave.left(2)) ? -4 * 3600 : -3 * 3600;
        const QDateTime agoraNoEstado = rtl::AgoraUtc().toOffsetFromUtc(segundosUtc);
        const QDateTime guardado = QDateTime::fromString(registroGuardado, Qt::ISODate);
        ASSERT_TRUE(guardado.isValid()) << registroGuardado.toStdString();
        EXPECT_LE(std::abs(QDateTime(agoraNoEstado.date(), agoraNoEstado.time()).secsTo(guardado)), 600)
            << registroGuardado.toStdString() << " / " << agoraNoEstado.toString(Qt::ISODate).toStdString();
    }

    // ---- "Cancela": the justification typed, the authority's protocol and event kept ----------------------
    // The order shipped with the reader: the customer gave up the sale ("Desistência da Venda"), which the
    // company grants once the goods are back, received at the warehouse.
    int recepcao = 0;
    if (r.recepcao) {
        QString falha;
        recepcao = RecebeNoArmazem(id, falha);
        ASSERT_GT(recepcao, 0) << falha.toStdString();
    }
    QStringList vermelhas;
    QString logCancelamento;
    NoEDoc(r, romaneio, {id}, [&](TF_eDoc& t) {
        dialogs.OnModal(QString::fromLatin1(r.cancelamento), [&](ui::Form& f) {
            auto& d = static_cast<TF_eDocCancelamento&>(f);
            if (recepcao) {
                EXPECT_TRUE(d.rdbDesistenciaVenda->Checked());
                estrada::Digita(*d.edtRecepcaoFisica, QString::number(recepcao));
            }
            ui::testing::UserType(*d.MemoJustificativaCancelamento, kJustificativa);
            Foto(d, QStringLiteral("%1_Estrada_%2").arg(r.cancelamento, r.nome));
            ui::testing::UserClick(*d.B_Sair);
            return int(ui::mrNone);
        });
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnCancela);
        logCancelamento = Log(t);
        for (int i = 0; i < t.RichProgresso->Lines().Count(); ++i)
            if (t.RichProgresso->LineAttributes(i).Color == ui::clRed) vermelhas << t.RichProgresso->Lines()[i];
        Foto(t, QStringLiteral("%1_Estrada_%2_Cancelamento").arg(r.telaEDoc, r.nome));
    });
    EXPECT_TRUE(vermelhas.isEmpty()) << vermelhas.join('\n').toStdString();
    const QString protocoloCancelamento = ProtocoloEvento(chave, "110111");
    EXPECT_FALSE(protocoloCancelamento.isEmpty()) << logCancelamento.toStdString() << dialogs.Texts().join('\n').toStdString();
    EXPECT_EQ(CampoNota(id, "SITUACAO").toString(), "C");
    EXPECT_EQ(CampoNota(id, "NUMERO_PROTOCOLO_CANCELAMENTO").toString(), protocoloCancelamento);
    EXPECT_EQ(CampoNota(id, "JUSTIFICATIVA_CANCELAMENTO").toString(), kJustificativa);
    EXPECT_EQ(CampoNota(id, "USUARIO_CANCELAMENTO").toString(), "DEMO");
    EXPECT_FALSE(CampoNota(id, "DATA_CANCELAMENTO").isNull());
    const QString evento = CampoNota(id, "XML_CANCELAMENTO").toString();
    EXPECT_TRUE(evento.contains("<procEventoNFe")) << evento.toStdString();
    EXPECT_TRUE(evento.contains("<nProt>" + protocoloCancelamento + "</nProt>"));
    EXPECT_EQ(ConfereXml(evento, chave + "-110111-procEventoNFe.xml", "procEventoCancNFe_v1.00.xsd", "infEvento").toStdString(), "");
    ConfereMomentos(evento, {"dhEvento"}, "dhRegEvento");
    // The database's cancellation told the reason and the reception the goods came back by.
    if (recepcao) {
        EXPECT_EQ(Texto(QStringLiteral("SELECT MOTIVO_CANCELAMENTO || '/' || ID_RECEPCAO_FISICA FROM "
                                       "VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA WHERE ID_NOTA_FISCAL = %1")
                            .arg(id)),
                  QStringLiteral("D/%1").arg(recepcao));
    }
    // The note's events as the NF-e event query fetches and keeps them.
    dialogs.ClearCalls();
    {
        auto* f = new TF_Consultar_Eventos_NFe(&ui::Application::Instance());
        f->TempoLimiteMs = 10000;
        dialogs.OnModal(QStringLiteral("TF_Consultar_Eventos_NFe"), [&](ui::Form& form) {
            ui::testing::UserClick(*static_cast<TF_Consultar_Eventos_NFe&>(form).B_Imprime);
            Foto(form, QStringLiteral("TF_Consultar_Eventos_NFe_Estrada_%1").arg(r.nome));
            return int(ui::mrCancel);
        });
        f->ConsultaEventosNFe(id);
        f->Free();
    }
    if (r.eventosDoManager) {
        EXPECT_EQ(Texto(QStringLiteral("SELECT TIPO || '|' || PROTOCOLO || '|' || SITUACAO FROM VELDA_NFE.NOTA_FISCAL_EVENTOS "
                                       "WHERE ID_NOTA_FISCAL = %1 AND TIPO = 'Cancelamento'")
                            .arg(id)),
                  "Cancelamento|" + protocoloCancelamento + "|135")
            << dialogs.Texts().join('\n').toStdString() << erros.join('\n').toStdString();
        EXPECT_EQ(Texto(QStringLiteral("SELECT TIPO || '|' || PROTOCOLO FROM VELDA_NFE.NOTA_FISCAL_EVENTOS WHERE "
                                       "ID_NOTA_FISCAL = %1 AND TIPO = 'Carta de Correção'")
                            .arg(id)),
                  QStringLiteral("Carta de Correção|") + protocoloCarta);
    } else {
        EXPECT_FALSE(dialogs.Texts().contains("Atenção! Host não configurado!")) << dialogs.Texts().join('\n').toStdString();
        EXPECT_TRUE(dialogs.Texts().contains("Nenhum registro encontrado.")) << dialogs.Texts().join('\n').toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = %1").arg(id))
                      .toInt(),
                  0);
    }
    // What depends on the NF-e: its outgoing note cancelled, its open titles settled by the cancellation.
    EXPECT_EQ(Texto(QStringLiteral("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = %1").arg(id)), "C");
    EXPECT_EQ(Valor("SELECT COUNT(*) " + titulos + " AND DATA_BAIXA IS NULL").toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_TITULO I WHERE I.ORIGEM = 'C' AND "
                                   "I.SEQUENCIAL_TITULO_RECEBER IN (SELECT SEQUENCIAL_TITULO_RECEBER %1)")
                        .arg(titulos))
                  .toInt(),
              parcelas);

    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    ConfereBanco();
}

INSTANTIATE_TEST_SUITE_P(
    Rotas, EstradaDia,
    ::testing::Values(Rota{"Gerenciador", 1, "1001", true, true, true, estrada::kValorPedido, "TF_eDoc",
                           "TF_eDocCancelamento", false, {"Yes"}, 341, "34191090080004960155204012340008", "496",
                           "34191090080004978155204012340008", "497", true},
                      Rota{"Componente", 14, "11002", false, false, false, estrada::kValorPedido, "TF_eDoc_Nativo",
                           "TF_eDocNFeCancelamento", true, {"Yes"}, 341, "34191090080004960155204012340008", "496",
                           "34191090080004978155204012340008", "497", false}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
