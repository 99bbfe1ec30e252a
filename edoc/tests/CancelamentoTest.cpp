// "Cancela" on the loading-list tab: the selection's refusals, the cancellation dialog (justification,
// reason of a note shipped with the box reader, destination order and its transfer), the cancellation at
// the document manager with the database's routine in the transaction the answer ends, and the
// database-only cancellation of a company without NF-e.

#include <QDir>

#include "core/U_VELDA.h"
#include "core/U_PesquisaGlobal5.h"
#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/tests/EdocTeste.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/RichEdit.h"

namespace {

const QString kJustificativa = QStringLiteral("Venda desfeita pelo cliente");

// The invoicing's transfer screen as the dialog reaches it: each call recorded, its outcome scripted.
struct TransferenciaFalsa : ITransferenciaExpedicao {
    QStringList* chamadas;
    bool conclui;
    bool desfaz;
    bool SetarPedidoOrigemDestino(double o, double d) override {
        *chamadas << QStringLiteral("transfere %1>%2").arg(o).arg(d);
        return conclui;
    }
    bool DesfazerTransferenciaPedidoOrigemDestino(double o, double d) override {
        *chamadas << QStringLiteral("desfaz %1>%2").arg(o).arg(d);
        return desfaz;
    }
};

}  // namespace

class Cancelamento : public EdocTeste {
  protected:
    void SetUp() override {
        EdocTeste::SetUp();
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (900, 1)");
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (901, 1)");
        conexao->commit();
        manager.SetVencimentoCertificado("nfe", "30/12/2026 23:59:59");
    }
    void TearDown() override {
        CriaTransferenciaExpedicao = nullptr;
        tela.reset();
        EdocTeste::TearDown();
    }

    static QString ChaveNota(int numero) { return Chave("55", "1", QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'))); }

    // A note of loading list 900 of order `pedido`, known to the manager when authorised; `leitor` ships
    // the order's item with the box reader.
    void NotaRomaneio(int id, const QString& situacao, int numero, int pedido, bool leitor = false) {
        Nota(id, situacao, ChaveNota(numero), numero);
        Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 1 WHERE ID_NOTA_FISCAL = %1").arg(id));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                           "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) VALUES (%1, 1, %2, %1, 900, %3)")
                .arg(id)
                .arg(numero)
                .arg(pedido));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
                           "SEQUENCIAL_ROMANEIO) VALUES (%1, 1, 1, 'F', 900)")
                .arg(pedido));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                           "MODO_EMBARQUE) VALUES (%1, %1, 1, '%2')")
                .arg(pedido)
                .arg(leitor ? "L" : "M"));
        if (situacao == QLatin1String("A")) {
            EdocManagerServer::Documento d;
            d.campos = {{"chave", ChaveNota(numero)}, {"situacao", "AUTORIZADA"}, {"cstat", "100"},
                        {"xmotivo", "Autorizado o uso da NF-e"}, {"numero", QString::number(numero)},
                        {"xmlcancdestinatario",
                         QStringLiteral("<![CDATA[<procCancNFe><nProt>%1</nProt></procCancNFe>]]>").arg(numero)}};
            manager.AdicionaDocumento("nfe", d);
        }
        conexao->commit();
    }

    // An approved order of loading list 901 that can take the boxes.
    void PedidoDestino(int pedido) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
                           "SEQUENCIAL_ROMANEIO) VALUES (%1, 1, 1, 'A', 901)")
                .arg(pedido));
        conexao->commit();
    }

    // The loading list's screen; the handler runs while it shows.
    void NoRomaneio(const std::function<void(TF_eDoc&)>& acao) { MostraRomaneios(tela, {900}, acao); }

    // The user ticks these notes and presses "Cancela", confirming; `dialogo` plays the dialog.
    void Cancela(TF_eDoc& t, const QList<int>& ids, const std::function<void(TF_eDocCancelamento&)>& dialogo) {
        for (t.Q_Romaneio.First(); !t.Q_Romaneio.Eof(); t.Q_Romaneio.Next()) {
            t.Q_Romaneio.Edit();
            t.Q_Romaneio.FieldByName("SEL")->SetAsInteger(
                ids.contains(t.Q_Romaneio.FieldByName("ID_NOTA_FISCAL")->AsInteger()) ? 1 : 0);
            t.Q_Romaneio.Post();
        }
        // Without a dialog to play, the selection is refused before the question.
        if (dialogo) {
            dialogs.OnModal("TF_eDocCancelamento", [&](ui::Form& f) {
                dialogo(static_cast<TF_eDocCancelamento&>(f));
                return ui::mrNone;
            });
            dialogs.Answer(ui::mrYes);
        }
        ui::testing::UserClick(*t.btnCancela);
    }

    // The user types the justification and presses OK.
    static void Confirma(TF_eDocCancelamento& d, const QString& justificativa = kJustificativa) {
        ui::testing::UserType(*d.MemoJustificativaCancelamento, justificativa);
        ui::testing::UserClick(*d.B_Sair);
    }

    // The transfer screen the dialog gets: it completes and undoes every transfer, recording each call.
    static void RegistraTransferencia(QStringList& chamadas) {
        CriaTransferenciaExpedicao = [&chamadas](ui::Component*) {
            auto t = std::make_unique<TransferenciaFalsa>();
            t->chamadas = &chamadas;
            t->conclui = true;
            t->desfaz = true;
            return std::unique_ptr<ITransferenciaExpedicao>(std::move(t));
        };
    }

    // Every lookup of the dialog is answered by searching the next of `escolhas`; the single row found
    // closes the lookup.
    void EscolheNasPesquisas(QStringList& escolhas) {
        dialogs.OnEveryModal(QStringLiteral("TF_PesquisaGlobal5"), [&escolhas](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            ui::testing::UserType(*p.Word_Search, escolhas.takeFirst());
            ui::testing::UserClick(*p.B_Localiza);
            return ui::mrNone;
        });
    }

    int Chamadas() { return Valor("SELECT COUNT(*) FROM VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA").toInt(); }
    std::vector<EdocManagerServer::Requisicao> Pedidos(const std::string& caminho) {
        std::vector<EdocManagerServer::Requisicao> r;
        for (const auto& q : manager.Requisicoes())
            if (q.path == caminho) r.push_back(q);
        return r;
    }
    static QStringList Log(TF_eDoc& t) { return t.RichProgresso->Lines().List(); }

    std::unique_ptr<TF_eDoc> tela;
};

// A confirmed cancellation: the note is cancelled in the database inside the transaction the manager's
// answer commits, then written cancelled with the protocol, date and cancellation XML.
TEST_F(Cancelamento, AnAuthorisedNoteIsCancelledWithItsProtocolDateAndXml) {
    NotaRomaneio(1, "A", 12, 501);
    bool dialogoMostrado = false;
    NoRomaneio([&](TF_eDoc& t) {
        Cancela(t, {1}, [&](TF_eDocCancelamento& d) {
            dialogoMostrado = true;
            // Not a reader-shipped note: the justification only.
            EXPECT_FALSE(d.pnlMotivoCancelamento->Visible());
            EXPECT_FALSE(d.pnlRecepcaoFisica->Visible());
            EXPECT_FALSE(d.pnlPedidoDestino->Visible());
            EXPECT_FALSE(d.pnlDocumentosItensLeitor->Visible());
            // ... and the dialog no taller than its tool bar and the justification.
            EXPECT_LE(d.ClientHeight(), d.pnlJustificativa->Top() + d.pnlJustificativa->Height() + 8);
            EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDocCancelamento.png")));
            Confirma(d);
        });
        const auto pedidos = Pedidos("/ManagerAPIWeb/nfe/cancela");
        ASSERT_EQ(pedidos.size(), 1u);
        const std::vector<std::pair<std::string, std::string>> campos = {
            {"ChaveNota", ChaveNota(12).toStdString()},
            {"Justificativa", kJustificativa.toStdString()},
            {"CNPJ", kCnpj.toStdString()},
            {"Grupo", "GRUPO1"}};
        EXPECT_EQ(pedidos[0].formulario, campos);
        EXPECT_TRUE(Log(t).contains("Configurando Cancelamento...")) << Log(t).join('\n').toStdString();
    });
    EXPECT_TRUE(dialogoMostrado);
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
    EXPECT_TRUE(CampoNota(1, "NUMERO_PROTOCOLO_CANCELAMENTO").toString().startsWith("13526"));
    EXPECT_FALSE(CampoNota(1, "DATA_CANCELAMENTO").isNull());
    EXPECT_EQ(CampoNota(1, "XML_CANCELAMENTO").toString(), "<procCancNFe><nProt>12</nProt></procCancNFe>");
    // The database's routine ran once, with the dialog's values: reason D, no reception, no destination.
    ASSERT_EQ(Chamadas(), 1);
    EXPECT_EQ(Valor("SELECT ID_NOTA_FISCAL || '|' || REIMPRIME_NOTA || '|' || JUSTIFICATIVA || '|' || MOTIVO_CANCELAMENTO "
                    "|| '|' || NVL(TO_CHAR(ID_RECEPCAO_FISICA), '-') || '|' || NVL(TO_CHAR(SEQUENCIAL_PEDIDO_DESTINO), '-') "
                    "|| '|' || TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI') FROM VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA")
                  .toString(),
              "1|0|" + kJustificativa + "|D|-|-|10/03/2026 09:30");
    conexao->rollback();
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
    EXPECT_EQ(Chamadas(), 1);
}

TEST_F(Cancelamento, ACancellationXmlTheManagerCannotGiveLeavesItEmpty) {
    NotaRomaneio(1, "A", 12, 501);
    manager.RespondeCaminho("/ManagerAPIWeb/nfe/consulta", "EXCEPTION|EspdManException|Falha na consulta");
    // The consult of the cancelled note still reads its situation: only the XML fails.
    manager.LimpaRespostaCaminho("/ManagerAPIWeb/nfe/consulta");
    EdocManagerServer::Documento d;
    // The manager has no cancellation XML to give for it.
    d.campos = {{"chave", ChaveNota(12)}, {"situacao", "AUTORIZADA"}, {"cstat", "100"}, {"numero", "12"},
                {"xmlcancdestinatario", ""}};
    manager.AdicionaDocumento("nfe", d);
    NoRomaneio([&](TF_eDoc& t) { Cancela(t, {1}, [](TF_eDocCancelamento& d) { Confirma(d); }); });
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
    EXPECT_EQ(CampoNota(1, "XML_CANCELAMENTO").toString(), "");
}

// The selection is checked before the dialog opens; every refusal leaves the notes as they were.
TEST_F(Cancelamento, TheSelectionsRefusals) {
    NotaRomaneio(1, "A", 12, 501);
    NotaRomaneio(2, "D", 13, 502);
    NotaRomaneio(3, "A", 14, 503);
    Sql("INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
        "SEQUENCIAL_PEDIDO) VALUES (1, 1, 503)");
    conexao->commit();
    struct Caso {
        const char* nome;
        QList<int> notas;
        QStringList mensagens;
    } casos[] = {
        {"a typed note among them",
         {1, 2},
         {"Não é permitido o cancelamento da(s) nota(s) 13 pois somente é permitido o cancelamento de notas fiscais "
          "Autorizadas! "}},
        {"a return occurrence",
         {3},
         {"Nota fiscal [00000014] \rcontem Ocorrencia de Devolução não podendo ser cancelada!",
          "Atenção! Selecione uma nota para prosseguir! "}},
    };
    NoRomaneio([&](TF_eDoc& t) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            dialogs.ClearCalls();
            Cancela(t, c.notas, nullptr);
            EXPECT_EQ(dialogs.Texts(), c.mensagens);
        }
    });
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoNota(3, "SITUACAO").toString(), "A");
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/nfe/cancela").empty());
}

// A note carried by a live manifest is not cancelled, whichever of its manifests is the live one; leaving
// the dialog cancels nothing.
TEST_F(Cancelamento, ALiveManifestOrLeavingTheDialogCancelsNothing) {
    NotaRomaneio(1, "A", 12, 501);
    Sql("INSERT INTO VELDA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SITUACAO_MDFE) VALUES (1, 1, 7, 'C')");
    Sql("INSERT INTO VELDA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SITUACAO_MDFE) VALUES (2, 1, 8, 'A')");
    Sql("INSERT INTO VELDA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL) VALUES (1, 1, 1)");
    Sql("INSERT INTO VELDA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL) VALUES (2, 2, 1)");
    conexao->commit();
    NoRomaneio([&](TF_eDoc& t) {
        Cancela(t, {1}, [](TF_eDocCancelamento& d) { Confirma(d); });
        EXPECT_TRUE(dialogs.Texts().contains("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe "
                                             "que está com a situação \"Autorizado\"!"))
            << dialogs.Texts().join('\n').toStdString();
        Sql("UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'D' WHERE ID_MDFE = 2");
        conexao->commit();
        Cancela(t, {1}, [](TF_eDocCancelamento& d) {
            ui::testing::UserType(*d.MemoJustificativaCancelamento, kJustificativa);
            ui::testing::UserClick(*d.SpeedButton3);
        });
    });
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(Chamadas(), 0);
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/nfe/cancela").empty());
}

// The manager's answer decides: a consult still reading the note authorised, or a failure reply, undoes the
// database's cancellation; the note stays in processing (committed before the request), and a failure stops
// the run before the next note.
TEST_F(Cancelamento, AnAnswerOtherThanCancelledRollsTheRoutineBack) {
    struct Caso {
        const char* nome;
        const char* resposta;  // the cancel reply; empty: the stand-in's, but the note is not cancelled there
        QString mensagem;
        bool segundaTentada;
    } casos[] = {
        {"consult reads authorised", "", "", true},
        {"exception", "EXCEPTION|EspdManCancelamentoException|Prazo de cancelamento esgotado",
         "Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem destacada em vermelho no campo "
         "\"Progresso\" !",
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql("DELETE FROM VELDA_NFE.NOTA_FISCAL");
        Sql("DELETE FROM VELDA_MAT.NOTA_SAIDA");
        Sql("DELETE FROM VELDA_VEN.PEDIDO");
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO");
        conexao->commit();
        NotaRomaneio(1, "A", 12, 501);
        NotaRomaneio(2, "A", 13, 502);
        manager.LimpaRequisicoes();
        dialogs.ClearCalls();
        const QString resposta = QString::fromLatin1(c.resposta);
        if (resposta.isEmpty())
            manager.RespondeCaminho("/ManagerAPIWeb/nfe/cancela", "0|999|Pedido recebido");
        else
            manager.RespondeCaminho("/ManagerAPIWeb/nfe/cancela", resposta);
        NoRomaneio([&](TF_eDoc& t) {
            Cancela(t, {1, 2}, [](TF_eDocCancelamento& d) { Confirma(d); });
            if (!resposta.isEmpty()) {
                EXPECT_TRUE(dialogs.Texts().contains(c.mensagem)) << dialogs.Texts().join('\n').toStdString();
                const QStringList log = Log(t);
                ASSERT_FALSE(log.isEmpty());
                EXPECT_EQ(t.RichProgresso->LineAttributes(int(log.size()) - 1).Color, ui::clRed);
            }
        });
        manager.LimpaRespostaCaminho("/ManagerAPIWeb/nfe/cancela");
        EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "P");
        EXPECT_TRUE(CampoNota(1, "XML_CANCELAMENTO").isNull());
        EXPECT_EQ(Chamadas(), 0);  // the routine's work was undone
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/cancela").size(), c.segundaTentada ? 2u : 1u);
        EXPECT_EQ(CampoNota(2, "SITUACAO").toString(), c.segundaTentada ? "P" : "A");
    }
}

// A company without NF-e cancels its notes in the database only.
TEST_F(Cancelamento, WithoutNFeTheNoteIsCancelledInTheDatabaseOnly) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_NFE = 0");
    conexao->commit();
    NotaRomaneio(1, "A", 12, 501);
    NoRomaneio([&](TF_eDoc& t) { Cancela(t, {1}, [](TF_eDocCancelamento& d) { Confirma(d); }); });
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/nfe/cancela").empty());
    EXPECT_EQ(Chamadas(), 1);
    conexao->rollback();
    EXPECT_EQ(Chamadas(), 1);  // committed
}

// The dialog's checks, one case per row: the justification's length, and for a reader-shipped note of the
// loading list the destination order and its transfer.
TEST_F(Cancelamento, TheDialogsChecks) {
    NotaRomaneio(1, "A", 12, 501, true);
    PedidoDestino(601);
    // The note's own order still approved, so that only the origin check refuses it.
    Sql("UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 501");
    conexao->commit();
    QStringList chamadas;
    RegistraTransferencia(chamadas);
    QStringList textos;
    NoRomaneio([&](TF_eDoc& t) {
        Cancela(t, {1}, [&](TF_eDocCancelamento& d) {
            EXPECT_TRUE(d.pnlMotivoCancelamento->Visible());
            EXPECT_TRUE(d.pnlPedidoDestino->Visible());
            // The company does not demand receptions: the box stays disabled.
            EXPECT_TRUE(d.pnlRecepcaoFisica->Visible());
            EXPECT_FALSE(d.edtRecepcaoFisica->Enabled());
            // The reason's panels below the justification, all of them within the dialog.
            EXPECT_GE(d.ClientHeight(), d.pnlPedidoDestino->Top() + d.pnlPedidoDestino->Height());
            // 14 characters are refused; the dialog stays.
            ui::testing::UserType(*d.MemoJustificativaCancelamento, "Venda desfeita");
            ui::testing::UserClick(*d.B_Sair);
            EXPECT_EQ(dialogs.Texts().last(), "A justificativa deve conter mais de 15 caracteres!");
            ui::testing::UserType(*d.MemoJustificativaCancelamento, "!");  // 15 now
            // Novo Faturamento: a destination equal to the note's own order is refused and the box keeps the
            // previous one.
            ui::testing::UserClick(*d.rdbNovoFaturamento);
            EXPECT_TRUE(d.edtPedidoDestino->Enabled());
            ui::testing::UserType(*d.edtPedidoDestino, "601");
            ui::testing::UserFocus(*d.MemoJustificativaCancelamento);
            d.edtPedidoDestino->Clear();
            ui::testing::UserType(*d.edtPedidoDestino, "501");
            ui::testing::UserFocus(*d.MemoJustificativaCancelamento);
            EXPECT_EQ(dialogs.Texts().last(), "O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! ");
            EXPECT_EQ(d.edtPedidoDestino->Text(), "601");
            // OK without the transfer is refused; the transfer then lets it through.
            ui::testing::UserClick(*d.B_Sair);
            EXPECT_TRUE(dialogs.Texts().last().startsWith("ATENÇÃO!\rNão é possível prosseguir com o Cancelamento"));
            ui::testing::UserClick(*d.btnTranferenciaExpedicao);
            EXPECT_EQ(dialogs.Texts().last(), "Transferência Concluída");
            EXPECT_TRUE(d.ckbRealizaTransferencia->Checked());
            EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDocCancelamento_Leitor.png")));
            ui::testing::UserClick(*d.B_Sair);
        });
        textos = dialogs.Texts();
    });
    EXPECT_EQ(chamadas, QStringList{"transfere 501>601"});
    EXPECT_EQ(Valor("SELECT MOTIVO_CANCELAMENTO || '|' || SEQUENCIAL_PEDIDO_DESTINO FROM "
                    "VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA").toString(),
              "N|601");
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
}

// "Sair" after a transfer undoes it and cancels nothing.
TEST_F(Cancelamento, LeavingAfterATransferUndoesIt) {
    NotaRomaneio(1, "A", 12, 501, true);
    PedidoDestino(601);
    QStringList chamadas;
    RegistraTransferencia(chamadas);
    NoRomaneio([&](TF_eDoc& t) {
        Cancela(t, {1}, [&](TF_eDocCancelamento& d) {
            ui::testing::UserType(*d.MemoJustificativaCancelamento, kJustificativa);
            ui::testing::UserClick(*d.rdbNovoFaturamento);
            ui::testing::UserType(*d.edtPedidoDestino, "601");
            ui::testing::UserClick(*d.btnTranferenciaExpedicao);
            ui::testing::UserClick(*d.SpeedButton3);
        });
    });
    EXPECT_EQ(chamadas, (QStringList{"transfere 501>601", "desfaz 501>601"}));
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(Chamadas(), 0);
}

// A destination typed over one whose boxes were transferred: the transfer is undone and OK asks for the
// new destination's own transfer, whether the user left the box or pressed OK from inside it.
TEST_F(Cancelamento, ADestinationChangedAfterATransferNeedsItsOwnTransfer) {
    const QString restaram = QStringLiteral(
        "ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
        "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição.");
    for (bool saiDaCaixa : {true, false}) {
        SCOPED_TRACE(saiDaCaixa ? "leaving the box" : "OK from inside the box");
        const int id = saiDaCaixa ? 1 : 2;
        const int pedido = 500 + id;
        NotaRomaneio(id, "A", 11 + id, pedido, true);
        PedidoDestino(600 + 10 * id + 1);
        PedidoDestino(600 + 10 * id + 2);
        const QString primeiro = QString::number(600 + 10 * id + 1), segundo = QString::number(600 + 10 * id + 2);
        QStringList chamadas;
        RegistraTransferencia(chamadas);
        NoRomaneio([&](TF_eDoc& t) {
            Cancela(t, {id}, [&](TF_eDocCancelamento& d) {
                ui::testing::UserType(*d.MemoJustificativaCancelamento, kJustificativa);
                ui::testing::UserClick(*d.rdbNovoFaturamento);
                ui::testing::UserType(*d.edtPedidoDestino, primeiro);
                ui::testing::UserClick(*d.btnTranferenciaExpedicao);
                ASSERT_TRUE(d.ckbRealizaTransferencia->Checked());
                d.edtPedidoDestino->Clear();
                ui::testing::UserType(*d.edtPedidoDestino, segundo);
                if (saiDaCaixa) ui::testing::UserFocus(*d.MemoJustificativaCancelamento);
                ui::testing::UserClick(*d.B_Sair);
                EXPECT_EQ(dialogs.Texts().last(), restaram);
                EXPECT_FALSE(d.ckbRealizaTransferencia->Checked());
                EXPECT_EQ(d.edtPedidoDestino->Text(), segundo);
                ui::testing::UserClick(*d.btnTranferenciaExpedicao);
                EXPECT_EQ(dialogs.Texts().last(), "Transferência Concluída");
                ui::testing::UserClick(*d.B_Sair);
            });
        });
        const QString p = QString::number(pedido);
        EXPECT_EQ(chamadas, (QStringList{"transfere " + p + ">" + primeiro, "desfaz " + p + ">" + primeiro,
                                         "transfere " + p + ">" + segundo}));
        EXPECT_EQ(Valor(QStringLiteral("SELECT MOTIVO_CANCELAMENTO || '|' || SEQUENCIAL_PEDIDO_DESTINO FROM "
                                       "VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA WHERE ID_NOTA_FISCAL = %1")
                            .arg(id))
                      .toString(),
                  "N|" + segundo);
        EXPECT_EQ(CampoNota(id, "SITUACAO").toString(), "C");
        tela.reset();
    }
}

// The component back end's dialog: with UTILIZA_NFE 1 the print mode reported is 0.
TEST_F(Cancelamento, TheComponentBackEndsDialogReportsThroughItsFields) {
    struct Caso {
        int utilizaNFe;
        int reimprime;
    } casos[] = {{1, 0}, {0, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.utilizaNFe);
        data::Query parametros(&Data_Base());
        parametros.SQL().Add(QStringLiteral("SELECT %1 UTILIZA_NFE FROM DUAL").arg(c.utilizaNFe));
        parametros.Open();
        int notificacoes = 0;
        TF_eDocNFeCancelamento d(nullptr, nullptr, &parametros, false, [&](ui::Component&) { ++notificacoes; });
        d.imprime = 1;
        dialogs.OnModal("TF_eDocNFeCancelamento", [&](ui::Form&) {
            Confirma(d);
            return ui::mrNone;
        });
        d.ShowModal();
        EXPECT_EQ(notificacoes, 1);
        EXPECT_TRUE(d.vCancelar);
        EXPECT_EQ(d.vReimprime, c.reimprime);
        EXPECT_EQ(d.vMotivoCancelamento, "D");
        EXPECT_EQ(d.vRecepcaoFisica, 0);
        EXPECT_EQ(d.vPedidoDestino, 0);
    }
}

// Several reader-shipped notes under "Novo Faturamento": the grid asks each note's destination (chosen in
// the destination lookup of its row) and its completed transfer; OK names the first note lacking either.
TEST_F(Cancelamento, SeveralNotesNeedEachADestinationAndATransfer) {
    NotaRomaneio(1, "A", 12, 501, true);
    NotaRomaneio(2, "A", 13, 502, true);
    PedidoDestino(601);
    PedidoDestino(602);
    QStringList chamadas;
    RegistraTransferencia(chamadas);
    QStringList destinos{"601", "602"};
    EscolheNasPesquisas(destinos);
    const QString semDestino = QStringLiteral(
        "ATENÇÃO!\rPara o motivo \"Novo Faturamento\" é obrigatório informar um Pedido de Destino para Documento Nº %1,\r e "
        "o mesmo se encontra sem preenchimento! Por favor, verifique!");
    NoRomaneio([&](TF_eDoc& t) {
        Cancela(t, {1, 2}, [&](TF_eDocCancelamento& d) {
            ui::testing::UserType(*d.MemoJustificativaCancelamento, kJustificativa);
            EXPECT_FALSE(d.pnlDocumentosItensLeitor->Visible());
            ui::testing::UserClick(*d.rdbNovoFaturamento);
            ASSERT_TRUE(d.pnlDocumentosItensLeitor->Visible());
            ui::GridCore& grade = *d.cxGrid2Level1NotasFat->Core();
            // Visible columns: Documento, Pedido Destino, Transferência Expedição, the transfer button.
            ui::testing::UserClick(*d.B_Sair);
            EXPECT_EQ(dialogs.Texts().last(), semDestino.arg(12));
            ASSERT_TRUE(ui::testing::UserClickCellButton(grade, 0, 1));
            ui::testing::UserClick(*d.B_Sair);
            EXPECT_EQ(dialogs.Texts().last(), semDestino.arg(13));
            ASSERT_TRUE(ui::testing::UserClickCellButton(grade, 1, 1));
            // Destinations given, transfers not made.
            ui::testing::UserClick(*d.B_Sair);
            EXPECT_TRUE(dialogs.Texts().last().startsWith("ATENÇÃO!\rNão é possível prosseguir com o Cancelamento"))
                << dialogs.Texts().last().toStdString();
            ASSERT_TRUE(ui::testing::UserClickCell(grade, 0, 3));
            ASSERT_TRUE(ui::testing::UserClickCell(grade, 1, 3));
            EXPECT_EQ(dialogs.Texts().last(), "Transferência Concluída");
            ui::testing::UserClick(*d.B_Sair);
        });
    });
    EXPECT_EQ(chamadas, (QStringList{"transfere 501>601", "transfere 502>602"}));
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
    EXPECT_EQ(CampoNota(2, "SITUACAO").toString(), "C");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA WHERE MOTIVO_CANCELAMENTO = 'N'").toInt(), 2);
}

// In the grid, a row's destination changed after its transfer (here through the lookup, which asks nothing)
// counts as transferred only once its own transfer is made, and that transfer brings the boxes back from the
// earlier destination first; going over to "Desistência da Venda" brings every row's boxes back.
TEST_F(Cancelamento, GridTransfersFollowTheDestinationTheyWentTo) {
    NotaRomaneio(1, "A", 12, 501, true);
    NotaRomaneio(2, "A", 13, 502, true);
    for (int pedido : {601, 602, 603}) PedidoDestino(pedido);
    QStringList chamadas;
    RegistraTransferencia(chamadas);
    QStringList destinos;
    EscolheNasPesquisas(destinos);
    const QString restaram = QStringLiteral(
        "ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
        "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição.");
    // Both rows get a destination and their transfer; visible columns: Documento, Pedido Destino,
    // Transferência Expedição, the transfer button.
    auto transfereAmbas = [&](TF_eDocCancelamento& d) {
        ui::testing::UserType(*d.MemoJustificativaCancelamento, kJustificativa);
        ui::testing::UserClick(*d.rdbNovoFaturamento);
        ui::GridCore& grade = *d.cxGrid2Level1NotasFat->Core();
        destinos = QStringList{"601", "602"};
        ASSERT_TRUE(ui::testing::UserClickCellButton(grade, 0, 1));
        ASSERT_TRUE(ui::testing::UserClickCell(grade, 0, 3));
        ASSERT_TRUE(ui::testing::UserClickCellButton(grade, 1, 1));
        ASSERT_TRUE(ui::testing::UserClickCell(grade, 1, 3));
    };
    NoRomaneio([&](TF_eDoc& t) {
        Cancela(t, {1, 2}, [&](TF_eDocCancelamento& d) {
            transfereAmbas(d);
            ui::testing::UserClick(*d.rdbDesistenciaVenda);
            ui::testing::UserClick(*d.SpeedButton3);
        });
    });
    EXPECT_EQ(chamadas, (QStringList{"transfere 501>601", "transfere 502>602", "desfaz 501>601", "desfaz 502>602"}));
    EXPECT_EQ(Chamadas(), 0);

    chamadas.clear();
    NoRomaneio([&](TF_eDoc& t) {
        Cancela(t, {1, 2}, [&](TF_eDocCancelamento& d) {
            transfereAmbas(d);
            ui::GridCore& grade = *d.cxGrid2Level1NotasFat->Core();
            destinos = QStringList{"603"};
            ASSERT_TRUE(ui::testing::UserClickCellButton(grade, 0, 1));
            ui::testing::UserClick(*d.B_Sair);
            EXPECT_EQ(dialogs.Texts().last(), restaram);
            ASSERT_TRUE(ui::testing::UserClickCell(grade, 0, 3));
            EXPECT_EQ(dialogs.Texts().last(), "Transferência Concluída");
            ui::testing::UserClick(*d.B_Sair);
        });
    });
    EXPECT_EQ(chamadas, (QStringList{"transfere 501>601", "transfere 502>602", "desfaz 501>601", "transfere 501>603"}));
    // Each note's routine gets the destination its own row holds.
    auto chamada = [&](int nota) {
        return Valor(QStringLiteral("SELECT MOTIVO_CANCELAMENTO || '|' || SEQUENCIAL_PEDIDO_DESTINO FROM "
                                    "VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA WHERE ID_NOTA_FISCAL = %1")
                         .arg(nota))
            .toString();
    };
    EXPECT_EQ(chamada(1), "N|603");
    EXPECT_EQ(chamada(2), "N|602");
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
    EXPECT_EQ(CampoNota(2, "SITUACAO").toString(), "C");
}

// A grid row given another destination whose boxes cannot come back from the first one keeps the first
// destination and its transfer, and is cancelled with it.
TEST_F(Cancelamento, AGridRowWhoseBoxesCannotComeBackKeepsItsDestination) {
    NotaRomaneio(1, "A", 12, 501, true);
    NotaRomaneio(2, "A", 13, 502, true);
    for (int pedido : {601, 602, 603}) PedidoDestino(pedido);
    QStringList chamadas;
    bool desfazAceito = true;
    CriaTransferenciaExpedicao = [&](ui::Component*) {
        auto t = std::make_unique<TransferenciaFalsa>();
        t->chamadas = &chamadas;
        t->conclui = true;
        t->desfaz = desfazAceito;
        return std::unique_ptr<ITransferenciaExpedicao>(std::move(t));
    };
    QStringList destinos{"601", "602", "603"};
    EscolheNasPesquisas(destinos);
    NoRomaneio([&](TF_eDoc& t) {
        Cancela(t, {1, 2}, [&](TF_eDocCancelamento& d) {
            ui::testing::UserType(*d.MemoJustificativaCancelamento, kJustificativa);
            ui::testing::UserClick(*d.rdbNovoFaturamento);
            ui::GridTableView& v = *d.cxGrid2Level1NotasFat;
            ui::GridCore& grade = *v.Core();
            ASSERT_TRUE(ui::testing::UserClickCellButton(grade, 0, 1));
            ASSERT_TRUE(ui::testing::UserClickCell(grade, 0, 3));
            ASSERT_TRUE(ui::testing::UserClickCellButton(grade, 1, 1));
            ASSERT_TRUE(ui::testing::UserClickCell(grade, 1, 3));
            ASSERT_TRUE(ui::testing::UserClickCellButton(grade, 0, 1));
            desfazAceito = false;
            ASSERT_TRUE(ui::testing::UserClickCell(grade, 0, 3));
            auto valor = [&](const char* campo) {
                return v.ViewData.Records(0).Values(v.GetColumnByFieldName(QString::fromLatin1(campo))->Index()).toInt();
            };
            EXPECT_EQ(valor("SEQUENCIAL_PEDIDO_DESTINO"), 601);
            EXPECT_EQ(valor("FINALIZADA_TRANFERENCIA_PEDIDO"), 1);
            ui::testing::UserClick(*d.B_Sair);
        });
    });
    EXPECT_EQ(chamadas, (QStringList{"transfere 501>601", "transfere 502>602", "desfaz 501>601"}));
    EXPECT_EQ(Valor("SELECT MOTIVO_CANCELAMENTO || '|' || SEQUENCIAL_PEDIDO_DESTINO FROM "
                    "VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA WHERE ID_NOTA_FISCAL = 1")
                  .toString(),
              "N|601");
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
}

// Enter in a row's "Pedido Destino" cell under "Novo Faturamento": a destination typed over one whose boxes
// were transferred undoes that transfer first, and a refused undo puts the earlier destination back; the
// destination is then checked and the focus moves one row down in the same column.
TEST_F(Cancelamento, EnterInADestinationCellUndoesTheEarlierTransferChecksAndMovesDown) {
    NotaRomaneio(1, "A", 12, 501, true);
    NotaRomaneio(2, "A", 13, 502, true);
    PedidoDestino(601);
    PedidoDestino(602);
    struct Caso {
        const char* nome;
        bool transfereAntes;  // 601 typed and its boxes transferred before
        bool desfazAceito;
        const char* digitado;
        QStringList chamadas;
        QVariant destino;
        int finalizada;
        int linhaFocada;
        QString aviso;
    };
    const Caso casos[] = {
        {"a first destination", false, true, "601", {}, 601, 0, 1, {}},
        {"another one after a transfer", true, true, "602", {"transfere 501>601", "desfaz 501>601"}, 602, 0, 1, {}},
        {"a refused undo", true, false, "602", {"transfere 501>601", "desfaz 501>601"}, 601, 1, 1, {}},
        {"an order that is not approved", false, true, "999", {}, 999, 0, 0,
         QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não "
                        "está na situação de Aprovado! Por favor, verifique!")},
    };
    QStringList chamadas;
    bool desfazAceito = true;
    CriaTransferenciaExpedicao = [&](ui::Component*) {
        auto t = std::make_unique<TransferenciaFalsa>();
        t->chamadas = &chamadas;
        t->conclui = true;
        t->desfaz = desfazAceito;
        return std::unique_ptr<ITransferenciaExpedicao>(std::move(t));
    };
    NoRomaneio([&](TF_eDoc& t) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            chamadas.clear();
            desfazAceito = true;
            Cancela(t, {1, 2}, [&](TF_eDocCancelamento& d) {
                ui::testing::UserClick(*d.rdbNovoFaturamento);
                ASSERT_TRUE(d.pnlDocumentosItensLeitor->Visible());
                ui::GridTableView& v = *d.cxGrid2Level1NotasFat;
                ui::GridCore& grade = *v.Core();
                // Visible columns: Documento, Pedido Destino, Transferência Expedição, the transfer button.
                if (c.transfereAntes) {
                    ASSERT_TRUE(ui::testing::UserTypeInCell(grade, 0, 1, "601"));
                    ASSERT_TRUE(ui::testing::UserClickCell(grade, 0, 3));
                }
                desfazAceito = c.desfazAceito;
                const int avisos = dialogs.Texts().size();
                ASSERT_TRUE(ui::testing::UserTypeInCell(grade, 0, 1, QString::fromLatin1(c.digitado)));
                EXPECT_EQ(chamadas, c.chamadas);
                EXPECT_EQ(v.Controller.FocusedRowIndex(), c.linhaFocada);
                EXPECT_EQ(v.Controller.FocusedColumn()->DataBinding.FieldName, "SEQUENCIAL_PEDIDO_DESTINO");
                auto valor = [&](const char* campo) {
                    return v.ViewData.Records(0).Values(v.GetColumnByFieldName(QString::fromLatin1(campo))->Index());
                };
                EXPECT_EQ(valor("SEQUENCIAL_PEDIDO_DESTINO").toInt(), c.destino.toInt());
                EXPECT_EQ(valor("FINALIZADA_TRANFERENCIA_PEDIDO").toInt(), c.finalizada);
                if (c.aviso.isEmpty())
                    EXPECT_EQ(dialogs.Texts().size(), avisos);
                else
                    EXPECT_EQ(dialogs.Texts().last(), c.aviso);
                desfazAceito = true;
                ui::testing::UserClick(*d.SpeedButton3);
            });
        }
    });
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(Chamadas(), 0);
}

// A destination order with grouped or substitute products, or with compositions (shipped as a composition or
// put together from parts), is refused: its boxes must be moved item by item. Every item counts.
TEST_F(Cancelamento, ADestinationWithGroupedSubstituteOrComposedProductsIsRefused) {
    NotaRomaneio(1, "A", 12, 501, true);
    PedidoDestino(601);
    for (int produto : {11, 12, 14, 15})
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, ROMANEIO_COMPOSICAO) "
                           "VALUES (%1, %2, %3)")
                .arg(produto)
                .arg(9000 + produto)
                .arg(produto == 14 ? 1 : 0));
    // 12 is a group product standing in for 21; 15 is put together from 11.
    Sql("INSERT INTO VELDA_VEN.GRUPO_PRODUTO (SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (12, 21)");
    Sql("INSERT INTO VELDA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (15, 11, 2)");
    conexao->commit();
    const QString similares = QStringLiteral(
        "O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a transferência de "
        "produtos Expedidos manualmente! ");
    const QString composicao = similares.chopped(1);
    struct Caso {
        const char* nome;
        QList<int> produtos;
        QString aviso;
    } casos[] = {
        {"a plain product", {11}, {}},
        {"a group product", {12}, similares},
        {"a product a group replaces", {21}, similares},
        {"a product shipped as a composition", {14}, composicao},
        {"a product put together from parts", {15}, composicao},
        {"a composition on the second item", {11, 15}, composicao},
    };
    NoRomaneio([&](TF_eDoc& t) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 601");
            for (int i = 0; i < c.produtos.size(); ++i)
                Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                                   "SEQUENCIAL_PRODUTO, MODO_EMBARQUE) VALUES (%1, 601, %2, 'L')")
                        .arg(6011 + i)
                        .arg(c.produtos[i]));
            conexao->commit();
            Cancela(t, {1}, [&](TF_eDocCancelamento& d) {
                ui::testing::UserType(*d.MemoJustificativaCancelamento, kJustificativa);
                ui::testing::UserClick(*d.rdbNovoFaturamento);
                const int avisos = dialogs.Texts().size();
                ui::testing::UserType(*d.edtPedidoDestino, "601");
                ui::testing::UserFocus(*d.MemoJustificativaCancelamento);
                if (c.aviso.isEmpty()) {
                    EXPECT_EQ(dialogs.Texts().size(), avisos);
                    EXPECT_EQ(d.oldPedido, 601);
                } else {
                    EXPECT_EQ(dialogs.Texts().value(avisos), c.aviso);
                    EXPECT_EQ(d.oldPedido, 0);
                    d.edtPedidoDestino->Clear();
                }
                ui::testing::UserClick(*d.SpeedButton3);
            });
        }
    });
    EXPECT_EQ(Chamadas(), 0);
}

// A note whose situation changed while the dialog was open (another station cancelled it) is skipped with
// the road's own warning: the manager's asks for an authorised note, the database-only one for a printed
// one. Nothing is called or requested for it.
TEST_F(Cancelamento, ANoteChangedWhileTheDialogWasOpenIsSkippedWithItsWarning) {
    struct Caso {
        int utilizaNFe;
        QString aviso;
    } casos[] = {
        {1, "Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!"},
        {0, "Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Impressa\"!"},
    };
    NotaRomaneio(1, "A", 12, 501);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.utilizaNFe);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_NFE = %1").arg(c.utilizaNFe));
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 1");
        conexao->commit();
        dialogs.ClearCalls();
        NoRomaneio([&](TF_eDoc& t) {
            Cancela(t, {1}, [&](TF_eDocCancelamento& d) {
                Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 1");
                conexao->commit();
                Confirma(d);
            });
        });
        EXPECT_TRUE(dialogs.Texts().contains(c.aviso)) << dialogs.Texts().join('\n').toStdString();
        EXPECT_EQ(Chamadas(), 0);
        EXPECT_TRUE(Pedidos("/ManagerAPIWeb/nfe/cancela").empty());
        EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
    }
}

// The database refusing the cancellation: the error box, the package's message in red, the transaction
// undone before any request, and the next note not attempted.
TEST_F(Cancelamento, TheDatabasesRefusalStopsTheRunBeforeTheRequest) {
    NotaRomaneio(1, "A", 12, 501);
    NotaRomaneio(2, "A", 13, 502);
    Sql("INSERT INTO VELDA_NFE.NOTA_CANCELAMENTO_RECUSADO (ID_NOTA_FISCAL) VALUES (1)");
    conexao->commit();
    QStringList vermelhas;
    NoRomaneio([&](TF_eDoc& t) {
        Cancela(t, {1, 2}, [](TF_eDocCancelamento& d) { Confirma(d); });
        for (int i = 0; i < t.RichProgresso->Lines().Count(); ++i)
            if (t.RichProgresso->LineAttributes(i).Color == ui::clRed) vermelhas << t.RichProgresso->Lines()[i];
    });
    EXPECT_TRUE(dialogs.Texts().contains("Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem destacada "
                                         "em vermelho no campo \"Progresso\" !"))
        << dialogs.Texts().join('\n').toStdString();
    ASSERT_EQ(vermelhas.size(), 1) << vermelhas.join('\n').toStdString();
    EXPECT_TRUE(vermelhas[0].contains("Nota fiscal 1 não pode ser cancelada.")) << vermelhas[0].toStdString();
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/nfe/cancela").empty());
    EXPECT_EQ(Chamadas(), 0);
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "P");
    EXPECT_EQ(CampoNota(2, "SITUACAO").toString(), "A");
}

// A note the manager reports cancelled (cancelled outside this screen) is written back by the resolve:
// the database's cancellation runs there, once, and the protocol, date and XML are stored.
TEST_F(Cancelamento, ANoteCancelledOutsideTheScreenIsWrittenBackWithTheDatabasesCancellation) {
    NotaRomaneio(1, "P", 12, 501);
    EdocManagerServer::Documento d;
    d.campos = {{"chave", ChaveNota(12)}, {"situacao", "CANCELADA"}, {"cstat", "135"},
                {"xmotivo", "Evento registrado e vinculado a NF-e"}, {"numero", "12"}, {"serie", "1"},
                {"nprotcanc", "135260000000777"}, {"dtcancelamento", "09/03/2026 17:05:00"},
                {"xmlcancdestinatario", "<![CDATA[<procCancNFe><nProt>135260000000777</nProt></procCancNFe>]]>"}};
    manager.AdicionaDocumento("nfe", d);
    NoRomaneio([&](TF_eDoc& t) {
        for (t.Q_Romaneio.First(); !t.Q_Romaneio.Eof(); t.Q_Romaneio.Next()) {
            t.Q_Romaneio.Edit();
            t.Q_Romaneio.FieldByName("SEL")->SetAsInteger(1);
            t.Q_Romaneio.Post();
        }
        ui::testing::UserClick(*t.btnResolve);
    });
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
    EXPECT_EQ(CampoNota(1, "NUMERO_PROTOCOLO_CANCELAMENTO").toString(), "135260000000777");
    EXPECT_EQ(CampoNota(1, "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI')").toString(), "09/03/2026 17:05");
    EXPECT_EQ(CampoNota(1, "XML_CANCELAMENTO").toString(),
              "<procCancNFe><nProt>135260000000777</nProt></procCancNFe>");
    ASSERT_EQ(Chamadas(), 1);
    EXPECT_EQ(Valor("SELECT JUSTIFICATIVA FROM VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA").toString(),
              "Erro na Digitação da Nota Fiscal");
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/nfe/cancela").empty());
}

// Several reader-shipped notes under "Desistência da Venda" with receptions demanded: OK names the first
// note without a closed reception; a reception that is not closed is refused; once every note has one, OK
// asks for no transfer and each note is cancelled with its own reception.
TEST_F(Cancelamento, SeveralNotesUnderDesistenciaNeedEachAClosedReception) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1");
    conexao->commit();
    NotaRomaneio(1, "A", 12, 501, true);
    NotaRomaneio(2, "A", 13, 502, true);
    struct Recepcao {
        int id, nota;
        bool encerrada;
    };
    for (const Recepcao& r : {Recepcao{71, 1, true}, Recepcao{72, 2, true}, Recepcao{73, 2, false}}) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, "
                           "SEQUENCIAL_NOTA_SAIDA, DATA_RECEPCAO, DATA_ENCERRAMENTO) VALUES (%1, 1, 'N', %2, SYSDATE, %3)")
                .arg(r.id)
                .arg(r.nota)
                .arg(r.encerrada ? "SYSDATE" : "NULL"));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) "
                           "VALUES (%1, %1)")
                .arg(r.id));
    }
    conexao->commit();
    QStringList escolhas{"71", "72"};
    EscolheNasPesquisas(escolhas);
    const QString semRecepcao = QStringLiteral(
        "ATENÇÃO!\rPara o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física encerrada para "
        "Documento Nº %1,\r e a mesma se encontra sem preenchimento! Por favor, verifique!");
    NoRomaneio([&](TF_eDoc& t) {
        Cancela(t, {1, 2}, [&](TF_eDocCancelamento& d) {
            ui::testing::UserType(*d.MemoJustificativaCancelamento, kJustificativa);
            ASSERT_TRUE(d.pnlDocumentosItensLeitor->Visible());
            EXPECT_TRUE(d.vVariosDocumentosComLeitor);
            ui::GridTableView& v = *d.cxGrid2Level1NotasFat;
            EXPECT_TRUE(v.GetColumnByFieldName("ID_RECEPCAO_PRODUTO")->Visible);
            EXPECT_FALSE(v.GetColumnByFieldName("SEQUENCIAL_PEDIDO_DESTINO")->Visible);
            ui::GridCore& grade = *v.Core();
            // Visible columns: Documento, Recepção Física.
            ui::testing::UserClick(*d.B_Sair);
            EXPECT_EQ(dialogs.Texts().last(), semRecepcao.arg(12));
            ASSERT_TRUE(ui::testing::UserClickCellButton(grade, 0, 1));
            ui::testing::UserClick(*d.B_Sair);
            EXPECT_EQ(dialogs.Texts().last(), semRecepcao.arg(13));
            // The second note's open reception typed in its cell is refused.
            ASSERT_TRUE(ui::testing::UserTypeInCell(grade, 1, 1, "73"));
            EXPECT_EQ(dialogs.Texts().last(),
                      "Documento Nº 13, não será possível cancelar a Nota porque a Recepção Física informada não foi "
                      "Encerrado! Por favor, verifique!");
            ASSERT_TRUE(ui::testing::UserClickCellButton(grade, 1, 1));
            const int avisos = dialogs.Texts().size();
            ui::testing::UserClick(*d.B_Sair);
            EXPECT_EQ(dialogs.Texts().size(), avisos) << dialogs.Texts().last().toStdString();
        });
    });
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
    EXPECT_EQ(CampoNota(2, "SITUACAO").toString(), "C");
    data::Query Q(&Data_Base());
    Q.SQL().Add("SELECT ID_NOTA_FISCAL || '|' || MOTIVO_CANCELAMENTO || '|' || ID_RECEPCAO_FISICA C FROM "
                "VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA ORDER BY ID_NOTA_FISCAL");
    Q.Open();
    QStringList chamadas;
    for (; !Q.Eof(); Q.Next()) chamadas << Q.FieldByName("C")->AsString();
    EXPECT_EQ(chamadas, (QStringList{"1|D|71", "2|D|72"}));
}

// One reader-shipped note, receptions demanded: a reception that is not closed is refused when the box is
// left; a closed one goes to the database's cancellation.
TEST_F(Cancelamento, TheReceptionTypedMustBeAClosedOneOfTheNote) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1");
    conexao->commit();
    NotaRomaneio(1, "A", 12, 501, true);
    for (int id : {71, 73}) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, "
                           "SEQUENCIAL_NOTA_SAIDA, DATA_RECEPCAO, DATA_ENCERRAMENTO) VALUES (%1, 1, 'N', 1, SYSDATE, %2)")
                .arg(id)
                .arg(id == 71 ? "SYSDATE" : "NULL"));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) "
                           "VALUES (%1, %1)")
                .arg(id));
    }
    conexao->commit();
    NoRomaneio([&](TF_eDoc& t) {
        Cancela(t, {1}, [&](TF_eDocCancelamento& d) {
            ui::testing::UserType(*d.MemoJustificativaCancelamento, kJustificativa);
            ASSERT_TRUE(d.edtRecepcaoFisica->Enabled());
            ui::testing::UserClick(*d.B_Sair);
            EXPECT_EQ(dialogs.Texts().last(),
                      QStringLiteral("ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma "
                                     "Recepção Física encerrada e a mesma se encontra sem preenchimento! Por favor, "
                                     "verifique!"));
            ui::testing::UserType(*d.edtRecepcaoFisica, "73");
            ui::testing::UserFocus(*d.MemoJustificativaCancelamento);
            EXPECT_EQ(dialogs.Texts().last(),
                      "Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por "
                      "favor, verifique!");
            d.edtRecepcaoFisica->Clear();
            ui::testing::UserType(*d.edtRecepcaoFisica, "71");
            ui::testing::UserClick(*d.B_Sair);
        });
    });
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
    EXPECT_EQ(Valor("SELECT MOTIVO_CANCELAMENTO || '|' || ID_RECEPCAO_FISICA FROM VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA")
                  .toString(),
              "D|71");
}

// Closed by its frame after a transfer: the transfer is undone, nothing is reported or cancelled, and the
// screen's selection is no longer limited to the reader-shipped notes.
TEST_F(Cancelamento, ClosingTheDialogByItsFrameUndoesTheTransferAndLeavesTheSelectionWhole) {
    NotaRomaneio(1, "A", 12, 501, true);
    NotaRomaneio(2, "A", 13, 502);
    PedidoDestino(601);
    QStringList chamadas;
    RegistraTransferencia(chamadas);
    int selecionadas = -1;
    NoRomaneio([&](TF_eDoc& t) {
        Cancela(t, {1, 2}, [&](TF_eDocCancelamento& d) {
            ui::testing::UserType(*d.MemoJustificativaCancelamento, kJustificativa);
            ui::testing::UserClick(*d.rdbNovoFaturamento);
            ui::testing::UserType(*d.edtPedidoDestino, "601");
            ui::testing::UserClick(*d.btnTranferenciaExpedicao);
            d.Close();
        });
        selecionadas = t.Q_NFeSelecionada.RecordCount();
        EXPECT_FALSE(t.Q_NFeSelecionada.Filtered());
    });
    EXPECT_EQ(chamadas, (QStringList{"transfere 501>601", "desfaz 501>601"}));
    EXPECT_EQ(selecionadas, 2);
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(Chamadas(), 0);
}

// "Cancela" on the NF-e tab of one note: the cancellation group is hidden for an authorised note and
// shows, with the cancellation's protocol and user, once the note is cancelled; it shows at once for a
// note opened cancelled.
TEST_F(Cancelamento, OnTheNFeTabACancelledNoteShowsTheCancellationGroup) {
    NotaRomaneio(1, "A", 12, 501);
    bool antes = true, depois = false;
    QString protocolo, usuario;
    dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
        auto& t = static_cast<TF_eDoc&>(f);
        antes = t.GroupCancelamento->Visible();
        dialogs.OnModal("TF_eDocCancelamento", [&](ui::Form& df) {
            Confirma(static_cast<TF_eDocCancelamento&>(df));
            return ui::mrNone;
        });
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnCancela);
        depois = t.GroupCancelamento->Visible() && t.PnlProtocolo->Visible();
        protocolo = t.DBTextProtocoloCancelamento->Caption();
        usuario = t.DBTextUsuarioCancelamento->Caption();
        EXPECT_TRUE(t.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_NFeCancelada.png")));
        return ui::mrOk;
    });
    tela = std::make_unique<TF_eDoc>(nullptr);
    tela->TempoLimiteManagerMs = 2000;
    tela->gerenciarNFe(1);
    EXPECT_FALSE(antes);
    EXPECT_TRUE(depois);
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "C");
    EXPECT_EQ(protocolo, CampoNota(1, "NUMERO_PROTOCOLO_CANCELAMENTO").toString());
    EXPECT_FALSE(protocolo.isEmpty());
    EXPECT_EQ(usuario, "FATURISTA");
    bool aberta = false;
    dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
        aberta = static_cast<TF_eDoc&>(f).GroupCancelamento->Visible();
        return ui::mrOk;
    });
    tela = std::make_unique<TF_eDoc>(nullptr);
    tela->TempoLimiteManagerMs = 2000;
    tela->gerenciarNFe(1);
    EXPECT_TRUE(aberta);
}

// The locks of a selection, each from the screen that sets it: a note issued in SCAN, the purchase order's
// slaughter date closed in the SIGSIF apuração, its ICMS guides (on its tab, and on the NF-e tab of its
// entry note). Each refuses before the question and changes nothing.
TEST_F(Cancelamento, TheSelectionsLocks) {
    NotaRomaneio(1, "A", 12, 501);
    Sql("INSERT INTO VELDA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) VALUES (50, 1)");
    Sql("INSERT INTO VELDA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO) VALUES (5, 50)");
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SEQUENCIAL_NOTA = 81, ORIGEM = 'FE', TIPO_DOCUMENTO = 0 WHERE "
        "ID_NOTA_FISCAL = 1");
    Sql("INSERT INTO VELDA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA) VALUES (5, 81)");
    conexao->commit();
    const QString scan = QStringLiteral(
        "Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada transmitida em "
        "Contigência SCAN ");
    const QString sigsif = QStringLiteral(
        "Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF. Caso seja "
        "necessário reabra a apuração.!");
    const QString guia = QStringLiteral(
        "Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) Guia(s) de "
        "Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento ICMS Antes de prosseguir com o "
        "cancelamento.");
    auto naTela = [&](const std::function<void(TF_eDoc&)>& abre) {
        dialogs.ClearCalls();
        dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
            auto& t = static_cast<TF_eDoc&>(f);
            data::Query* aba = t.tabVisivel(t.TabSheetRomaneio)      ? &t.Q_Romaneio
                               : t.tabVisivel(t.TabSheetOrdemCompra) ? &t.Q_OrdemCompra
                                                                     : nullptr;
            if (aba)
                for (aba->First(); !aba->Eof(); aba->Next()) {
                    aba->Edit();
                    aba->FieldByName("SEL")->SetAsInteger(1);
                    aba->Post();
                }
            ui::testing::UserClick(*t.btnCancela);
            return ui::mrOk;
        });
        tela = std::make_unique<TF_eDoc>(nullptr);
        tela->TempoLimiteManagerMs = 2000;
        abre(*tela);
    };
    struct Caso {
        const char* nome;
        QStringList sql;
        std::function<void(TF_eDoc&)> abre;
        QString aviso;
    } casos[] = {
        {"SCAN",
         {"UPDATE VELDA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 3"},
         [&](TF_eDoc& t) {
             LimpaClausulaIn(14);
             InsereClausulaIn(14, 900);
             conexao->commit();
             t.gerenciarRomaneio();
         },
         scan},
        {"SIGSIF closed",
         {"UPDATE VELDA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 1",
          "INSERT INTO VELDA_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA_ABATE) VALUES (7, TO_DATE('09/03/2026', 'DD/MM/YYYY'))",
          "INSERT INTO VELDA_PEC.ACERTO_LOTE VALUES (5, 7)",
          "INSERT INTO VELDA_PCP.SIGSIF_APURACAO_ABATE VALUES (1, TO_DATE('09/03/2026', 'DD/MM/YYYY'), SYSDATE, 'F')",
          "INSERT INTO VELDA_PCP.SIGSIF_APURACAO_ABATE_LOTE VALUES (1, 7)"},
         [](TF_eDoc& t) { t.gerenciarOrdemCompra(50); },
         sigsif},
        {"guides on the purchase order",
         {"DELETE FROM VELDA_PCP.SIGSIF_APURACAO_ABATE", "INSERT INTO VELDA_PEC.PARAMETRO_ORDEM_COMPRA_GADO VALUES (1, 1)",
          "INSERT INTO VELDA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS VALUES (50, 'G-1')"},
         [](TF_eDoc& t) { t.gerenciarOrdemCompra(50); },
         guia},
        {"guides on the entry note", {}, [](TF_eDoc& t) { t.gerenciarNFe(1); }, guia},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& s : c.sql) Sql(s);
        conexao->commit();
        naTela(c.abre);
        EXPECT_EQ(dialogs.Texts(), QStringList{c.aviso});
    }
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(Chamadas(), 0);
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/nfe/cancela").empty());
}

// Before the selection is read: the manager unreachable when the screen read its mode, and a closed billing
// date of the loading list's notes.
TEST_F(Cancelamento, AScreenWithoutControlOrAClosedBillingDateCancelsNothing) {
    NotaRomaneio(1, "A", 12, 501);
    Sql("INSERT INTO VELDA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
        "DATA_FATURAMENTO, SITUACAO) VALUES (1, 1, TO_DATE('10/03/2026', 'DD/MM/YYYY'), 'F')");
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET DATA_SAIDA_ENTRADA = TO_DATE('10/03/2026', 'DD/MM/YYYY')");
    conexao->commit();
    struct Caso {
        const char* nome;
        std::function<void(TF_eDoc&)> naTela;
        QString aviso;
    } casos[] = {
        {"without control", [](TF_eDoc& t) { t.FSemControle = true; },
         "Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo sem Controle."},
        {"closed billing date", [](TF_eDoc& t) { t.parametroControleDataFaturamento(1, "10/03/2026", 1); },
         "Operação não permitida! A Data de Faturamento escolhida está Fechada! "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NoRomaneio([&](TF_eDoc& t) {
            c.naTela(t);
            dialogs.ClearCalls();
            Cancela(t, {1}, nullptr);
            EXPECT_EQ(dialogs.Texts(), QStringList{c.aviso});
        });
    }
    EXPECT_EQ(CampoNota(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(Chamadas(), 0);
}
