// Invoicing with "&Faturar", the roads and checks around the notes: the checks of faturar before the
// confirmation (exported quantities, freight closing, zizevidi distribution, weighing presence), the
// order-review road, the customers' registry check and the order-export commands of the click, the
// zizevidi roads inside the invoicing and the bank slips' digitable line.

#include <QDir>

#include "core/U_Exportacoes.h"
#include "edoc/manager/U_eDoc.h"
#include "finance/receivables/U_eDocImpressaoBoleto.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "sales/invoicing/U_FaturamentoConsultaClienteSefaz.h"
#include "sales/invoicing/U_Faturamento_Consulta_Pedidos.h"
#include "sales/invoicing/U_Gera_Nota_Saida.h"
#include "sales/invoicing/tests/FaturarTeste.h"

namespace {

// The tests compare this confirmation and the conclusion below word for word. Mensagens puts
// "informação: " before them, while dialogs.Texts() gives them bare.
const QString kConfirma = QStringLiteral("Confirma a geração do Faturamento ?");
const QString kConcluido = QStringLiteral("Processamento Concluído!");

// Adds to the Faturar fixture what the table-driven tests share. Many cases run inside one TEST_F,
// on one connection and one dialog recorder, so each table loop ends its pass with Limpa and
// restores by hand what Limpa does not cover.
class FaturarCaminhos : public Faturar {
  protected:
    // An unsent export row of the list's order: the click's step after the roads deletes it.
    void EnvioPendente(int pedido = 7001) {
        // One number fills both the row's id and its order, so a single call per order cannot
        // repeat an id. The tests use the row as a marker: still there means the click stopped
        // early, gone means it reached its last step.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ENVIO_ARQUIVO_FATURAMENTO (ID_ENVIO_ARQUIVO_FATURAMENTO, "
                           "SEQUENCIAL_PEDIDO, SITUACAO_ENVIO) VALUES (%1, %1, 0)")
                .arg(pedido));
    }
    // Counts the whole table, whatever the order, so the expected 0 or 1 holds only when no other
    // test row is left in it.
    int EnviosPendentes() { return Contagem("SELECT COUNT(*) FROM VELDA_VEN.ENVIO_ARQUIVO_FATURAMENTO"); }
    // Back to the installation of the fixture, for the next case of a table.
    void Limpa() {
        // The screen goes first, before the rows it was reading are deleted. Clearing the pointer
        // keeps a later call from freeing the same form twice, and a pass that opened no screen is
        // accepted too.
        if (tela) tela->Free();
        tela = nullptr;
        // Order items go before orders, orders before their list, and title links before their
        // titles, so no row is left pointing at a deleted one. ITEM_PEDIDO_LOTE,
        // ARQUIVO_FATURAMENTO and the INTEGRACAO tables are not in this list: the tests that fill
        // them delete them.
        for (const char* t :
             {"VELDA_VEN.ITEM_PEDIDO_EXPORTACAO", "VELDA_VEN.ENVIO_ARQUIVO_FATURAMENTO",
              "VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM", "VELDA_VEN.DISTRIBUICAO_ZIZEVIDI",
              "VELDA_FIN.RELACIONAMENTO_TITULO_PAGAR", "VELDA_FIN.TITULO_PAGAR",
              "VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER", "VELDA_FIN.TITULO_RECEBER", "VELDA_MAT.NOTA_SAIDA",
              "VELDA_NFE.NOTA_FISCAL", "VELDA_FIS.MDFE", "VELDA_VEN.ITEM_PEDIDO", "VELDA_VEN.PEDIDO",
              "VELDA_VEN.ROMANEIO", "VELDA_PEC.PESAGEM", "VELDA_FIN.HOMOLOGACAO_BOLETO",
              "VELDA_FIN.CONTA_CORRENTE_ESPECIE", "VELDA_FIN.CONTA_CORRENTE", "VELDA.CLAUSULA_IN",
              "VELDA_FIN.TITULO_RECEBER_BOLETO", "VELDA_FIN.BANCO"})
            Sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // The loop has just emptied VELDA_FIN.BANCO, so a billing kind must not keep the code of a
        // bank that is gone.
        Sql("UPDATE VELDA_FIN.ESPECIE_COBRANCA SET CODIGO_BANCO = NULL");
        // There is no WHERE: the settings return to their values for every company, whichever one
        // a case changed. PESQUISA_AUTOMATICA_ROMANEIO and ATIVAR_CONTROLE_DT_FATURAMENTO are not
        // among them, and their tests put them back.
        Sql("UPDATE VELDA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 0, DISTRIBUICAO_ZIZEVIDI = NULL, "
            "DESABILITAR_PESAGEM_BALANCAO = 0, INCLUIR_LINHA_DIGITAVEL_DANFE = 0, CONSULTAR_SEFAZ_FAT_SAIDA "
            "= 0");
        Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET OBRIGA_CONFERENCIA_PESAGEM = 0");
        // Several tests roll back after the click to see what was really committed. Without this
        // commit such a rollback in the next case would bring the deleted rows back.
        conexao->commit();
        // The recorder and the error list accumulate over the whole test, so the next case would
        // otherwise compare its messages with those of this one as well.
        dialogs.ClearCalls();
        erros.clear();
    }
    // Messages shown, with their kinds (a plain message counts as its own kind).
    QStringList Mensagens() const {
        // The result keeps the order in which the messages appeared. As the tests compare the
        // whole list, an extra, missing or swapped message fails them. A warning with text "X"
        // becomes "aviso: X".
        QStringList r;
        for (const auto& c : dialogs.Calls()) {
            // Opened forms are recorded among the calls too, but they carry no message to compare.
            if (c.kind == ui::DialogKind::Modal) continue;
            // The kind is looked at before the type, so a plain message is "mensagem" whatever its
            // type says. Any type other than warning, error or confirmation falls through to
            // "informação".
            const QString tipo = c.kind == ui::DialogKind::ShowMessage ? QStringLiteral("mensagem")
                                 : c.type == ui::mtWarning             ? QStringLiteral("aviso")
                                 : c.type == ui::mtError               ? QStringLiteral("erro")
                                 : c.type == ui::mtConfirmation        ? QStringLiteral("pergunta")
                                                                       : QStringLiteral("informação");
            r << tipo + QStringLiteral(": ") + c.text;
        }
        return r;
    }
};

// ---- The checks of faturar before the confirmation ----------------------------------------------------

struct Checagem {
    // Used only for SCOPED_TRACE, which names the failing case in the output.
    const char* nome;
    // Runs after Pronta has created the rows, since most cases update them. The lambdas capture
    // the fixture to reach Sql.
    std::function<void()> prepara;  // before the screen opens on list 5001 (order 7001, item of product 1)
    const char* mensagem;           // kind and text
};

// No answer is queued in any case, because the click has to stop before it asks for the
// confirmation.
TEST_F(FaturarCaminhos, EachCheckOfTheInvoicingShowsItsMessageAndInvoicesNothing) {
    const Checagem casos[] = {
        {"produto exportado sem item a faturar",
         [this] {
             // Only the exported quantity is added here. The next case also gives the item
             // MODO_EMBARQUE 'B' and a weight, and so gets past this message to the comparison of
             // quantities.
             Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, "
                 "SEQUENCIAL_ITEM_PEDIDO, "
                 "QUANTIDADE_EXPORTADA) VALUES (1, 7001, 10)");
         },
         "aviso: ATENÇÃO! Produto : TRASEIRO C/ OSSO, não encontrato para o Faturamento!"},
        {"quantidade exportada diferente da quantidade a faturar",
         [this] {
             // The message has to show this 10.5 with a decimal comma, as "10,5".
             Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'B', QUANTIDADE_PESO = 10.5");
             // Two export rows for the same item, 4 here and 5 below: the message must give 9, so
             // the comparison is made with their sum and not with one row.
             Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, "
                 "SEQUENCIAL_ITEM_PEDIDO, "
                 "QUANTIDADE_EXPORTADA) VALUES (1, 7001, 4)");
             Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, "
                 "SEQUENCIAL_ITEM_PEDIDO, "
                 "QUANTIDADE_EXPORTADA) VALUES (2, 7001, 5)");
         },
         "aviso: ATENÇÃO! O produto: TRASEIRO C/ OSSO, possui a quantidade a faturar de ( 10,5 ) e a "
         "quantidade "
         "exportada de ( 9 ) !"},
        {"frete por conta do emitente sem valor",
         [this] {
             Sql("UPDATE VELDA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
             // The freight is the issuer's ('E') but has no value, which is the first of the two
             // freight stops.
             Sql("UPDATE VELDA_VEN.ROMANEIO SET FRETE = 'E', VALOR_FRETE = NULL");
         },
         "aviso: ATENÇÃO! Valor do Frete não informado no Romaneio."},
        {"frete não fechado",
         [this] {
             Sql("UPDATE VELDA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
             // With 150 as the value the previous stop no longer applies, and the click goes on to
             // the one that wants the freight closed.
             Sql("UPDATE VELDA_VEN.ROMANEIO SET FRETE = 'E', VALOR_FRETE = 150");
         },
         "aviso: ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o "
         "faturamento do "
         "Romaneio: 5001"},
        {"distribuição zizevidi por fazer",
         [this] {
             // Both marks are set: the company's mode 'A' here and the list's own DISTRIBUIR
             // below.
             Sql("UPDATE VELDA_VEN.PARAMETROS SET DISTRIBUICAO_ZIZEVIDI = 'A' WHERE CODIGO_EMPRESA = 1");
             Sql("UPDATE VELDA_VEN.ROMANEIO SET DISTRIBUIR = 'C'");
             // A header without items is no distribution.
             Sql("INSERT INTO VELDA_VEN.DISTRIBUICAO_ZIZEVIDI (ID_DISTRIBUICAO_ZIZEVIDI, SEQUENCIAL_PEDIDO, "
                 "CODIGO_CLIENTE) VALUES (1, 7001, 1001)");
         },
         "mensagem: É necessário fazer a distribuição! "},
        {"pesagem obrigatória pela categoria",
         [this] { Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET OBRIGA_CONFERENCIA_PESAGEM = 1"); },
         "erro: Atenção! Para este romaneio é obrigatório a pesagem do caminhão. Por favor, informe a "
         "pesagem para "
         "continuar com o faturamento!"},
        {"pesagem sem peso bruto",
         [this] {
             // The gross weight is zero while the tare is filled in, so the weighing exists and
             // only its gross weight is lacking. The message repeats the number 78 and the date
             // without the 06:40.
             Sql("INSERT INTO VELDA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, PESO_BRUTO, TARA, PLACA, "
                 "DATA_CRIACAO) "
                 "VALUES (78, 1, 0, 10000, 'ABC1D23', TO_DATE('01/03/2026 06:40', 'DD/MM/YYYY HH24:MI'))");
             // The weighing is created first and then tied to the list, which is how the check
             // finds it.
             Sql("UPDATE VELDA_VEN.ROMANEIO SET ID_PESAGEM = 78");
         },
         "aviso: ATENÇÃO! A Pesagem número 78 do dia 01/03/2026 não possui \"Peso Bruto\" informado!"},
    };
    for (const Checagem& c : casos) {
        SCOPED_TRACE(c.nome);
        // The order of these steps matters: Pronta creates the list, the pending row and the
        // case's changes come next, and only then does the screen open, so it reads the changed
        // rows.
        Pronta(5001);
        EnvioPendente();
        c.prepara();
        AbreEMarca(5001);
        Fatura();
        // A list of exactly one message also proves that the confirmation was never shown.
        EXPECT_EQ(Mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(Notas(), 0);
        // The stop ends the click: the unsent export row stays.
        EXPECT_EQ(EnviosPendentes(), 1);
        // The stop is a message to the user and not an exception, so the error list has to stay
        // empty.
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        Limpa();
    }
}

TEST_F(FaturarCaminhos, WithTheWeighingSwitchedOffAnObligatoryWeighingIsNotAskedFor) {
    // The category still demands the weighing, as in the table above, where that alone stops the
    // click. The company's switch has to win over it.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET DESABILITAR_PESAGEM_BALANCAO = 1 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET OBRIGA_CONFERENCIA_PESAGEM = 1");
    Pronta(5001);
    EnvioPendente();
    AbreEMarca(5001);
    // Answers are queued before the click because the dialogs are asked and answered inside
    // Fatura.
    dialogs.Answer(ui::mrNo);
    Fatura();
    EXPECT_EQ(Mensagens(), QStringList{"informação: " + kConfirma});
    EXPECT_EQ(Notas(), 0);
    // Declining the confirmation is not a stop: the click still runs to its end and deletes the
    // pending row, unlike in the failed checks.
    EXPECT_EQ(EnviosPendentes(), 0);
}

// ---- The order-review road
// ---------------------------------------------------------------------------------

TEST_F(FaturarCaminhos, TheOrderReviewInvoicesOnlyFromItsOwnButtonAndTheClickEndsAsAfterAnyRoad) {
    // With 'P' the click opens the order review as a modal form instead of asking for the
    // confirmation directly.
    Sql("UPDATE VELDA.CONFIG_VELDA SET FORMA_FATURAMENTO = 'P'");
    Pronta(5001);
    EnvioPendente();
    AbreEMarca(5001);
    // Left without invoicing.
    QList<int> pedidos;
    // Stands for a user who only looks and leaves. It walks the review's dataset to collect the
    // orders offered, then returns mrCancel without pressing the invoicing button.
    dialogs.OnModal("TF_Faturamento_Consulta_Pedidos", [&pedidos](ui::Form& f) {
        auto& d = static_cast<TF_Faturamento_Consulta_Pedidos&>(f);
        for (d.Q_Pedidos->First(); !d.Q_Pedidos->Eof(); d.Q_Pedidos->Next())
            pedidos << d.Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
        return ui::mrCancel;
    });
    Fatura();
    EXPECT_EQ(pedidos, QList<int>{7001});
    // Not even the confirmation appears, since it belongs to the review's button and not to the
    // opening of the review.
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_EQ(Notas(), 0);
    // Leaving the review counts as a finished road, so the step after it still deletes the pending
    // row.
    EXPECT_EQ(EnviosPendentes(), 0);
    // The grid came back on the list, its tick gone.
    EXPECT_EQ(tela->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 5001);
    // With the tick gone the list must be marked again before the second click.
    EXPECT_EQ(tela->QuantidadeRomaneiosSelecionados(), 0);

    // Invoiced from the review's own button.
    Marca(5001);
    // Drops the record of the first click, so the messages compared below are those of the second
    // alone.
    dialogs.ClearCalls();
    // The form still ends with mrCancel after the button is pressed. The invoicing therefore comes
    // from b_faturar itself and not from the modal result.
    dialogs.OnModal("TF_Faturamento_Consulta_Pedidos", [](ui::Form& f) {
        ui::testing::UserClick(*static_cast<TF_Faturamento_Consulta_Pedidos&>(f).b_faturar);
        return ui::mrCancel;
    });
    dialogs.Answer(ui::mrYes);
    Fatura();
    EXPECT_EQ(Mensagens(), (QStringList{"informação: " + kConfirma, "informação: " + kConcluido}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // Under the billing-date control the panel counts the new note, still being typed.
    EXPECT_EQ(tela->Q_Painel->FieldByName("QTD_DIGITACAO")->AsInteger(), 1);
    // Undoes whatever was left uncommitted, so the note and the order state read next are there
    // only if the invoicing committed them.
    conexao->rollback();
    EXPECT_EQ(Notas(), 1);
    EXPECT_EQ(Texto("SELECT SITUACAO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7001"), "F");
}

// ---- The customers' registry check and the order-export commands --------------------------------------

TEST_F(FaturarCaminhos, ABlockedCustomerStopsTheClickWithTheListAndTheCustomers) {
    // The check depends on two settings, the company's here and the category's on the next line.
    // The export test below turns the category's off and this check does not take place.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_FAT_SAIDA = 1 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1");
    // Customer 1001 blocked already: the check lists it without asking the registry.
    Sql("INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, "
        "TIPO) "
        "VALUES (1, 1001, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'B')");
    Pronta(5001);
    EnvioPendente();
    AbreEMarca(5001);
    int consultas = 0;
    // The handler counts the openings and leaves through the form's own exit button. Returning
    // mrNone adds no result of its own to what that click did.
    dialogs.OnModal("TF_FaturamentoConsultaClienteSefaz", [&consultas](ui::Form& f) {
        ++consultas;
        ui::testing::UserClick(*static_cast<TF_FaturamentoConsultaClienteSefaz&>(f).B_Sair);
        return ui::mrNone;
    });
    Fatura();
    EXPECT_EQ(consultas, 1);
    // The text carries the list's number in brackets and, after a carriage return, the code of the
    // blocked customer.
    EXPECT_EQ(Mensagens(),
              QStringList{
                  "erro: OPERAÇÃO NÃO PERMITIDA! O Romaneio (5001) possui Cliente(s) Bloqueado(s). \r1001"});
    EXPECT_EQ(Notas(), 0);
    // This is a stop like the failed checks, so the click never reaches the step that deletes the
    // pending row.
    EXPECT_EQ(EnviosPendentes(), 1);
}

// What the order-export routines registered by the tests received.
struct LinhaExportada {
    // The fields are plain copies, so they can be compared after the click, when the query that
    // supplied them may be closed.
    QString comando;
    int pedido;
    int empresa;
    QString diretorio;
    QString situacaoNota;
    int geraLog;
};
// The registered routines are plain functions that receive only the query and cannot reach the
// fixture, so they leave their rows here. The vector lives for the whole process, so each case has
// to empty it before its click.
std::vector<LinhaExportada>& Exportadas() {
    static std::vector<LinhaExportada> linhas;
    return linhas;
}
// Reads the query's current row by field name: these six names are what an export routine can
// count on finding.
void GravaLinhaExportada(data::Query* q) {
    Exportadas().push_back(
        {q->FieldByName("COMANDO")->AsString(), q->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(),
         q->FieldByName("CODIGO_EMPRESA")->AsInteger(), q->FieldByName("DIRETORIO")->AsString(),
         q->FieldByName("SITUACAO_NOTA")->AsString(), q->FieldByName("GERA_LOG")->AsInteger()});
}
// Records the row before throwing, so an order whose export failed still counts as received.
void FalhaAoExportar(data::Query* q) {
    GravaLinhaExportada(q);
    throw rtl::Exception(QStringLiteral("Falha ao gravar o arquivo do pedido."));
}

// One export command with its expected effects. An empty exportados means that no test routine was
// reached.
struct Exportacao {
    const char* nome;
    const char* comando;
    QStringList mensagens;  // before the confirmation
    QList<int> exportados;  // orders the routine received
};

TEST_F(FaturarCaminhos, TheOrderExportCommandsRunForTheInvoicedOrdersAndTheirFailuresLetTheInvoicingGoOn) {
    // The name is registered without spaces, while one case stores the command with a space on
    // each side. It must still be found.
    TabelaExportacoes<TExportacaoPedido>::Instancia().Registra("ex_teste_exporta_pedido",
                                                               GravaLinhaExportada);
    TabelaExportacoes<TExportacaoPedido>::Instancia().Registra("ex_teste_exporta_falha", FalhaAoExportar);
    // Expected twice in the first two cases: a command that cannot be found, or a blank one, is
    // reported once for each of the two invoiced orders.
    const QString naoFoi =
        QStringLiteral("erro: Não foi possível gerar os arquivos de Exportação de Pedido!");
    // An unknown command does not keep the next order from being tried, but an exception does: in
    // the last case 7002 is received, fails with its own message, and 7003 is never exported.
    const Exportacao casos[] = {
        {"comando que o módulo não exporta", "GeraArquivoPedidoCliente", {naoFoi, naoFoi}, {}},
        {"comando em branco", "   ", {naoFoi, naoFoi}, {}},
        {"comando do módulo", " ex_teste_exporta_pedido ", {}, {7002, 7003}},
        {"comando que falha",
         "ex_teste_exporta_falha",
         {"erro: Falha ao gravar o arquivo do pedido."},
         {7002}},
    };
    for (const Exportacao& c : casos) {
        SCOPED_TRACE(c.nome);
        Exportadas().clear();
        Sql("UPDATE VELDA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_FAT_SAIDA = 1 WHERE CODIGO_EMPRESA = 1");
        // No category asks for the registry: only the commands run.
        Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0, GERAR_NOTA_REMESSA = 0");
        Sql(QStringLiteral(
                "INSERT INTO VELDA_VEN.ARQUIVO_FATURAMENTO (ID_ARQUIVO_FATURAMENTO, DESCRICAO, COMANDO) "
                "VALUES (1, 'EDI DO CLIENTE', '%1')")
                .arg(QString::fromUtf8(c.comando)));
        // Without this link the customers would have no command, and the row just inserted would
        // not be used.
        Sql("UPDATE VELDA_FIN.CLIENTE SET ID_ARQUIVO_FATURAMENTO = 1");
        // Two orders of the list invoiced already, one still to invoice.
        Pronta(5001);
        // Orders 7002 and 7003 are in state "F", while 7001 from Pronta is still open. That is why
        // 7001 appears in no expected list.
        Pedido(7002, 5001, "F");
        Pedido(7003, 5001, "F");
        AbreEMarca(5001);
        // The confirmation is refused, so 7001 stays open and the exports seen come only from the
        // orders invoiced beforehand.
        dialogs.Answer(ui::mrNo);
        Fatura();
        QStringList esperadas = c.mensagens;
        // The confirmation comes last in every case, which proves that a failed export does not
        // stop the click.
        esperadas << "informação: " + kConfirma;
        EXPECT_EQ(Mensagens(), esperadas);
        QList<int> exportados;
        for (const LinhaExportada& l : Exportadas()) {
            exportados << l.pedido;
            // The routine sees the command as it is stored, spaces included, although the search
            // for it ignored them.
            EXPECT_EQ(l.comando, QString::fromUtf8(c.comando));
            EXPECT_EQ(l.empresa, 1);
            EXPECT_EQ(l.diretorio, QDir::tempPath());
            EXPECT_EQ(l.situacaoNota, "D");
            EXPECT_EQ(l.geraLog, 1);
        }
        // The loop above checks nothing when no row was recorded, so this comparison is what
        // proves the cases without exports.
        EXPECT_EQ(exportados, c.exportados);
        Limpa();
        // The customers let go of the row before it is deleted. Limpa has already committed, so
        // these two statements need the commit that follows.
        Sql("UPDATE VELDA_FIN.CLIENTE SET ID_ARQUIVO_FATURAMENTO = NULL");
        Sql("DELETE FROM VELDA_VEN.ARQUIVO_FATURAMENTO");
        conexao->commit();
    }
}

// ---- Zizevidi inside the invoicing
// --------------------------------------------------------------------------

struct Zizevidi {
    // One road of the distribution and what it leaves behind. notas and manifestos are counted
    // after a rollback, so they cover committed rows only.
    const char* nome;
    const char* distribuicao;  // DISTRIBUICAO_ZIZEVIDI of the company
    int resposta;              // to "Deseja distribuir?" (0: not asked)
    bool desfaz;               // the manual note screen undoes the invoicing
    QStringList mensagens;
    int telasDeNotas;  // manual note screens shown
    // Value expected in the screen's distribuido flag after the click, even when the manual screen
    // undid the invoicing.
    bool distribuido;
    int notas;  // notes that stay
    int manifestos;
    // Last and with a default, so only the case that needs it has to name it.
    bool marcadaDepois = false;  // the list is marked for distribution after the screen read it
};

TEST_F(FaturarCaminhos, AZizevidiListIsDistributedByTheProcedureOrThroughTheManualNoteScreen) {
    const QString pergunta = QStringLiteral("pergunta: Deseja distribuir?");
    const QString confirma = "informação: " + kConfirma;
    const QString concluido = "informação: " + kConcluido;
    const QString sair = QStringLiteral("pergunta: Deseja Sair?");
    // In mode "A" nobody is asked and no screen opens. In mode "M" the question follows the
    // confirmation, and "Deseja Sair?" appears only when it was accepted, because it belongs to
    // the note screen.
    const Zizevidi casos[] = {
        {"automática", "A", 0, false, {confirma, concluido}, 0, true, 2, 1},
        // The invoicing reads the list's mark afresh.
        {"automática, marcada depois de aberta a tela", "A", 0, false, {confirma, concluido}, 0, true, 2, 1, true},
        {"manual aceita", "M", ui::mrYes, false, {confirma, pergunta, sair, concluido}, 1, true, 1, 1},
        {"manual recusada", "M", ui::mrNo, false, {confirma, pergunta, concluido}, 0, false, 1, 1},
        // The screen closed without a note and undid the invoicing: nothing is reported as done.
        {"tela que desfaz", "M", ui::mrYes, true, {confirma, pergunta, sair}, 1, true, 0, 0},
    };
    for (const Zizevidi& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral(
                "UPDATE VELDA_VEN.PARAMETROS SET DISTRIBUICAO_ZIZEVIDI = '%1' WHERE CODIGO_EMPRESA = 1")
                .arg(QString::fromLatin1(c.distribuicao)));
        // The company's own carrier makes the manifest automatic.
        Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET CGC = '11.222.333/0001-81', GERA_MDFE_AUTOMATICO = 1 "
            "WHERE SEQUENCIAL_TRANSPORTADORA = 2");
        // Note 1233 of another list exists: the list's note is 1234.
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ORIGEM) "
            "VALUES (900, 1, 1233, 'M')");
        // The last argument goes in as SQL text, so the string brings its own quotes and NULL
        // stays a real null.
        Pronta(5001, 1, 555, "DISTRIBUIR", c.marcadaDepois ? "NULL" : "'C'");
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 12.5");
        Sql("INSERT INTO VELDA_VEN.DISTRIBUICAO_ZIZEVIDI (ID_DISTRIBUICAO_ZIZEVIDI, SEQUENCIAL_PEDIDO, "
            "CODIGO_CLIENTE) "
            "VALUES (1, 555, 1001)");
        // The distribution needs at least one item: with the header alone the check before the
        // confirmation stops the click in mode "A".
        Sql("INSERT INTO VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM (ID_DISTRIBUICAO_ZIZEVIDI_ITEM, "
            "ID_DISTRIBUICAO_ZIZEVIDI, "
            "SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (1, 1, 1, 10)");
        // The distribution's payable titles, on the list's first note.
        RotinaGravada zizevidi("VELDA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_ZIZEVIDI", [](hostdb::Connection& con) {
            // Plays the part of the stored procedure, writing two payable titles: this one with a
            // tail after the dash, the next one with none. They cover both ways of inserting the
            // note's number.
            con.execute(
                "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
                "VALOR) VALUES (1, 1, 'ZIZ-7', 10)");
            con.execute(
                "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
                "VALOR) VALUES (2, 1, 'FRETE', 5)");
            // Joins every payable title to the note numbered 1234, so it links them only if that
            // note exists by the time the procedure is called. Without the link the titles could
            // not be tied to the note that renumbers them.
            con.execute(
                "INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, "
                "SEQUENCIAL_NOTA_SAIDA) SELECT T.SEQUENCIAL_TITULO_PAGAR, N.SEQUENCIAL_NOTA_SAIDA "
                "FROM VELDA_FIN.TITULO_PAGAR T, VELDA_MAT.NOTA_SAIDA N WHERE N.NOTA_SAIDA = 1234");
        });
        int telas = 0;
        const bool desfaz = c.desfaz;
        dialogs.OnEveryModal("TF_Gera_Nota_Saida", [&telas, desfaz, this](ui::Form& f) {
            ++telas;
            // The list left without notes (as when the invoicing made none): the screen's closing
            // undoes the invoicing.
            if (desfaz) Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO");
            // Queued inside the handler, so an answer for this question exists only when the
            // screen really opens and cannot be taken by another dialog.
            dialogs.Answer(ui::mrYes);  // "Deseja Sair?"
            ui::testing::UserClick(*static_cast<TF_Gera_Nota_Saida&>(f).B_Sair);
            return ui::mrNone;
        });
        AbreEMarca(5001);
        // The screen has already read the list with DISTRIBUIR null. The case gives the automatic
        // result only if the invoicing reads the database again.
        if (c.marcadaDepois) Sql("UPDATE VELDA_VEN.ROMANEIO SET DISTRIBUIR = 'C'");
        // Starts from the opposite of the expected value, so the later check passes only if the
        // click itself set the flag.
        tela->distribuido = !c.distribuido;
        dialogs.Answer(ui::mrYes);
        // Answers are used in the order queued: first the confirmation, then "Deseja distribuir?".
        // A 0 queues nothing, as that question is not asked.
        if (c.resposta) dialogs.Answer(c.resposta);
        Fatura();
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        EXPECT_EQ(Mensagens(), c.mensagens);
        EXPECT_EQ(telas, c.telasDeNotas);
        EXPECT_EQ(tela->distribuido, c.distribuido);
        EXPECT_EQ(tela->Q_Romaneio->Active(), true);
        conexao->rollback();
        EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 5001"),
                  c.notas);
        EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIS.MDFE"), c.manifestos);
        if (QLatin1String(c.distribuicao) == QLatin1String("A")) {
            // ASSERT and not EXPECT, because the next lines index the first call and would read
            // past the end of an empty list.
            ASSERT_EQ(zizevidi.chamadas.size(), 1u);
            EXPECT_EQ(zizevidi.chamadas[0][0].toInt(), 5001);
            EXPECT_EQ(zizevidi.chamadas[0][1].toDateTime().date(), QDate(2026, 3, 2));
            // The note's number goes between the payable title's letters and its tail, or before the
            // title's ordinal when it has no tail.
            EXPECT_EQ(
                Texto("SELECT NUMERO_TITULO FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"),
                "ZIZ1234-7");
            EXPECT_EQ(
                Texto("SELECT NUMERO_TITULO FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 2"),
                "FRETE1234-2");
            EXPECT_EQ(Texto("SELECT NUMERO_TITULO FROM VELDA_FIN.TITULO_RECEBER"), "1234-1");
        } else {
            // Whether the question is accepted or refused, the manual mode never calls the
            // procedure.
            EXPECT_TRUE(zizevidi.chamadas.empty());
        }
        Limpa();
        // Limpa does not touch the carriers, so the number without punctuation and the empty
        // manifest flag are put back here.
        Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET CGC = '11222333000181', GERA_MDFE_AUTOMATICO = NULL "
            "WHERE SEQUENCIAL_TRANSPORTADORA = 2");
        conexao->commit();
    }
}

// Both cases accept the distribution and go through the note screen; they differ only in whether
// its closing undoes the invoicing. A reclassification posted for notes that no longer exist would
// be wrong, so the webhook must wait for that outcome.
TEST_F(FaturarCaminhos, AnInvoicingUndoneByTheManualNoteScreenPostsNoReclassification) {
    struct Caso {
        const char* nome;
        bool desfaz;
        QStringList chamadas;
    };
    const Caso casos[] = {{"notas mantidas", false, {"5001/insert/ROM5001"}}, {"faturamento desfeito", true, {}}};
    ContaReclassificada();
    conexao->commit();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Created anew in each case because the end of the loop deletes the integration rows.
        RecursoReclassificacao();
        Sql("UPDATE VELDA_VEN.PARAMETROS SET DISTRIBUICAO_ZIZEVIDI = 'M' WHERE CODIGO_EMPRESA = 1");
        Pronta(5001, 1, 555, "DISTRIBUIR", "'C'");
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET SEQ_CONTA_CORRENTE_ENTRADA = 3");
        // The weighed lot on item 555 makes the list a reclassified one, so in the undone case
        // only the undoing can explain the missing call.
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, LOTE, SEQUENCIAL_PRODUTO, PESO) "
            "VALUES (555, 'L1', 2, 10)");
        const bool desfaz = c.desfaz;
        dialogs.OnEveryModal("TF_Gera_Nota_Saida", [desfaz, this](ui::Form& f) {
            // With no output items left, closing the screen undoes the invoicing.
            if (desfaz) Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO");
            dialogs.Answer(ui::mrYes);  // "Deseja Sair?"
            ui::testing::UserClick(*static_cast<TF_Gera_Nota_Saida&>(f).B_Sair);
            return ui::mrNone;
        });
        AbreEMarca(5001);
        dialogs.Answer(ui::mrYes);  // the confirmation
        dialogs.Answer(ui::mrYes);  // "Deseja distribuir?"
        Fatura();
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        EXPECT_EQ(Webhooks(), c.chamadas);
        // The webhook keeps what it received, so without this the second case would still find the
        // call of the first.
        webhook.Roteiro().ClearReceived();
        // The conclusion is shown exactly when the notes were kept.
        EXPECT_EQ(Mensagens().contains("informação: " + kConcluido), !c.desfaz);
        Limpa();
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO_LOTE");
        Sql("DELETE FROM VELDA_MAT.INTEGRACAO_RECURSO");
        Sql("DELETE FROM VELDA_MAT.INTEGRACAO_API");
        conexao->commit();
    }
}

// ---- Bank slips' digitable line ------------------------------------------------------------------------

struct Boletos {
    // One state of the billing kind's approval, with its effect on the slips and on the note.
    const char* nome;
    std::function<void()> prepara;
    bool gerados;           // the slip generation was asked for
    QStringList mensagens;  // between the confirmation and the conclusion
    bool linhaDigitavel;    // the note carries the slips' line
};

TEST_F(FaturarCaminhos, TheSlipsOfTheListsNotesAreGeneratedForTheLineAndTheKeysAreEmptyAfterwards) {
    const Boletos casos[] = {
        {"espécie homologada",
         [this] {
             // The approval is tied to the billing kind, and BancoDaEspecie then supplies its
             // bank. This is the one case in which the slips are generated.
             Sql("INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) "
                 "VALUES (1, 24190)");
             BancoDaEspecie();
         },
         true,
         {},
         true},
        {"espécie não homologada",
         [] {},
         false,
         {"ATENÇÃO: Não está homologada a impressão de boleto para a conta -, espécie de cobrança 00001  e não será possível "
          "a emissão do boleto, por favor, contacte o administrador do sistema!"},
         false},
        {"conta com remessa PM",
         [this] {
             // The approval points to account 0 and the account linked to the kind, 40, has
             // remittance type 'PM'. The result is neither a warning nor a generation, unlike the
             // case without approval, which warns.
             Sql("INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) "
                 "VALUES (1, 0)");
             Sql("INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, "
                 "NUMERO_CONTA, DIGITO, "
                 "CODIGO_EMPRESA, TIPO_REMESSA) VALUES (40, 1, '1234', '5', 1, 'PM')");
             Sql("INSERT INTO VELDA_FIN.CONTA_CORRENTE_ESPECIE (ID_ESPECIE_COBRANCA, "
                 "SEQUENCIAL_CONTA_CORRENTE, "
                 "CODIGO_EMPRESA) VALUES (1, 40, 1)");
         },
         false,
         {},
         false},
    };
    for (const Boletos& c : casos) {
        SCOPED_TRACE(c.nome);
        // The record of generations is static and outlives the screen, so it is emptied before
        // each click.
        TF_eDocImpressaoBoleto::GeracoesRegistradas().clear();
        Sql("UPDATE VELDA_VEN.PARAMETROS SET INCLUIR_LINHA_DIGITAVEL_DANFE = 1 WHERE CODIGO_EMPRESA = 1");
        Pronta(5001, 1, 555);
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 12.5");
        c.prepara();
        AbreEMarca(5001);
        dialogs.Answer(ui::mrYes);
        Fatura();
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        QStringList esperados{kConfirma};
        esperados << c.mensagens << kConcluido;
        // Texts() gives the messages without their kind, so the expected ones have no prefix. The
        // warning stands between the confirmation and the conclusion: the invoicing goes on
        // without the slip.
        EXPECT_EQ(dialogs.Texts(), esperados);
        const auto& geracoes = TF_eDocImpressaoBoleto::GeracoesRegistradas();
        if (c.gerados) {
            ASSERT_EQ(geracoes.size(), 1u);
            const TGeracaoBoletoRegistrada& g = geracoes[0];
            // The generation must receive the id of the note just made. The query has no filter
            // because the case leaves a single note in the table.
            EXPECT_EQ(
                g.notas,
                QList<double>{Valor("SELECT SEQUENCIAL_NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA").toDouble()});
            // The slip is only prepared for viewing, is not sent, and serves just to obtain the
            // digitable line.
            EXPECT_EQ(g.operacao, opVisualizar);
            EXPECT_FALSE(g.enviar);
            EXPECT_TRUE(g.somenteLinhaDigitavel);
            EXPECT_TRUE(g.faturamento);
            EXPECT_EQ(g.empresa, 1);
            EXPECT_TRUE(g.comGerenciadorEDoc);
        } else {
            EXPECT_TRUE(geracoes.empty());
        }
        // The generation above ran with the document manager present, so the click has to release
        // both it and the slip form and clear their global pointers before it ends.
        EXPECT_EQ(F_eDoc, nullptr);
        EXPECT_EQ(F_eDocImpressaoBoleto, nullptr);
        // Rows under keys 7 and 9 must not outlive the click, or a later query using the same keys
        // would pick up old values.
        EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE IN (7, 9)"), 0);
        // An empty line and a null one count alike here: what is compared is whether the note
        // carries any line.
        EXPECT_EQ(!Texto("SELECT LINHA_DIGITAVEL FROM VELDA_NFE.NOTA_FISCAL").isEmpty(), c.linhaDigitavel);
        Limpa();
    }
}

// ---- After the notes: the cargo manifest per business line, the reclassification webhook ---------------

struct Manifesto {
    const char* nome;
    int empresa;
    QList<int> manifestos;  // lists that got a manifest
};

TEST_F(FaturarCaminhos, TheManifestIsGeneratedForEachListOfAFrigMasterAndForTheListAloneOtherwise) {
    // Both cases have master 100 with list 101 under it. Company 1 gets a manifest for each,
    // company 2 only for 100.
    const Manifesto casos[] = {
        {"FRIG", 1, {100, 101}},
        {"AGRI", 2, {100}},
    };
    for (const Manifesto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each company's own carrier generates its manifests.
        Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET GERA_MDFE_AUTOMATICO = 1");
        // This carrier number is written with punctuation and the next one in digits only. Both
        // must be recognized as the company's own carrier for the manifests to appear.
        Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET CGC = '11.222.333/0001-81' WHERE SEQUENCIAL_TRANSPORTADORA = 2");
        Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET CGC = '44555666000172' WHERE SEQUENCIAL_TRANSPORTADORA = 1");
        Sql("UPDATE VELDA_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 0");
        Pronta(100, c.empresa, 7001);
        // The last two arguments make list 100 the master of 101, and order 7002 gives 101
        // something to invoice.
        Romaneio(101, c.empresa, "02/03/2026 08:00", "ABC1D23", "L1", 0, "SEQUENCIAL_ROMANEIO_MESTRE", "100");
        Pedido(7002, 101, "A", 10, 1, c.empresa);
        // Only the master is marked; 101 takes part through its link to it.
        AbreNaEmpresaEMarca(c.empresa, 100);
        dialogs.Answer(ui::mrYes);
        Fatura();
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        // Only the last text is compared: this test is about the manifests, not about the messages
        // on the way.
        EXPECT_EQ(dialogs.Texts().last(), kConcluido);
        QList<int> manifestos;
        data::Query q(&Data_Base());
        // Sorted, so that the comparison does not depend on the order in which the manifests were
        // written.
        q.SQL().SetText("SELECT SEQUENCIAL_ROMANEIO FROM VELDA_FIS.MDFE ORDER BY SEQUENCIAL_ROMANEIO");
        q.Open();
        for (; !q.Eof(); q.Next()) manifestos << q.FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
        EXPECT_EQ(manifestos, c.manifestos);
        Limpa();
        Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET GERA_MDFE_AUTOMATICO = NULL");
        // The control was switched off for every company above but comes back for company 1 alone.
        Sql("UPDATE VELDA_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
        conexao->commit();
    }
}

// Two conditions and their result: the call is expected only when both hold.
struct Webhook {
    const char* nome;
    bool recurso;        // the integration resource is configured
    bool reclassifica;   // an item of the list has weighed boxes of a reclassified stock account
    bool chamado;
};

TEST_F(FaturarCaminhos, TheReclassificationWebhookIsPostedOnlyForAReclassifiedListWithTheResourceOn) {
    // Each of the last two cases removes a single condition, so neither the resource nor the
    // reclassification may be enough by itself.
    const Webhook casos[] = {
        {"recurso e reclassificação", true, true, true},
        {"sem recurso", false, true, false},
        {"sem reclassificação", true, false, false},
    };
    ContaReclassificada();
    // The account is created once for all the cases, and the rollback inside the loop would undo
    // it if it were not committed here.
    conexao->commit();
    for (const Webhook& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.recurso) RecursoReclassificacao();
        Pronta(5001, 1, 555);
        // Set in every case, so the entry account alone must not trigger the call: the lot
        // inserted below makes the difference.
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET SEQ_CONTA_CORRENTE_ENTRADA = 3");
        if (c.reclassifica)
            Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, LOTE, SEQUENCIAL_PRODUTO, PESO) "
                "VALUES (555, 'L1', 2, 10)");
        AbreEMarca(5001);
        dialogs.Answer(ui::mrYes);
        Fatura();
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        // The call carries the list's number, the operation and a reference made of "ROM" and that
        // number.
        EXPECT_EQ(Webhooks(), c.chamado ? QStringList{"5001/insert/ROM5001"} : QStringList{});
        webhook.Roteiro().ClearReceived();
        EXPECT_EQ(dialogs.Texts(), (QStringList{kConfirma, kConcluido}));
        conexao->rollback();
        // Counted after the rollback: the note is committed whether or not the webhook was called.
        EXPECT_EQ(Notas(), 1);
        Limpa();
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO_LOTE");
        Sql("DELETE FROM VELDA_MAT.INTEGRACAO_RECURSO");
        Sql("DELETE FROM VELDA_MAT.INTEGRACAO_API");
        conexao->commit();
    }
}

// ---- Automatic search after the click ---------------------------------------------------------------------

struct Temporizador {
    const char* nome;
    std::function<void()> prepara;
    // The third case stops before the confirmation, so an answer queued for it would be left over.
    int resposta;        // to the confirmation (0: not asked)
    bool ligado;         // Timer1 after the click
};

TEST_F(FaturarCaminhos, WithAutomaticSearchTheTimerComesBackAfterTheRoadAndStaysOffAfterAStopInsideIt) {
    // Refusing the confirmation still ends the road normally and the timer returns. The freight
    // check stops inside the road, and the timer stays off.
    const Temporizador casos[] = {
        {"faturado", [] {}, ui::mrYes, true},
        {"confirmação recusada", [] {}, ui::mrNo, true},
        {"parado numa checagem",
         [this] {
             Sql("UPDATE VELDA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
             Sql("UPDATE VELDA_VEN.ROMANEIO SET FRETE = 'E', VALOR_FRETE = NULL");
         },
         0, false},
    };
    for (const Temporizador& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql("UPDATE VELDA_VEN.PARAMETROS SET PESQUISA_AUTOMATICA_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1");
        Pronta(5001);
        c.prepara();
        AbreEMarca(5001);
        // Switched on by hand just before the click, so finding it off afterwards proves that the
        // click did it.
        tela->Timer1->SetEnabled(true);
        if (c.resposta) dialogs.Answer(c.resposta);
        Fatura();
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        EXPECT_EQ(tela->Timer1->Enabled(), c.ligado);
        // Switched off before Limpa frees the screen, so that it cannot fire between the cases.
        tela->Timer1->SetEnabled(false);
        Limpa();
        Sql("UPDATE VELDA_VEN.PARAMETROS SET PESQUISA_AUTOMATICA_ROMANEIO = 0");
        conexao->commit();
    }
}

}  // namespace
