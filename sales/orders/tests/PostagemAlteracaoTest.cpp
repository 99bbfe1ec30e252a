// Checks before posting that only a change of a stored order meets: ICMS groups of the items for a new
// category, the category of an order in shipping, the maximum discounts, a grouped platform order, an
// invoiced order whose note went out, the export port and the sales team of a re-invoiced order. Each
// case changes an order of the list through "&Altera" and saves with "&Grava", as the user does.

#include <functional>

#include "platform/ui/Dialogs.h"
#include "sales/orders/tests/PedidoTeste.h"

namespace {

class AlteracaoGravada : public PedidoTeste {
  protected:
    AlteracaoGravada() {
        Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0, VALIDAR_DUPLICIDADE_PEDIDO = 0");
    }

    struct Resultado {
        bool recusada = false;  // the detail stayed open with the order in edit
        int paginaAtiva = -1;   // the detail's page control after the save
        QStringList mensagens;  // what the save showed after its "Fechar o pedido?"
        bool gravaBloqueada = false;  // the order's state left "&Grava" disabled (a closed order)
    };
    // Changes the order `numero` of the list: the detail is given `ajuste` and saved with "&Grava"; a
    // refused save leaves it open in edit, and the user then leaves it without saving.
    Resultado Altera(const QString& numero,
                     const std::function<void(data::Query&, TF_DigitacaoPedidoDetalhe&)>& ajuste) {
        Resultado r;
        if (!lista) AbreLista();
        Localiza();
        EXPECT_TRUE(lista->MainTable->Locate("NUMERO_PEDIDO", numero)) << numero.toStdString();
        dialogs.ClearCalls();
        dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
            EXPECT_EQ(d.MainTable->State(), data::dsEdit);
            ajuste(*d.MainTable, d);
            // An order outside a loading list is asked whether to close; the user keeps it open.
            const bool pergunta = d.MainTable->FieldByName("SEQUENCIAL_ROMANEIO")->IsNull() && d.B_Grava->Enabled();
            if (pergunta) dialogs.AnswerNext(ui::mrNo);
            if (d.B_Grava->Enabled()) {
                ui::testing::UserClick(*d.B_Grava);
            } else {
                // The list's posting rules guard the row also where no button of the screen saves it.
                r.gravaBloqueada = true;
                dialogs.ClearCalls();
                ui::Control::Guarded([&] { d.Grava(); });
            }
            r.mensagens = dialogs.Texts();
            if (pergunta) {
                // The species-minimum check saves the order before the question: a refusal of that
                // save comes first, and the question is then never asked.
                if (r.mensagens.value(0) == QLatin1String("Fechar o pedido?"))
                    r.mensagens.removeFirst();
                else
                    dialogs.DiscardAnswers();
            }
            r.recusada = d.Visible() && d.MainTable->State() == data::dsEdit;
            r.paginaAtiva = d.PageControl1->ActivePageIndex();
            if (!r.recusada) return int(r.gravaBloqueada ? ui::mrOk : ui::mrNone);
            d.MainTable->Cancel();
            d.Cancela();
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*lista->B_Altera);
        return r;
    }
    // The order's stored columns that the cases change, and the rows a post writes.
    QString Gravado(int pedido) {
        return Valor(QString("SELECT SEQUENCIAL_CATEGORIA_PEDIDO || '/' || DESCONTO_PROMOCIONAL || '/' || "
                             "DESCONTO_ESPECIAL || '/' || DESCONTO_DUPLICATA || '/' || SITUACAO || '/' || "
                             "NVL(PEDIDO_CLIENTE, '-') || '/' || NVL(SEQUENCIAL_PORTO, 0) FROM VELDA_VEN.PEDIDO "
                             "WHERE SEQUENCIAL_PEDIDO = %1")
                         .arg(pedido))
                   .toString() +
               QLatin1Char('|') + Escritas();
    }
};

struct Caso {
    const char* nome;
    const char* preparo;  // SQL run before the list opens; empty: none
    const char* pedido;
    std::function<void(data::Query&, TF_DigitacaoPedidoDetalhe&)> ajuste;
    const char* texto;  // empty: the change is stored
    ui::TMsgDlgType tipo;
    bool gravaBloqueada = false;  // an invoiced order whose note went out: the screen offers no "&Grava"
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

class RecusaAlteracao : public AlteracaoGravada, public ::testing::WithParamInterface<Caso> {};

TEST_P(RecusaAlteracao, RefusesWithItsMessageOrStoresTheChange) {
    const Caso& c = GetParam();
    if (*c.preparo) Sql(QString::fromUtf8(c.preparo));
    const int pedido = QString::fromLatin1(c.pedido).toInt();
    const QString antes = Gravado(pedido);
    const Resultado r = Altera(QString::fromLatin1(c.pedido), c.ajuste);
    // An invoiced order is saved from the screen only while its note is being typed ("D").
    if (std::string(c.pedido) == "1007") { EXPECT_EQ(r.gravaBloqueada, c.gravaBloqueada); }
    if (!*c.texto) {
        EXPECT_FALSE(r.recusada);
        EXPECT_NE(Gravado(pedido), antes) << "the change is stored";
        EXPECT_TRUE(r.mensagens.isEmpty()) << r.mensagens.join(" | ").toStdString();
        return;
    }
    EXPECT_TRUE(r.recusada);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(c.texto));
    EXPECT_EQ(dialogs.LastMessage()->type, c.tipo);
    EXPECT_EQ(r.mensagens.size(), 1);
    EXPECT_EQ(Gravado(pedido), antes) << "a refused post writes nothing";
}

void categoria(data::Query& p, int c) {
    p.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(c);
}
void referencia(data::Query& p, TF_DigitacaoPedidoDetalhe&) {
    p.FieldByName("PEDIDO_CLIENTE")->SetAsString("REF-1");
}

// A category of agent 1 without ICMS groups for the customer's destination (CO).
const char* kCategoriaSemGrupo =
    "BEGIN INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
    "PERMISSAO_EMPRESA, CONSULTA_SIT_CLIENTE_SEFAZ) VALUES (4, 'Venda interestadual', 1, 0, 0); "
    "INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE) "
    "VALUES (4, 1); END;";
// Categories 1 and 3 differ in the entry-consistency switch.
const char* kConsistenciaDiverge =
    "UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET GERA_CONSISTENCIA_ENTRADA = DECODE(SEQUENCIAL_CATEGORIA_PEDIDO, 1, 1, 0)";
const char* kConsistenciaIgual = "UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET GERA_CONSISTENCIA_ENTRADA = 1";
const char* kTextoConsistencia =
    "Não é permitido alterar a Categoria Pedido 1 para categoria 3, pois divergem no parâmetro Gera Consistência "
    "Entrada.\r\nInforme uma categoria com o parâmetro Gera Consistência Entrada, parametrizado conforme a categoria "
    "anterior, ou caso \r\nseja necessário gere um novo pedido com a categoria desejada, e transfira as caixas "
    "expedidas pelo programa de \"Exportação Produtos Expedidos\".";
// Order 1005 on the platform, grouped into a distribution of order 1003.
const char* kAgrupado =
    "BEGIN UPDATE VELDA.CONFIG_VELDA SET UTILIZA_PEDIDO_PLATAFORMA = '1'; "
    "UPDATE VELDA_VEN.PEDIDO SET PEDIDO_PLATAFORMA = 1 WHERE SEQUENCIAL_PEDIDO = 1005; "
    "INSERT INTO VELDA_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 1003); "
    "INSERT INTO VELDA_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 1005); END;";
// The distribution's order has only a cancelled note: no combination counts.
const std::string kAgrupadoNotaCancelada =
    std::string(kAgrupado).replace(std::string(kAgrupado).rfind("END;"), 4,
                                   "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                                   "SERIE, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (9002, 1, 15321, '1', 1003, 'C'); END;");
// Two distributed rows of the order: the second count is 2, not exactly 1.
const std::string kAgrupadoDuasVezes = std::string(kAgrupado).replace(
    std::string(kAgrupado).rfind("END;"), 4,
    "INSERT INTO VELDA_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 1005); END;");
const char* kTextoAgrupado = "Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!";
// Order 1007's note with its electronic document in the given situation.
QString notaTransmitida(const char* situacao) {
    return QString("BEGIN INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, SEQUENCIAL_NOTA) VALUES (77, '%1', 9001); "
                   "UPDATE VELDA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 77 WHERE SEQUENCIAL_NOTA_SAIDA = 9001; END;")
        .arg(situacao);
}
const std::string kNotaAutorizada = notaTransmitida("I").toStdString();
const std::string kNotaDenegada = notaTransmitida("D").toStdString();
const char* kTextoFaturado = "Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!";

void reabre(data::Query& p, TF_DigitacaoPedidoDetalhe&) {
    p.FieldByName("SITUACAO")->SetAsString("A");
}
void descontos(double promocional, double especial, double duplicata, TF_DigitacaoPedidoDetalhe& d, data::Query& p) {
    d.promocional_ate = 5;
    d.especial_ate = 3;
    d.financeiro_ate = 2;
    p.FieldByName("DESCONTO_PROMOCIONAL")->SetAsFloat(promocional);
    p.FieldByName("DESCONTO_ESPECIAL")->SetAsFloat(especial);
    p.FieldByName("DESCONTO_DUPLICATA")->SetAsFloat(duplicata);
}

INSTANTIATE_TEST_SUITE_P(
    Passos, RecusaAlteracao,
    ::testing::Values(
        // ICMS groups: every item needs its group for the new category and the destination.
        Caso{"ItemsWithoutIcmsGroupForTheNewCategory", kCategoriaSemGrupo, "1005",
             [](data::Query& p, TF_DigitacaoPedidoDetalhe&) { categoria(p, 4); },
             "Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria 4 e destino "
             "CO\r\nGrupo ICMS: 1\r\nProdutos: \r\n101 PICANHA BOVINA RESFR\r\n103 COSTELA BOVINA PECA",
             ui::mtWarning},
        Caso{"NewCategoryWithTheItemsGroups", "", "1005",
             [](data::Query& p, TF_DigitacaoPedidoDetalhe&) { categoria(p, 3); }, "", ui::mtWarning},
        Caso{"UnchangedCategoryIsNotCheckedForGroups",
             "DELETE FROM VELDA_VEN.ITEM_GRUPO_ICMS WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1", "1005", referencia, "",
             ui::mtWarning},
        // The category of an order in shipping keeps the entry-consistency switch.
        Caso{"ShippedOrderToACategoryOfAnotherConsistency", kConsistenciaDiverge, "1003",
             [](data::Query& p, TF_DigitacaoPedidoDetalhe&) { categoria(p, 3); }, kTextoConsistencia,
             ui::mtInformation},
        Caso{"OrderInShippingToACategoryOfAnotherConsistency", kConsistenciaDiverge, "1004",
             [](data::Query& p, TF_DigitacaoPedidoDetalhe&) { categoria(p, 3); }, kTextoConsistencia,
             ui::mtInformation},
        Caso{"ShippedOrderToACategoryOfTheSameConsistency", kConsistenciaIgual, "1003",
             [](data::Query& p, TF_DigitacaoPedidoDetalhe&) { categoria(p, 3); }, "", ui::mtInformation},
        Caso{"ApprovedOrderChangesCategoryWhateverTheConsistency", kConsistenciaDiverge, "1005",
             [](data::Query& p, TF_DigitacaoPedidoDetalhe&) { categoria(p, 3); }, "", ui::mtInformation},
        // Maximum discounts of the detail (5, 3 and 2; 0 means no maximum).
        Caso{"PromotionalDiscountAboveItsMaximum", "", "1005",
             [](data::Query& p, TF_DigitacaoPedidoDetalhe& d) { descontos(5.5, 0, 0, d, p); },
             "O desconto promocional informado é maior que o desconto promocional máximo permitido.", ui::mtError},
        Caso{"SpecialDiscountAboveItsMaximum", "", "1005",
             [](data::Query& p, TF_DigitacaoPedidoDetalhe& d) { descontos(5, 3.5, 0, d, p); },
             "O desconto especial informado é maior que o desconto especial máximo permitido.", ui::mtError},
        Caso{"FinancialDiscountAboveItsMaximum", "", "1005",
             [](data::Query& p, TF_DigitacaoPedidoDetalhe& d) { descontos(5, 3, 2.5, d, p); },
             "O desconto financeiro informado é maior que o desconto financeiro máximo permitido.", ui::mtError},
        Caso{"DiscountsAtTheirMaximaAreStored", "", "1005",
             [](data::Query& p, TF_DigitacaoPedidoDetalhe& d) { descontos(5, 3, 2, d, p); }, "", ui::mtError},
        Caso{"MaximumZeroMeansNoMaximum", "", "1005",
             [](data::Query& p, TF_DigitacaoPedidoDetalhe& d) {
                 descontos(40, 30, 20, d, p);
                 d.promocional_ate = d.especial_ate = d.financeiro_ate = 0;
             },
             "", ui::mtError},
        // A platform order grouped by the grouping program.
        Caso{"GroupedPlatformOrder", kAgrupado, "1005", referencia, kTextoAgrupado, ui::mtError},
        Caso{"GroupedPlatformOrderWhoseDistributionNoteWasCancelled", kAgrupadoNotaCancelada.c_str(), "1005",
             referencia, "", ui::mtError},
        Caso{"GroupedPlatformOrderWithTwoDistributedRows", kAgrupadoDuasVezes.c_str(), "1005", referencia, "",
             ui::mtError},
        Caso{"GroupedPlatformOrderWithoutThePlatformSwitch",
             "BEGIN UPDATE VELDA_VEN.PEDIDO SET PEDIDO_PLATAFORMA = 1 WHERE SEQUENCIAL_PEDIDO = 1005; "
             "INSERT INTO VELDA_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 1003); "
             "INSERT INTO VELDA_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, "
             "1005); END;",
             "1005", referencia, "", ui::mtError},
        Caso{"GroupedPlatformOrderWhileAnItemIsChanged", kAgrupado, "1005",
             [](data::Query& p, TF_DigitacaoPedidoDetalhe& d) {
                 d.modifica_item = true;
                 referencia(p, d);
             },
             "", ui::mtError},
        // An invoiced order whose note was transmitted cannot change its situation.
        Caso{"InvoicedOrderWithItsNoteAuthorised", kNotaAutorizada.c_str(), "1007", reabre, kTextoFaturado,
             ui::mtError, true},
        Caso{"InvoicedOrderWithItsNoteDenied", kNotaDenegada.c_str(), "1007", reabre, "", ui::mtError},
        Caso{"InvoicedOrderChangedWithoutItsSituation", kNotaAutorizada.c_str(), "1007", referencia, "",
             ui::mtError, true}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// The export port, when the detail shows the export tab with items and the category sells for export.
TEST_F(AlteracaoGravada, ExportPortMustExistForAnIndirectExportCategory) {
    Sql("INSERT INTO VELDA_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO) VALUES (7, 'PARANAGUA')");
    struct Porto {
        const char* nome;
        int indireta;
        QVariant porto;
        bool abaExportacao;
        bool recusa;
    };
    const Porto casos[] = {
        {"unknown port", 1, 99, true, true},     {"known port", 1, 7, true, false},
        {"no port", 1, QVariant(), true, false}, {"not an export category", 0, 99, true, false},
        {"export tab hidden", 1, 99, false, false},
    };
    for (const Porto& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QString("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_INDIRETA = %1").arg(c.indireta));
        // An export category shows the export tab (and keeps it when its line is left again).
        Sql(QString("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = %1").arg(c.abaExportacao ? "'EXP'" : "NULL"));
        Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_PORTO = NULL WHERE SEQUENCIAL_PEDIDO = 1005");
        const QString antes = Gravado(1005);
        const Resultado r = Altera("1005", [&](data::Query& p, TF_DigitacaoPedidoDetalhe& d) {
            d.Tab_Exp->SetTabVisible(c.abaExportacao);
            d.Q_Item_Pedido->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(1005);
            d.Q_Item_Pedido->Open();
            p.FieldByName("PEDIDO_CLIENTE")->SetAsString(QString::fromLatin1(c.nome));
            p.FieldByName("SEQUENCIAL_PORTO")->SetValue(c.porto);
        });
        EXPECT_EQ(r.recusada, c.recusa);
        if (c.recusa) {
            ASSERT_NE(dialogs.LastMessage(), nullptr);
            EXPECT_EQ(dialogs.LastMessage()->text,
                      QString::fromUtf8("ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido "
                                        "com um valor válido! Por favor verifique."));
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            EXPECT_EQ(r.paginaAtiva, 5) << "the export tab is shown";
            EXPECT_EQ(Gravado(1005), antes);
        } else {
            EXPECT_TRUE(r.mensagens.isEmpty()) << r.mensagens.join(" | ").toStdString();
            EXPECT_EQ(Valor("SELECT PEDIDO_CLIENTE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1005").toString(),
                      QString::fromLatin1(c.nome));
        }
    }
}

// In team mode a re-invoiced order needs its sales team; the team check that comes first already asks
// for it, so its message is the one the user sees.
TEST_F(AlteracaoGravada, ReinvoicedOrderWithoutSalesTeamInTeamMode) {
    conexao->packageState(hostdb::routines::kEmpresaAtual) = 2;
    Sql("UPDATE VELDA_VEN.PEDIDO SET ORIGEM = 'R' WHERE SEQUENCIAL_PEDIDO = 2002");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0, VALIDAR_DUPLICIDADE_PEDIDO = 0");
    AbreLista();
    ASSERT_EQ(lista->EmpresaSelecionada(), 2);
    const QString antes = Gravado(2002);
    const Resultado r = Altera("2002", [](data::Query& p, TF_DigitacaoPedidoDetalhe&) {
        p.FieldByName("PEDIDO_CLIENTE")->SetAsString("REF-1");
        p.FieldByName("CODIGO_EQUIPE_VENDA")->Clear();
    });
    EXPECT_TRUE(r.recusada);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QString::fromUtf8("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique."));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    EXPECT_EQ(Gravado(2002), antes);
}

}  // namespace
