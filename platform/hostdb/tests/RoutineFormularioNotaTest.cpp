// Stand-ins of the amounts in words that the paper-form note layouts print: Spanish and English, in
// capitals, cents as a fraction of 100 and the currency's name of the index given.

#include <gtest/gtest.h>

#include "platform/hostdb/Connection.h"

using namespace hostdb;

namespace {

// Asks the two amount-in-words functions for a table of amounts and compares the complete text.
// SetUp stores one currency name under index 3, and the tests pass that index, an unknown one or
// none to see what follows the words.
class ExtensoFormulario : public ::testing::Test {
  protected:
    void SetUp() override {
        c = Connection::openMemory(false);
        // Stored in mixed case on purpose of the comparison: the expected texts hold GUARANÍES, so
        // the name is put in capitals too, accented letter included.
        c->execute("INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (3, 'Guaraníes')");
    }
    // The amount and index are pasted in as SQL literals, so 1234.5 needs a decimal point, and the
    // default NULL means no currency name.
    QString Extenso(const char* funcao, const QString& valor,
                    const QString& indice = QStringLiteral("NULL")) {
        return c
            ->selectValue(
                QStringLiteral("SELECT VELDA.%1(%2, %3) FROM DUAL").arg(QLatin1String(funcao), valor, indice))
            .toString();
    }
    std::shared_ptr<Connection> c;
};

TEST_F(ExtensoFormulario, SpanishWords) {
    // The amounts sit on the irregular spots: 100 alone is CIEN but 101 starts with CIENTO, 1000
    // is MIL without UN, and 21 loses its last letter before MIL or MILLONES. Cents keep two
    // digits, so 7.05 ends in 05/100, and whole amounts have no fraction.
    const std::pair<const char*, const char*> casos[] = {
        {"0", "CERO"},
        {"1", "UNO"},
        {"16", "DIECISÉIS"},
        {"21", "VEINTIUNO"},
        {"45", "CUARENTA Y CINCO"},
        {"100", "CIEN"},
        {"101", "CIENTO UNO"},
        {"515", "QUINIENTOS QUINCE"},
        {"1000", "MIL"},
        {"1234.5", "MIL DOSCIENTOS TREINTA Y CUATRO CON 50/100"},
        {"21000", "VEINTIÚN MIL"},
        {"31000", "TREINTA Y UN MIL"},
        {"1000000", "UN MILLÓN"},
        {"2500000", "DOS MILLONES QUINIENTOS MIL"},
        {"21000000", "VEINTIÚN MILLONES"},
        {"7.05", "SIETE CON 05/100"},
    };
    for (const auto& [valor, texto] : casos)
        EXPECT_EQ(Extenso("EXTENSO_ESPANHOL", QString::fromLatin1(valor)), QString::fromUtf8(texto)) << valor;
    EXPECT_EQ(Extenso("EXTENSO_ESPANHOL", "1500000", "3"),
              QStringLiteral("UN MILLÓN QUINIENTOS MIL GUARANÍES"));
    // An index the table does not know adds nothing; no amount gives no text.
    EXPECT_EQ(Extenso("EXTENSO_ESPANHOL", "2", "99"), QStringLiteral("DOS"));
    // Read directly, since Extenso would turn the null into an empty text and hide the difference.
    EXPECT_FALSE(c->selectValue("SELECT VELDA.EXTENSO_ESPANHOL(NULL, 3) FROM DUAL").isValid());
}

TEST_F(ExtensoFormulario, EnglishWords) {
    // AND comes only before the cents, not after HUNDRED, and MILLION takes no plural.
    const std::pair<const char*, const char*> casos[] = {
        {"0", "ZERO"},
        {"13", "THIRTEEN"},
        {"45", "FORTY-FIVE"},
        {"100", "ONE HUNDRED"},
        {"1234.5", "ONE THOUSAND TWO HUNDRED THIRTY-FOUR AND 50/100"},
        {"2000001", "TWO MILLION ONE"},
    };
    for (const auto& [valor, texto] : casos)
        EXPECT_EQ(Extenso("EXTENSO_INGLES", QString::fromLatin1(valor)), QString::fromUtf8(texto)) << valor;
    // The currency name comes from the table as it is, so the English text keeps the Spanish name.
    EXPECT_EQ(Extenso("EXTENSO_INGLES", "10", "3"), QStringLiteral("TEN GUARANÍES"));
}

}  // namespace
