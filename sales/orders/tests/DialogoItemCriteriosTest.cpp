// The item dialog's shipping criteria (their own dialog and transaction), slaughter destination, billing
// criteria and export lines with the indirect-export check.

#include "sales/orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "sales/orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "sales/orders/tests/DialogoItemTeste.h"

namespace {

// Drives the item dialog's tabs for shipping criteria, billing and export, together with the
// smaller dialogs they open. Every nested dialog follows one pattern: register a callback with
// `OnModal`, click the button that opens the dialog, then read what was said during that click. A
// callback returns `mrNone` when the dialog has closed itself, and cancels the row and returns
// `mrCancel` when the save was refused. Expected texts are therefore empty for an accepted entry,
// and counts in the tables show what was really stored.
class DialogoItemCriterios : public DialogoItemTeste {
  protected:
    // The criteria tab is visible only to users with this right, so it is granted before any test
    // body runs. A test that calls `Usuario` again repeats it along with the other right it needs.
    DialogoItemCriterios() { Usuario("VISUALIZA_CRITERIO_EXPEDICAO = 1"); }
    // Counts stored rows, so a criterion that was refused or cancelled in its dialog does not
    // appear here.
    int Criterios(int item) { return Conta(QString("VELDA_VEN.CRITERIO_EXPEDICAO WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item)); }
    // A criterion typed in its dialog, opened by `botao`: quantity, and dates when given; the last message.
    QString Criterio(ui::Control& botao, const QString& quantidade, const QString& inicial = QString(), const QString& final_ = QString()) {
        // The log may already hold earlier messages. Reading from this position on keeps them out,
        // and an empty result means that the click said nothing.
        const size_t antes = dialogs.Calls().size();
        dialogs.OnModal("TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao", [&](ui::Form& f) {
            auto& c = static_cast<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao&>(f);
            // Dates are given as day/month/year and set on the field directly. Left empty, the
            // dialog's own proposal stays.
            if (!inicial.isEmpty()) c.MainTable->FieldByName("DATA_INICIAL")->SetAsDateTime(QDateTime::fromString(inicial, "dd/MM/yyyy"));
            if (!final_.isEmpty()) c.MainTable->FieldByName("DATA_FINAL")->SetAsDateTime(QDateTime::fromString(final_, "dd/MM/yyyy"));
            // The control to go to after typing has to be a visible one. A date criterion shows
            // the date panel, a batch criterion the batch number.
            ui::Control& depois = c.pnlData->Visible() ? static_cast<ui::Control&>(*c.edtDataInicial) : *c.edtNumeroLote;
            PedidoTeste::Digita(*c.edtQuantidade, quantidade, depois);
            // Shows that the typed text has reached the field before the save, so a later refusal
            // concerns the quantity and not a value that never arrived.
            EXPECT_EQ(c.MainTable->FieldByName("QUANTIDADE")->AsString(), quantidade);
            ui::testing::UserClick(*c.B_Grava);
            // A result other than `mrNone` means that "B_Grava" accepted the criterion and closed
            // the dialog.
            if (c.ModalResult() != ui::mrNone) return int(ui::mrNone);
            // After a refusal the dialog is still open with an unsaved row. It is dropped here so
            // that the next criterion starts from a clean table.
            c.MainTable->Cancel();
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(botao);
        return Mensagem(antes);
    }
};

TEST_F(DialogoItemCriterios, CriteriaCoverAtMostTheItemsUnitsCountedThroughItsComposition) {
    // The 12 is the sum of the stored 6 and the new 6, not the quantity typed, and the 10 is the
    // item's. The two carriage returns are part of the text compared.
    const QString excede = QString::fromUtf8("Quantidade do critério(12) deve ser menor ou igual a quantidade do Pedido(10)!!\r\r"
                                             "Obs: Aqui é considerado a quantidade da composição do produto.");
    // Item 5101: 10 units of product 103.
    NoDialogo("1051", 5101, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        EXPECT_TRUE(p.TabCriterioExpedicao->TabVisible());
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabCriterioExpedicao);
        EXPECT_TRUE(p.rbDataProducao->Checked());
        EXPECT_EQ(Criterio(*p.B_IncluiCriterio, "6"), "");
        EXPECT_EQ(Criterios(5101), 1);
        EXPECT_FALSE(p.rbDataProducao->Enabled()) << "the first criterion fixes the kind";
        EXPECT_EQ(Criterio(*p.B_IncluiCriterio, "6"), excede);
        EXPECT_EQ(Criterios(5101), 1);
        // Changes the stored 6 to 4, which leaves 10 - 4 = 6 units free. The very entry refused
        // before is then accepted.
        EXPECT_EQ(Criterio(*p.B_AlteraCriterio, "4"), "");
        EXPECT_EQ(Criterio(*p.B_IncluiCriterio, "6"), "");
        EXPECT_EQ(Criterios(5101), 2);
        // One more unit would also exceed the ten, 4 + 6 + 1 = 11, yet the expected message is the
        // one about the dates.
        EXPECT_EQ(Criterio(*p.B_IncluiCriterio, "1", "11/03/2024", "10/03/2024"), "Data Inicial Deve Ser Menor Que a Data Final");
        // 4 + 6 = 10: the changed and the second criterion are stored, the refused ones are not.
        EXPECT_EQ(Valor("SELECT SUM(QUANTIDADE) FROM VELDA_VEN.CRITERIO_EXPEDICAO WHERE SEQUENCIAL_ITEM_PEDIDO = 5101").toDouble(), 10);
        // "P", the production-date kind, joined to the user "DEMO". No other test data puts rows
        // in the table at this point, so the query needs no filter.
        EXPECT_EQ(Valor("SELECT MIN(CRITERIO) || MIN(USUARIO_CRIACAO) FROM VELDA_VEN.CRITERIO_EXPEDICAO").toString(), "PDEMO");
        EXPECT_TRUE(p.RenderToPng(Png("TF_DigitacaoPedidoDetalheProduto_Criterios")));
    });
    // Two units of a kit of 3 + 3: up to 12.
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, "
        "QUANTIDADE, QUANTIDADE_ORIGINAL, EXPEDIDO, MODO_EMBARQUE, VALOR_UNITARIO) VALUES (5190, 1051, 106, 'U', 2, 2, 0, 'B', 25)");
    NoDialogo("1051", 5190, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabCriterioExpedicao);
        // Two kits of 3 + 3 pieces make 2 x 6 = 12, so 12 is accepted although the item's own
        // quantity is only 2.
        EXPECT_EQ(Criterio(*p.B_IncluiCriterio, "12"), "");
        EXPECT_EQ(Criterios(5190), 1);
    });
    // A campaign item gets its criteria automatically; an automatic criterion cannot be changed.
    Sql("INSERT INTO VELDA_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, AUTOMATICO, CRITERIO) "
        "VALUES (900, 5106, 30, 1, 'P')");
    NoDialogo("1051", 5106, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabCriterioExpedicao);
        // `Mensagem(0)` reads from the start of the log, so the log has to be emptied before each
        // click.
        dialogs.ClearCalls();
        // No callback is registered for the criterion dialog, because the refusal has to come
        // before it opens.
        ui::testing::UserClick(*p.B_IncluiCriterio);
        EXPECT_EQ(Mensagem(0), "Para a campanha FIFO o critério de Expedição será incluido automaticamente!");
        dialogs.ClearCalls();
        ui::testing::UserClick(*p.B_AlteraCriterio);
        EXPECT_EQ(Mensagem(0), QString::fromUtf8("Critério de Expedição incluido automaticamente, não será possível Alterar !"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    });
    // Only the automatic criterion inserted above is left: neither click added one.
    EXPECT_EQ(Criterios(5106), 1);
}

TEST_F(DialogoItemCriterios, TheCriterionDialogWantsItsDatesOrItsBatchAndAutomaticCriteriaStay) {
    NoDialogo("1051", 5101, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabCriterioExpedicao);
        // Dates: both wanted; equal ones are accepted.
        for (const char* vazia : {"DATA_INICIAL", "DATA_FINAL"}) {
            const size_t antes = dialogs.Calls().size();
            dialogs.OnModal("TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao", [&](ui::Form& f) {
                auto& c = static_cast<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao&>(f);
                // The dialog proposes dates of its own, so the one under test has to be emptied on
                // purpose. The other keeps its proposal, which leaves a single reason for the
                // refusal.
                c.MainTable->FieldByName(vazia)->Clear();
                PedidoTeste::Digita(*c.edtQuantidade, "2", *c.edtDataFinal);
                ui::testing::UserClick(*c.B_Grava);
                // The row is dropped in both passes, so the count of 1 checked after the loop
                // belongs to the accepted criterion alone.
                c.MainTable->Cancel();
                return int(ui::mrCancel);
            });
            ui::testing::UserClick(*p.B_IncluiCriterio);
            EXPECT_EQ(Mensagem(antes), QString::fromLatin1(vazia) == QLatin1String("DATA_INICIAL") ? "Data Inicial Deve Ser Preenchida."
                                                                                              : "Data Final Deve Ser Preenchida.");
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
        }
        // The refusal text says the first date must be smaller, but a range of a single day is
        // valid.
        EXPECT_EQ(Criterio(*p.B_IncluiCriterio, "2", "11/03/2024", "11/03/2024"), "");
        EXPECT_EQ(Criterios(5101), 1);
        // The stored criterion is deleted after the confirmation.
        dialogs.AnswerNext(ui::mrYes);
        ui::testing::UserClick(*p.B_ExcluiCriterio);
        // The question is expected to be the last call, so nothing more is said once the row has
        // been deleted.
        EXPECT_EQ(dialogs.Calls().back().text, "Deseja excluir registro?");
        EXPECT_EQ(Criterios(5101), 0);
        // The kind is locked by stored criteria, as the test before shows, and the lock must go
        // with the last of them.
        EXPECT_TRUE(p.rbDataProducao->Enabled()) << "without criteria the kind may be chosen again";
    });
    // A batch criterion: neither date kind; its batch number is wanted and the dates go.
    Sql("INSERT INTO VELDA_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, NUMERO_LOTE, CRITERIO) "
        "VALUES (910, 5101, 3, 'L-10', 'L')");
    NoDialogo("1051", 5101, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabCriterioExpedicao);
        // The stored criterion has kind "L", which neither radio button stands for. Both stay
        // unchecked and disabled, and a new criterion takes over the batch kind.
        EXPECT_FALSE(p.rbDataProducao->Checked());
        EXPECT_FALSE(p.rbDataValidade->Checked());
        EXPECT_FALSE(p.rbDataProducao->Enabled());
        const size_t antes = dialogs.Calls().size();
        dialogs.OnModal("TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao", [&](ui::Form& f) {
            auto& c = static_cast<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao&>(f);
            EXPECT_FALSE(c.pnlData->Visible());
            EXPECT_TRUE(c.pnlLote->Visible());
            PedidoTeste::Digita(*c.edtQuantidade, "2", *c.edtNumeroLote);
            ui::testing::UserClick(*c.B_Grava);
            // The quantity is fine, 3 + 2 = 5 of 10 units, so the only thing to refuse is the
            // empty batch number. The dialog stays open and the same row is completed and saved
            // below.
            EXPECT_EQ(Mensagem(antes), "Número do Lote dev ser Preenchido.");
            PedidoTeste::Digita(*c.edtNumeroLote, "L-11", *c.edtQuantidade);
            EXPECT_TRUE(c.RenderToPng(Png("TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao")));
            ui::testing::UserClick(*c.B_Grava);
            // The second save is expected to have closed the dialog, so its own result is kept.
            return int(ui::mrNone);
        });
        ui::testing::UserClick(*p.B_IncluiCriterio);
        // Joins the columns into one text to compare them at once. NVL turns an empty start date
        // into "-", which shows that a batch criterion is stored without the proposed date.
        EXPECT_EQ(Valor("SELECT CRITERIO || '/' || NUMERO_LOTE || '/' || QUANTIDADE || '/' || NVL(TO_CHAR(DATA_INICIAL), '-') "
                        "FROM VELDA_VEN.CRITERIO_EXPEDICAO WHERE NUMERO_LOTE = 'L-11'")
                      .toString(),
                  "L/L-11/2/-");
    });
    // An automatic criterion cannot be deleted; a shipped item's criteria cannot be touched.
    Sql("INSERT INTO VELDA_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, AUTOMATICO, CRITERIO) "
        "VALUES (900, 5106, 30, 1, 'P')");
    NoDialogo("1051", 5106, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabCriterioExpedicao);
        dialogs.ClearCalls();
        // No answer is prepared for the delete question, because an automatic criterion is refused
        // with a warning.
        ui::testing::UserClick(*p.B_ExcluiCriterio);
        EXPECT_EQ(Mensagem(0), QString::fromUtf8("Critério de Expedição incluido automaticamente, não será possível Excluir !"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    });
    EXPECT_EQ(Criterios(5106), 1);
    Sql("INSERT INTO VELDA_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, CRITERIO) "
        "VALUES (920, 5103, 1, 'P')");
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE = 19 WHERE SEQUENCIAL_ITEM_PEDIDO = 5103");
    NoDialogo("1051", 5103, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabCriterioExpedicao);
        dialogs.ClearCalls();
        // The lock concerns changes only; the stored criterion must still be listed.
        EXPECT_EQ(p.Q_CriterioExpedicao->RecordCount(), 1) << "its criteria are shown";
        // The casts give the list one element type, since the controls are of different classes
        // and the compiler cannot deduce a common one.
        for (ui::Control* c : {static_cast<ui::Control*>(p.B_IncluiCriterio), static_cast<ui::Control*>(p.B_AlteraCriterio),
                               static_cast<ui::Control*>(p.B_ExcluiCriterio), static_cast<ui::Control*>(p.chkPermiteCarregarProducaoDia),
                               static_cast<ui::Control*>(p.edtOrdemVenda), static_cast<ui::Control*>(p.B_OrdemVenda)})
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
        // `UserClick` returns false when the control cannot be clicked, so this confirms the
        // disabled button from the user's side.
        EXPECT_FALSE(ui::testing::UserClick(*p.B_ExcluiCriterio));
        // Double-clicking the grid is another way to a criterion, and on a shipped item it must
        // open nothing either. The empty call log below proves it.
        ui::testing::UserDblClick(*p.DBGridCriterio);
        EXPECT_FALSE(dialogs.LastMessage()) << dialogs.Texts().join(" | ").toStdString();
        EXPECT_TRUE(dialogs.Calls().empty()) << "no criterion dialog";
    });
    EXPECT_EQ(Criterios(5103), 1);
}

TEST_F(DialogoItemCriterios, TheSalesOrderIsOneOfTheProductsAndItsValidationMayBeSwitchedOff) {
    // Repeats the criteria right set by the fixture and adds the one that shows the panel for
    // switching the validation off.
    Usuario("VISUALIZA_CRITERIO_EXPEDICAO = 1, PERMITE_DESATIVAR_VALIDACAO = 1");
    const int item = Valor("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002").toInt();
    NoDialogo("1002", item, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabCriterioExpedicao);
        EXPECT_TRUE(p.pnlDesativarValidacao->Visible());
        // Picanha's sales orders.
        QStringList linhas;
        // Prepared before F3 is pressed, because the search window opens and closes within that
        // key press. The rows offered are collected in `linhas`, and the one with key 1 is chosen.
        Pesquisa(linhas, 1);
        ui::testing::UserFocus(*p.edtOrdemVenda);
        ui::testing::PressKey(*p.edtOrdemVenda, Qt::Key_F3);
        // Comparing the whole list also proves that sales orders of other products are not
        // offered.
        EXPECT_EQ(linhas, QStringList{"1 CONTRATO PICANHA MARCO"});
        EXPECT_EQ(Campo(p, "ID_ORDEM_VENDA"), "1");
        EXPECT_EQ(Campo(p, "DESC_ORDEM_VENDA"), "CONTRATO PICANHA MARCO");
        // Switched off: the sales order goes and cannot be typed; switched on again it can.
        EXPECT_TRUE(ui::testing::UserClick(*p.chkDesativarContrato));
        // Leaves the check box before the fields are read, so that its new value has been written
        // to the item.
        ui::testing::UserFocus(*p.chkPermiteCarregarProducaoDia);
        EXPECT_EQ(Campo(p, "DESATIVAR_CONTRATO"), "1");
        EXPECT_EQ(Campo(p, "ID_ORDEM_VENDA"), "");
        EXPECT_EQ(Campo(p, "DESC_ORDEM_VENDA"), "");
        EXPECT_FALSE(p.edtOrdemVenda->Enabled());
        EXPECT_FALSE(p.B_OrdemVenda->Enabled());
        // Switching back does not restore the number that was cleared. It only unlocks the edit,
        // so the number is typed again below.
        ui::testing::UserClick(*p.chkDesativarContrato);
        EXPECT_TRUE(p.edtOrdemVenda->Enabled());
        PedidoTeste::Digita(*p.edtOrdemVenda, "1", *p.chkPermiteCarregarProducaoDia);
        EXPECT_EQ(Campo(p, "DESC_ORDEM_VENDA"), "CONTRATO PICANHA MARCO");
    });
    // On a shipped item the switch changes nothing.
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET ID_ORDEM_VENDA = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 5103");
    NoDialogo("1051", 5103, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabCriterioExpedicao);
        // On the open item this click cleared the sales order. Here the item is shipped and its
        // number has to stay.
        ui::testing::UserClick(*p.chkDesativarContrato);
        EXPECT_EQ(Campo(p, "ID_ORDEM_VENDA"), "1");
    });
}

TEST_F(DialogoItemCriterios, ACriterionSavesANewItemFirstAndTheDestinationMustBeActive) {
    // The item count before the dialog opens. It is compared twice, while the criterion is being
    // added and after the dialog has been left.
    const int antes = Itens(1002);
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        PedidoTeste::Digita(*p.Codigo_Produto, "104", *p.edtQuantidade);
        PedidoTeste::Digita(*p.edtQuantidade, "40", *p.rgTipoMedida);
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabCriterioExpedicao);
        EXPECT_TRUE(p.pnlDestinoAbate->Visible());
        dialogs.ClearCalls();
        // The log was cleared just before, so the message read next can only come from this entry.
        // Besides the message, the refused number must not remain in the field.
        PedidoTeste::Digita(*p.edtDestinoAbate, "2", *p.edtOrdemVenda);
        EXPECT_EQ(Mensagem(0), "Destino Abate não cadastrado ou inativo!");
        EXPECT_EQ(Campo(p, "ID_DESTINO_ABATE"), "");
        PedidoTeste::Digita(*p.edtDestinoAbate, "1", *p.edtOrdemVenda);
        EXPECT_EQ(Campo(p, "DESCRICAO_DESTINO_ABATE"), "MERCADO INTERNO");
        ui::testing::UserClick(*p.rbDataProducao);
        dialogs.OnModal("TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao", [&](ui::Form& f) {
            auto& c = static_cast<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao&>(f);
            EXPECT_TRUE(c.pnlData->Visible());
            // The proposed start date is the current day, which in these tests is 11 March 2024.
            EXPECT_EQ(c.MainTable->FieldByName("DATA_INICIAL")->AsDateTime().date(), QDate(2024, 3, 11)) << "today";
            // Set on the field and not typed. The 40 equals the quantity of the new item, so it is
            // the most the criterion may cover.
            c.MainTable->FieldByName("QUANTIDADE")->SetAsFloat(40);
            ui::testing::UserClick(*c.B_Grava);
            return int(ui::mrNone);
        });
        ui::testing::UserClick(*p.B_IncluiCriterio);
        // The count rises while the dialog is still open: a criterion refers to its item by
        // number, so the item has to be stored first.
        EXPECT_EQ(Itens(1002), antes + 1) << "the item is stored before its criterion " << dialogs.Texts().join(" | ").toStdString();
        // Left with "B_Sair" and not with the save button, to show that the item is not taken back
        // when the dialog is given up.
        ui::testing::UserClick(*p.B_Sair);
    });
    EXPECT_EQ(Itens(1002), antes + 1) << "leaving keeps the stored item";
    // The join finds a criterion only if it points to an item of order 1002 that also kept
    // destination 1, so one query covers both links.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.CRITERIO_EXPEDICAO C, VELDA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_ITEM_PEDIDO = "
                    "C.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = 1002 AND I.ID_DESTINO_ABATE = 1")
                  .toInt(),
              1);
}

TEST_F(DialogoItemCriterios, BillingCriteriaAndTheIndirectExportMustMatchTheItem) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET HABILITA_CRITERIO_FATURAMENTO = 1");
    Sql("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_EXPORTACAO = 0");
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1");
    // Item of 1002: 20 kg of product 101; made 100 kg.
    const int item = Valor("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002").toInt();
    // The round 100 kg makes the export sums below easy to compare: 50 + 49.99 falls short and 50
    // + 49.9995 does not.
    Sql(QString("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE = 100, QUANTIDADE_ORIGINAL = 100 WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item));
    NoDialogo("1002", item, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        EXPECT_TRUE(p.TabExportacao->TabVisible());
        // Billing unit: upper case, among the product's conversions; the billing total unrounded.
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabCriterioFaturamento);
        dialogs.ClearCalls();
        PedidoTeste::Digita(*p.DBEdit6, "kg", *p.edtQuantidadeFaturamento);
        EXPECT_TRUE(dialogs.Calls().empty()) << dialogs.Texts().join(" | ").toStdString();
        EXPECT_EQ(Campo(p, "UNIDADE_MEDIDA_FATURAMENTO"), "KG");
        EXPECT_EQ(Campo(p, "DESC_UNIDADE_MEDIDA_FAT"), "QUILOGRAMA");
        // Not one of the product's conversions. The description is emptied as well, so the name of
        // the unit typed before does not stay beside the refused one.
        PedidoTeste::Digita(*p.DBEdit6, "UN", *p.edtQuantidadeFaturamento);
        EXPECT_EQ(Mensagem(0), QString::fromUtf8("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas "
                                                 "conversões de unidade do cadastro de produto."));
        EXPECT_EQ(Campo(p, "DESC_UNIDADE_MEDIDA_FAT"), "");
        PedidoTeste::Digita(*p.DBEdit6, "CX", *p.edtQuantidadeFaturamento);
        // Typed with a decimal comma, as the user would.
        PedidoTeste::Digita(*p.edtQuantidadeFaturamento, "3,333", *p.edtValorUnitarioFaturamento);
        PedidoTeste::Digita(*p.edtValorUnitarioFaturamento, "1,111", *p.edtQuantidadeFaturamento);
        // 3.333 x 1.111 = 3.702963. Rounding to cents, 3.70, would fail the comparison.
        EXPECT_DOUBLE_EQ(Numero(p, "VALOR_TOTAL_FATURAMENTO"), 3.333 * 1.111);

        // Export lines: a line needs its R.E.; a note without balance is refused; the lines must add up to the item.
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabExportacao);
        // Types one export line and returns the last message said meanwhile. An empty `re` or
        // `nota` leaves that edit untouched, which is how a line without its R.E. is tried.
        auto linha = [&](const QString& re, const QString& nota, const QString& quantidade) {
            const size_t antes = dialogs.Calls().size();
            dialogs.OnModal("TF_DigitacaoPedidoDetalheProdutoExportacao", [&](ui::Form& f) {
                auto& e = static_cast<TF_DigitacaoPedidoDetalheProdutoExportacao&>(f);
                if (!re.isEmpty()) PedidoTeste::Digita(*e.edtNumeroRE, re, *e.edtQuantidadeExportada);
                if (!nota.isEmpty()) PedidoTeste::Digita(*e.edtChaveNota, nota, *e.edtQuantidadeExportada);
                PedidoTeste::Digita(*e.edtQuantidadeExportada, quantidade, *e.edtNumeroRE);
                ui::testing::UserClick(*e.B_Grava);
                if (e.ModalResult() != ui::mrNone) return int(ui::mrNone);
                e.MainTable->Cancel();
                return int(ui::mrCancel);
            });
            ui::testing::UserClick(*p.B_IncluiExportacao);
            return Mensagem(antes);
        };
        EXPECT_EQ(linha("", "9701", "50"),
                  QString::fromUtf8("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!"));
        // 9799 is not an incoming note here. The same message serves for an unknown note and for
        // one with nothing left.
        EXPECT_EQ(linha("RE-1", "9799", "50"),
                  QString::fromUtf8("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor verifique!"));
        EXPECT_EQ(linha("RE-1", "9701", "50"), "");
        // A line is accepted on its own even though the sum, 50 + 49.99 = 99.99, is short of 100.
        // The comparison with the item only comes when the item itself is saved.
        EXPECT_EQ(linha("RE-2", "9701", "49,99"), "");
        // The two refused lines were cancelled in their dialog, so only the two accepted ones are
        // stored.
        EXPECT_EQ(Valor(QString("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item)).toInt(), 2);
        // What is typed as the note is its key, 9701; the number printed on it is 4455. The texts
        // and comments use both.
        EXPECT_EQ(Valor("SELECT MAX(NOTA_ENTRADA) FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9701").toInt(), 4455);
        dialogs.ClearCalls();
        ui::testing::UserClick(*p.B_Grava);
        ASSERT_TRUE(dialogs.LastMessage());
        EXPECT_TRUE(dialogs.LastMessage()->text.contains(QStringLiteral("está menor que a quantidade do item do Pedido")))
            << dialogs.LastMessage()->text.toStdString();
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        // The refusal leaves the dialog open, so the same dialog can be saved again once the line
        // has been corrected.
        EXPECT_EQ(p.ModalResult(), ui::mrNone) << "the dialog stays";
        // 99,9995 kg rounds to the item's 100 kg.
        Sql(QString("UPDATE VELDA_VEN.ITEM_PEDIDO_EXPORTACAO SET QUANTIDADE_EXPORTADA = 49.9995 WHERE NUMERO_RE = 'RE-2'"));
        dialogs.ClearCalls();
        ui::testing::UserClick(*p.B_Grava);
        // 50 + 49.9995 = 99.9995 is accepted in silence. The difference disappears in the
        // rounding, which the 0.01 missing before did not.
        EXPECT_TRUE(dialogs.Calls().empty()) << dialogs.Texts().join(" | ").toStdString();
        EXPECT_NE(p.ModalResult(), ui::mrNone);
    });
    // Read back from the table after the dialog has closed, to show that the accepted unit was
    // stored with the item.
    EXPECT_EQ(DoItem("UNIDADE_MEDIDA_FATURAMENTO", QString("SEQUENCIAL_ITEM_PEDIDO = %1").arg(item)).toString(), "CX");
}

TEST_F(DialogoItemCriterios, TheExportTabNeedsTheSwitchAndAnExportCategory) {
    // `aba` tells whether the export tab is visible, `grupo` whether the group for indirect
    // exports is. The first three members are what gets stored before the dialog opens.
    struct Caso {
        int utiliza;
        const char* subOperacao;
        int indireta;
        bool aba, grupo;
    };
    // The tab needs UTILIZA_EXPORTACAO at 0 and the sub-operation "EXP"; the first two rows break
    // one condition each. The group needs the indirect flag on top, which the last two rows tell
    // apart.
    const Caso casos[] = {{1, "EXP", 1, false, false}, {0, "VEN", 1, false, false}, {0, "EXP", 0, true, false}, {0, "EXP", 1, true, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.utiliza).arg(c.subOperacao).arg(c.indireta).toStdString());
        Sql(QString("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_EXPORTACAO = %1").arg(c.utiliza));
        // Without a filter, so it holds for whichever category order 1002 has.
        Sql(QString("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = '%1', VENDA_EXPORTACAO_INDIRETA = %2").arg(c.subOperacao).arg(c.indireta));
        NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
            EXPECT_EQ(p.TabExportacao->TabVisible(), c.aba);
            EXPECT_EQ(p.gbExportacaoIndireta->Visible(), c.grupo);
            // The shipping mode is filled in when the product is entered, so a product has to be
            // typed before it can be compared.
            PedidoTeste::Digita(*p.Codigo_Produto, "101", *p.edtQuantidade);
            EXPECT_EQ(Campo(p, "MODO_EMBARQUE"), c.grupo ? "B" : "L") << "an indirect export ships by hand";
        });
    }
}

TEST_F(DialogoItemCriterios, TheNoteLookupOffersWhatIsLeftOfEachIncomingNote) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_EXPORTACAO = 0");
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1");
    // Of note 4455 (500 kg): 120 kg went out on a printed note (demo), 50 are held by an open order's item,
    // the 30 of a cancelled order's item are free again.
    const int cancelado = Valor("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1006").toInt();
    // An aggregate over no rows gives null, which reads as 0. Stopping here avoids hanging the
    // next insert on an item that does not exist.
    ASSERT_GT(cancelado, 0);
    // Item 5102 belongs to an open order, so its 50 kg lower the balance of note 9701 although
    // nothing has been invoiced yet.
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (801, 9701, 9101, 5102, 50, 'RE-A')");
    Sql(QString("INSERT INTO VELDA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                "SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (802, 9701, 9101, %1, 30, 'RE-B')")
            .arg(cancelado));
    const int item = Valor("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002").toInt();
    NoDialogo("1002", item, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabExportacao);
        // Works like its namesake in the test above, but picks the note from the lookup. All
        // balances offered are added to `saldos` as "key=balance", which the caller empties
        // between calls.
        auto linha = [&](const QString& re, const QVariant& nota, const QString& quantidade, QStringList& saldos) {
            const size_t antes = dialogs.Calls().size();
            dialogs.OnModal("TF_DigitacaoPedidoDetalheProdutoExportacao", [&](ui::Form& f) {
                auto& e = static_cast<TF_DigitacaoPedidoDetalheProdutoExportacao&>(f);
                PedidoTeste::Digita(*e.edtNumeroRE, re, *e.edtQuantidadeExportada);
                // Registered inside the outer callback because the search opens from within the
                // line's dialog, when F3 is pressed there.
                dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) {
                    data::Query& Q = *F_PesquisaGlobal5->Query;
                    for (Q.First(); !Q.Eof(); Q.Next())
                        saldos << Q.FieldByName("Código")->AsString() + QLatin1Char('=') + Q.FieldByName("Saldo")->AsString();
                    // `Locate` also moves the query to the row, which is the one that OK then
                    // takes. If the note is not offered, the search is cancelled and nothing is
                    // chosen.
                    return Q.Locate(QStringLiteral("Código"), nota) ? int(ui::mrOk) : int(ui::mrCancel);
                });
                ui::testing::UserFocus(*e.edtChaveNota);
                ui::testing::PressKey(*e.edtChaveNota, Qt::Key_F3);
                EXPECT_EQ(e.DBTextFornecedor->Caption(), "9700-Frigorifico Parceiro Ltda");
                PedidoTeste::Digita(*e.edtQuantidadeExportada, quantidade, *e.edtNumeroRE);
                // The picture is taken only for the line that can be saved, not for the attempt
                // with quantity 0.
                if (quantidade != "0") { EXPECT_TRUE(e.RenderToPng(Png("TF_DigitacaoPedidoDetalheProdutoExportacao"))); }
                ui::testing::UserClick(*e.B_Grava);
                if (e.ModalResult() != ui::mrNone) return int(ui::mrNone);
                e.MainTable->Cancel();
                return int(ui::mrCancel);
            });
            ui::testing::UserClick(*p.B_IncluiExportacao);
            return Mensagem(antes);
        };
        QStringList saldos;
        EXPECT_EQ(linha("RE-1", 9701, "0", saldos),
                  QString::fromUtf8("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!"));
        // 500 - 120 - 50 = 330 for note 9701. If the 30 kg of the cancelled order were still held,
        // it would read 300. Note 9702 has all of its 80.
        EXPECT_EQ(saldos, (QStringList{"9701=330", "9702=80"}));
        saldos.clear();
        EXPECT_EQ(linha("RE-1", 9701, "20", saldos), "");
        // One text with R.E., note, material and quantity. The material was not typed anywhere, so
        // it must have come with the note.
        EXPECT_EQ(Valor(QString("SELECT NUMERO_RE || '/' || SEQUENCIAL_NOTA_ENTRADA || '/' || CODIGO_MATERIAL || '/' || "
                                "QUANTIDADE_EXPORTADA FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                            .arg(item))
                      .toString(),
                  "RE-1/9701/9101/20");
        // A note the item already draws on is not offered again.
        saldos.clear();
        dialogs.OnModal("TF_DigitacaoPedidoDetalheProdutoExportacao", [&](ui::Form& f) {
            QStringList ignorados;
            Pesquisa(ignorados);
            ui::testing::PressKey(*static_cast<TF_DigitacaoPedidoDetalheProdutoExportacao&>(f).edtChaveNota, Qt::Key_F3);
            // Keeps the first word of each row, the note's key, since this part is about which
            // notes are offered and not about their balances.
            for (const QString& l : ignorados) saldos << l.section(' ', 0, 0);
            static_cast<TF_DigitacaoPedidoDetalheProdutoExportacao&>(f).MainTable->Cancel();
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*p.B_IncluiExportacao);
        // Note 9701 would still have 330 - 20 = 310 kg. It is left out because the item already
        // has a line on it, not for lack of balance.
        EXPECT_EQ(saldos, QStringList{"9702"});
    });
}

TEST_F(DialogoItemCriterios, ATypedNoteKeyNeedsABalanceLeftOfTheProduct) {
    const QString semSaldo =
        QString::fromUtf8("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor verifique!");
    Sql("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_EXPORTACAO = 0");
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1");
    // The 80 kg of note 4470 (key 9702) are all held by an open order's item.
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (803, 9702, 9101, 5102, 80, 'RE-C')");
    const int item = Valor("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002").toInt();
    // Queries anew at each call, so it can be used after every attempt to see whether the line was
    // stored.
    auto linhas = [&] {
        return Valor(QString("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item)).toInt();
    };
    NoDialogo("1002", item, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabExportacao);
        // The note key typed in the line's dialog opened by `botao`; the last message.
        auto linha = [&](ui::Control& botao, const QString& nota, const QString& quantidade) {
            const size_t antes = dialogs.Calls().size();
            dialogs.OnModal("TF_DigitacaoPedidoDetalheProdutoExportacao", [&](ui::Form& f) {
                auto& e = static_cast<TF_DigitacaoPedidoDetalheProdutoExportacao&>(f);
                PedidoTeste::Digita(*e.edtNumeroRE, "RE-1", *e.edtChaveNota);
                PedidoTeste::Digita(*e.edtChaveNota, nota, *e.edtQuantidadeExportada);
                PedidoTeste::Digita(*e.edtQuantidadeExportada, quantidade, *e.edtNumeroRE);
                ui::testing::UserClick(*e.B_Grava);
                if (e.ModalResult() != ui::mrNone) return int(ui::mrNone);
                e.MainTable->Cancel();
                return int(ui::mrCancel);
            });
            ui::testing::UserClick(botao);
            return Mensagem(antes);
        };
        EXPECT_EQ(linha(*p.B_IncluiExportacao, "9702", "10"), semSaldo);
        EXPECT_EQ(linhas(), 0) << "nothing left of the note to export";
        // Half of it comes free again: the note is taken.
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO_EXPORTACAO SET QUANTIDADE_EXPORTADA = 40 WHERE ID_ITEM_PEDIDO_EXPORTACAO = 803");
        // 80 - 40 = 40 are free now and the line takes exactly that, so a balance may be used up
        // to the last kilogram. That 40 exceeds the item's 20 does not matter to the line's
        // dialog.
        EXPECT_EQ(linha(*p.B_IncluiExportacao, "9702", "40"), "");
        EXPECT_EQ(linhas(), 1);
        // The line now holds the rest of the note: changing it keeps its own note (down to the item's 20 kg).
        ASSERT_TRUE(p.Q_ItemPedidoExportacao->Locate("SEQUENCIAL_NOTA_ENTRADA", 9702));
        // The two lines of 40 use up the whole note. The change is accepted only if the line's own
        // 40 are not counted against it.
        EXPECT_EQ(linha(*p.B_AlteraExportacao, "9702", "20"), "");
        EXPECT_DOUBLE_EQ(
            Valor(QString("SELECT QUANTIDADE_EXPORTADA FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item))
                .toDouble(),
            20);
        // A note whose items are of another product.
        Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET CODIGO_MATERIAL = 9999 WHERE SEQUENCIAL_NOTA_ENTRADA = 9701");
        // The note had a balance in the test above, and only the material of its items has
        // changed. The refusal therefore shows that the balance is counted per product.
        EXPECT_EQ(linha(*p.B_IncluiExportacao, "9701", "10"), semSaldo);
        EXPECT_EQ(linhas(), 1);
    });
}

TEST_F(DialogoItemCriterios, TheBillingProductIsLookedUpAndItsUnitsAreItsOwnConversions) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET HABILITA_CRITERIO_FATURAMENTO = 1");
    const int item = Valor("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002").toInt();
    NoDialogo("1002", item, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        ui::testing::UserSelectTab(*p.PageControl1, *p.TabCriterioFaturamento);
        QStringList linhas;
        // Here the key to choose by is the description, which also comes first in each row
        // offered.
        Pesquisa(linhas, "ALCATRA BOVINA RESFRIADA");
        ui::testing::UserFocus(*p.edtProdutoFaturamento);
        ui::testing::PressKey(*p.edtProdutoFaturamento, Qt::Key_F3);
        ASSERT_FALSE(linhas.isEmpty());
        // The row reads description, then code. The item is of another product, so finding alcatra
        // at all shows that the lookup is not limited to the item's own.
        EXPECT_EQ(linhas.first(), "ALCATRA BOVINA RESFRIADA 102") << "all products, by description";
        EXPECT_EQ(Campo(p, "CODIGO_PRODUTO_FATURAMENTO"), "102");
        EXPECT_EQ(Campo(p, "NOME_PRODUTO_FATURAMENTO"), "ALCATRA BOVINA RESFRIADA");
        // Alcatra's units (KG, CX), not the item's picanha's.
        linhas.clear();
        Pesquisa(linhas, "CAIXA");
        ui::testing::UserFocus(*p.DBEdit6);
        ui::testing::PressKey(*p.DBEdit6, Qt::Key_F3);
        // The whole list is compared: both conversions of the billing product, in the order of
        // their names.
        EXPECT_EQ(linhas, (QStringList{"CAIXA CX", "QUILOGRAMA KG"}));
        EXPECT_EQ(Campo(p, "UNIDADE_MEDIDA_FATURAMENTO"), "CX");
        EXPECT_EQ(Campo(p, "DESC_UNIDADE_MEDIDA_FAT"), "CAIXA");
        // An unknown billing product has no name.
        PedidoTeste::Digita(*p.edtProdutoFaturamento, "999", *p.edtQuantidadeFaturamento);
        // The name found by the lookup before must not stay beside a code that does not exist.
        EXPECT_EQ(Campo(p, "NOME_PRODUTO_FATURAMENTO"), "");
        // Ribs have no conversions: a box is refused for them, and the user stays on the unit.
        PedidoTeste::Digita(*p.edtProdutoFaturamento, "103", *p.edtQuantidadeFaturamento);
        EXPECT_EQ(Campo(p, "NOME_PRODUTO_FATURAMENTO"), "COSTELA BOVINA PECA");
        dialogs.ClearCalls();
        // The same unit was accepted for alcatra a moment ago. It is refused now because the
        // billing product has changed, so the check follows the product entered at the time.
        PedidoTeste::Digita(*p.DBEdit6, "cx", *p.edtQuantidadeFaturamento);
        ASSERT_TRUE(dialogs.LastMessage());
        EXPECT_TRUE(dialogs.LastMessage()->text.startsWith(QStringLiteral("Unidade de Medida não permitida!")));
        EXPECT_EQ(Campo(p, "DESC_UNIDADE_MEDIDA_FAT"), "");
        // The refused entry keeps the focus, although the typing was meant to go on to the
        // quantity.
        EXPECT_TRUE(p.DBEdit6->Focused());
        // An empty unit is the way out: once the text is deleted, the edit lets the focus go.
        // Otherwise a user without a valid unit could not leave the field.
        p.DBEdit6->SelectAll();
        ui::testing::PressKey(*p.DBEdit6, Qt::Key_Backspace);
        ui::testing::UserFocus(*p.edtQuantidadeFaturamento);
        EXPECT_TRUE(p.edtQuantidadeFaturamento->Focused());
    });
}

}  // namespace
