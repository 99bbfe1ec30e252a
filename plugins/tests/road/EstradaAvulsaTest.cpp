// The stand-alone note's road on a new demo installation: typed on the host's stand-alone notes screen
// as the clerk types it (header, two items, each stored), closed ("Fec&har"), which makes its NF-e
// record as the note generation does; sent from its "e&Doc" through company 1's document manager and
// authorised by the tax authority's stand-in; its DANFE printed into the print output folder.

// The controls first: the test helpers name them.
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCore.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "plugins/tests/road/EstradaAvulsa.h"

#include <QDate>

#include "edoc/manager/U_eDoc.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronica.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaDetalhe.h"
#include "fiscalnotes/cce/U_CartaCorrecaoEletronicaImpressao.h"
#include "platform/data/Query.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe.h"
#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_Item.h"

namespace {

using estrada::Digita;
using estrada::Sai;

struct Item {
    const char* produto;
    const char* quantidade;
    const char* preco;
    double total;  // quantity times price, by hand
};

using EstradaAvulsa = estrada::TelaAvulsa;

TEST_F(EstradaAvulsa, ATypedNoteWithTwoItemsIsClosedSentAuthorisedAndItsDanfePrinted) {
    // Company 1's sale category for typed notes, its customer 1003; a box and a limestone by the unit.
    const double total = 125.00 + 121.00;
    const std::vector<Item> itens{{"8702", "10", "12,50", 125.00}, {"8702", "4", "30,25", 121.00}};
    conexao->execute(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;"));
    conexao->commit();

    tela = new TF_Nota_Avulsa(&ui::Application::Instance());
    F_Nota_Avulsa = tela;
    tela->ShowForm();

    // ---- "&Novo": the header, the items "&Adiciona"d and "&Grava"d one by one, "Fec&har" -------------------
    int nota = 0, foto = 0;
    dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
        Digita(*d.DBE_Categoria, "61");
        Digita(*d.DBE_Codigo_Cliente, "1003");
        Sai(*d.DBE_Chave_Acesso);
        ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Itens);
        nota = tela->Q_Nota_Saida.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsInteger();
        for (const Item& it : itens) {
            dialogs.OnModal("TF_Nota_Avulsa_Detalhe_Item", [&](ui::Form& f2) {
                auto& i = static_cast<TF_Nota_Avulsa_Detalhe_Item&>(f2);
                Digita(*i.DBE_Codigo, QString::fromLatin1(it.produto));
                Digita(*i.DBE_CFOP, QStringLiteral("5102"));
                Digita(*i.DBE_Quantidade, QString::fromLatin1(it.quantidade));
                Digita(*i.DBE_Valor_Unitario, QString::fromLatin1(it.preco));
                Sai(*i.DBE_Desconto_Percentual);
                // Method A: the PIS/COFINS situation is typed on the taxes page.
                ui::testing::UserSelectTab(*i.PageControlImpostos, *i.TabSheet2);
                Digita(*i.DBE_CST_PIS, QStringLiteral("01"));
                Sai(*i.DBE_Quantidade);
                Foto(i, QStringLiteral("TF_Nota_Avulsa_Detalhe_Item_Estrada_%1").arg(++foto));
                ui::testing::UserClick(*i.B_Grava);
                return int(ui::mrOk);
            });
            ui::testing::UserClick(*d.B_Adiciona);
        }
        d.SetBounds(0, 0, 1000, 700);
        Foto(d, QStringLiteral("TF_Nota_Avulsa_Detalhe_Estrada"));
        ui::testing::UserClick(*d.b_conferir_nota);
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*tela->B_Novo);
    ASSERT_GT(nota, 0) << dialogs.Texts().join('\n').toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    const QString itensNota = QStringLiteral("FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(nota);
    EXPECT_EQ(Valor("SELECT COUNT(*) " + itensNota).toInt(), 2) << dialogs.Texts().join('\n').toStdString();
    {
        QList<double> totais;
        auto q = conexao->prepare("SELECT VALOR_TOTAL " + itensNota + " ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO");
        q->execute();
        while (q->next()) totais << q->value(0).toDouble();
        EXPECT_EQ(totais, (QList<double>{itens[0].total, itens[1].total}));
    }
    const QString doNota = QStringLiteral("FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(nota);
    EXPECT_EQ(Texto("SELECT SITUACAO " + doNota), "G");
    EXPECT_DOUBLE_EQ(Valor("SELECT TOTAL_PRODUTOS " + doNota).toDouble(), total);
    EXPECT_DOUBLE_EQ(Valor("SELECT VALOR_TOTAL " + doNota).toDouble(), total);

    // Its NF-e record, as the note generation makes one: typed, the recipient the customer's entity, the
    // note's number, value and dates, the key by hand, its TX2 rows.
    const int id = Valor("SELECT ID_NOTA_FISCAL " + doNota).toInt();
    ASSERT_GT(id, 0);
    const QString hoje = Texto("SELECT TO_CHAR(TRUNC(SYSDATE), 'YYYY-MM-DD') FROM DUAL");
    EXPECT_EQ(CampoNota(id, "SITUACAO").toString(), "D");
    EXPECT_EQ(CampoNota(id, "CODIGO_EMPRESA").toInt(), 1);
    EXPECT_EQ(CampoNota(id, "ORIGEM").toString(), "M");
    EXPECT_DOUBLE_EQ(CampoNota(id, "VALOR_TOTAL").toDouble(), total);
    EXPECT_EQ(CampoNota(id, "NUMERO_DOCUMENTO").toInt(), Valor("SELECT NOTA_SAIDA " + doNota).toInt());
    EXPECT_EQ(CampoNota(id, "ID_ENTIDADE_DEST").toInt(),
              Valor("SELECT ID_ENTIDADE FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1003").toInt());
    EXPECT_EQ(CampoNota(id, "TO_CHAR(DATA_SAIDA_ENTRADA, 'YYYY-MM-DD')").toString(), hoje);
    const QString cnpj = estrada::Digitos(Texto("SELECT CGC FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"));
    const QString chave = CampoNota(id, "CHAVE_ACESSO").toString();
    ASSERT_EQ(chave.size(), 44) << chave.toStdString();
    EXPECT_EQ(chave.left(2), "50");  // MS
    // Issued today on the clock of MS, whatever the machine's: that day's year and month.
    EXPECT_EQ(chave.mid(2, 4), nfeteste::HojeNoEstado(chave).toString("yyMM"));
    EXPECT_EQ(chave.mid(6, 14), cnpj);
    EXPECT_EQ(chave.mid(20, 2), "55");
    EXPECT_EQ(chave.mid(25, 9).toInt(), CampoNota(id, "NUMERO_DOCUMENTO").toInt());
    EXPECT_EQ(chave.right(1).toInt(), estrada::DigitoChave(chave.left(43)));
    EXPECT_EQ(CampoTx2(id, "DOCUMENTO_EMITENTE").toString(), cnpj);
    EXPECT_EQ(CampoTx2(id, "SENHA_CHAVE_ACESSO").toString(), chave.mid(35, 8));

    // The list shows the note's own word for its situation, and its e-Doc button has a record to manage.
    ui::testing::UserClick(*tela->B_Localiza);
    ASSERT_TRUE(Clica(nota));
    EXPECT_EQ(tela->Q_Nota_Saida.FieldByName(QStringLiteral("DESC_SITUACAO"))->AsString(), QStringLiteral("Digitação"));
    tela->SetBounds(0, 0, 1280, 720);
    Foto(*tela, QStringLiteral("TF_Nota_Avulsa_Estrada"));

    // ---- "e&Doc" -> "Envia": authorised by the authority through the document manager --------------------
    QString logEnvio;
    NoEDoc(nota, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnEnvia);
        logEnvio = t.RichProgresso->Lines().List().join('\n');
        Foto(t, QStringLiteral("TF_eDoc_Estrada_Avulsa_Envio"));
    });
    ASSERT_EQ(CampoNota(id, "SITUACAO").toString(), "A") << logEnvio.toStdString() << dialogs.Texts().join('\n').toStdString();
    const QString protocolo = ProtocoloAutoridade(chave);
    ASSERT_FALSE(protocolo.isEmpty());
    EXPECT_EQ(CampoNota(id, "NUMERO_PROTOCOLO").toString(), protocolo);
    const QString nfeProc = CampoNota(id, "ARQUIVO_NFE").toString();
    EXPECT_TRUE(nfeProc.contains("<nProt>" + protocolo + "</nProt>")) << nfeProc.left(300).toStdString();
    EXPECT_TRUE(nfeProc.contains("Id=\"NFe" + chave + "\""));
    EXPECT_EQ(nfeProc.count("<det nItem="), 2);
    EXPECT_TRUE(nfeProc.contains("<vNF>246.00</vNF>")) << nfeProc.toStdString();
    EXPECT_EQ(ConfereXml(nfeProc, chave + "-procNFe.xml", "procNFe_v4.00.xsd", "infNFe").toStdString(), "");
    // The note issued ('I'): the list shows it among the "Emitidas", by its NF-e's word.
    EXPECT_EQ(Texto("SELECT SITUACAO " + doNota), "I");
    if (!tela->CkbEmitidas->Checked()) ui::testing::UserClick(*tela->CkbEmitidas);
    ui::testing::UserClick(*tela->B_Localiza);
    ASSERT_TRUE(Clica(nota));
    EXPECT_EQ(tela->Q_Nota_Saida.FieldByName(QStringLiteral("DESC_SITUACAO"))->AsString(), QStringLiteral("Autorizada"));

    // ---- "Imprime": the DANFE in the print output folder -------------------------------------------------
    const QStringList antes = NaSaida("*.pdf");
    dialogs.ClearCalls();
    NoEDoc(nota, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnImprime); });
    const QStringList impressos = estrada::Novos(antes, NaSaida("*.pdf"));
    ASSERT_EQ(impressos.size(), 1) << dialogs.Texts().join('\n').toStdString();
    EXPECT_TRUE(dialogs.Texts().contains("Documentos impressos na impressora padrão!")) << dialogs.Texts().join('\n').toStdString();
    const QString pdf = QDir(Saida()).filePath(impressos[0]);
    const QString texto = estrada::TextoPdf(pdf);
    EXPECT_TRUE(texto.contains(estrada::Grupos(chave))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(protocolo)) << texto.toStdString();
    EXPECT_TRUE(texto.contains("CAIXA DE PAPELAO 40X30")) << texto.toStdString();
    for (const char* valor : {"125,00", "121,00", "246,00"}) EXPECT_TRUE(texto.contains(QLatin1String(valor))) << valor;
    EXPECT_EQ(estrada::CodigosPdf(pdf, pastas.Temp()), QStringList{chave});

    // ---- The register's correction letter, sent and then printed ("Im&prime") into the output folder --------
    const QString correcao = QStringLiteral("Onde se le caixa 40x30, leia-se caixa 40x30x20");
    QStringList cartas;
    {
        auto* lista = new TF_CartaCorrecaoEletronica(&ui::Application::Instance());
        dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronica"), [&](ui::Form& form) {
            auto& t = static_cast<TF_CartaCorrecaoEletronica&>(form);
            t.TempoLimiteMs = 10000;
            estrada::NovaCarta(dialogs, t, correcao);
            const QStringList antesCarta = NaSaida("*.pdf");
            dialogs.ClearCalls();
            dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronicaImpressao"), [&](ui::Form& f) {
                auto& im = static_cast<TF_CartaCorrecaoEletronicaImpressao&>(f);
                Foto(im, QStringLiteral("TF_CartaCorrecaoEletronicaImpressao_Estrada_Avulsa"));
                ui::testing::UserClick(*im.B_Print);
                return int(ui::mrCancel);
            });
            ui::testing::UserClick(*t.B_Print);
            cartas = estrada::Novos(antesCarta, NaSaida("*.pdf"));
            Foto(t, QStringLiteral("TF_CartaCorrecaoEletronica_Estrada_Avulsa"));
            return int(ui::mrCancel);
        });
        std::int16_t quantidade = -1;
        lista->gerenciarCCE(id, quantidade);
        lista->Free();
    }
    const QString protocoloCarta = ProtocoloEvento(chave, "110110");
    EXPECT_FALSE(protocoloCarta.isEmpty()) << dialogs.Texts().join('\n').toStdString();
    EXPECT_EQ(Texto(QStringLiteral("SELECT NUMERO_PROTOCOLO FROM VELDA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = %1").arg(id)),
              protocoloCarta);
    ASSERT_EQ(cartas.size(), 1) << dialogs.Texts().join('\n').toStdString() << erros.join('\n').toStdString();
    EXPECT_TRUE(dialogs.Texts().contains("Documento impresso na impressora padrão!")) << dialogs.Texts().join('\n').toStdString();
    const QString textoCarta = estrada::TextoPdf(QDir(Saida()).filePath(cartas[0]));
    EXPECT_TRUE(textoCarta.contains(correcao)) << textoCarta.toStdString();
    EXPECT_TRUE(textoCarta.contains(chave) || textoCarta.contains(estrada::Grupos(chave))) << textoCarta.toStdString();

    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    ConfereBanco();
}

}  // namespace
