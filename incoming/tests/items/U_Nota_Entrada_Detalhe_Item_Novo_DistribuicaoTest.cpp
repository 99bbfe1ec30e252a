// The "Distribuição Financeira" tab of the incoming item screen, opened from the header detail of the demo
// notes: the rows and the balance still to distribute, "Adiciona" with the item stored first and the checks a
// row passes, "Exclui" giving a trip expense back, the optional columns, apportionment tables, "Despesa" and the
// recalculation in the database.

#include <sqlite3.h>

#include "core/U_PesquisaGlobal2.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "incoming/tests/ItemEntradaTeste.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

using TelaItem = TF_Nota_Entrada_Detalhe_Item_Novo;
using Linha = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;

const char* const kSemSaldo = "Não há mais Saldo a ser Distribuído!!!";
const char* const kAcimaDoSaldo = "Valor maior que saldo a ser Distribuído!!!";

class ItemDistribuicao : public ItemEntradaDemo {
  protected:
    // The first column of every row, joined by ";".
    QString Lista(const QString& sql) {
        data::Query q(&Data_Base());
        q.SQL().SetText(sql);
        q.Open();
        QStringList r;
        for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
        return r.join(QLatin1Char(';'));
    }
    // The register lists the notes and the configuration again after the database changed.
    void Relista() {
        registro->Q_Nota_Entrada.Close();
        registro->Q_Nota_Entrada.Open();
        registro->Q_ConfigVelda.Close();
        registro->Q_ConfigVelda.Open();
    }
    void Unificado(int valor) {
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = %1").arg(valor));
        Relista();
    }
    // The item screen on the item of the note, left without saving.
    void NoItem(int nota, int item, const std::function<void(TelaItem&)>& corpo) {
        bool mostrou = false;
        NaNota(nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, item, [&](TelaItem& t) {
                mostrou = true;
                corpo(t);
                if (t.MainTable->State() != data::dsBrowse) t.MainTable->Cancel();
                return int(ui::mrCancel);
            });
        });
        EXPECT_TRUE(mostrou);
    }
    // The next line screen: the clerk's steps on its row, then "&Grava" when asked; a line screen still open
    // afterwards is left with its row dropped.
    void NaLinha(const std::function<void(Linha&, data::Query&)>& passos) {
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo"), [this, passos](ui::Form& f) {
            linhaAberta = true;
            data::Query& l = F_Nota_Entrada_Detalhe_Item_Novo->Q_Objeto_Custo_Empenho;
            passos(static_cast<Linha&>(f), l);
            if (!f.Visible()) return int(ui::mrNone);
            if (l.State() != data::dsBrowse) l.Cancel();
            return int(ui::mrCancel);
        });
    }
    // The row as the line screen's entries leave it (their own rules are the line screen's tests), then "&Grava".
    void Grava(Linha& d, data::Query& l, double valor, const QVariant& empenho, const QVariant& objeto) {
        l.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(valor);
        l.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(empenho);
        l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(objeto);
        dialogs.ClearCalls();
        UserClick(*d.B_Grava);
    }
    int Linhas(int nota) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                         .arg(nota))
            .toInt();
    }
    static double ADistribuir(TelaItem& t) { return t.Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat(); }
    ui::TMsgDlgType Tipo(const QString& texto) {
        for (const ui::DialogCall& c : dialogs.Calls())
            if (c.text == texto) return c.type;
        return ui::mtCustom;
    }
    bool linhaAberta = false;
};

}  // namespace

// The demo item of 100,00 with 25,00 booked from a trip expense: its row, the balance over the material of the
// note, the columns, "Despesa" and the material code locked while rows exist.
TEST_F(ItemDistribuicao, TheTabListsTheRowsAndTheBalance) {
    // A row whose commitment no longer exists is not listed.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, "
                       "SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR) VALUES (29410, 29400, 29400, 29499, 5)"));
    NoItem(29400, 29400, [&](TelaItem& t) {
        EXPECT_TRUE(t.TabSheet2->TabVisible());
        data::Query& l = t.Q_Objeto_Custo_Empenho;
        ASSERT_EQ(l.RecordCount(), 1);
        EXPECT_EQ(l.FieldByName(QStringLiteral("VALOR"))->DisplayText(), QStringLiteral("25,00"));
        EXPECT_EQ(l.FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))->AsString(), QStringLiteral("Material de escritorio"));
        EXPECT_EQ(l.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->AsString(), QStringLiteral("Administracao"));
        // 100 less the 25 of the listed row and the 5 of the unlisted one.
        EXPECT_EQ(t.Q_Total_Custo.FieldByName(QStringLiteral("VALOR_DISTRIBUIDO"))->DisplayText(), QStringLiteral("30,00"));
        EXPECT_EQ(t.Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR"))->DisplayText(), QStringLiteral("70,00"));
        ui::GridTableView& v = *t.cxGridDistribuicaoDBTableView1;
        QStringList titulos;
        for (int i = 0; i < v.VisibleColumnCount(); ++i) titulos << v.VisibleColumns(i)->Caption;
        EXPECT_EQ(titulos, (QStringList{QStringLiteral("Objeto Custo"), QStringLiteral("Descrição"), QStringLiteral("Empenho"),
                                        QStringLiteral("Descrição"), QStringLiteral("Bem"), QStringLiteral("Valor")}));
        EXPECT_TRUE(t.btnDespesa->Enabled());
        EXPECT_FALSE(t.DBEdit1->Enabled());
        UserSelectTab(*t.PageControl1, *t.TabSheet2);
        Renderiza(t, QStringLiteral("incoming_item_distribuicao.png"));
    });
}

// The balance: the note's discount spread by goods value only while no item carries a discount of its own,
// freight and accessory expenses counted, rows of every warehouse of the material counted.
TEST_F(ItemDistribuicao, TheBalanceSpreadsTheNoteDiscountOnlyWithoutItemDiscounts) {
    struct Caso {
        const char* nome;
        double descontoNota, descontoOutroItem, descontoDigitado, frete, despesas, outroAlmoxarifado;
        const char* esperado;
    } casos[] = {
        {"sem descontos", 0, 0, 0, 0, 0, 0, "75,00"},
        // 10 of the note over goods of 100 (products 100 + the other item's 100 = 200): 5 for this item.
        {"desconto da nota", 10, 0, 0, 0, 0, 0, "70,00"},
        {"outro item com desconto", 10, 5, 0, 0, 0, 0, "75,00"},
        {"desconto digitado no item", 10, 0, 1, 0, 0, 0, "75,00"},
        {"frete e despesas", 0, 0, 0, 10, 5, 0, "90,00"},
        {"linha de outro almoxarifado", 0, 0, 0, 0, 0, 5, "70,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET DESCONTOS = %1, TOTAL_PRODUTOS = 200 "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 29400")
                .arg(c.descontoNota));
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 29410"));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_MATERIAL, QUANTIDADE, VALOR_TOTAL, VALOR_MERCADORIA, VALOR_DESCONTO_ITEM) "
                           "VALUES (29410, 29400, 28451, 1, 100, 100, %1)")
                .arg(c.descontoOutroItem));
        Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET VALOR_FRETE = %1, DESPESAS_ACESSORIAS = %2 "
                           "WHERE SEQUENCIAL_ITEM_ENTRADA = 29400")
                .arg(c.frete)
                .arg(c.despesas));
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 29411"));
        if (c.outroAlmoxarifado > 0)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, "
                               "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR) "
                               "VALUES (29411, 29400, 7, 29400, 28400, %1)")
                    .arg(c.outroAlmoxarifado));
        Relista();
        NoItem(29400, 29400, [&](TelaItem& t) {
            if (c.descontoDigitado > 0) {
                t.MainTable->FieldByName(QStringLiteral("VALOR_DESCONTO_ITEM"))->SetAsFloat(c.descontoDigitado);
                t.ReabreTotalCusto();
            }
            EXPECT_EQ(t.Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR"))->DisplayText(), QLatin1String(c.esperado));
        });
    }
}

// "Adiciona" stores the item first (the typed change reaches the database, the row is back in edit with the
// header's check attached), proposes the balance and stores the row the clerk confirms.
TEST_F(ItemDistribuicao, AddStoresTheItemFirstAndProposesTheBalance) {
    NoItem(29400, 29400, [&](TelaItem& t) {
        t.MainTable->FieldByName(QStringLiteral("DETALHES"))->SetAsString(QStringLiteral("Viagem de 12/2026"));
        NaLinha([&](Linha& d, data::Query& l) {
            EXPECT_EQ(Valor(QStringLiteral("SELECT DETALHES FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 29400"))
                          .toString(),
                      QStringLiteral("Viagem de 12/2026"));
            EXPECT_EQ(l.State(), data::dsInsert);
            EXPECT_EQ(l.FieldByName(QStringLiteral("VALOR"))->AsFloat(), 75);
            EXPECT_EQ(l.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsInteger(), 29400);
            EXPECT_EQ(l.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsInteger(), 29400);
            Grava(d, l, 75, 28400, 28411);
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        });
        UserClick(*t.b_add_obj_custo_empenho);
        EXPECT_TRUE(linhaAberta);
        EXPECT_EQ(t.MainTable->State(), data::dsEdit);
        EXPECT_TRUE(bool(t.MainTable->BeforePost));
        EXPECT_EQ(ADistribuir(t), 0);
        EXPECT_FALSE(t.DBEdit1->Enabled());
    });
    EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(VALOR) FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = "
                                   "29400 AND CODIGO_OBJETO_CUSTO = 28411"))
                  .toDouble(),
              75);
}

// Nothing left once something is distributed: no line screen. Nothing distributed and a balance of 0: the line
// screen opens and proposes 0.
TEST_F(ItemDistribuicao, AddWithNothingLeftOpensNoLineScreen) {
    Sql(QStringLiteral("UPDATE VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = 100 WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 29400"));
    NoItem(29400, 29400, [&](TelaItem& t) {
        dialogs.ClearCalls();
        UserClick(*t.b_add_obj_custo_empenho);
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(kSemSaldo)});
        EXPECT_EQ(Tipo(QString::fromUtf8(kSemSaldo)), ui::mtWarning);
        EXPECT_FALSE(linhaAberta);
    });
    Sql(QStringLiteral("DELETE FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 29400"));
    Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 0, VALOR_MERCADORIA = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = "
                       "29400"));
    NoItem(29400, 29400, [&](TelaItem& t) {
        NaLinha([&](Linha&, data::Query& l) { EXPECT_EQ(l.FieldByName(QStringLiteral("VALOR"))->AsFloat(), 0); });
        dialogs.ClearCalls();
        UserClick(*t.b_add_obj_custo_empenho);
        EXPECT_TRUE(linhaAberta);
        EXPECT_TRUE(dialogs.Texts().isEmpty());
    });
}

// The room of a row: goods, accessory expenses, IPI, freight and ICMS ST less the other rows of the item's
// warehouse, compared in cents.
TEST_F(ItemDistribuicao, TheAmountIsComparedInCentsWithTheRoomLeft) {
    struct Caso {
        const char* nome;
        double ipi, st, valor;
        bool aceito;
    } casos[] = {
        {"100,004 cabe em 100,00", 0, 0, 100.004, true},
        {"100,006 não cabe", 0, 0, 100.006, false},
        {"IPI e ST contam", 10, 5, 115, true},
        {"um centavo além do IPI e ST", 10, 5, 115.01, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 29400"));
        NoItem(29400, 29400, [&](TelaItem& t) {
            // The item's IPI and an ST retained earlier (in the format that keeps its value), as the tax tabs
            // leave them.
            t.MainTable->FieldByName(QStringLiteral("VALOR_IPI"))->SetAsFloat(c.ipi);
            if (c.st > 0) t.MainTable->FieldByName(QStringLiteral("FORMATO_ICMS_ST_RETIDO"))->SetAsInteger(1);
            t.MainTable->FieldByName(QStringLiteral("VALOR_ICMS_ST"))->SetAsFloat(c.st);
            t.MainTable->FieldByName(QStringLiteral("VALOR_ICMS_ST_RETIDO"))->SetAsFloat(c.st);
            NaLinha([&](Linha& d, data::Query& l) {
                Grava(d, l, c.valor, 28400, 28410);
                if (c.aceito) {
                    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
                } else {
                    EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(kAcimaDoSaldo)});
                    EXPECT_EQ(Tipo(QString::fromUtf8(kAcimaDoSaldo)), ui::mtWarning);
                    EXPECT_TRUE(d.Visible());
                    EXPECT_EQ(l.State(), data::dsInsert);
                }
            });
            UserClick(*t.b_add_obj_custo_empenho);
        });
        EXPECT_EQ(Linhas(29400), c.aceito ? 1 : 0);
    }
}

// Under the unified chart the account decides the cost object: one linked to an account with cost objects, an
// account without cost centre clears it, an account that is not a leaf of the company's expense groups refuses.
TEST_F(ItemDistribuicao, TheUnifiedChartChecksTheAccountAndItsCostObjects) {
    const QString objetoRecusado =
        QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
    const QString contaInvalida =
        QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
                       "configurá-la no cadastro de Plano de Contas! ");
    struct Caso {
        const char* nome;
        QVariant conta, objeto;
        QString mensagem;
        QVariant objetoGravado;
    } casos[] = {
        // 28400 takes 28410 and 28411; 28401 takes 28412 only; 28402 has no cost centre and a child account.
        {"conta com dois objetos, sem objeto", 28400, QVariant(), objetoRecusado, QVariant()},
        {"objeto de outra conta", 28400, 28412, objetoRecusado, QVariant()},
        {"objeto da conta", 28400, 28411, QString(), 28411},
        {"conta com um objeto", 28401, 28412, QString(), 28412},
        {"conta sintética sem centro de custo", 28402, 28410, contaInvalida, QVariant()},
        {"conta de receita", 28403, QVariant(), contaInvalida, QVariant()},
    };
    Unificado(1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 29400"));
        NoItem(29400, 29400, [&](TelaItem& t) {
            EXPECT_TRUE(t.Panel5->Visible());
            NaLinha([&](Linha& d, data::Query& l) {
                Grava(d, l, 10, c.conta, c.objeto);
                if (c.mensagem.isEmpty()) {
                    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
                } else {
                    EXPECT_EQ(dialogs.Texts(), QStringList{c.mensagem});
                    EXPECT_EQ(Tipo(c.mensagem), ui::mtError);
                    EXPECT_TRUE(d.Visible());
                }
            });
            UserClick(*t.b_add_obj_custo_empenho);
        });
        EXPECT_EQ(Linhas(29400), c.mensagem.isEmpty() ? 1 : 0);
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_OBJETO_CUSTO FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE "
                                           "SEQUENCIAL_NOTA_ENTRADA = 29400"))
                          .toInt(),
                      c.objetoGravado.toInt());
        }
    }
}

// "Exclui" asks, deletes the row and gives its trip expense back; a row of no expense changes no expense. With
// no row left the material code opens again.
TEST_F(ItemDistribuicao, DeletingARowFreesItsTripExpense) {
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, "
                       "SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (29412, 29400, 29400, "
                       "28400, 28411, 10)"));
    auto livres = [this] {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.CTE_VIAGEM_DESPESA WHERE ID_CTE_VIAGEM = 29400 AND "
                                    "ID_OBJETO_CUSTO_ITEM_ENTRADA IS NULL"))
            .toInt();
    };
    ASSERT_EQ(livres(), 2);
    NoItem(29400, 29400, [&](TelaItem& t) {
        data::Query& l = t.Q_Objeto_Custo_Empenho;
        struct Caso {
            int linha;
            int livresDepois;
            bool materialLivre;
        } casos[] = {{29412, 2, false}, {29400, 3, true}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.linha);
            ASSERT_TRUE(l.Locate(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"), c.linha));
            dialogs.ClearCalls();
            dialogs.Answer(ui::mrYes);
            UserClick(*t.b_exc_obj_custo_empenho);
            EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Deseja excluir registro?")});
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE "
                                           "ID_OBJETO_CUSTO_ITEM_ENTRADA = %1")
                                .arg(c.linha))
                          .toInt(),
                      0);
            EXPECT_EQ(livres(), c.livresDepois);
            EXPECT_EQ(t.DBEdit1->Enabled(), c.materialLivre);
        }
    });
}

// The fuel columns show only for a fuel material (family and group of the company's fleet) where the category
// asks for equipment; the row then needs its quantity and odometer.
TEST_F(ItemDistribuicao, TheFuelColumnsAndTheFuelCheck) {
    struct Caso {
        const char* nome;
        const char* sql;
        bool visiveis;
    } casos[] = {
        {"combustivel e equipamento", "", true},
        {"categoria sem equipamento",
         "UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_EQUIPAMENTO_ITEM = 0 WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = 28450",
         false},
        {"outro grupo", "UPDATE VELDA_FRO.PARAMETRO_EMPRESA SET CODIGO_GRUPO_COMBUSTIVEL = 2", false},
        {"empresa sem parametros", "DELETE FROM VELDA_FRO.PARAMETRO_EMPRESA", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.sql) Sql(QLatin1String(c.sql));
        NoItem(28450, 28450, [&](TelaItem& t) {
            ui::GridTableView& v = *t.cxGridDistribuicaoDBTableView1;
            EXPECT_EQ(bool(v.GetColumnByFieldName(QStringLiteral("QUANTIDADE_COMBUSTIVEL"))->Visible), c.visiveis);
            EXPECT_EQ(bool(v.GetColumnByFieldName(QStringLiteral("KM_ATUAL"))->Visible), c.visiveis);
            // The category asks for fleet service orders.
            EXPECT_TRUE(bool(v.GetColumnByFieldName(QStringLiteral("NUM_OS_SERVICO"))->Visible));
            EXPECT_TRUE(bool(v.GetColumnByFieldName(QStringLiteral("QUANTIDADE_OS_MANUTENCAO"))->Visible));
        });
    }
}

TEST_F(ItemDistribuicao, AFuelRowNeedsQuantityAndOdometer) {
    const QString mensagem = QStringLiteral("O Material pertence a um Grupo da Família combustível. ") + QLatin1Char('\r') +
                             QStringLiteral("Os campos Quantidade e KM Atual são obrigatórios!");
    // Room for one more row on the diesel note.
    Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 600, VALOR_MERCADORIA = 600 WHERE "
                       "SEQUENCIAL_ITEM_ENTRADA = 28450"));
    struct Caso {
        double quantidade, km;
        bool aceito;
    } casos[] = {{0, 125000, false}, {50, 0, false}, {50, 125000, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quantidade + c.km);
        NoItem(28450, 28450, [&](TelaItem& t) {
            NaLinha([&](Linha& d, data::Query& l) {
                ASSERT_TRUE(d.gbFrotas->Visible());
                l.FieldByName(QStringLiteral("CODIGO_BEM"))->SetAsString(QStringLiteral("450"));
                l.FieldByName(QStringLiteral("QUANTIDADE_COMBUSTIVEL"))->SetAsFloat(c.quantidade);
                l.FieldByName(QStringLiteral("KM_ATUAL"))->SetAsFloat(c.km);
                l.FieldByName(QStringLiteral("NUM_OS_FROTAS"))->SetAsInteger(28450);
                Grava(d, l, 100, 17301, 17302);
                if (c.aceito) {
                    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
                } else {
                    EXPECT_EQ(dialogs.Texts(), QStringList{mensagem});
                    EXPECT_EQ(Tipo(mensagem), ui::mtWarning);
                }
            });
            UserClick(*t.b_add_obj_custo_empenho);
        });
        EXPECT_EQ(Linhas(28450), c.aceito ? 3 : 2);
    }
}

// The item that cannot be stored ends "Adiciona" with its error: no line screen, the row back in edit with the
// header's check attached again.
TEST_F(ItemDistribuicao, AnItemThatCannotBeStoredOpensNoLineScreen) {
    // The database refuses the item's write.
    char* erro = nullptr;
    ASSERT_EQ(sqlite3_exec(conexao->handle(),
                           "CREATE TRIGGER TESTE_RECUSA_ITEM BEFORE UPDATE ON \"VELDA_MAT.ITEM_ENTRADA\" "
                           "WHEN NEW.DETALHES = 'nao gravado' BEGIN SELECT RAISE(ABORT, 'item bloqueado'); END",
                           nullptr, nullptr, &erro),
              SQLITE_OK)
        << (erro ? erro : "");
    NoItem(29400, 29400, [&](TelaItem& t) {
        t.MainTable->FieldByName(QStringLiteral("DETALHES"))->SetAsString(QStringLiteral("nao gravado"));
        dialogs.ClearCalls();
        UserClick(*t.b_add_obj_custo_empenho);
        ASSERT_EQ(dialogs.Texts().size(), 1);
        EXPECT_TRUE(dialogs.Texts().at(0).contains(QStringLiteral("item bloqueado"))) << dialogs.Texts().at(0).toStdString();
        EXPECT_FALSE(linhaAberta);
        EXPECT_EQ(t.MainTable->State(), data::dsEdit);
        EXPECT_TRUE(bool(t.MainTable->BeforePost));
        EXPECT_EQ(t.MainTable->FieldByName(QStringLiteral("DETALHES"))->AsString(), QStringLiteral("nao gravado"));
        // The clerk leaves without saving.
        t.MainTable->Cancel();
        t.MainTable->CancelUpdates();
    });
    EXPECT_TRUE(Valor(QStringLiteral("SELECT DETALHES FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 29400")).isNull());
}

// The apportionment table: its description on leaving the number, the question naming it, No stores the item
// and writes no row, Yes writes the table's 60/40 of the 75,00 left.
TEST_F(ItemDistribuicao, TheApportionmentTableWritesItsSharesOfTheBalance) {
    Unificado(1);
    NoItem(29400, 29400, [&](TelaItem& t) {
        UserSelectTab(*t.PageControl1, *t.TabSheet2);
        ASSERT_TRUE(t.Panel5->Visible());
        UserFocus(*t.Edit2);
        UserType(*t.Edit2, QStringLiteral("28400"));
        UserFocus(*t.SpeedButton2);
        EXPECT_EQ(t.Label29->Caption(), QStringLiteral("Rateio administrativo 60/40"));
        // Leaving it empty keeps the description.
        t.Edit2->SetText(QString());
        t.Edit2Exit(*t.Edit2);
        EXPECT_EQ(t.Label29->Caption(), QStringLiteral("Rateio administrativo 60/40"));
        // Empty: the item is stored, nothing is asked.
        t.MainTable->FieldByName(QStringLiteral("DETALHES"))->SetAsString(QStringLiteral("rateio"));
        dialogs.ClearCalls();
        UserClick(*t.SpeedButton2);
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        EXPECT_EQ(Valor(QStringLiteral("SELECT DETALHES FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 29400"))
                      .toString(),
                  QStringLiteral("rateio"));
        const QString pergunta =
            QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela Rateio administrativo 60/40?");
        t.Edit2->SetText(QStringLiteral("28400"));
        for (const int resposta : {int(ui::mrNo), int(ui::mrYes)}) {
            SCOPED_TRACE(resposta);
            dialogs.ClearCalls();
            dialogs.Answer(resposta);
            UserClick(*t.SpeedButton2);
            EXPECT_EQ(dialogs.Texts(), QStringList{pergunta});
            EXPECT_EQ(Tipo(pergunta), ui::mtConfirmation);
            EXPECT_EQ(t.MainTable->State(), data::dsEdit);
        }
        EXPECT_EQ(t.Q_Objeto_Custo_Empenho.RecordCount(), 3);
        Renderiza(t, QStringLiteral("incoming_item_distribuicao_rateio.png"));
    });
    EXPECT_EQ(Lista(QStringLiteral("SELECT CODIGO_OBJETO_CUSTO || '=' || VALOR FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                                   "WHERE SEQUENCIAL_NOTA_ENTRADA = 29400 ORDER BY ID_OBJETO_CUSTO_ITEM_ENTRADA")),
              QStringLiteral("28410=45;28411=30;28410=25"));
}

TEST_F(ItemDistribuicao, AnApportionmentTableThatIsNotANumberWritesNothing) {
    Unificado(1);
    NoItem(29400, 29400, [&](TelaItem& t) {
        t.Edit2->SetText(QStringLiteral("28A00"));
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        UserClick(*t.SpeedButton2);
        ASSERT_EQ(dialogs.Texts().size(), 2);
        EXPECT_TRUE(dialogs.Texts().at(1).contains(QStringLiteral("28A00"))) << dialogs.Texts().at(1).toStdString();
    });
    EXPECT_EQ(Linhas(29400), 1);
}

// "Despesa" opens the supplier's free trip expenses of the company and, on return, lists the rows again; on a
// read-only note, or for a category that books no trip expenses, neither the button nor the menu act.
TEST_F(ItemDistribuicao, DespesaListsTheSuppliersFreeExpensesWhereTheCategoryBooksThem) {
    NoItem(29400, 29400, [&](TelaItem& t) {
        bool mostrou = false;
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Despesa_Novo"), [&](ui::Form& f) {
            mostrou = true;
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Item_Despesa_Novo&>(f);
            EXPECT_EQ(d.Q_ViagemDespesa.RecordCount(), 2);
            // A row booked meanwhile shows on return.
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, "
                               "CODIGO_MATERIAL, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR) VALUES (29413, 29400, "
                               "29400, 28400, 30)"));
            return int(ui::mrCancel);
        });
        ASSERT_TRUE(t.btnDespesa->Enabled());
        UserSelectTab(*t.PageControl1, *t.TabSheet2);
        dialogs.ChoosePopupItem(QStringLiteral("Despesa"));
        ASSERT_TRUE(UserRightClick(*t.cxGridDistribuicao));
        EXPECT_TRUE(mostrou);
        EXPECT_EQ(t.Q_Objeto_Custo_Empenho.RecordCount(), 2);
    });
    struct Caso {
        const char* nome;
        int nota, item;
        const char* sql;
    } casos[] = {
        {"nota fechada", 29401, 29401, ""},
        {"categoria sem despesas de viagem", 29400, 29400,
         "UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_DESPESA_VIAGEM = 0 WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = 29400"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.sql) Sql(QLatin1String(c.sql));
        NoItem(c.nota, c.item, [&](TelaItem& t) {
            EXPECT_FALSE(t.btnDespesa->Enabled());
            // The menu item acts only while the button does (the grid itself stays reachable).
            dialogs.ClearCalls();
            t.Despesa1Click(*t.Despesa1);
            EXPECT_TRUE(dialogs.Texts().isEmpty());
        });
    }
    EXPECT_EQ(Linhas(29401), 1);
}

// The recalculation in the database brings the item's rows to its balance.
TEST_F(ItemDistribuicao, TheRecalculationRescalesTheRowsToTheBalance) {
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, "
                       "SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (29414, 29400, 29400, "
                       "28400, 28411, 25)"));
    NoItem(29400, 29400, [&](TelaItem& t) {
        t.AtualizarDistribuicaoFinanceira();
        EXPECT_EQ(t.Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat(), 0);
        EXPECT_EQ(t.MainTable->State(), data::dsEdit);
    });
    EXPECT_EQ(Lista(QStringLiteral("SELECT VALOR FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = "
                                   "29400 ORDER BY ID_OBJETO_CUSTO_ITEM_ENTRADA")),
              QStringLiteral("50;50"));
}

// F3 in the table number opens the lookup of the apportionment tables; the chosen one is written and described.
TEST_F(ItemDistribuicao, F3ChoosesAnApportionmentTable) {
    Unificado(1);
    TF_PesquisaGlobal2 pesquisa;
    F_PesquisaGlobal2 = &pesquisa;
    QStringList oferecidos;
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal2&>(f);
        data::Query& q = *p.Query;
        for (q.First(); !q.Eof(); q.Next()) oferecidos << q.Fields(0)->AsString() + QLatin1Char('=') + q.Fields(1)->AsString();
        EXPECT_TRUE(q.Locate(QStringLiteral("Tabela"), 28400));
        UserClick(*p.B_OK);
        return int(ui::mrNone);
    });
    NoItem(29400, 29400, [&](TelaItem& t) {
        UserSelectTab(*t.PageControl1, *t.TabSheet2);
        UserFocus(*t.Edit2);
        PressKey(*t.Edit2, Qt::Key_F3);
        EXPECT_EQ(t.Edit2->Text(), QStringLiteral("28400"));
        EXPECT_EQ(t.Label29->Caption(), QStringLiteral("Rateio administrativo 60/40"));
    });
    F_PesquisaGlobal2 = nullptr;
    EXPECT_TRUE(oferecidos.contains(QStringLiteral("28400=Rateio administrativo 60/40")));
}

// A double click on a row (like "Modifica") stores the item first and opens the row in the line screen, where
// its new amount is stored.
TEST_F(ItemDistribuicao, ADoubleClickModifiesTheRow) {
    NoItem(29400, 29400, [&](TelaItem& t) {
        t.MainTable->FieldByName(QStringLiteral("DETALHES"))->SetAsString(QStringLiteral("pedagio"));
        NaLinha([&](Linha& d, data::Query& l) {
            EXPECT_EQ(l.State(), data::dsEdit);
            EXPECT_EQ(l.FieldByName(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"))->AsInteger(), 29400);
            Grava(d, l, 40, 28400, 28410);
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        });
        UserSelectTab(*t.PageControl1, *t.TabSheet2);
        ASSERT_TRUE(UserDblClick(*t.cxGridDistribuicao));
        EXPECT_TRUE(linhaAberta);
        EXPECT_EQ(ADistribuir(t), 60);
    });
    EXPECT_EQ(Valor(QStringLiteral("SELECT DETALHES FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 29400")).toString(),
              QStringLiteral("pedagio"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = "
                                   "29400"))
                  .toDouble(),
              40);
}

// Coming back to the tab derives its optional columns again.
TEST_F(ItemDistribuicao, SelectingTheTabDerivesTheFuelColumnsAgain) {
    NoItem(28450, 28450, [&](TelaItem& t) {
        ui::GridColumn* combustivel = t.cxGridDistribuicaoDBTableView1->GetColumnByFieldName(QStringLiteral("QUANTIDADE_COMBUSTIVEL"));
        EXPECT_TRUE(bool(combustivel->Visible));
        Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_EQUIPAMENTO_ITEM = 0 WHERE "
                           "SEQUENCIAL_CATEGORIA_NOTA_ENT = 28450"));
        // The change event a click on the tab sends.
        t.PageControl1->OnChange(*t.PageControl1);
        EXPECT_FALSE(bool(combustivel->Visible));
    });
}
