// The fixed assets of an incoming item: the item row's trigger creates its unit rows and one asset per unit
// under codes from its initial code; the package's three routines the item screen calls.

#include <gtest/gtest.h>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"

using namespace hostdb;

namespace {

// Stores incoming items and checks the unit rows and assets that result, whether they come from
// the trigger or from package calls. An item's note leads to a category, and that category's
// operation decides if storing the item creates assets, so tests choose a case by note number.
// Item and Bem write rows; Unidades reads the units with their asset codes, and Bens reads the
// assets linked to the item. Comparing both shows that units and assets agree.
class BensItemEntrada : public ::testing::Test {
  protected:
    void SetUp() override {
        c = Connection::openMemory(false);
        // Acquisition ("A"), transfer ("T"), return ("R") and a category without asset control.
        for (const char* cat :
             {"(1, 1, 'AQUISICAO')", "(2, 1, 'TRANSFERENCIA')", "(3, 1, 'RETORNO')", "(4, 0, NULL)"})
            c->execute(
                QStringLiteral("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, "
                               "CONTROLE_PATRIMONIAL, OPERACAO_CONTROLE_PATRIMONIAL) VALUES ") +
                QLatin1String(cat));
        // Notes 1-4 of company 1, one per category; note 5 of company 2 in the acquisition category.
        for (const char* nota : {"(1, 1, 1)", "(2, 1, 2)", "(3, 1, 3)", "(4, 1, 4)", "(5, 2, 1)"})
            c->execute(
                QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                               "SEQUENCIAL_CATEGORIA_NOTA_ENT) VALUES ") +
                QLatin1String(nota));
    }
    // The extra argument is one COLUMN=value pair for an asset column outside the fixed list. Unit
    // value 1500, life 10 and cost object 77 are the same for all items, which is why they recur
    // in the expected texts.
    void Item(int item, int nota, double quantidade, const QVariant& codigo, const QString& descricao,
              const QString& extra = QString()) {
        // An empty description is bound as null, so the cases without asset data leave the column
        // truly unset.
        Binds b{{QStringLiteral("ITEM"), item},
                {QStringLiteral("NOTA"), nota},
                {QStringLiteral("QTDE"), quantidade},
                {QStringLiteral("CODIGO"), codigo},
                {QStringLiteral("DESCRICAO"), descricao.isEmpty() ? QVariant() : QVariant(descricao)}};
        // The pair is cut at the equals sign and pasted into both lists: ID_CATEGORIA_BEM=5 adds
        // that column to the names and 5 to the values. The value is SQL text, not a bind, so it
        // must be a valid literal.
        c->execute(
            QStringLiteral(
                "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                "QUANTIDADE_UND, CODIGO_BEM_INICIAL, DESCRICAO_BEM, VALOR_UNITARIO_ITEM, "
                "VIDA_UTIL_BEM, CODIGO_OBJETO_CUSTO_BEM%1)\n"
                "VALUES (:ITEM, :NOTA, :QTDE, :CODIGO, :DESCRICAO, 1500, 10, 77%2)")
                .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(u'=', 0, 0),
                     extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(u'=', 1)),
            b);
    }
    // Puts an asset in directly, mostly to occupy a code. Without an item it is linked to none, so
    // Bens does not list it.
    void Bem(int id, const char* codigo, int empresa, const QVariant& item = QVariant()) {
        Binds b{{QStringLiteral("ID"), id},
                {QStringLiteral("CODIGO"), QString::fromLatin1(codigo)},
                {QStringLiteral("EMPRESA"), empresa},
                {QStringLiteral("ITEM"), item}};
        c->execute(
            QStringLiteral(
                "INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, SEQUENCIAL_ITEM_ENTRADA) "
                "VALUES (:ID, :CODIGO, :EMPRESA, :ITEM)"),
            b);
    }
    // The item's assets as "code/company/description/value/life/cost object", by code.
    QStringList Bens(int item) {
        QStringList r;
        // Rows come in ID_BEM order, so the expected lists count on IDs rising along with the
        // codes.
        auto st =
            c->prepare(QStringLiteral("SELECT CODIGO_BEM || '/' || CODIGO_EMPRESA || '/' || DESCRICAO || '/' "
                                      "|| VALOR_AQUISICAO || '/' || VIDA_UTIL "
                                      "|| '/' || CODIGO_OBJETO_CUSTO FROM VELDA_FIS.BEM WHERE "
                                      "SEQUENCIAL_ITEM_ENTRADA = :ITEM ORDER BY ID_BEM"));
        st->bind(QStringLiteral("ITEM"), item);
        st->execute();
        while (st->next()) r << st->value(0).toString();
        return r;
    }
    // The item's unit rows, each with its asset's code (empty without one).
    QStringList Unidades(int item) {
        QStringList r;
        // The left join keeps units that have no asset yet, and they show as a dash; an inner join
        // would drop them and make the unit count wrong.
        auto st = c->prepare(
            QStringLiteral("SELECT NVL(B.CODIGO_BEM, '-') FROM VELDA_MAT.ITEM_ENTRADA_BEM U\n"
                           "  LEFT JOIN VELDA_FIS.BEM B ON B.ID_BEM = U.ID_BEM\n"
                           " WHERE U.SEQUENCIAL_ITEM_ENTRADA = :ITEM ORDER BY U.ID_ITEM_ENTRADA_BEM"));
        st->bind(QStringLiteral("ITEM"), item);
        st->execute();
        while (st->next()) r << st->value(0).toString();
        return r;
    }
    std::shared_ptr<Connection> c;
};

TEST_F(BensItemEntrada, StoringAnAssetItemCreatesOneUnitRowAndOneAssetPerUnitFromItsInitialCode) {
    // Three units from initial code 10 take 10, 11 and 12. Each asset carries the full unit value
    // of 1500, not a share of it.
    Item(10, 1, 3, 10, QStringLiteral("TRATOR"));
    EXPECT_EQ(Unidades(10), (QStringList{"10", "11", "12"}));
    EXPECT_EQ(Bens(10),
              (QStringList{"10/1/TRATOR/1500/10/77", "11/1/TRATOR/1500/10/77", "12/1/TRATOR/1500/10/77"}));
    // A transfer too; a code of another company does not collide, one of the same company moves on.
    Bem(500, "21", 2);
    // Item 11 asks for two codes from 21 on. Code 21 is held only in company 2 and stays free for
    // company 1, while 22 is taken in company 1, so the units get 21 and 23.
    Bem(501, "22", 1);
    Item(11, 2, 2, 21, QStringLiteral("BALANCA"));
    EXPECT_EQ(Unidades(11), (QStringList{"21", "23"}));
}

TEST_F(BensItemEntrada, LaterStoresKeepWhatExistsAndAddTheMissingUnits) {
    Item(10, 1, 2, 10, QStringLiteral("TRATOR"));
    // The lowest asset ID is kept to compare later: assets deleted and created again could show
    // the same codes, but not necessarily the same ID.
    const QVariant primeiro = c->selectValue(QStringLiteral("SELECT MIN(ID_BEM) FROM VELDA_FIS.BEM"));
    // This update touches only the description and leaves the quantity at 2, so the trigger has no
    // unit to add.
    c->execute(
        QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET DESCRICAO_BEM = 'TRATOR NOVO' WHERE "
                       "SEQUENCIAL_ITEM_ENTRADA = 10"));
    EXPECT_EQ(Unidades(10), (QStringList{"10", "11"}));
    EXPECT_EQ(c->selectValue(QStringLiteral("SELECT MIN(ID_BEM) FROM VELDA_FIS.BEM")), primeiro);
    // Raising the quantity from 2 to 3 must add a single unit, which continues with code 12.
    c->execute(QStringLiteral(
        "UPDATE VELDA_MAT.ITEM_ENTRADA SET QUANTIDADE_UND = 3 WHERE SEQUENCIAL_ITEM_ENTRADA = 10"));
    EXPECT_EQ(Unidades(10), (QStringList{"10", "11", "12"}));
    // Only the added asset is compared: it takes the description the item has now, not the one it
    // was first stored with.
    EXPECT_EQ(Bens(10).last(), QStringLiteral("12/1/TRATOR NOVO/1500/10/77"));
}

TEST_F(BensItemEntrada, NoAssetsOutsideAcquisitionAndTransferOrWithoutAssetData) {
    struct Caso {
        const char* nome;
        int nota;
        const char* descricao;
        const char* extra;
        int unidades;
    };
    int item = 20;
    // The first two cases have a description but a category that creates no assets. The other
    // three use the acquisition note without a description: nothing else gives 0, while a category
    // or the CIAP flag alone is enough for 2.
    for (const Caso& k :
         {Caso{"return", 3, "TRATOR", "", 0}, Caso{"no asset control", 4, "TRATOR", "", 0},
          Caso{"no asset data", 1, "", "", 0}, Caso{"only a category", 1, "", "ID_CATEGORIA_BEM=5", 2},
          Caso{"only the CIAP", 1, "", "GERAR_CIAP_BEM=1", 2}}) {
        SCOPED_TRACE(k.nome);
        ++item;
        // Codes start three apart for items of two units, 103 for item 21 and 106 for item 22, so
        // no case runs into the codes of another.
        Item(item, k.nota, 2, 40 + item * 3, QString::fromLatin1(k.descricao), QString::fromLatin1(k.extra));
        EXPECT_EQ(Unidades(item).size(), k.unidades);
        EXPECT_EQ(Bens(item).size(), k.unidades);
    }
}

TEST_F(BensItemEntrada, ThePackageBringsUnitsToTheQuantityDeletesAndIncludesAssets) {
    // Note 3 ("R") stores no assets itself: what is there comes from the package.
    Item(30, 3, 3, QVariant(), QString());
    // The trigger leaves note 3 without units, so the routine has to create all three. They have
    // no assets yet and show as dashes.
    Binds g{{QStringLiteral("ITEM"), 30}, {QStringLiteral("QTDE"), 3}};
    c->execute(QStringLiteral(
                   "BEGIN VELDA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM(SEQUENCIAL_ITEM_ENTRADA => :ITEM, "
                   "QUANTIDADE_NEW => :QTDE); END;"),
               g);
    EXPECT_EQ(Unidades(30), (QStringList{"-", "-", "-"}));
    // Occupies code 40 in company 1, the code asked for in the INCLUIR_BEM call below.
    Bem(600, "40", 1);
    Binds inc;
    // These values go in by position, so their order must match the routine's parameters. The
    // second is the quantity, 2, the third the item, 30, and the nineteenth the wanted code, 40.
    // The final 600 is read back as VALOR_ORIGINAL_CIAP and only happens to equal the ID of the
    // asset stored above.
    const QVariant valores[] = {3,
                                2,
                                30,
                                QStringLiteral("PRENSA"),
                                QStringLiteral("Hidraulica"),
                                5,
                                6,
                                7,
                                2500.5,
                                2400,
                                10,
                                10,
                                0,
                                QStringLiteral("77"),
                                QStringLiteral("8"),
                                QStringLiteral("JOAO"),
                                QVariant(),
                                QStringLiteral("Galpao"),
                                QStringLiteral("40"),
                                12.5,
                                1,
                                1.65,
                                1,
                                7.6,
                                QVariant(),
                                48,
                                600};
    QStringList nomes;
    // The bound 27 must equal the number of values. Each gets a numbered bind, P0 to P26, and the
    // names are joined in the same order for the call.
    for (int i = 0; i < 27; ++i) {
        inc.set(QStringLiteral("P%1").arg(i), valores[i]);
        nomes << QStringLiteral(":P%1").arg(i);
    }
    c->execute(QStringLiteral("BEGIN VELDA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM(%1); END;")
                   .arg(nomes.join(QStringLiteral(", "))),
               inc);
    // Two units: the last unit row goes; the given code was taken, so the next free ones.
    EXPECT_EQ(Unidades(30), (QStringList{"41", "42"}));
    // Reads back the fields that Bens does not show, from the first of the two new assets. Nearly
    // every one has its own value, so swapped parameters would change the text; decimals appear
    // with a comma, as in 2500,5.
    EXPECT_EQ(
        c->selectValue(QStringLiteral(
            "SELECT COMPLEMENTO || '|' || ID_CATEGORIA || '|' || ID_MARCA_BEM || '|' || ID_MODELO_BEM || '|' "
            "|| "
            "VALOR_AQUISICAO || '|' || VALOR_BASE_DEPRECIACAO || '|' || ID_LOCAL || '|' || RESPONSAVEL || "
            "'|' || "
            "OBSERVACAO_LOCAL || '|' || VALOR_BASE_CIAP || '|' || ALIQUOTA_PIS || '|' || ALIQUOTA_COFINS || "
            "'|' || "
            "NUMERO_PARCELA_CIAP || '|' || VALOR_ORIGINAL_CIAP FROM VELDA_FIS.BEM WHERE CODIGO_BEM = '41'")),
        QVariant(QStringLiteral("Hidraulica|5|6|7|2500,5|2400|8|JOAO|Galpao|12,5|1,65|7,6|48|600")));
    Binds e{{QStringLiteral("ITEM"), 30}};
    // Removes the item's assets but not its unit rows: both units remain and show dashes again.
    c->execute(QStringLiteral(
                   "BEGIN VELDA_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM(SEQUENCIAL_ITEM_ENTRADA => :ITEM); END;"),
               e);
    EXPECT_EQ(Unidades(30), (QStringList{"-", "-"}));
    EXPECT_TRUE(Bens(30).isEmpty());
    // The one asset left is 600, which has no item, so the deletion kept to the assets of item 30.
    EXPECT_EQ(c->selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.BEM")).toInt(), 1);
}

}  // namespace
