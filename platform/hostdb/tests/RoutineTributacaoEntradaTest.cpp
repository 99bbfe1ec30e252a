// The automatic tax lines of an incoming note: one per tax, nature of operation, taxation type and rate,
// from the items' own tax columns, the taxation type from the item's situation of each tax; typed lines
// and the other taxes stay, the former automatic lines go.

#include <gtest/gtest.h>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"

using namespace hostdb;

namespace {

class TributacaoEntrada : public ::testing::Test {
  protected:
    void SetUp() override {
        c = Connection::openMemory(false);
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO, "
                 "SUBSTITUICAO_TRIBUTARIA) VALUES ('000', 1, 0)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO, "
                 "SUBSTITUICAO_TRIBUTARIA) VALUES ('010', 1, 1)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('040', 2)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('090', 3)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, CODIGO_TIPO_TRIBUTACAO) VALUES ('00', 1)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, CODIGO_TIPO_TRIBUTACAO) VALUES ('49', 2)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('50', 1)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('70', 2)",
                 "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('98', 4)",
                 // The note's former lines: an automatic ICMS line, an untyped one, a typed one and a withheld tax.
                 "INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                 "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
                 "IMPOSTO_CREDITADO, ORIGEM) VALUES (901, 1, 1, 1, '1102', 200, 18, 36, 'A')",
                 "INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                 "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, IMPOSTO_CREDITADO, ORIGEM) VALUES (902, 1, '1102', 300, 0, 'A')",
                 "INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                 "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
                 "IMPOSTO_CREDITADO, ORIGEM) VALUES (903, 1, 1, 2, '1102', 20, 0, 0, 'M')",
                 "INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                 "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM) "
                 "VALUES (904, 1, 7, 1, 200, 0.65, 1.3, 'A')",
                 // Another note's line is not touched.
                 "INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                 "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_CREDITADO, ORIGEM) "
                 "VALUES (905, 2, 1, 1, 10, 1.8, 'A')",
             })
            c->execute(QString::fromUtf8(s));
    }
    void Item(int item, int nota, const QString& colunas, const QString& valores) {
        c->execute(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, %1) "
                                  "VALUES (%2, %3, %4)")
                       .arg(colunas)
                       .arg(item)
                       .arg(nota)
                       .arg(valores));
    }
    void Gera(int nota) {
        Binds b{{QStringLiteral("NOTA"), nota}};
        c->execute(QStringLiteral("BEGIN VELDA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:NOTA); END;"), b);
    }
    // The note's lines as "tax|nature|taxation|rate|base|value|origin", in that order.
    QStringList Linhas(int nota) {
        auto q = c->prepare(QStringLiteral(
            "SELECT CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_TRIBUTACAO, ALIQUOTA, BASE_CALCULO,\n"
            "       IMPOSTO_CREDITADO, ORIGEM FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
            " ORDER BY CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_TRIBUTACAO, ALIQUOTA, ORIGEM"));
        q->bind(QStringLiteral("NOTA"), nota);
        q->execute();
        QStringList r;
        while (q->next()) {
            QStringList l;
            for (int i = 0; i < 7; ++i) {
                const QVariant v = q->value(i);
                l << (i == 1 || i == 6 ? v.toString() : v.isValid() ? QString::number(v.toDouble()) : QString());
            }
            r << l.join(QLatin1Char('|'));
        }
        return r;
    }
    std::shared_ptr<Connection> c;
};

TEST_F(TributacaoEntrada, OneLinePerTaxNatureTaxationAndRateFromTheItemsColumns) {
    const QString icms = QStringLiteral("CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE");
    const QString todos = icms + QStringLiteral(
                                     ", SITUACAO_TRIBUTARIA_IPI, IPI, BASE_CALCULO_IPI, VALOR_IPI_NFE, SITUACAO_TRIBUTARIA_PIS, "
                                     "ALIQUOTA_PERCENTUAL_PIS, BASE_CALCULO_PIS, VALOR_PIS_NFE, SITUACAO_TRIBUTARIA_COFINS, "
                                     "ALIQUOTA_PERCENTUAL_COFINS, BASE_CALCULO_COFINS, VALOR_COFINS_NFE");
    // Two taxed items of 100,00 and 50,00 under 1102 (ICMS 18 %, IPI 10 %, PIS 1,65 %, COFINS 7,6 %); the
    // item's BASE_CALCULO is no tax base and is not read.
    Item(1, 1, todos + QStringLiteral(", BASE_CALCULO"),
         QStringLiteral("1102, '000', 18, 100, 18, '00', 10, 100, 10, '50', 1.65, 100, 1.65, '50', 7.6, 100, 7.6, 999"));
    Item(2, 1, todos, QStringLiteral("1102, '000', 18, 50, 9, '00', 10, 50, 5, '50', 1.65, 50, 0.83, '50', 7.6, 50, 3.8"));
    // An exempt item: ICMS "Isentas", IPI not taxed (49, read as 049) and PIS/COFINS
    // without credit, each on its base of 30,00.
    Item(3, 1, todos, QStringLiteral("1102, '040', 0, 0, 0, '049', 0, 30, 0, '70', 0, 30, 0, '70', 0, 30, 0"));
    // ICMS "Outras" at 18 %, and a PIS/COFINS situation of another kind ("Outras" as well).
    Item(4, 1, todos, QStringLiteral("1102, '090', 18, 40, 7.2, NULL, 0, 0, 0, '98', 0.65, 40, 0.26, '98', 3, 40, 1.2"));
    // From another state with ICMS-ST.
    Item(5, 1, icms + QStringLiteral(", BASE_CALCULO_ICMS_ST, ALIQUOTA_ICMS_ST, VALOR_ICMS_ST"),
         QStringLiteral("2102, '010', 12, 200, 24, 260, 18, 22.8"));
    // A service: no ICMS situation nor value ("Outras" at zero), ISS at 5 % on 80,00.
    Item(6, 1, QStringLiteral("CODIGO_NATUREZA_OPERACAO, BASE_CALCULO_ISS, ALIQUOTA_ISS, VALOR_ISS"),
         QStringLiteral("1933, 80, 5, 4"));
    // No situation registered: taxed when it carries a value.
    Item(7, 1, icms + QStringLiteral(", IPI, BASE_CALCULO_IPI, VALOR_IPI_NFE"), QStringLiteral("1202, NULL, 12, 10, 1.2, 5, 10, 0.5"));
    // Another note's item.
    Item(8, 2, icms, QStringLiteral("1102, '000', 18, 1000, 180"));

    Gera(1);
    EXPECT_EQ(Linhas(1), (QStringList{
                             "1|1102|1|18|150|27|A",
                             "1|1102|2|0|0|0|A",
                             "1|1102|2|0|20|0|M",  // typed by hand: stays
                             "1|1102|3|18|40|7.2|A",
                             "1|1202|1|12|10|1.2|A",
                             "1|1933|3|0|0|0|A",
                             "1|2102|1|12|200|24|A",
                             "1|2102|5|18|260|22.8|A",
                             "2|1102|1|10|150|15|A",
                             "2|1102|2|0|30|0|A",
                             "2|1202|1|5|10|0.5|A",
                             "3|1102|1|1.65|150|2.48|A",
                             "3|1102|2|0|30|0|A",
                             "3|1102|3|0.65|40|0.26|A",
                             "4|1102|1|7.6|150|11.4|A",
                             "4|1102|2|0|30|0|A",
                             "4|1102|3|3|40|1.2|A",
                             "7||1|0.65|200|1.3|A",  // the withheld tax is not the package's
                             "11|1933|1|5|80|4|A",
                         }));
    EXPECT_EQ(Linhas(2), QStringList{"1||1||10|1.8|A"});
    EXPECT_EQ(c->packageState(routines::kGeraTributacaoItemChamadas).toList(), QVariantList{1});

    // Run again: the same lines, not twice.
    const QStringList antes = Linhas(1);
    Gera(1);
    EXPECT_EQ(Linhas(1), antes);
    c->packageState(routines::kGeraTributacaoItemChamadas) = QVariant();
}

}  // namespace
