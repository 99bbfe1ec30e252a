// Stand-in of the state-registration layout the outgoing-note forms print.

#include <gtest/gtest.h>

#include "platform/hostdb/Connection.h"

namespace {

// Passes registrations and their state to the formatting function as bound values and compares the
// printed text, going from matching digit counts to texts that must come back as they were.
TEST(RotinaFormataInscricao, TheStatesLayoutWhenTheDigitsFitTheTextUnchangedOtherwise) {
    auto c = hostdb::Connection::openMemory(false);
    struct Caso {
        const char* inscricao;
        const char* uf;
        QString esperado;
    };
    // Nine digits in MS group as 2-3-3-1, so 283001234 gives 28.300.123-4, and a text already laid
    // out keeps its form. Seven digits do not fit MS, ISENTO has no digits, and the GO number
    // comes back without a layout.
    for (const Caso& k : {Caso{"283001234", "MS", "28.300.123-4"}, Caso{"28.300.123-4", "MS", "28.300.123-4"},
                          Caso{"110042490114", "SP", "110.042.490.114"}, Caso{"1234567850", "PR", "12345678-50"},
                          Caso{"2830012", "MS", "2830012"}, Caso{"ISENTO", "MS", "ISENTO"},
                          Caso{"131234567", "GO", "131234567"}}) {
        hostdb::Binds b{{QStringLiteral("I"), QString::fromLatin1(k.inscricao)}, {QStringLiteral("U"), QString::fromLatin1(k.uf)}};
        EXPECT_EQ(c->selectValue(QStringLiteral("SELECT VELDA.FORMATA_RG_INSCRICAO(:I, 'J', :U) FROM DUAL"), b).toString(),
                  k.esperado)
            << k.inscricao;
    }
    EXPECT_FALSE(c->selectValue(QStringLiteral("SELECT VELDA.FORMATA_RG_INSCRICAO(NULL, 'J', 'MS') FROM DUAL")).isValid());
}

}  // namespace
