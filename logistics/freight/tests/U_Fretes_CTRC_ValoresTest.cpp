// " Composição do Frete ": the freight value by weight and price per ton, the toll of a price, the
// ICMS and the total, an invalid price, and the standard texts of the observations.

#include "core/U_PesquisaGlobal2.h"
#include "logistics/freight/tests/FreteTeste.h"

namespace {

class FreteValores : public FreteTeste {
  protected:
    static double Num(data::Dataset& q, const char* campo) {
        return q.FieldByName(QString::fromLatin1(campo))->AsFloat();
    }
};

}  // namespace

TEST_F(FreteValores, ArredondaFreteRoundsHalvesToTheEvenNeighbour) {
    struct Caso {
        int decimais;
        double valor, esperado;
    };
    for (const Caso& c :
         {Caso{2, 1000.0, 1000.0}, Caso{2, 0.125, 0.12}, Caso{2, 0.135, 0.14}, Caso{3, 1.0005, 1.0},
          Caso{3, 1.0015, 1.002}, Caso{2, 12.344, 12.34}, Caso{2, 2.675, 2.68}, Caso{3, 100.3 - 30.1, 70.2}})
        EXPECT_DOUBLE_EQ(TF_Fretes_CTRC_Detalhe::ArredondaFrete(c.decimais, c.valor), c.esperado)
            << c.decimais << " " << c.valor;
}

TEST_F(FreteValores, TheFreightValueComesFromTheWeightAndThePricePerTon) {
    Lista(2);
    NovoFrete([&](TF_Fretes_CTRC_Detalhe& f) {
        data::Query& q = lista->Q_Fretes;
        Digita(*f.DBEdit_PesoFrete, QStringLiteral("12500"));
        // No price yet: the value is typed by hand.
        Digita(*f.DBEdit_ValorFrete, QStringLiteral("700"));
        Sai(*f.DBEdit_SecCat);
        EXPECT_EQ(Num(q, "VALOR_SUBTOTAL"), 700);
        // The first price of a new bill does not bring its toll.
        Digita(*f.DBEdit_PrecoFrete, QStringLiteral("20"));
        Sai(*f.DBEdit_PesoFrete);
        EXPECT_EQ(Num(q, "VALOR_SUBTOTAL"), 1000);
        EXPECT_EQ(Num(q, "VALOR_PEDAGIO"), 0);
        EXPECT_EQ(f.L_DescricaoPreco->Caption(), QStringLiteral("CAMPO GRANDE - SAO PAULO"));
        EXPECT_EQ(f.L_ValorTonelada->Caption(), QStringLiteral("80,00"));
        EXPECT_EQ(f.rgTipoFrete->Value(), QStringLiteral("1"));
        EXPECT_EQ(Num(q, "BASE_CALCULO"), 1000);
        // Another price brings its toll and freight type.
        Digita(*f.DBEdit_PrecoFrete, QStringLiteral("21"));
        Sai(*f.DBEdit_PesoFrete);
        EXPECT_EQ(Num(q, "VALOR_SUBTOTAL"), 1250);
        EXPECT_EQ(Num(q, "VALOR_PEDAGIO"), 30);
        EXPECT_EQ(Num(q, "BASE_CALCULO"), 1280);
        EXPECT_EQ(f.rgTipoFrete->Value(), QStringLiteral("2"));
        // Entering and leaving the same price changes nothing.
        Digita(*f.DBEdit_Pedagio, QStringLiteral("40"));
        Sai(*f.DBEdit_PrecoFrete);
        Sai(*f.DBEdit_PesoFrete);
        EXPECT_EQ(Num(q, "VALOR_PEDAGIO"), 40);

        // A price of another company is refused and cleared.
        dialogs.ClearCalls();
        Digita(*f.DBEdit_PrecoFrete, QStringLiteral("22"));
        Sai(*f.DBEdit_PesoFrete);
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Código preço frete inválido")});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_TRUE(q.FieldByName(QStringLiteral("ID_PRECO_FRETE"))->IsNull());
        EXPECT_TRUE(f.DBEdit_PrecoFrete->Focused());
    });
}

TEST_F(FreteValores, TheTotalAddsTheICMSWhenTheTakerPaysItAndTheICMSFollowsTheBase) {
    for (int pagoTomador : {0, 1}) {
        SCOPED_TRACE(pagoTomador);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET ICMS_PAGO_TOMADOR = %1 WHERE CODIGO_EMPRESA = 2")
                .arg(pagoTomador));
        Sql(QStringLiteral("COMMIT"));
        Lista(2);
        NovoFrete([&](TF_Fretes_CTRC_Detalhe& f) {
            data::Query& q = lista->Q_Fretes;
            Digita(*f.DBEdit_ValorFrete, QStringLiteral("1000"));
            Digita(*f.DBEdit_SecCat, QStringLiteral("100"));
            Digita(*f.DBEdit_Aliquota, QStringLiteral("12"));
            Sai(*f.DBEdit_Total);
            EXPECT_EQ(Num(q, "BASE_CALCULO"), 1100);
            EXPECT_DOUBLE_EQ(Num(q, "VALOR_ICMS"), 132);
            EXPECT_DOUBLE_EQ(Num(q, "VALOR_TOTAL"), pagoTomador ? 1232 : 1100);
            // A charge changed after the rate takes the ICMS of the new base.
            Digita(*f.DBEdit_Outros, QStringLiteral("100"));
            Sai(*f.DBEdit_Total);
            EXPECT_EQ(Num(q, "BASE_CALCULO"), 1200);
            EXPECT_DOUBLE_EQ(Num(q, "VALOR_ICMS"), 144);
            EXPECT_DOUBLE_EQ(Num(q, "VALOR_TOTAL"), pagoTomador ? 1344 : 1200);
            // A rate of 0 leaves the ICMS as it was.
            Digita(*f.DBEdit_Aliquota, QStringLiteral("0"));
            Sai(*f.DBEdit_Base);
            EXPECT_DOUBLE_EQ(Num(q, "VALOR_ICMS"), 144);
        });
    }
}

TEST_F(FreteValores, TheReductionRateIsOpenForASituationWithReduction) {
    Lista(2);
    NovoFrete([&](TF_Fretes_CTRC_Detalhe& f) {
        Digita(*f.DBEdit_Situacao, QStringLiteral("020"));
        Sai(*f.DBEdit_Total);
        EXPECT_TRUE(f.DBEdit_AliquotaReducao->Enabled());
        Digita(*f.DBEdit_Situacao, QStringLiteral("000"));
        Sai(*f.DBEdit_Total);
        EXPECT_FALSE(f.DBEdit_AliquotaReducao->Enabled());
    });
}

TEST_F(FreteValores, TheStandardObservationNeedsRoomAndTheColdChainTextFollowsTheCarriedProducts) {
    const char* linhas[] = {
        "INSERT INTO VELDA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (1, 'RESFRIADO')",
        "INSERT INTO VELDA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (2, ' CONGELADO ')",
        "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO, ID_TIPO_CONSERVACAO) VALUES (1, "
        "'PICANHA', 1)",
        "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO, ID_TIPO_CONSERVACAO) VALUES (2, "
        "'COSTELA', 2)",
        "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA) VALUES (900, "
        "2, 555)",
        "INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_PRODUTO) "
        "VALUES (1, 900, 1)",
        "INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_PRODUTO) "
        "VALUES (2, 900, 2)",
        "UPDATE VELDA_PEC.FRETE_CTRC SET NOTA_SAIDA_TRANSPORTADA = 555, NOTA_PROPRIA = 1 WHERE ID_FRETE_CTRC "
        "= 1",
        "UPDATE VELDA_PEC.FRETE_CTRC SET NOTA_SAIDA_TRANSPORTADA = 555, NOTA_PROPRIA = 0 WHERE ID_FRETE_CTRC "
        "= 4",
        "COMMIT",
    };
    for (const char* l : linhas) Sql(QString::fromLatin1(l));
    Lista(2);
    AbreFrete(1, [&](TF_Fretes_CTRC_Detalhe& f) {
        data::Query& q = lista->Q_Fretes;
        ui::testing::UserSelectTab(*f.PageControl1, *f.TabSheet3);
        // 92 characters still take the standard observation, on a new line.
        const QString texto92(92, QLatin1Char('A'));
        Digita(*f.DBMemo_Observacao, texto92);
        ui::testing::UserClick(*f.B_InsereObservacao);
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        EXPECT_EQ(q.FieldByName(QStringLiteral("OBSERVACAO"))->AsString(),
                  texto92 + QStringLiteral("\r\nCARGA SEGURADA"));
        // 93 do not.
        const QString texto93(93, QLatin1Char('B'));
        Digita(*f.DBMemo_Observacao, texto93);
        ui::testing::UserClick(*f.B_InsereObservacao);
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{QStringLiteral("Não há espaço suficiente para colar a Observação padrão!!!")});
        EXPECT_EQ(f.DBMemo_Observacao->Text(), texto93);
        // A note with a frozen product gets the frozen text.
        Digita(*f.DBMemo_Observacao, QStringLiteral("FRAGIL"));
        ui::testing::UserClick(*f.SpeedButton2);
        EXPECT_EQ(q.FieldByName(QStringLiteral("OBSERVACAO"))->AsString(),
                  QStringLiteral("FRAGIL\r\nMANTER CONGELADO DE -25C A -15C "));
        // F8 anywhere inserts the standard observation.
        Digita(*f.DBMemo_Observacao, QStringLiteral("X"));
        ui::testing::PressKey(*f.DBMemo_Observacao, Qt::Key_F8);
        EXPECT_EQ(q.FieldByName(QStringLiteral("OBSERVACAO"))->AsString(),
                  QStringLiteral("X\r\nCARGA SEGURADA"));
    });
    // A bill whose carried note is not the company's own gets an empty line.
    Lista(2);
    Digita(*lista->DateTimeEdit1, QStringLiteral("09/12/2026"));
    ui::testing::UserFocus(*lista->DateTimeEdit2);
    ui::testing::UserFocus(*lista->DBGrid1);
    AbreFrete(4, [&](TF_Fretes_CTRC_Detalhe& f) {
        ui::testing::UserSelectTab(*f.PageControl1, *f.TabSheet3);
        Digita(*f.DBMemo_Observacao, QStringLiteral("FRAGIL"));
        ui::testing::UserClick(*f.SpeedButton2);
        EXPECT_EQ(lista->Q_Fretes.FieldByName(QStringLiteral("OBSERVACAO"))->AsString(),
                  QStringLiteral("FRAGIL\r\n"));
    });
}

namespace {

// The lookups with the global dialog of the library.
class FretePesquisas : public FreteTeste {
  protected:
    void SetUp() override {
        FreteTeste::SetUp();
        pesquisa = std::make_unique<TF_PesquisaGlobal2>();
        anterior = F_PesquisaGlobal2;
        F_PesquisaGlobal2 = pesquisa.get();
    }
    void TearDown() override {
        FreteTeste::TearDown();
        F_PesquisaGlobal2 = anterior;
        pesquisa.reset();
    }
    // Answers the next lookup with the row at escolha; linhas gets what it offered.
    void Responde(QStringList& linhas, int escolha) {
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [this, &linhas, escolha](ui::Form&) {
            data::Query& q = *pesquisa->Query;
            linhas.clear();
            for (q.First(); !q.Eof(); q.Next()) {
                QStringList valores;
                for (int i = 0; i < q.FieldCount(); ++i) valores << q.Fields(i)->AsString();
                linhas << valores.join(QLatin1Char('|'));
            }
            q.First();
            q.MoveBy(escolha);
            return int(ui::mrOk);
        });
    }
    std::unique_ptr<TF_PesquisaGlobal2> pesquisa;
    TF_PesquisaGlobal2* anterior = nullptr;
};

}  // namespace

TEST_F(FretePesquisas, ThePriceLookupOffersTheCompanysPricesAndRunsThePriceExit) {
    Lista(2);
    NovoFrete([&](TF_Fretes_CTRC_Detalhe& f) {
        Digita(*f.DBEdit_PesoFrete, QStringLiteral("12500"));
        QStringList linhas;
        Responde(linhas, 0);
        ASSERT_TRUE(ui::testing::UserClick(*f.B_Cidade_Destino));
        EXPECT_EQ(linhas, QStringList({QStringLiteral("20|CAMPO GRANDE - SAO PAULO|CARNE"),
                                       QStringLiteral("21|DOURADOS - SAO PAULO|FARINHA")}));
        EXPECT_EQ(lista->Q_Fretes.FieldByName(QStringLiteral("ID_PRECO_FRETE"))->AsInteger(), 20);
        EXPECT_EQ(lista->Q_Fretes.FieldByName(QStringLiteral("VALOR_SUBTOTAL"))->AsFloat(), 1000);
    });
}

TEST_F(FretePesquisas, ThePartyLookupOffersTheEntityTypesOfTheUsersSetup) {
    const char* linhas[] = {
        "INSERT INTO VELDA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (1, 7)",
        "INSERT INTO VELDA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (2, 7)",
        "INSERT INTO VELDA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (2, 8)",
        "INSERT INTO VELDA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (3, 9)",
        "INSERT INTO VELDA_VEN.SETUP_ENTIDADE (ID_SETUP_ENTIDADE, USERNAME) VALUES (1, 'FRETE1')",
        "INSERT INTO VELDA_VEN.SETUP_ENTIDADE (ID_SETUP_ENTIDADE, USERNAME) VALUES (2, 'OUTRO')",
        "INSERT INTO VELDA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (1, 7)",
        "INSERT INTO VELDA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (1, 8)",
        "INSERT INTO VELDA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (2, 9)",
        "COMMIT",
    };
    for (const char* l : linhas) Sql(QString::fromLatin1(l));
    Lista(2);
    NovoFrete([&](TF_Fretes_CTRC_Detalhe& f) {
        QStringList oferta;
        Responde(oferta, 1);
        ASSERT_TRUE(ui::testing::UserClick(*f.b_Entidade_Destinatario));
        // Each entity once, ordered by name; the other user's types are not offered.
        EXPECT_EQ(oferta, QStringList({QStringLiteral("1|FAZENDA BOA VISTA LTDA||11111111000111"),
                                       QStringLiteral("2|MERCADO PAULISTA SA||22222222000122")}));
        EXPECT_EQ(f.L_NomeDestinatario->Caption(), QStringLiteral("MERCADO PAULISTA SA"));
        EXPECT_EQ(f.DBEdit_UFDestinatario->Text(), QStringLiteral("SP"));
    });
}

// The base is the decimal sum of the charges: 918 + 64,18 is 982,18 and 0,1 + 0,2 is 0,3, not the
// binary 982.1800000000001 and 0.30000000000000004.
TEST_F(FreteValores, TheBaseIsTheDecimalSumOfTheCharges) {
    struct Caso {
        const char* frete;
        const char* secCat;
        double base;
    };
    for (const Caso& c : {Caso{"918", "64,18", 982.18}, Caso{"0,1", "0,2", 0.3}}) {
        SCOPED_TRACE(c.secCat);
        Lista(2);
        NovoFrete([&](TF_Fretes_CTRC_Detalhe& f) {
            data::Query& q = lista->Q_Fretes;
            Digita(*f.DBEdit_ValorFrete, QString::fromUtf8(c.frete));
            Digita(*f.DBEdit_SecCat, QString::fromUtf8(c.secCat));
            Sai(*f.DBEdit_Total);
            EXPECT_EQ(Num(q, "BASE_CALCULO"), c.base);
        });
    }
}
