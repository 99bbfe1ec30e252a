// The payable-title editor: its origin items, the field rules of the header and of "Documento" and
// "Favorecido", the net value, save and close.

#include <QAbstractButton>
#include <QDir>

// The controls first: the test helpers name them.
// clang-format off
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "finance/payables/tests/TituloPagarTeste.h"
// clang-format on
#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "platform/data/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Testing.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"

namespace {

using namespace ui::testing;

class DetalheTituloPagar : public TituloPagarTeste {
  protected:
    void TearDown() override {
        RelogioLocal = nullptr;
        TituloPagarTeste::TearDown();
    }
    int Contagem(const QString& sql) { return Valor(sql).toInt(); }
    data::Field* Campo(const char* c) { return lista->Q_TituloPagar.FieldByName(QLatin1String(c)); }
    // Types into a field and leaves it for the next one.
    static void Digita(ui::Control& c, const QString& texto, ui::Control& proximo) {
        UserFocus(c);
        bool ascii = true;
        for (const QChar ch : texto) ascii = ascii && ch.unicode() < 128;
        // The key simulator knows no accented keys: such a text is pasted.
        if (ascii && !texto.isEmpty())
            UserType(c, texto);
        else if (auto* e = dynamic_cast<ui::DBEdit*>(&c))
            e->SetText(texto);
        else if (auto* d = dynamic_cast<ui::DBDateEdit*>(&c))
            d->SetText(texto);
        UserFocus(proximo);
    }
    // The last message shown: kind and text.
    QString Ultima() {
        const ui::DialogCall* m = dialogs.LastMessage();
        return m ? QStringLiteral("%1|%2").arg(int(m->type)).arg(m->text) : QString();
    }
    // A new title from the list's "Novo"; the handler runs inside the editor, which it must close.
    void Novo(const std::function<void(TF_Titulo_Pagar_Detalhe&)>& dentro) {
        TF_Titulo_Pagar& f = Mostra();
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
            dentro(e);
            if (e.Visible()) {
                dialogs.Answer(ui::mrNo);
                UserClick(*e.B_Sair);
            }
            return int(ui::mrNone);
        });
        UserClick(*f.B_Novo);
    }
};

TEST_F(DetalheTituloPagar, TheOriginItemsFollowTheAcademicSwitch) {
    for (const int academico : {0, 1}) {
        SCOPED_TRACE(academico);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_ACADEMICO = %1").arg(academico));
        conexao->commit();
        Mostra();
        const QStringList itens = F_Titulo_Pagar_Detalhe->RG_Origem->Items();
        QStringList esperado{"Notas de Entradas", "Contratos", "Adiantamento", "Outras Despesas", "Previsões"};
        if (academico) esperado << QStringLiteral("Acadêmico");
        esperado << QStringLiteral("Conversão") << QStringLiteral("Folha Pagamento");
        EXPECT_EQ(itens, esperado);
        EXPECT_EQ(F_Titulo_Pagar_Detalhe->PosicaoOrigem(QStringLiteral("L")), academico ? 7 : 6);
        lista.reset();
    }
}

TEST_F(DetalheTituloPagar, TheNumberIsNormalisedAndTheSaveRefusesAnEmptyNumberOrSpecies) {
    Novo([&](TF_Titulo_Pagar_Detalhe& e) {
        for (const auto& [digitado, guardado] :
             {std::pair{"12$3ç", "12.3ç"}, std::pair{"ÁÉ", "AE"}, std::pair{"nº~ü", "n..u"}}) {
            Digita(*e.DBEdit1, QString::fromUtf8(digitado), *e.DBEdit14);
            EXPECT_EQ(Campo("NUMERO_TITULO")->AsString(), QString::fromUtf8(guardado));
        }
        Digita(*e.DBEdit1, QString(), *e.DBEdit14);
        UserClick(*e.B_Grava);
        EXPECT_EQ(Ultima(), QStringLiteral("%1|Numero do Titulo Precisa Ser Preenchido !").arg(int(ui::mtError))) << Ultima().toStdString();
        EXPECT_TRUE(e.Visible());
        Digita(*e.DBEdit1, QStringLiteral("X-1"), *e.DBEdit14);
        Campo("CODIGO_ESPECIE")->Clear();
        UserClick(*e.B_Grava);
        EXPECT_EQ(Ultima(),
                  QStringLiteral("%1|Espécie de Título não permitida para o usuário! Por favor, verifique!")
                      .arg(int(ui::mtError))) << Ultima().toStdString();
        EXPECT_TRUE(e.Visible());
    });
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR")), 0);
}

TEST_F(DetalheTituloPagar, SupplierFavouredAndDateChecks) {
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO) VALUES (43, "
                       "'DELTA BLOQUEADA', 'B')"));
    conexao->commit();
    Novo([&](TF_Titulo_Pagar_Detalhe& e) {
        Digita(*e.DBEdit2, QStringLiteral("43"), *e.DBEdit14);
        const ui::DialogCall* m = dialogs.LastMessage();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->caption, QStringLiteral("Fornecedor bloqueado"));
        EXPECT_EQ(m->text, QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"));
        Digita(*e.DBEdit2, QStringLiteral("40"), *e.DBEdit14);
        EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR")->AsString(), QStringLiteral("ACME FERRAGENS LTDA"));

        // "Favorecido".
        UserSelectTab(*e.PageControl1, *e.tsFavorecido);
        Campo("CODIGO_FORNECEDOR")->Clear();
        UserClick(*e.btnFavorecido);
        EXPECT_EQ(Ultima(), QStringLiteral("%1|Informe o Fornecedor!").arg(int(ui::mtError))) << Ultima().toStdString();
        Campo("CODIGO_FORNECEDOR")->SetAsInteger(40);
        Digita(*e.edtFavorecido, QStringLiteral("41"), *e.btnFavorecido);
        EXPECT_EQ(Ultima(),
                  QStringLiteral("%1|Favorecido inválido, ou não ativo no Sistema!").arg(int(ui::mtWarning))) << Ultima().toStdString();
        EXPECT_TRUE(Campo("RAZAO_FAVORECIDO")->IsNull());
        // The user gives up the favoured party.
        e.edtFavorecido->SelectAll();
        Digita(*e.edtFavorecido, QStringLiteral("0"), *e.btnFavorecido);

        // "Documento": the due date is required; the discount date may not come after it.
        UserSelectTab(*e.PageControl1, *e.tsDocumento);
        Digita(*e.DBE_Desconto, QStringLiteral("5"), *e.DBEdit14);
        Digita(*e.DBDateEdit3, QStringLiteral("30/03/2024"), *e.DBEdit14);
        Digita(*e.DBDateEdit4, QStringLiteral("31/03/2024"), *e.DBEdit14);
        EXPECT_EQ(Ultima(), QStringLiteral("%1|ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a "
                                           "Data de Vencimento do Título!")
                                .arg(int(ui::mtInformation))) << Ultima().toStdString();
        EXPECT_TRUE(Campo("DATA_DESCONTO")->IsNull());
        dialogs.ClearCalls();
        Digita(*e.DBDateEdit4, QStringLiteral("30/03/2024"), *e.DBEdit14);
        EXPECT_EQ(dialogs.LastMessage(), nullptr) << "the due day itself is accepted";
        EXPECT_EQ(Campo("DATA_DESCONTO")->AsDateTime().date(), QDate(2024, 3, 30));
        Digita(*e.DBDateEdit3, QString(), *e.DBEdit14);
        EXPECT_EQ(Ultima(), QStringLiteral("%1|Atenção! Informe a data de vencimento! ").arg(int(ui::mtInformation))) << Ultima().toStdString();
    });
}

TEST_F(DetalheTituloPagar, ChargesAndDiscountsExcludeEachOther) {
    Novo([&](TF_Titulo_Pagar_Detalhe& e) {
        Digita(*e.DBEdit7, QStringLiteral("200,00"), *e.DBEdit14);
        Digita(*e.dbMoraPerc, QStringLiteral("1"), *e.DBEdit14);
        EXPECT_DOUBLE_EQ(Campo("MORA_DIARIA")->AsFloat(), 2.0);
        Digita(*e.DBEdit12, QStringLiteral("5"), *e.DBEdit14);
        EXPECT_DOUBLE_EQ(Campo("VALOR_JUROS")->AsFloat(), 5.0);
        EXPECT_DOUBLE_EQ(Campo("MORA_DIARIA")->AsFloat(), 0.0);
        EXPECT_DOUBLE_EQ(Campo("JUROS_MORA")->AsFloat(), 0.0);
        Digita(*e.dbMoraPerc, QStringLiteral("2"), *e.DBEdit14);
        EXPECT_DOUBLE_EQ(Campo("MORA_DIARIA")->AsFloat(), 4.0);
        EXPECT_DOUBLE_EQ(Campo("VALOR_JUROS")->AsFloat(), 0.0) << "the daily interest clears the fixed one";
        Digita(*e.dbMultaPerc, QStringLiteral("10"), *e.DBEdit14);
        EXPECT_DOUBLE_EQ(Campo("MULTA")->AsFloat(), 20.0);

        Campo("DATA_VENCIMENTO")->SetAsDateTime(QDateTime(QDate(2024, 3, 30), QTime()));
        Campo("DATA_DESCONTO")->SetAsDateTime(QDateTime(QDate(2024, 3, 20), QTime()));
        Digita(*e.DBE_Desconto, QStringLiteral("3"), *e.DBEdit14);
        Digita(*e.DBEdit16, QStringLiteral("1"), *e.DBEdit14);
        EXPECT_DOUBLE_EQ(Campo("DESCONTO")->AsFloat(), 0.0);
        EXPECT_TRUE(Campo("DATA_DESCONTO")->IsNull());
        EXPECT_DOUBLE_EQ(Campo("DESCONTO_DIARIO")->AsFloat(), 1.0);
    });
}

TEST_F(DetalheTituloPagar, ANewTitlesCurrencyValuesFollowTheQuote) {
    // Both indexes quoted: neither is the national currency here (that one is worth 1 whatever its quote).
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET MOEDA_NACIONAL = 3"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.COTACAO_INDICE VALUES (1, DATE '2024-03-11', 5)"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.COTACAO_INDICE VALUES (2, DATE '2024-03-11', 5)"));
    conexao->commit();
    for (const auto& [moeda, total, titulo] : {std::tuple{1, 500.0, 100.0}, std::tuple{2, 100.0, 500.0}}) {
        SCOPED_TRACE(moeda);
        Novo([&](TF_Titulo_Pagar_Detalhe& e) {
            Digita(*e.DBEdit4, QString::number(moeda), *e.DBEdit14);
            Digita(*e.DBEdit7, QStringLiteral("100,00"), *e.DBEdit14);
            EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
            EXPECT_DOUBLE_EQ(Campo("VALOR_TOTAL")->AsFloat(), total);
            EXPECT_DOUBLE_EQ(Campo("VALOR_TITULO")->AsFloat(), titulo);
            EXPECT_DOUBLE_EQ(Campo("VALOR_ABERTO")->AsFloat(), 100.0);
        });
        lista.reset();
    }
}

TEST_F(DetalheTituloPagar, TheNetValueCountsChargesAndDiscountsOnTheWorkstationsDay) {
    Titulo(70, QStringLiteral("2024-03-09"));
    struct Caso {
        const char* nome;
        QDate hoje;
        const char* colunas;
        double esperado;
    };
    // Original due date Saturday 09/03/2024, value 100.
    const Caso casos[] = {
        {"Monday after a Saturday due date", QDate(2024, 3, 11), "MULTA = 2, MORA_DIARIA = 0.5", 100},
        {"Tuesday", QDate(2024, 3, 12), "MULTA = 2, MORA_DIARIA = 0.5", 100 + 2 + 3 * 0.5},
        {"abatement, dated and daily discount", QDate(2024, 3, 5),
         "ABATIMENTO = 10, DESCONTO = 4, DATA_DESCONTO = DATE '2024-03-06', DESCONTO_DIARIO = 1", 100 - 10 - 4},
        {"percent discount", QDate(2024, 3, 5), "DESCONTO = 4, DATA_DESCONTO = DATE '2024-03-06', TIPO_DESCONTO = 'P'",
         96},
        {"bank-slip fee", QDate(2024, 3, 5), "TAXA_BOLETO = 2.5", 102.5},
        {"settled", QDate(2024, 3, 12), "DATA_BAIXA = DATE '2024-03-10', MULTA = 2", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO_ORIGINAL = DATE '2024-03-09', MULTA = 0, "
                           "MORA_DIARIA = 0, ABATIMENTO = 0, DESCONTO = 0, DATA_DESCONTO = NULL, DESCONTO_DIARIO = 0, "
                           "TIPO_DESCONTO = 'V', TAXA_BOLETO = 0, DATA_BAIXA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 70"));
        Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET %1 WHERE SEQUENCIAL_TITULO_PAGAR = 70")
                .arg(QLatin1String(c.colunas)));
        conexao->commit();
        conexao->setServerClock(QDateTime(c.hoje, QTime(9, 0)));
        RelogioLocal = [d = c.hoje] { return QDateTime(d, QTime(9, 0)); };
        data::Query& q = [this]() -> data::Query& {
            lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
            data::Query& t = lista->Q_TituloPagar;
            t.ParamByName(QStringLiteral("empresa"))->SetAsInteger(0);
            t.ParamByName(QStringLiteral("Chave"))->SetAsInteger(70);
            t.Open();
            return t;
        }();
        ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 70));
        EXPECT_NEAR(F_Titulo_Pagar_Detalhe->CalculaValorLiquidoTitulo(), c.esperado, 0.001);
        lista.reset();
    }
}

TEST_F(DetalheTituloPagar, TheCloseKeepsATitleShorterThanTheMinimumTermUnlessItComesFromAConversion) {
    Titulo(80, QStringLiteral("2024-03-25"), QString(), 100, QStringLiteral("DATA_EMISSAO = DATE '2024-03-20'"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, DIAS_MINIMO_VENCIMENTO) VALUES (1, 10)"));
    Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET PEDIDO_CHEQUE = 1 WHERE SEQUENCIAL_TITULO_PAGAR = 80"));
    conexao->commit();
    TF_Titulo_Pagar& f = Mostra();
    ASSERT_TRUE(Locate(80));
    QStringList vistos;
    bool aberto = false, focado = false;
    dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
        auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
        EXPECT_TRUE(e.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_prazo.png"))));
        ExpectCleanLayout(e);
        UserClick(*e.B_Sair);
        e.CheckModalClose();
        aberto = e.ModalResult() == ui::mrNone;
        focado = e.PageControl1->ActivePage() == e.tsDocumento;
        vistos = dialogs.Texts();
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_ITEM_CONVERSAO, "
                           "SEQUENCIAL_CONVERSAO_PAGAR, TIPO_ITEM, SEQUENCIAL_TITULO_DESTINO) VALUES (1, 1, 'D', 80)"));
        conexao->commit();
        UserClick(*e.B_Sair);
        e.CheckModalClose();
        EXPECT_FALSE(e.Modal()) << "a conversion's title closes";
        return int(ui::mrNone);
    });
    UserClick(*f.B_Altera);
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(focado);
    EXPECT_EQ(vistos, QStringList({"ATENÇÃO: Já foi efetuado um pedido de cheque para este título !",
                                   "O prazo de vencimento deve ser maior que 10 dias!"}));
}

TEST_F(DetalheTituloPagar, TheReloadReadsTheStoredTitleAndWritesNothing) {
    Titulo(90, QStringLiteral("2024-03-20"));
    Mostra();
    ASSERT_TRUE(Locate(90));
    Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET ABATIMENTO = 12 WHERE SEQUENCIAL_TITULO_PAGAR = 90"));
    conexao->commit();
    F_Titulo_Pagar_Detalhe->RecarregaTitulo();
    EXPECT_DOUBLE_EQ(Campo("ABATIMENTO")->AsFloat(), 12.0);
    EXPECT_FALSE(lista->Q_TituloPagar.UpdatesPending());
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN")), 0);
    EXPECT_FALSE(F_Titulo_Pagar_Detalhe->DBEdit1->Enabled());
}

// The editor as the incoming-invoice detail and the return wizard open it: over a hidden list.
class DetalheOculto : public DetalheTituloPagar {
  protected:
    data::Query& Abre(int chave) {
        lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
        data::Query& q = lista->Q_TituloPagar;
        q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(0);
        q.ParamByName(QStringLiteral("Chave"))->SetAsInteger(chave);
        q.Open();
        EXPECT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave));
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
        return q;
    }
};

TEST_F(DetalheOculto, TheTitlesStateDecidesWhatIsOpen) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET APROVACAO_PAGAMENTO = 1"));
    conexao->commit();
    Titulo(101, QStringLiteral("2024-03-20"), QString(), 100, QStringLiteral("SITUACAO_APROVACAO = 'A', ORIGEM = 'M'"));
    // The collection place of company 1 configured for DEMO: an invoice's title keeps it.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.PARAMETRO_LOCAL_COBRANCA VALUES (1, 1, 'DEMO')"));
    Titulo(102, QStringLiteral("2024-03-20"), QString(), 100, QStringLiteral("ORIGEM = 'L'"));
    Titulo(103, QStringLiteral("2024-03-20"), QString(), 100, QStringLiteral("SITUACAO_APROVACAO = 'V', ORIGEM = 'P'"));
    Titulo(104, QStringLiteral("2024-03-20"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, DATA, "
                       "VALOR) VALUES (1, 104, DATE '2024-03-05', 10)"));
    conexao->commit();
    struct Abertos {
        QList<bool> campos;
        QList<bool> origens;
        bool observacaoPagFor = false;
    };
    auto abre = [&](int chave, bool contrato = false) {
        Abertos r;
        data::Query& q = Abre(chave);
        lista->v_CadastroContrato = contrato;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
            for (ui::Control* c : QList<ui::Control*>{e.DBEdit13, e.RG_Origem, e.DBEdit15, e.DBDateEdit2, e.DBDateEdit3,
                                                      e.DBEdit4, e.DBEdit7, e.DBEdit2, e.DBE_Desconto, e.DBEdit1})
                r.campos << c->Enabled();
            for (int i = 0; i < e.RG_Origem->Items().size(); ++i) r.origens << e.OrigemHabilitada(i);
            r.observacaoPagFor = e.edmObservacaoPagEletronico->Enabled() && !e.edmObservacaoPagEletronico->ReadOnly();
            EXPECT_TRUE(e.RenderToPng(
                QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_%1.png").arg(chave))));
            UserClick(*e.B_Sair);
            return int(ui::mrNone);
        });
        F_Titulo_Pagar_Detalhe->AlteraRegistro(&q);
        return r;
    };
    // local, origin, species, original due, due, currency, value, supplier, discount, number
    const Abertos aprovado = abre(101);
    // The currency belongs to the charges the opening for a change keeps open.
    EXPECT_EQ(aprovado.campos, QList<bool>({false, false, false, false, false, true, false, false, false, true}));
    const Abertos folha = abre(102);
    EXPECT_EQ(folha.campos, QList<bool>({false, false, false, false, false, false, false, false, false, false}));
    EXPECT_TRUE(folha.observacaoPagFor);
    const Abertos previsao = abre(103);
    EXPECT_EQ(previsao.campos.mid(2, 4), QList<bool>({true, true, true, true})) << "species and both due dates";
    EXPECT_TRUE(previsao.campos[6]);
    EXPECT_TRUE(previsao.campos[9]);
    EXPECT_EQ(previsao.origens, QList<bool>({false, false, false, true, false, false, false}));
    EXPECT_EQ(abre(103, true).origens, QList<bool>({true, true, false, true, false, false, false}));
    const Abertos pago = abre(104);
    EXPECT_FALSE(pago.campos[5]) << "payments lock the currency";
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

TEST_F(DetalheOculto, AReturnsTitleIsSavedInTheWizardsTransactionOnly) {
    lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
    data::Query& q = lista->Q_TituloPagar;
    q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(0);
    q.ParamByName(QStringLiteral("Chave"))->SetAsInteger(0);
    q.Open();
    lista->utiliza_devolucao = 1;
    lista->v_EmpresaDevolucao = 1;
    lista->v_ClienteDevolucao = 40;
    lista->v_ValorDevolucao = 25;
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
    F_Titulo_Pagar_Detalhe->b_parcela->SetEnabled(false);
    Data_Base().StartTransaction();
    bool parcela = true;
    dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
        auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
        parcela = e.b_parcela->Enabled();
        Digita(*e.DBEdit1, QStringLiteral("DEV-9"), *e.DBEdit14);
        UserClick(*e.B_Grava);
        return int(ui::mrNone);
    });
    F_Titulo_Pagar_Detalhe->NovoRegistro(&q);
    EXPECT_FALSE(parcela);
    EXPECT_TRUE(Data_Base().InTransaction()) << "the save leaves the wizard's transaction open";
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'DEV-9'")), 1);
    Data_Base().Rollback();
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR")), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// Under method C a title's collection place is open while the title is more than a day from its
// original due date, while it is pending, when the incoming register opened it, and for a legacy title.
TEST_F(DetalheOculto, UnderMethodCTheCollectionPlaceFollowsTheDaysToFallDue) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_C'"));
    conexao->commit();
    struct Caso {
        int chave;
        const char* vencimento;  // original due date; the server's day is 11/03/2024
        const char* extra;
        bool registro;  // opened by the incoming register's list
        bool aberto;
    };
    for (const Caso& c : {Caso{140, "2024-03-21", "SITUACAO_APROVACAO = 'A'", false, true},
                          Caso{141, "2024-03-12", "SITUACAO_APROVACAO = 'A'", false, false},
                          Caso{142, "2024-03-11", "SITUACAO_APROVACAO = 'N'", false, true},
                          Caso{143, "2024-03-11", "SITUACAO_APROVACAO = 'A', NUMERO_RECNO_DATAFLEX = 5", false, true},
                          Caso{144, "2024-03-11", "SITUACAO_APROVACAO = 'A'", true, true}}) {
        SCOPED_TRACE(c.chave);
        Titulo(c.chave, QLatin1String(c.vencimento), QString(), 100,
               QStringLiteral("DATA_VENCIMENTO_ORIGINAL = DATE '%1', %2").arg(QLatin1String(c.vencimento), QLatin1String(c.extra)));
        data::Query& q = Abre(c.chave);
        lista->titulo = c.registro;
        bool aberto = !c.aberto;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
            aberto = e.DBEdit13->Enabled() && e.B_Local->Enabled();
            EXPECT_EQ(e.lblEmissao->Caption(), QStringLiteral("Movimento"));
            e.Cancela();
            UserClick(*e.B_Sair);
            return int(ui::mrNone);
        });
        F_Titulo_Pagar_Detalhe->AlteraRegistro(&q);
        EXPECT_EQ(aberto, c.aberto);
        EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
        lista.reset();
    }
}

// The favoured party of a title with payment modalities is the modalities': its field is closed.
TEST_F(DetalheOculto, AFavouredPartyIsTypedOnlyWhileTheTitleHasNoModality) {
    Titulo(150, QStringLiteral("2024-03-20"));
    Titulo(151, QStringLiteral("2024-03-20"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, "
                       "DESCRICAO_MODALIDADE, VALOR) VALUES (1, 151, 'BOLETO BANCARIO', 100)"));
    conexao->commit();
    for (const auto& [chave, aberto] : {std::pair{150, true}, std::pair{151, false}}) {
        SCOPED_TRACE(chave);
        data::Query& q = Abre(chave);
        bool campo = !aberto, botao = !aberto;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
            campo = e.edtFavorecido->Enabled();
            botao = e.btnFavorecido->Enabled();
            e.Cancela();
            UserClick(*e.B_Sair);
            return int(ui::mrNone);
        });
        F_Titulo_Pagar_Detalhe->AlteraRegistro(&q);
        EXPECT_EQ(campo, aberto);
        EXPECT_EQ(botao, aberto);
        lista.reset();
    }
}

// A title saved for the return wizard takes the shortest term of the commitments its cost lines are
// charged to (a negative one counts for nothing) in place of its collection place's.
TEST_F(DetalheOculto, ATitleSavedForTheWizardTakesItsCommitmentsMinimumTerm) {
    // Issued 01/03, due 20/03: 19 days.
    Titulo(130, QStringLiteral("2024-03-20"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                       "CODIGO_OBJETO_CUSTO, VALOR, CODIGO_EMPENHO) VALUES (1, 130, 300, 100, 500)"));
    conexao->commit();
    struct Caso {
        const char* nome;
        int local;     // the collection place's minimum
        int empenho;   // the commitment's
        bool grava;    // the change is saved on closing
        QString aviso;
    };
    // Unsaved, the title holds a change: no term is checked.
    for (const Caso& c : {Caso{"empenho", 0, 30, true, "O prazo de vencimento deve ser maior que 30 dias!"},
                          Caso{"não gravado", 0, 30, false, QString()},
                          Caso{"empenho negativo", 25, -1, true, "O prazo de vencimento deve ser maior que 25 dias!"},
                          Caso{"empenho menor", 25, 5, true, QString()}}) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.PARAMETROS"));
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.PARAMETROS_EMPENHO"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, DIAS_MINIMO_VENCIMENTO, ID_PARAMETRO) "
                           "VALUES (1, %1, 7)").arg(c.local));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.PARAMETROS_EMPENHO VALUES (7, 500, %1)").arg(c.empenho));
        Sql(QStringLiteral(
            "UPDATE VELDA_FIN.TITULO_PAGAR SET DESPESAS = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 130"));
        conexao->commit();
        data::Query& q = Abre(130);
        lista->utiliza_devolucao = 1;
        lista->v_EmpresaDevolucao = 1;
        lista->v_ClienteDevolucao = 40;
        lista->v_ValorDevolucao = 100;
        // The wizard opens no transaction around the title.
        QStringList vistos;
        bool aberto = false;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
            Digita(*e.DBEdit14, QStringLiteral("7"), *e.DBEdit11);
            dialogs.ClearCalls();
            dialogs.Answer(c.grava ? ui::mrYes : ui::mrNo);
            UserClick(*e.B_Sair);
            e.CheckModalClose();
            aberto = e.ModalResult() == ui::mrNone && e.Visible();
            vistos = dialogs.Texts();
            if (aberto) {
                Sql(QStringLiteral("UPDATE VELDA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0"));
                Sql(QStringLiteral("DELETE FROM VELDA_FIN.PARAMETROS_EMPENHO"));
                e.Cancela();
                UserClick(*e.B_Sair);
            }
            return int(ui::mrNone);
        });
        F_Titulo_Pagar_Detalhe->AlteraRegistro(&q);
        dialogs.DiscardAnswers();
        QStringList esperado{QStringLiteral("Dados alterados. Deseja gravar o registro?")};
        if (!c.aviso.isEmpty()) esperado << c.aviso;
        EXPECT_EQ(vistos, esperado);
        EXPECT_EQ(aberto, !c.aviso.isEmpty());
        // The save on closing stood on its own before the term check: a later rollback keeps it, and
        // "No" saved nothing.
        Data_Base().Rollback();
        EXPECT_EQ(Valor(QStringLiteral("SELECT DESPESAS FROM VELDA_FIN.TITULO_PAGAR")).toString(),
                  c.grava ? QStringLiteral("7") : QString());
        EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
        lista.reset();
    }
}

}  // namespace
namespace {

TEST_F(DetalheOculto, LeavingTheInvoiceOriginUnlinksTheNotesOnlyWhenConfirmed) {
    Titulo(110, QStringLiteral("2024-03-20"), QString(), 100, QStringLiteral("ORIGEM = 'M', SEQUENCIAL_NOTA_ENTRADA = 900"));
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_VENCIMENTO, SEQUENCIAL_NOTA_ENTRADA, "
                       "SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (1, 900, 110, 0)"));
    conexao->commit();
    for (const bool confirma : {false, true}) {
        SCOPED_TRACE(confirma);
        data::Query& q = Abre(110);
        QString origem;
        QStringList vistos;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
            dialogs.Answer(confirma ? ui::mrYes : ui::mrNo);
            UserFocus(*e.RG_Origem);
            UserChooseItem(*e.RG_Origem, 3);
            origem = e.RG_Origem->Value();
            vistos = dialogs.Texts();
            dialogs.DiscardAnswers();
            e.Cancela();
            UserClick(*e.B_Sair);
            return int(ui::mrNone);
        });
        F_Titulo_Pagar_Detalhe->AlteraRegistro(&q);
        dialogs.DiscardAnswers();
        EXPECT_EQ(vistos.value(0), QStringLiteral("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?"));
        dialogs.ClearCalls();
        EXPECT_EQ(origem, confirma ? QStringLiteral("D") : QStringLiteral("M"));
        // Unlinked at once, though the title itself is not saved: a rollback now keeps the unlinking.
        conexao->rollback();
        EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.VENCIMENTOS_NOTA")), confirma ? 0 : 1);
        EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA "
                                          "IS NULL")),
                  confirma ? 1 : 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT ORIGEM FROM VELDA_FIN.TITULO_PAGAR")).toString(), QStringLiteral("M"));
        lista.reset();
    }
}

}  // namespace
namespace {

// The lookups of the header and of "Documento" and "Favorecido", over a few rows each: what each
// offers, and the chosen code in its field with the field's exit rule run.
class PesquisasTituloPagar : public DetalheTituloPagar {
  protected:
    void SetUp() override {
        DetalheTituloPagar::SetUp();
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (3, 'OUTRA', 1)",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL) VALUES (400, 'ACME FERRAGENS LTDA')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL) VALUES (410, 'BETA TRANSPORTES')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL) VALUES (440, 'EPSILON FOMENTO')",
                 "UPDATE VELDA_MAT.FORNECEDOR SET ID_ENTIDADE = 400, CGC = '11222333000181', NOME_FANTASIA = 'ACME' "
                 "WHERE CODIGO_FORNECEDOR = 40",
                 "UPDATE VELDA_MAT.FORNECEDOR SET ID_ENTIDADE = 410, CGC = '22333444000155' WHERE CODIGO_FORNECEDOR = 41",
                 // Active without an entity: not offered.
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO) VALUES (43, 'SEM "
                 "ENTIDADE', 'A')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO, ID_ENTIDADE, CGC, "
                 "TIPO_PESSOA) VALUES (44, 'EPSILON FOMENTO', 'A', 440, '33444555000166', 'J')",
                 "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')",
                 "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'BRADESCO')",
                 // ACME's account in favour of EPSILON; BETA's in favour of ACME.
                 "INSERT INTO VELDA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
                 "ID_ENTIDADE_FAVORECIDO, TIPO_PESSOA, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE, "
                 "DIGITO_CONTA) VALUES (1, 400, 440, 'J', 237, '1234', '5', '98765', '0')",
                 "INSERT INTO VELDA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
                 "ID_ENTIDADE_FAVORECIDO, TIPO_PESSOA, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE, "
                 "DIGITO_CONTA) VALUES (2, 410, 400, 'J', 1, '11', '1', '22', '2')",
                 "INSERT INTO VELDA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO, CODIGO_FORNECEDOR_TIT) "
                 "VALUES (1, 'FORNECIMENTO', 'FO', 41)",
                 "INSERT INTO VELDA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO) VALUES (2, 'LOCACAO', 'LC')",
                 "INSERT INTO VELDA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, CODIGO_EMPRESA) "
                 "VALUES (501, 1, 40, 1)",
                 "INSERT INTO VELDA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_EMPRESA) VALUES (502, 1, 2)",
                 "INSERT INTO VELDA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, CODIGO_EMPRESA) "
                 "VALUES (503, 1, 41, 1)",
                 "INSERT INTO VELDA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, CODIGO_EMPRESA) "
                 "VALUES (504, 2, 40, 1)",
                 "INSERT INTO VELDA_ACAD.CURSO (ID_CURSO, DESCRICAO, CODIGO_EMPRESA) VALUES (1, 'DIREITO', 1)",
                 "INSERT INTO VELDA_ACAD.CURSO (ID_CURSO, DESCRICAO, CODIGO_EMPRESA) VALUES (2, 'MEDICINA', 2)",
                 "INSERT INTO VELDA_ACAD.SERIE (ID_SERIE, ID_CURSO, DESCRICAO) VALUES (1, 1, '1A')",
                 "INSERT INTO VELDA_ACAD.SERIE (ID_SERIE, ID_CURSO, DESCRICAO) VALUES (2, 2, '1A')",
                 "INSERT INTO VELDA_ACAD.PESSOA (ID_PESSOA, CODIGO, NOME) VALUES (1, 71, 'ZECA')",
                 "INSERT INTO VELDA_ACAD.PESSOA (ID_PESSOA, CODIGO, NOME) VALUES (2, 72, 'ANA')",
                 "INSERT INTO VELDA_ACAD.MATRICULA (ID_MATRICULA, ID_SERIE, ANO, ID_PESSOA, SITUACAO) VALUES (9001, 1, "
                 "2024, 1, 'ATIVA')",
                 "INSERT INTO VELDA_ACAD.MATRICULA (ID_MATRICULA, ID_SERIE, ANO, ID_PESSOA, SITUACAO) VALUES (9002, 1, "
                 "2023, 2, 'ATIVA')",
                 "INSERT INTO VELDA_ACAD.MATRICULA (ID_MATRICULA, ID_SERIE, ANO, ID_PESSOA, SITUACAO) VALUES (9003, 2, "
                 "2024, 2, 'ATIVA')",
                 "INSERT INTO VELDA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO) VALUES (61, 'EMBARQUE CHINA')",
                 "INSERT INTO VELDA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO) VALUES (62, 'CONTEINER HONG KONG')",
             })
            Sql(QString::fromUtf8(s));
        conexao->commit();
        antiga = std::make_unique<TF_PesquisaGlobal>(nullptr);
        antigaAnterior = std::exchange(F_PesquisaGlobal, antiga.get());
        nova = std::make_unique<TF_PesquisaGlobal5>();
        novaAnterior = std::exchange(F_PesquisaGlobal5, nova.get());
    }
    void TearDown() override {
        F_PesquisaGlobal = antigaAnterior;
        F_PesquisaGlobal5 = novaAnterior;
        DetalheTituloPagar::TearDown();
        antiga.reset();
        nova.reset();
    }
    // Records the rows offered ("first column|second column") and chooses the row whose first column
    // reads `escolha` (none: cancelled).
    std::function<int(ui::Form&)> Oferece(data::Query* q, QStringList& linhas, const QString& escolha) {
        return [q, &linhas, escolha](ui::Form& f) {
            for (q->First(); !q->Eof(); q->Next()) linhas << q->Fields(0)->AsString() + "|" + q->Fields(1)->AsString();
            if (escolha.isEmpty()) return int(ui::mrCancel);
            EXPECT_TRUE(q->Locate(q->Fields(0)->FieldName(), escolha)) << escolha.toStdString();
            f.SetModalResult(ui::mrOk);
            return int(ui::mrOk);
        };
    }
    std::unique_ptr<TF_PesquisaGlobal> antiga;
    std::unique_ptr<TF_PesquisaGlobal5> nova;
    TF_PesquisaGlobal* antigaAnterior = nullptr;
    TF_PesquisaGlobal5* novaAnterior = nullptr;
};

TEST_F(PesquisasTituloPagar, EachLookupOffersWhatItsFieldMayTakeAndRunsTheFieldsRule) {
    struct Caso {
        const char* nome;
        bool antigo;          // the older dialog
        bool f3;              // F3 in the field, else the button
        const char* escolha;  // the first column of the row chosen
        QStringList oferecidas;
        const char* coluna;
        const char* valor;
        const char* derivada;  // a column the exit rule fills, and its value
        const char* derivado;
    };
    const QList<Caso> casos{
        {"empresa", false, true, "2", {"1|MATRIZ", "2|FILIAL"}, "CODIGO_EMPRESA", "2", "RAZAO_SOCIAL_EMPRESA", "FILIAL"},
        {"local", false, false, "1", {"1|MATRIZ", "2|FILIAL"}, "CODIGO_EMPRESA_LOCAL", "1", "RAZAO_SOCIAL_LOCAL", "MATRIZ"},
        {"especie", true, true, "TITULO", {"DUPLICATA|DUP", "TITULO|TIT"}, "CODIGO_ESPECIE", "TIT",
         "DESCRICAO_ESPECIE_TITULO", "TITULO"},
        {"fornecedor", false, true, "BETA TRANSPORTES",
         {"ACME FERRAGENS LTDA|40", "BETA TRANSPORTES|41", "EPSILON FOMENTO|44"}, "CODIGO_FORNECEDOR", "41",
         "RAZAO_SOCIAL_FORNECEDOR", "BETA TRANSPORTES"},
        {"moeda", true, true, "DOLAR", {"DOLAR|2", "REAL|1"}, "CODIGO_INDICE", "2", "DESCRICAO_INDICE", "DOLAR"},
        {"banco", true, false, "BRADESCO", {"BANCO DO BRASIL|1", "BRADESCO|237"}, "CODIGO_BANCO", "237", "NOME_BANCO",
         "BRADESCO"},
        {"favorecido", false, true, "44", {"44|EPSILON FOMENTO"}, "CODIGO_FAVORECIDO", "44", "CONTA_CORRENTE_FAV",
         "98765-0"},
        {"ordem de venda", false, false, "EMBARQUE CHINA", {"CONTEINER HONG KONG|62", "EMBARQUE CHINA|61"},
         "ID_ORDEM_VENDA", "61", nullptr, nullptr},
        {"cancelada", false, true, "", {"1|MATRIZ", "2|FILIAL"}, "CODIGO_EMPRESA", "1", "RAZAO_SOCIAL_EMPRESA", "MATRIZ"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList linhas;
        Novo([&](TF_Titulo_Pagar_Detalhe& e) {
            UserFocus(*e.RG_Origem);
            UserChooseItem(*e.RG_Origem, e.PosicaoOrigem(QStringLiteral("D")));
            Campo("CODIGO_EMPRESA")->SetAsInteger(1);
            Campo("CODIGO_FORNECEDOR")->SetAsInteger(40);
            const QString nome = QString::fromLatin1(c.nome);
            struct Alvo {
                ui::Control* campo;
                ui::SpeedButton* botao;
                ui::TabSheet* aba;
            };
            const QMap<QString, Alvo> alvos{
                {"empresa", {e.DBEdit20, e.b_Empresa, nullptr}},
                {"cancelada", {e.DBEdit20, e.b_Empresa, nullptr}},
                {"local", {e.DBEdit13, e.B_Local, nullptr}},
                {"especie", {e.DBEdit15, e.B_Especie, nullptr}},
                {"fornecedor", {e.DBEdit2, e.b_Fornecedor, nullptr}},
                {"moeda", {e.DBEdit4, e.b_indice, e.tsDocumento}},
                {"banco", {e.DBEdit10, e.b_Banco, e.tsDocumento}},
                {"favorecido", {e.edtFavorecido, e.btnFavorecido, e.tsFavorecido}},
                {"ordem de venda", {e.edtOrdemExp, e.btnOrdemVenda, e.tsDocumento}},
            };
            const Alvo a = alvos.value(nome);
            if (nome == QLatin1String("ordem de venda")) e.pnlOrdemVenda->SetVisible(true);
            if (a.aba) UserSelectTab(*e.PageControl1, *a.aba);
            data::Query* q = c.antigo ? antiga->Query : nova->Query;
            dialogs.OnModal(c.antigo ? QStringLiteral("TF_PesquisaGlobal") : QStringLiteral("TF_PesquisaGlobal5"),
                            Oferece(q, linhas, QString::fromUtf8(c.escolha)));
            if (c.f3) {
                UserFocus(*a.campo);
                PressKey(*a.campo, Qt::Key_F3);
            } else {
                UserClick(*a.botao);
            }
            EXPECT_EQ(Campo(c.coluna)->AsString(), QString::fromLatin1(c.valor));
            if (c.derivada) { EXPECT_EQ(Campo(c.derivada)->AsString(), QString::fromUtf8(c.derivado)); }
            if (nome == QLatin1String("ordem de venda")) {
                EXPECT_EQ(e.lblOrdemVenda->Caption(), QStringLiteral("EMBARQUE CHINA"));
            }
            if (nome == QLatin1String("favorecido")) {
                EXPECT_EQ(Campo("RAZAO_FAVORECIDO")->AsString(), QStringLiteral("EPSILON FOMENTO"));
                EXPECT_EQ(Campo("BANCO_FAV")->AsString(), QStringLiteral("237-BRADESCO"));
                EXPECT_EQ(e.lblCNPJ->Caption(), QStringLiteral("CNPJ"));
            }
            EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
        });
        EXPECT_EQ(linhas, c.oferecidas);
        lista.reset();
    }
}


// The contract and the registration are looked up on stored titles of their origins.
TEST_F(PesquisasTituloPagar, ContractsOfTheSupplierAndRegistrationsOfTheCompany) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_ACADEMICO = 1"));
    Titulo(120, QStringLiteral("2024-03-20"), QString(), 100, QStringLiteral("ORIGEM = 'T'"));
    Titulo(121, QStringLiteral("2024-03-20"), QString(), 100, QStringLiteral("ORIGEM = 'C'"));
    struct Caso {
        int chave;
        bool f3;
        const char* escolha;
        QStringList oferecidas;
        const char* coluna;
        const char* valor;
    };
    // Contracts of the title's supplier or of none, of the paying types, ordered by contract; the
    // enrolments of the company's courses by student and year.
    for (const Caso& c : {Caso{120, false, "2", {"1|501", "2|502"}, "ID_CONTRATO", "502"},
                          Caso{121, true, "9001", {"9002|2023", "9001|2024"}, "DOCUMENTO", "9001"}}) {
        SCOPED_TRACE(c.chave);
        lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
        data::Query& q = lista->Q_TituloPagar;
        q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(0);
        q.ParamByName(QStringLiteral("Chave"))->SetAsInteger(c.chave);
        q.Open();
        ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), c.chave));
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
        QStringList linhas;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
            dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), Oferece(nova->Query, linhas, QString::fromLatin1(c.escolha)));
            if (c.chave == 120) {
                EXPECT_TRUE(e.B_Contrato->Visible());
                UserClick(*e.B_Contrato);
            } else {
                EXPECT_TRUE(e.b_Matricula->Visible());
                UserFocus(*e.dbdtDocumento);
                PressKey(*e.dbdtDocumento, Qt::Key_F3);
            }
            EXPECT_EQ(Campo(c.coluna)->AsString(), QString::fromLatin1(c.valor));
            e.Cancela();
            UserClick(*e.B_Sair);
            return int(ui::mrNone);
        });
        F_Titulo_Pagar_Detalhe->AlteraRegistro(&q);
        EXPECT_EQ(linhas, c.oferecidas);
        EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
        lista.reset();
    }
}

// Leaving a header or "Documento" field with what it may not take: the message, and the focus back.
TEST_F(PesquisasTituloPagar, TheExitChecksOfTheHeaderAndDocumentFields) {
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (450, 'ZETA', 0)"));
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO, ID_ENTIDADE) VALUES (45, "
                       "'ZETA ENCERRADA', 'A', 450)"));
    conexao->commit();
    struct Caso {
        const char* nome;
        const char* texto;
        QString mensagem;  // kind|text of the box, or the error raised
        bool levantada;
    };
    for (const Caso& c : {
             Caso{"empresa", "3", QStringLiteral("Empresa não permitida!"), true},
             Caso{"local", "3", QStringLiteral("Empresa não permitida!"), true},
             Caso{"fornecedor", "45",
                  QStringLiteral("%1|Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                                 "Entidades! ")
                      .arg(int(ui::mtError)),
                  false},
             Caso{"especie", "NP",
                  QStringLiteral("%1|Espécie de título não permitida para o usuário! Por favor, verifique!")
                      .arg(int(ui::mtInformation)),
                  false},
             Caso{"moeda", "", QStringLiteral("%1|Moeda Inválida").arg(int(ui::mtWarning)), false},
         }) {
        SCOPED_TRACE(c.nome);
        const QString nome = QString::fromLatin1(c.nome);
        erros.clear();
        Novo([&](TF_Titulo_Pagar_Detalhe& e) {
            UserFocus(*e.RG_Origem);
            UserChooseItem(*e.RG_Origem, e.PosicaoOrigem(QStringLiteral("D")));
            const QMap<QString, ui::Control*> campos{{"empresa", e.DBEdit20}, {"local", e.DBEdit13}, {"fornecedor", e.DBEdit2},
                                                     {"especie", e.DBEdit15}, {"moeda", e.DBEdit4}};
            ui::Control* campo = campos.value(nome);
            ASSERT_TRUE(campo->Enabled());
            dialogs.ClearCalls();
            if (auto* d = dynamic_cast<ui::DBEdit*>(campo)) {
                UserFocus(*d);
                d->SelectAll();
            }
            Digita(*campo, QString::fromLatin1(c.texto), *e.DBEdit14);
            if (c.levantada)
                EXPECT_EQ(erros, QStringList{c.mensagem});
            else
                EXPECT_EQ(Ultima(), c.mensagem) << Ultima().toStdString();
            EXPECT_EQ(e.ActiveControl(), campo);
            if (nome == QLatin1String("especie")) {
                EXPECT_TRUE(Campo("CODIGO_ESPECIE")->IsNull());
                EXPECT_TRUE(Campo("DESCRICAO_ESPECIE_TITULO")->IsNull());
            }
            erros.clear();
        });
        lista.reset();
    }
    // A contract title of supplier 40 may not take supplier 41's contract.
    Titulo(120, QStringLiteral("2024-03-20"), QString(), 100, QStringLiteral("ORIGEM = 'T'"));
    lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
    data::Query& q = lista->Q_TituloPagar;
    q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(0);
    q.ParamByName(QStringLiteral("Chave"))->SetAsInteger(120);
    q.Open();
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
    QString visto;
    bool focado = false;
    dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
        auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
        Digita(*e.DBEdit18, QStringLiteral("503"), *e.DBEdit1);
        visto = Ultima();
        focado = e.ActiveControl() == e.DBEdit18;
        e.Cancela();
        UserClick(*e.B_Sair);
        return int(ui::mrNone);
    });
    F_Titulo_Pagar_Detalhe->AlteraRegistro(&q);
    EXPECT_EQ(visto, QStringLiteral("%1|Este contrato não pertence a este fornecedor !").arg(int(ui::mtWarning)));
    EXPECT_TRUE(focado);
}

}  // namespace
