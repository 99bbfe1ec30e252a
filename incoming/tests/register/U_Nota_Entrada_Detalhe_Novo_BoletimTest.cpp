// The return occurrence reports a return note takes in: the lookup, the values they set on the note, the
// card order's financial rule, removing one; the currency and requester of the header; the due date the
// reports' payment condition proposes to the payables editor.

#include <QDir>

#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/tests/SessaoTeste.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

using namespace ui::testing;

namespace {

class BoletinsEntrada : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')",
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$')",
                 "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'DOLAR', 'US$')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, ID_PAIS) VALUES (1, "
                 "'MATRIZ', '11222333000181', 'SP', 1)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ) VALUES ('SP', 'SAO PAULO', 35)",
                 "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO) "
                 "VALUES (27801, '01', 0)",
                 // A customer-return category that takes occurrence reports; the company does not issue the note.
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
                 "ID_MODELO_DOCUMENTO_EFD, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_ORDEM_COMPRA, DEVOLUCAO, "
                 "SOLICITAR_BOLETIM_OCORRENCIA, IMPRIME_NOTA_DEVOLUCAO, SEQUENCIAL_ESPECIE_TITULO) "
                 "VALUES (27801, 'DEVOLUCAO CLIENTE', 1, 27801, 'N', 0, 1, 1, 0, 7)",
                 "INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (7, "
                 "'DUP', 'DUPLICATA')",
                 "INSERT INTO VELDA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (7, 'DEMO')",
                 "INSERT INTO VELDA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_DEFAULT) VALUES (1, 7)",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA, CPF_CNPJ, CODIGO_CLIENTE) VALUES (27801, "
                 "'MERCADO BOA VISTA LTDA', 1, '55666777000181', 27801)",
                 "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES (27801, 27801, "
                 "'MERCADO BOA VISTA LTDA', '55666777000181', 'SP')",
                 // The customer is also a supplier (entity type 3), so its refund may be a payable title.
                 "INSERT INTO VELDA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES (27801, 3, "
                 "'FORNECEDOR')",
                 "INSERT INTO VELDA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (27801, 27801)",
                 "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 0)",
                 "UPDATE VELDA.CONFIG_VELDA SET VALIDA_SITUACAO_NE_FECHAMENTO = 0, APROVACAO_PAGAMENTO = 0, "
                 "INICIO_NOVA_DEV_FINANCEIRA = DATE '2024-01-01'",
                 // Two sales orders: one on a 28-day condition, one billed by card.
                 "INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
                 "DESCRICAO) VALUES (27801, 27801, '28/56 DIAS')",
                 "INSERT INTO VELDA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) "
                 "VALUES (27801, 2, 56)",
                 "INSERT INTO VELDA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) "
                 "VALUES (27801, 1, 28)",
                 "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (27801, 'BOLETO', 'BL')",
                 "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (27802, 'CARTAO', 'CT')",
                 "INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                 "ID_ESPECIE_COBRANCA) VALUES (27801, 1, 27801, 27801, 27801)",
                 "INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                 "ID_ESPECIE_COBRANCA) VALUES (27802, 1, 27801, 27801, 27802)",
                 "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
                 "CODIGO_CLIENTE) VALUES (27801, 1, 5501, 27801, 27801)",
                 "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
                 "CODIGO_CLIENTE) VALUES (27802, 1, 5502, 27802, 27801)",
                 // Report 27801: 12,5 kg at 4,00 and 3 boxes at 10,333 (31,00); report 27802 (card order): 2 kg at
                 // 7,255 (14,51); report 27803 has no items; report 27804 is held by another note.
                 "INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO, DATA, "
                 "NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_CLIENTE, GERA_RECEPCAO_FISICA, TIPO_DEVOLUCAO) VALUES (27801, 27801, "
                 "'I', DATE '2024-03-01', 0, 1, 27801, 1, 'P')",
                 "INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO, DATA, "
                 "NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_CLIENTE, GERA_RECEPCAO_FISICA, TIPO_DEVOLUCAO) VALUES (27802, 27802, "
                 "'I', DATE '2024-03-02', 0, 1, 27801, 0, 'I')",
                 "INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO, DATA, "
                 "NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (27803, 27801, 'I', DATE '2024-03-03', 0, 1, 27801)",
                 "INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO, DATA, "
                 "NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (27804, 27801, 'I', "
                 "DATE '2024-03-04', 0, 27899, 1, 27801)",
                 "INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
                 "SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, PESO, QUANTIDADE, VALOR_UNITARIO) VALUES (27801, 27801, 1, NULL, "
                 "12.5, 99, 4)",
                 "INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
                 "SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, PESO, QUANTIDADE, VALOR_UNITARIO) VALUES (27802, 27801, 2, 'CX', "
                 "50, 3, 10.333)",
                 "INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
                 "SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, PESO, QUANTIDADE, VALOR_UNITARIO) VALUES (27803, 27802, 1, 'KG', "
                 "2, 1, 7.255)",
                 "INSERT INTO VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
                 "SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, PESO, QUANTIDADE, VALOR_UNITARIO) VALUES (27804, 27804, 1, 'KG', "
                 "1, 1, 1)",
                 // A requester whose entity is inactive.
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (27802, 'JOAO INATIVO', 0)",
                 "INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, NOME) VALUES (27801, 27802, 'JOAO INATIVO')",
             })
            Sql(QString::fromUtf8(s));
        // The return note, without reports and without values yet.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                           "SERIE, ESPECIE, DATA_ENTRADA, CODIGO_CLIENTE, SITUACAO, ORIGEM, CODIGO_INDICE, "
                           "SEQUENCIAL_CATEGORIA_NOTA_ENT, VALOR_TOTAL, TOTAL_PRODUTOS, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                           "VALUES (27801, 1, 778, '1', 'NF', DATE '2024-03-05', 27801, 'A', 'M', 1, "
                           "27801, 0, 0, 0, 27801)"));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        F_PesquisaGlobal5 = pesquisa.get();
    }
    void TearDown() override {
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        F_PesquisaGlobal5 = nullptr;
        pesquisa.reset();
        SessaoTeste::TearDown();
    }
    void NaNota(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& passo) {
        AbreRegistroTodasSituacoes(registro);
        data::Query& q = registro->Q_Nota_Entrada;
        ASSERT_TRUE(q.Locate(QStringLiteral("NOTA_ENTRADA"), 778));
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
            passo(static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f));
            if (q.State() != data::dsBrowse) q.Cancel();
            return int(ui::mrCancel);
        });
        registro->B_AlteraClick(*registro->B_Altera);
    }
    // Picks the report in the lookup ("Número" is its first column); a report not listed leaves it cancelled.
    void EscolheBoletim(int bo, QStringList* oferecidos = nullptr) {
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [bo, oferecidos](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            data::Query& lista = *p.Query;
            if (oferecidos)
                for (lista.First(); !lista.Eof(); lista.Next()) *oferecidos << lista.Fields(0)->AsString();
            if (!lista.Locate(lista.Fields(0)->FieldName(), bo)) return int(ui::mrCancel);
            UserClick(*p.B_OK);
            return int(ui::mrNone);
        });
    }
    double ValorNota(const char* campo) {
        return registro->Q_Nota_Entrada.FieldByName(QLatin1String(campo))->AsFloat();
    }
    QVariant NotaDoBoletim(int bo) {
        return Valor(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV "
                                    "WHERE ID_BOLETIM_OCORRENCIA_DEV = %1").arg(bo));
    }
    int MarcaBoletim(int bo) {
        return Valor(QStringLiteral("SELECT NOTA_ENTRADA FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV "
                                    "WHERE ID_BOLETIM_OCORRENCIA_DEV = %1").arg(bo)).toInt();
    }
    QString Ultima() { return dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(); }
    void Renderiza(ui::Form& f, const QString& nome) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
    }

    std::unique_ptr<TF_PesquisaGlobal5> pesquisa;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
};

TEST_F(BoletinsEntrada, ReportsSetTheNoteValuesAndACardOrderForcesTheRefund) {
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.GroupBox6->Visible());
        EXPECT_TRUE(d.GRB_RegraFinanceira->Visible()) << "entered after the new return's start";
        ASSERT_TRUE(d.SpeedButton8->Enabled());
        // The first report: client, issue date and the report's total (12,5 kg × 4,00 + 3 × 10,333).
        QStringList oferecidos;
        EscolheBoletim(27801, &oferecidos);
        UserClick(*d.SpeedButton8);
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("27801"), QStringLiteral("27802"), QStringLiteral("27803")}))
            << "a report held by another note is not offered";
        EXPECT_DOUBLE_EQ(ValorNota("TOTAL_PRODUTOS"), 81.00);
        EXPECT_DOUBLE_EQ(ValorNota("VALOR_TOTAL"), 81.00);
        EXPECT_EQ(registro->Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsInteger(), 27801);
        EXPECT_EQ(registro->Q_Nota_Entrada.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime(),
                  QDateTime(QDate(2024, 3, 11), QTime()));
        EXPECT_EQ(NotaDoBoletim(27801).toInt(), 27801);
        EXPECT_EQ(MarcaBoletim(27801), 1);
        // The first report saved the note.
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT TOTAL_PRODUTOS FROM VELDA_MAT.NOTA_ENTRADA "
                                              "WHERE SEQUENCIAL_NOTA_ENTRADA = 27801")).toDouble(), 81.00);
        ASSERT_EQ(d.Q_BO.RecordCount(), 1);
        EXPECT_EQ(d.Q_BO.FieldByName(QStringLiteral("NF"))->AsInteger(), 5501);
        EXPECT_EQ(d.Q_BO.FieldByName(QStringLiteral("TIPO_DEVOLUCAO"))->AsString(), QStringLiteral("Parcial"));
        EXPECT_TRUE(d.cxDB_RegraFinanceira->Enabled());
        // The clerk picks "Compensação".
        EXPECT_EQ(d.cxDB_RegraFinanceira->Items(), (QStringList{QStringLiteral("Reembolso"), QStringLiteral("Compensação")}));
        EXPECT_TRUE(UserChooseItem(*d.cxDB_RegraFinanceira, 1));
        UserFocus(*d.DBEdit4);
        EXPECT_EQ(registro->Q_Nota_Entrada.FieldByName(QStringLiteral("REGRA_FINANCEIRA_DEVOLUCAO"))->AsString(),
                  QStringLiteral("C"));
        // A second report, of the card order, adds its total and forces "Reembolso".
        EscolheBoletim(27802);
        UserClick(*d.SpeedButton8);
        EXPECT_DOUBLE_EQ(ValorNota("TOTAL_PRODUTOS"), 95.51);
        EXPECT_DOUBLE_EQ(ValorNota("VALOR_TOTAL"), 95.51);
        EXPECT_EQ(d.Q_BO.RecordCount(), 2);
        EXPECT_EQ(registro->Q_Nota_Entrada.FieldByName(QStringLiteral("REGRA_FINANCEIRA_DEVOLUCAO"))->AsString(),
                  QStringLiteral("R"));
        EXPECT_FALSE(d.cxDB_RegraFinanceira->Enabled());
        EXPECT_EQ(d.cxDB_RegraFinanceira->ItemIndex(), 0);
        Renderiza(d, QStringLiteral("nota_entrada_boletins.png"));
        // Removing the card order's report subtracts it and opens the choice again.
        ASSERT_TRUE(d.Q_BO.Locate(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), 27802));
        dialogs.Answer(ui::mrYes);
        UserClick(*d.SpeedButton9);
        EXPECT_EQ(Ultima(), QStringLiteral("Deseja excluir o registro selecionado?"));
        EXPECT_DOUBLE_EQ(ValorNota("TOTAL_PRODUTOS"), 81.00);
        EXPECT_DOUBLE_EQ(ValorNota("VALOR_TOTAL"), 81.00);
        EXPECT_TRUE(NotaDoBoletim(27802).isNull());
        EXPECT_EQ(MarcaBoletim(27802), 0);
        EXPECT_EQ(d.Q_BO.RecordCount(), 1);
        EXPECT_TRUE(d.cxDB_RegraFinanceira->Enabled());
    });
}

TEST_F(BoletinsEntrada, ANoteWithReportsIsNotClosedBeforeItsFinancialRuleIsChosen) {
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EscolheBoletim(27801);
        UserClick(*d.SpeedButton8);
        ASSERT_EQ(d.Q_BO.RecordCount(), 1);
        ASSERT_TRUE(d.GRB_RegraFinanceira->Visible());
        EXPECT_TRUE(registro->Q_Nota_Entrada.FieldByName(QStringLiteral("REGRA_FINANCEIRA_DEVOLUCAO"))->AsString().isEmpty());
        dialogs.ClearCalls();
        UserClick(*d.b_conferir_nota);
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Atenção! Para continuar escolha a Regra Financeira na aba Dados!")});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        EXPECT_EQ(Valor(QStringLiteral("SELECT SITUACAO FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 27801"))
                      .toString(),
                  QStringLiteral("A"));
        EXPECT_EQ(d.b_conferir_nota->Caption(), QStringLiteral("&Fechar Nota"));
    });
}

TEST_F(BoletinsEntrada, AReportWithoutItemsOrHeldByAnotherNoteIsNotLinked) {
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Added from the group's pop-up menu.
        EscolheBoletim(27803);
        dialogs.ChoosePopupItem(QStringLiteral("Adiciona"));
        UserRightClick(*d.GroupBox6);
        EXPECT_EQ(Ultima(), QStringLiteral("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. "));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        EXPECT_TRUE(NotaDoBoletim(27803).isNull());
        EXPECT_TRUE(d.Q_BO.IsEmpty());
        EXPECT_DOUBLE_EQ(ValorNota("TOTAL_PRODUTOS"), 0);
        // Not in the list: nothing is linked, the other note keeps its report.
        const auto antes = dialogs.Texts().size();
        EscolheBoletim(27804);
        UserClick(*d.SpeedButton8);
        EXPECT_EQ(dialogs.Texts().size(), antes);
        EXPECT_EQ(NotaDoBoletim(27804).toInt(), 27899);
        EXPECT_TRUE(d.Q_BO.IsEmpty());
    });
}

TEST_F(BoletinsEntrada, AnOwnIssuedNoteKeepsItsReportsOpenAndLocksItsDates) {
    // The company issues the note: the report stays unmarked, and the dates lock once it is linked.
    Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPRIME_NOTA_DEVOLUCAO = 1"));
    conexao->commit();
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.DBDateEdit1->OnEnter(*d.DBDateEdit1);
        EXPECT_FALSE(d.DBDateEdit1->ReadOnly());
        EscolheBoletim(27801);
        UserClick(*d.SpeedButton8);
        EXPECT_EQ(NotaDoBoletim(27801).toInt(), 27801);
        EXPECT_EQ(MarcaBoletim(27801), 0);
        struct Caso {
            ui::DBDateEdit* data;
            QString texto;
        };
        for (const Caso& c : {Caso{d.DBDateEdit1, QStringLiteral("Não é possível alterar a \"Data de Entrada\", pois existe "
                                                                 "Boletim de Ocorrencia vinculado na Nota de Entrada ")},
                              Caso{d.dbDataEmissao, QStringLiteral("Não é possível alterar a \"Data de Emissão\", pois existe "
                                                                   "Boletim de Ocorrencia vinculado na Nota de Entrada ")}}) {
            c.data->OnEnter(*c.data);
            EXPECT_EQ(Ultima(), c.texto);
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            EXPECT_TRUE(c.data->ReadOnly());
        }
    });
}

TEST_F(BoletinsEntrada, TheFinancialRuleShowsFromTheNewReturnsStart) {
    struct Caso {
        QDate entrada;
        bool visivel;
    };
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        for (const Caso& c : {Caso{QDate(2023, 12, 31), false}, Caso{QDate(2024, 1, 1), true}, Caso{QDate(2024, 2, 1), true}}) {
            SCOPED_TRACE(c.entrada.toString().toStdString());
            data::Query& n = registro->Q_Nota_Entrada;
            if (n.State() == data::dsBrowse) n.Edit();
            n.FieldByName(QStringLiteral("DATA_ENTRADA"))->SetAsDateTime(QDateTime(c.entrada, QTime()));
            d.DBDateEdit1->OnExit(*d.DBDateEdit1);
            EXPECT_EQ(d.GRB_RegraFinanceira->Visible(), c.visivel);
        }
    });
}

TEST_F(BoletinsEntrada, CurrencyAndRequesterExits) {
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        data::Query& n = registro->Q_Nota_Entrada;
        if (n.State() == data::dsBrowse) n.Edit();
        struct Caso {
            QVariant codigo;
            QString descricao;
        };
        for (const Caso& c : {Caso{2, QStringLiteral("DOLAR")}, Caso{99, QString()}}) {
            n.FieldByName(QStringLiteral("CODIGO_INDICE"))->SetValue(c.codigo);
            d.DBEdit31->OnExit(*d.DBEdit31);
            EXPECT_EQ(n.FieldByName(QStringLiteral("DESCRICAO_INDICE"))->AsString(), c.descricao);
        }
        n.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->SetAsInteger(27801);
        EXPECT_THROW(d.DBEdit11->OnExit(*d.DBEdit11), rtl::EAbort);
        EXPECT_EQ(Ultima(), QStringLiteral("Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro "
                                           "de Entidades! "));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_EQ(n.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("JOAO INATIVO"));
    });
}

TEST_F(BoletinsEntrada, F3AndTheButtonsOpenTheCurrencyAndRequesterLookups) {
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (27850, 'MARIA ATIVA', 1)"));
    Sql(QStringLiteral("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, NOME) VALUES (27850, 27850, 'MARIA ATIVA')"));
    conexao->commit();
    TF_PesquisaGlobal antiga(nullptr);
    F_PesquisaGlobal = &antiga;
    QStringList abertas;
    int escolha = 0;
    // Picks the row whose code (second column) is the case's.
    auto escolhe = [&] {
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal&>(f);
            if (!p.Query->Active()) p.Query->Open();
            abertas << p.Query->Fields(0)->DisplayLabel() + QLatin1Char('/') + p.Query->Fields(1)->DisplayLabel();
            if (!p.Query->Locate(p.Query->Fields(1)->FieldName(), escolha)) return int(ui::mrCancel);
            UserClick(*p.B_OK);
            return int(ui::mrNone);
        });
    };
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        data::Query& n = registro->Q_Nota_Entrada;
        if (n.State() == data::dsBrowse) n.Edit();
        struct Caso {
            const char* nome;
            ui::DBEdit* edit;
            ui::SpeedButton* botao;
            int escolha;
            const char* lista;
            const char* codigo;
            const char* descricao;
            const char* valorDescricao;
        };
        for (const Caso& c : {Caso{"currency by F3", d.DBEdit31, d.b_moeda, 2, "Descrição/Código", "CODIGO_INDICE",
                                   "DESCRICAO_INDICE", "DOLAR"},
                              Caso{"requester by F3", d.DBEdit11, d.b_solicitante, 27850, "Nome/Código", "CODIGO_FUNCIONARIO",
                                   "NOME", "MARIA ATIVA"}}) {
            SCOPED_TRACE(c.nome);
            abertas.clear();
            escolha = c.escolha;
            escolhe();
            c.botao->SetEnabled(true);
            ui::testing::PressKey(*c.edit, Qt::Key_F3);
            EXPECT_EQ(abertas, QStringList{QString::fromUtf8(c.lista)});
            EXPECT_EQ(n.FieldByName(QLatin1String(c.codigo))->AsInteger(), c.escolha);
            EXPECT_EQ(n.FieldByName(QLatin1String(c.descricao))->AsString(), QString::fromUtf8(c.valorDescricao));
            // A disabled button: F3 opens nothing.
            c.botao->SetEnabled(false);
            ui::testing::PressKey(*c.edit, Qt::Key_F3);
            EXPECT_EQ(abertas.size(), 1);
        }
    });
    F_PesquisaGlobal = nullptr;
}

TEST_F(BoletinsEntrada, TheReportsPaymentConditionProposesTheDueDateAndTheContractualDiscount) {
    // The company grants the orders' contractual discount: the highest of the report's products, 2,5 %.
    Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET GERA_DESC_TIT_ACORDO_COMERCIAL = 1"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                       "DESCONTO_CONTRATUAL) VALUES (27801, 27801, 1, 2.5)"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                       "DESCONTO_CONTRATUAL) VALUES (27802, 27801, 2, 1)"));
    // Another product of the order, not returned, does not count.
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                       "DESCONTO_CONTRATUAL) VALUES (27803, 27801, 3, 9)"));
    conexao->commit();
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EscolheBoletim(27801);
        UserClick(*d.SpeedButton8);
        ASSERT_EQ(d.Q_BO.RecordCount(), 1);
        bool abriu = false;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& f) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            abriu = true;
            // Issue 11/03 + the condition's first 28 days.
            EXPECT_EQ(e.MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date(), QDate(2024, 4, 8));
            EXPECT_DOUBLE_EQ(e.MainTable->FieldByName(QStringLiteral("VALOR"))->AsFloat(), 81.00);
            EXPECT_DOUBLE_EQ(e.MainTable->FieldByName(QStringLiteral("DESCONTO"))->AsFloat(), 2.5);
            EXPECT_EQ(e.MainTable->FieldByName(QStringLiteral("DESC_TIPO_DESCONTO"))->AsString(), QStringLiteral("%"));
            // The due date is later than the server's day.
            EXPECT_EQ(e.MainTable->FieldByName(QStringLiteral("DATA_DESCONTO"))->AsDateTime().date(), QDate(2024, 4, 8));
            dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        EXPECT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetCusto));
        UserClick(*d.b_add_vencimento);
        EXPECT_TRUE(abriu) << Ultima().toStdString();
        EXPECT_EQ(d.InsereDataVencimentoTitulo, QStringLiteral("S"));
    });
}

}  // namespace
