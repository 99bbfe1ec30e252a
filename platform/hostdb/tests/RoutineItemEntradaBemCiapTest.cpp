// The CIAP parcels of an incoming item: the stand-in that builds them and the list the item screen reads
// (months from the entry date by row number, the sum of all parcels on every row).

#include <gtest/gtest.h>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"

using namespace hostdb;

namespace {

// Builds parcels through the package block, then reads the table back to compare parcel numbers
// and values. Gera runs the block, Linhas runs a query with named binds and copies out its rows,
// and Parcelas uses Linhas to give one short text per parcel. The last test runs the screen's own
// query over 48 parcels to check its months and total.
class RotinasCiapItem : public ::testing::Test {
  protected:
    void SetUp() override { c = Connection::openMemory(false); }
    // The parcel count is a QVariant so that a test can pass null. A parcel value of 0 means that
    // the credit is divided by the count.
    void Gera(int item, const QVariant& parcelas, double credito, double parcela) {
        Binds b{{QStringLiteral("ITEM"), item},
                {QStringLiteral("N"), parcelas},
                {QStringLiteral("C"), credito},
                {QStringLiteral("P"), parcela}};
        c->execute(
            QStringLiteral("BEGIN VELDA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA(:ITEM, :N, "
                           ":C, :P); END;"),
            b);
    }
    // "parcel:value" of the item's rows in order.
    QStringList Parcelas(int item) {
        const std::vector<std::pair<QString, QVariant>> b{{QStringLiteral("ITEM"), item}};
        QStringList r;
        // Four fixed decimals make the values comparable as text, such as 1:250.0000.
        for (const auto& row :
             Linhas(QStringLiteral("SELECT NUMERO_PARCELA, VALOR FROM VELDA_MAT.ITEM_ENTRADA_BEM_CIAP\n"
                                   " WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM ORDER BY NUMERO_PARCELA"),
                    b))
            r << row.at(0).toString() + QLatin1Char(':') + QString::number(row.at(1).toDouble(), 'f', 4);
        return r;
    }
    // A name is bound once even when the SQL uses it several times, as the list query does with
    // DATA_AQUISICAO.
    std::vector<QVariantList> Linhas(const QString& sql, const std::vector<std::pair<QString, QVariant>>& b) {
        auto st = c->prepare(sql);
        for (const auto& [nome, valor] : b) st->bind(nome, valor);
        st->execute();
        std::vector<QVariantList> r;
        while (st->next()) {
            QVariantList l;
            // The values are copied out before the next step, so the rows outlive the statement,
            // which ends with this method.
            for (int i = 0; i < st->columnCount(); ++i) l << st->value(i);
            r.push_back(l);
        }
        return r;
    }
    std::shared_ptr<Connection> c;
};

TEST_F(RotinasCiapItem, ParcelsOfTheGivenValueTheLastTakingTheRestAndBuiltAnewEachTime) {
    // With no value given, 1000 / 4 makes four parcels of 250. With 300 given, the first two take
    // 300 and the last takes what is left, 1000 - 2 × 300 = 400, so the parcels still add up to
    // the credit.
    const struct {
        const char* nome;
        int parcelas;
        double credito, parcela;
        QStringList esperado;
    } casos[] = {
        {"credit spread", 4, 1000, 0, {"1:250.0000", "2:250.0000", "3:250.0000", "4:250.0000"}},
        {"typed parcel", 3, 1000, 300, {"1:300.0000", "2:300.0000", "3:400.0000"}},
        {"one parcel", 1, 75.5, 0, {"1:75.5000"}},
    };
    // The cases share item 77 and go from four parcels to three to one. Rows left over from an
    // earlier run would show up in the next list.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Gera(77, caso.parcelas, caso.credito, caso.parcela);
        EXPECT_EQ(Parcelas(77), caso.esperado);
    }
    // Another item's parcels stay.
    Gera(78, 2, 10, 0);
    EXPECT_EQ(Parcelas(77), (QStringList{"1:75.5000"}));
    EXPECT_EQ(Parcelas(78), (QStringList{"1:5.0000", "2:5.0000"}));
}

TEST_F(RotinasCiapItem, NoParcelCountIsRefused) {
    // Zero and null are both refused, and the table must stay empty for the item afterwards.
    for (const QVariant& n : {QVariant(0), QVariant()}) {
        EXPECT_THROW(Gera(77, n, 100, 0), std::exception);
        EXPECT_TRUE(Parcelas(77).isEmpty());
    }
}

TEST_F(RotinasCiapItem, TheListGivesYearAndMonthByRowFromTheEntryDateAndTheTotal) {
    // 4800 over 48 parcels gives the 100 per row and the total of 4800 checked in the closing
    // loop.
    Gera(77, 48, 4800, 0);
    const std::vector<std::pair<QString, QVariant>> b{
        {QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 77},
        {QStringLiteral("DATA_AQUISICAO"), QDateTime(QDate(2024, 3, 15), QTime(0, 0))}};
    // ROWNUM - 1 is the number of months added, so the first row falls in the entry month itself.
    // The empty OVER() sums over the whole result and repeats the total on each row without
    // grouping.
    const auto rows =
        Linhas(QStringLiteral("SELECT I.NUMERO_PARCELA, I.VALOR,\n"
                              "       TO_CHAR(ADD_MONTHS(:DATA_AQUISICAO, (ROWNUM - 1)),'YYYY') ANO,\n"
                              "       TO_CHAR(ADD_MONTHS(:DATA_AQUISICAO, (ROWNUM - 1)),'MM') MES,\n"
                              "       SUM(I.VALOR) OVER() TOTAL_PARCELAS\n"
                              "  FROM VELDA_MAT.ITEM_ENTRADA_BEM_CIAP I\n"
                              " WHERE I.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA\n"
                              " ORDER BY I.NUMERO_PARCELA"),
               b);
    ASSERT_EQ(rows.size(), 48u);
    EXPECT_EQ(rows.front().at(2).toString() + QLatin1Char('/') + rows.front().at(3).toString(),
              QStringLiteral("2024/03"));
    // Index 9 adds nine months to March and is the last parcel of 2024; the next row must change
    // both month and year.
    EXPECT_EQ(rows.at(9).at(2).toString() + QLatin1Char('/') + rows.at(9).at(3).toString(),
              QStringLiteral("2024/12"));
    EXPECT_EQ(rows.at(10).at(2).toString() + QLatin1Char('/') + rows.at(10).at(3).toString(),
              QStringLiteral("2025/01"));
    // The 48th row adds 47 months: three years lead to March 2027 and eleven months more to
    // February 2028.
    EXPECT_EQ(rows.back().at(2).toString() + QLatin1Char('/') + rows.back().at(3).toString(),
              QStringLiteral("2028/02"));
    for (const auto& r : rows) {
        EXPECT_DOUBLE_EQ(r.at(1).toDouble(), 100);
        EXPECT_DOUBLE_EQ(r.at(4).toDouble(), 4800);
    }
}

}  // namespace
