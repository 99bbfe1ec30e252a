// One bank slip per title, on a new demo installation: company 1's day order invoiced, its NF-e sent from
// the e-Doc manager ("Envia") and authorised, which makes and keeps the title's slip; then the invoicing
// screen's laser slips ("&Boletos") printed twice, and the laser slip of the invoiced-note detail
// ("Impressão a &Laser" of the invoiced-notes list's slip dialog). Each of these prints numbers the title
// again (the bank's next nosso-numero); after each one the title's nosso-numero, its kept typed line,
// the bars of its kept PDF and those of the PDF that went to the printer are the slip just printed,
// worked by hand from the banks' rules; and the slip's beneficiary is the company, with its CNPJ.

#include <QDate>

#include "edoc/manager/U_eDoc.h"
#include "platform/data/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"
#include "plugins/tests/road/EstradaBoleto.h"
#include "plugins/tests/road/EstradaPedido.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Consulta_Pedidos.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"
#include "sales/invoicing/U_Faturamento_Impressao_Parametros.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"
#include "sales/notes/slips/U_Nota_Faturada_Detalhe_Impressao.h"

namespace {

using estrada::BarrasDoPdf;
using estrada::FatorVencimento;
using estrada::LinhaDigitavel;
using estrada::Modulo10;
using estrada::Modulo11Barras;

// The slips of the day, in the order the clerk prints them: Itau wallet 109, agency 1550, account 40123-4;
// the typed line's first three fields with their modulus-10 digits.
struct Impressao {
    const char* passo;
    const char* nossoNumero;
    const char* campos;
};
const Impressao kImpressoes[] = {
    {"Envia", "496", "34191090080004960155204012340008"},
    {"&Boletos", "497", "34191090080004978155204012340008"},
    {"&Boletos again", "498", "34191090080004986155204012340008"},
    {"Impressão a &Laser", "499", "34191090080004994155204012340008"},
};

TEST(EstradaBoletoItau, TheFieldsOfNossoNumero499WorkedByHand) {
    // Free field of Itau's wallet 109: wallet 109, nosso-numero 00000499, its DAC, agency 1550, account
    // 40123, the account's DAC 4 and "000".
    // The nosso-numero's DAC is the modulus 10 of agency, account, wallet and number,
    // 1550 40123 109 00000499: from the right the weights 2, 1, 2, 1 ... give 9x2=18 (1+8=9), 9, 4x2=8,
    // 0, 0, 0, 0, 0, 9x2=18 (9), 0, 1x2=2, 3, 2x2=4, 1, 0, 4, 0, 5, 5x2=10 (1), 1; their sum is 56,
    // 10 - 6 = 4. Free field: 109 00000499 4 1550 40123 4 000.
    const QString livre = QStringLiteral("1090000049941550401234000");
    EXPECT_EQ(Modulo10(QStringLiteral("155040123109") + livre.mid(3, 8)), 4);
    // Field 1: bank 341, currency 9 and the free field's first five, 341910900: from the right 0x2=0, 0,
    // 9x2=18 (9), 0, 1x2=2, 9, 1x2=2, 4, 3x2=6; sum 32, 10 - 2 = 8.
    EXPECT_EQ(Modulo10(QStringLiteral("341910900")), 8);
    // Field 2: the free field's 6th to 15th, 0004994155: from the right 5x2=10 (1), 5, 1x2=2, 4, 9x2=18 (9),
    // 9, 4x2=8, 0, 0, 0; sum 38, 10 - 8 = 2.
    EXPECT_EQ(Modulo10(QStringLiteral("0004994155")), 2);
    // Field 3: the free field's last ten, 0401234000: from the right 0, 0, 0, 4, 3x2=6, 2, 1x2=2, 0, 4x2=8,
    // 0; sum 22, 10 - 2 = 8.
    EXPECT_EQ(Modulo10(QStringLiteral("0401234000")), 8);
    const QString campos = QString::fromLatin1(kImpressoes[3].campos);
    EXPECT_EQ(campos,
              "3419109008"
              "00049941552"
              "04012340008");
    EXPECT_EQ(campos.mid(4, 5) + campos.mid(10, 10) + campos.mid(21, 10), livre);
    // The general digit of bank 341, currency 9, due 30/01/2027 and 614,60 with the free field of 499: the
    // due factor is 10707 days from 07/10/1997, past 9999 it starts again at 1000: 1000 + 707 = 1707. Over
    // 3419 1707 0000061460 1090000049941550401234000, weights 2 to 9 from the right, the sum is 673; its
    // remainder by 11 is 2 and 11 - 2 = 9.
    EXPECT_EQ(FatorVencimento(QDate(2027, 1, 30)), 1707);
    EXPECT_EQ(Modulo11Barras("3419"
                             "1707"
                             "0000061460" +
                             livre),
              9);
    EXPECT_EQ(LinhaDigitavel(campos, QDate(2027, 1, 30), 614.60), campos +
                                                                      "9"
                                                                      "1707"
                                                                      "0000061460");
    for (const Impressao& i : kImpressoes) {
        const QString c = QString::fromLatin1(i.campos);
        EXPECT_EQ(Modulo10(c.left(9)), c.mid(9, 1).toInt()) << i.passo;
        EXPECT_EQ(Modulo10(c.mid(10, 10)), c.mid(20, 1).toInt()) << i.passo;
        EXPECT_EQ(Modulo10(c.mid(21, 10)), c.mid(31, 1).toInt()) << i.passo;
    }
}

class EstradaBoleto : public estrada::ComPedido {
  protected:
    void TearDown() override {
        if (tela) tela->Free();
        tela = nullptr;
        F_Faturamento = nullptr;
        ComPedido::TearDown();
    }
    void AbreFaturamento() {
        conexao->execute(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;"));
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
            if (v.ViewData.Records(i).Values(col).toInt() == romaneio)
                return ui::testing::UserClickCell(*v.Core(), i, 0);
        return false;
    }
    void Marca(ui::CheckBox& caixa, bool marcada) {
        if (caixa.Checked() != marcada) ui::testing::UserClick(caixa);
    }
    // The order typed and closed, gathered into a loading list, loaded, the list closed on the invoicing
    // screen ("F&echamento") and invoiced ("&Faturar"). The list's number.
    int RomaneioFaturado() {
        conexao->execute(QStringLiteral(
            "UPDATE VELDA_FIN.CLIENTE SET LIMITE_CREDITO = 500000 WHERE CODIGO_CLIENTE = 1001"));
        conexao->commit();
        const Digitacao d = DigitaEFechaPedido();
        EXPECT_TRUE(d.fechadoNaTela) << d.mensagens.join('\n').toStdString();
        if (!d.fechadoNaTela || d.pedido <= 0) return 0;
        QStringList mensagens;
        const QString romaneio = GeraRomaneio(d.pedido, mensagens, true);
        EXPECT_FALSE(romaneio.isEmpty()) << mensagens.join('\n').toStdString();
        if (romaneio.isEmpty()) return 0;
        EXPECT_EQ(CarregaNoArmazem(d.pedido), "");
        lista->Free();
        lista = nullptr;
        F_DigitacaoPedido = nullptr;

        AbreFaturamento();
        Marca(*tela->cbPendentes, true);
        EXPECT_TRUE(MarcaRomaneio(romaneio.toInt()));
        dialogs.OnModal("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form& f) {
            auto& t = static_cast<TF_Faturamento_Detalhe_Romaneio&>(f);
            estrada::Digita(*t.DBEdit2, QStringLiteral("2"));
            estrada::Digita(*t.DBEdit7, QStringLiteral("1"));
            estrada::Digita(*t.DBEdit8, QStringLiteral("10"));
            EXPECT_TRUE(
                ui::testing::UserSelectItem(*t.cmbUF, int(t.cmbUF->Items().indexOf(QStringLiteral("MS")))));
            EXPECT_TRUE(ui::testing::UserSelectItem(*t.cmbTipoOperacaoTransportadora,
                                                    int(t.cmbTipoOperacaoTransportadora->Items().indexOf(
                                                        QStringLiteral("VF - VENDA FRACIONADA")))));
            estrada::Digita(*t.DBEdit6, QStringLiteral("L-%1").arg(romaneio));
            dialogs.Answer(ui::mrYes);  // "Deseja fechar o Romaneio? "
            ui::testing::UserClick(*t.btnEncerrar);
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*tela->b_fechamento);

        AbreFaturamento();
        Marca(*tela->cbAptosFaturar, true);
        EXPECT_TRUE(MarcaRomaneio(romaneio.toInt()));
        dialogs.OnEveryModal("TF_FaturamentoConsultaClienteSefaz",
                             [](ui::Form&) { return int(ui::mrCancel); });
        dialogs.OnModal("TF_Faturamento_Consulta_Pedidos", [](ui::Form& f) {
            ui::testing::UserClick(*static_cast<TF_Faturamento_Consulta_Pedidos&>(f).b_faturar);
            return int(ui::mrCancel);
        });
        dialogs.Answer(ui::mrYes);  // "Confirma a geração do Faturamento ?"
        ui::testing::UserClick(*tela->b_faturar);
        EXPECT_FALSE(dialogs.Texts().isEmpty());
        if (!dialogs.Texts().isEmpty()) {
            EXPECT_EQ(dialogs.Texts().last(), "Processamento Concluído!")
                << dialogs.Texts().join('\n').toStdString();
        }
        dialogs.ClearCalls();
        return romaneio.toInt();
    }
    // The PDFs that came into the print output folder while acao ran.
    QStringList Impressos(const std::function<void()>& acao) {
        const QStringList antes = NaSaida("*.pdf");
        acao();
        QStringList novos;
        for (const QString& f : NaSaida("*.pdf"))
            if (!antes.contains(f)) novos << QDir(Saida()).filePath(f);
        return novos;
    }

    TF_Faturamento* tela = nullptr;
};

TEST_F(EstradaBoleto, EveryPrintKeepsTheSlipItPrintedAndNamesTheCompanyAsBeneficiary) {
    const QDate dia = QDate::fromString(
        Valor("SELECT TO_CHAR(TRUNC(SYSDATE), 'YYYY-MM-DD') FROM DUAL").toString(), Qt::ISODate);
    const int romaneio = RomaneioFaturado();
    ASSERT_GT(romaneio, 0);
    const int id =
        Valor(QStringLiteral(
                  "SELECT MAX(ID_NOTA_FISCAL) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = %1")
                  .arg(romaneio))
            .toInt();
    ASSERT_GT(id, 0);
    const QString titulos =
        QStringLiteral(
            "FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = (SELECT SEQUENCIAL_NOTA_SAIDA FROM "
            "VELDA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = %1)")
            .arg(id);
    ASSERT_EQ(Valor("SELECT COUNT(*) " + titulos).toInt(), 1);
    const QString titulo = Texto("SELECT SEQUENCIAL_TITULO_RECEBER " + titulos);
    const QDate vencimento =
        QDate::fromString(Texto("SELECT TO_CHAR(DATA_VENCIMENTO, 'YYYY-MM-DD') " + titulos), Qt::ISODate);
    EXPECT_EQ(vencimento, dia.addDays(30));
    const double valor = estrada::kValorPedido;
    // The beneficiary printed: company 1's name and its CNPJ, as the register keeps them.
    const QString empresa = Texto("SELECT RAZAO_SOCIAL FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
    const QString cnpj =
        estrada::Digitos(Texto("SELECT CGC FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"));
    ASSERT_EQ(cnpj.size(), 14);
    const QString cnpjImpresso =
        QStringLiteral("%1.%2.%3/%4-%5")
            .arg(cnpj.mid(0, 2), cnpj.mid(2, 3), cnpj.mid(5, 3), cnpj.mid(8, 4), cnpj.mid(12, 2));
    const QString nomeConta = Texto(
        "SELECT NOME FROM VELDA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = "
        "(SELECT NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE) FROM "
        "VELDA_FIN.TITULO_RECEBER T JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO "
        "WHERE T.SEQUENCIAL_TITULO_RECEBER = " +
        titulo + ")");
    dialogs.OnEveryModal("TF_MensagemNossoNumero", [](ui::Form&) { return int(ui::mrOk); });

    // What the title keeps after a print, against the slip worked by hand, and the PDF that was printed.
    auto confere = [&](const Impressao& i, const QString& impresso) {
        SCOPED_TRACE(i.passo);
        const QString linha = LinhaDigitavel(QString::fromLatin1(i.campos), vencimento, valor);
        const QString barras = estrada::BarrasDaLinha(linha);
        EXPECT_EQ(Texto("SELECT NUMERO_TITULO_BANCO " + titulos), i.nossoNumero);
        EXPECT_EQ(estrada::Digitos(Texto("SELECT LINHA_DIGITAVEL_BOLETO " + titulos)), linha);
        const QByteArray guardado = Valor(
                                        "SELECT BOLETO_IMPRESSO FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE "
                                        "SEQUENCIAL_TITULO_RECEBER = " +
                                        titulo + " ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC")
                                        .toByteArray();
        ASSERT_TRUE(guardado.startsWith("%PDF"));
        const QString arquivo = pastas.NoTemp("boleto-guardado.pdf");
        PastasTeste::Escreve(arquivo, guardado);
        EXPECT_EQ(BarrasDoPdf(arquivo, pastas.Temp()), QStringList{barras});
        for (const QString& pdf : {arquivo, impresso}) {
            if (pdf.isEmpty()) continue;
            if (pdf != arquivo) {
                EXPECT_EQ(BarrasDoPdf(pdf, pastas.Temp()), QStringList{barras});
            }
            // The text as read, its ligatures spelt out and its blanks single.
            const QString texto = estrada::Executa("pdftotext", {"-layout", pdf, "-"})
                                      .replace(QChar(0xFB01), QStringLiteral("fi"))
                                      .replace(QChar(0xFB02), QStringLiteral("fl"))
                                      .simplified();
            EXPECT_TRUE(texto.contains(empresa + " CNPJ: " + cnpjImpresso)) << texto.toStdString();
            if (!nomeConta.isEmpty()) {
                EXPECT_FALSE(texto.contains(nomeConta)) << texto.toStdString();
            }
        }
    };

    // ---- "Envia": sent, authorised, the slip made and kept -----------------------------------------------
    AbreFaturamento();
    Marca(*tela->cbFaturados, true);
    Marca(*tela->cbAutorizados, true);
    ASSERT_TRUE(MarcaRomaneio(romaneio));
    dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
        auto& t = static_cast<TF_eDoc&>(f);
        t.TempoLimiteManagerMs = 10000;
        for (t.Q_Romaneio.First(); !t.Q_Romaneio.Eof(); t.Q_Romaneio.Next()) {
            t.Q_Romaneio.Edit();
            t.Q_Romaneio.FieldByName("SEL")->SetAsInteger(
                t.Q_Romaneio.FieldByName("ID_NOTA_FISCAL")->AsInteger() == id ? 1 : 0);
            t.Q_Romaneio.Post();
        }
        ui::testing::UserClick(*t.btnEnvia);
        return int(ui::mrOk);
    });
    ui::testing::UserClick(*tela->b_eDoc);
    ASSERT_EQ(CampoNota(id, "SITUACAO").toString(), "A") << dialogs.Texts().join('\n').toStdString();
    confere(kImpressoes[0], QString());

    // ---- "&Boletos" twice: the laser slips of the list ---------------------------------------------------
    for (const Impressao* i : {&kImpressoes[1], &kImpressoes[2]}) {
        dialogs.OnModal("TF_Faturamento_Impressao_Parametros", [&](ui::Form& f) {
            auto& d = static_cast<TF_Faturamento_Impressao_Parametros&>(f);
            d.Romaneio_Inicial->SetValue(romaneio);
            d.Romaneio_Final->SetValue(romaneio);
            ui::testing::UserChooseItem(*d.rgTipoImpressao, 1);
            d.CurrencyEdit1->SetValue(341);
            ui::testing::UserClick(*d.B_OK);
            return int(d.ModalResult());
        });
        const QStringList impressos = Impressos([&] { ui::testing::UserClick(*tela->b_imprime_boleto); });
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        ASSERT_EQ(impressos.size(), 1) << dialogs.Texts().join('\n').toStdString();
        confere(*i, impressos[0]);
    }

    // ---- The invoiced-notes list's slip dialog: "Impressão a &Laser"
    // --------------------------------------- The finance department has company 1 print its slips on plain
    // paper.
    conexao->execute(
        QStringLiteral("UPDATE VELDA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 1 WHERE CODIGO_EMPRESA = 1"));
    conexao->commit();
    ASSERT_TRUE(MarcaRomaneio(romaneio));
    F_Nota_Faturada->ShowForm();
    bool mostrado = false;
    dialogs.OnModal("TF_Nota_Faturada_Detalhe_Impressao", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Faturada_Detalhe_Impressao&>(f);
        mostrado = true;
        EXPECT_TRUE(d.B_ImpressaoLaser->Visible());
        ui::testing::UserClick(*d.B_ImpressaoLaser);
        return int(ui::mrCancel);
    });
    const QStringList impressos =
        Impressos([&] { ui::testing::UserClick(*F_Nota_Faturada->b_imprime_boleto); });
    F_Nota_Faturada->Close();
    EXPECT_TRUE(mostrado);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    ASSERT_EQ(impressos.size(), 1) << dialogs.Texts().join('\n').toStdString();
    confere(kImpressoes[3], impressos[0]);
    // One kept slip per print, the authorisation's first.
    EXPECT_EQ(
        Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
              titulo)
            .toInt(),
        4);
    EXPECT_FALSE(conexao->inTransaction());
}

}  // namespace
