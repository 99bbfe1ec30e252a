// The plates at the loading-list closing: the plate the manifest will carry is refused, before anything
// is written, unless it is a Brazilian plate of the old form or the Mercosul one, and it is stored upper
// case without the separators.

#include <ostream>

#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"
#include "sales/invoicing/tests/DetalheRomaneioTeste.h"

namespace {

// Each row drives one closing through the real screen: the kept plate goes into the database, the
// list is opened, the plate and the seal are typed and the close button is clicked. The outcome is
// read twice, from the dialogs shown during the click and, once the screen is left, from the
// stored rows. Two further tests use the same path for the full text of the refusal and for the
// trailer plates.
struct CasoPlaca {
    const char* nome;
    const char* gravada;   // the plate the list holds when the screen opens ("" for none)
    const char* digitada;  // what the clerk types in "Placa Veículo" ("" for nothing)
    bool depoisDoLacre;    // typed after the seal, the focus still on the plate when the button is pressed
    const char* esperada;  // the plate stored by the closing; nullptr when the closing is refused
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoPlaca; without it a failing row is printed as raw bytes.
void PrintTo(const CasoPlaca& c, std::ostream* os) {
    *os << c.nome;
}

const char* const kFormato =
    "não é válida. Informe a placa no padrão antigo (ABC1234) ou no padrão Mercosul (ABC1D23).";

class FechamentoPlaca : public DetalheRomaneio, public ::testing::WithParamInterface<CasoPlaca> {
  protected:
    // The answer is given before the click because the confirmation opens inside it. Clearing the
    // calls first limits the result to this click, and the confirmation is taken out by its exact
    // text, trailing space included, so an accepted closing returns an empty list.
    QStringList Encerra(Detalhe& d) {
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*d.btnEncerrar);
        QStringList r = Mensagens();
        r.removeAll("Deseja fechar o Romaneio? ");
        return r;
    }
};

TEST_P(FechamentoPlaca, ThePlateIsABrazilianPlateStoredWithoutSeparators) {
    const CasoPlaca c = GetParam();
    Lista();
    Item(1, 7001, 1, 10, 10, 100);
    const QString gravada = QString::fromUtf8(c.gravada);
    // An empty plate is written as NULL, which the queries below read back as "-".
    Sql(gravada.isEmpty()
            ? QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET PLACA_VEICULO = NULL")
            : QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET PLACA_VEICULO = '%1'").arg(gravada));
    AbreMarcada();
    const QString digitada = QString::fromUtf8(c.digitada);
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        // The order of typing decides where the focus is at the click: typing the seal last takes
        // it off the plate, typing the plate last leaves it there. With nothing typed the field is
        // not touched, so a kept "QRS-1T23" reaches the closing as stored.
        if (!c.depoisDoLacre && !digitada.isEmpty()) ui::testing::UserType(*d.DBEdit1, digitada);
        ui::testing::UserType(*d.DBEdit6, "L-77");
        if (c.depoisDoLacre && !digitada.isEmpty()) ui::testing::UserType(*d.DBEdit1, digitada);
        const QStringList mensagens = Encerra(d);
        // Only nullptr means refusal; the "-" of the empty row is an accepted closing that stores
        // no plate.
        if (c.esperada) {
            EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join("|").toStdString();
            EXPECT_EQ(d.btnEncerrar->Caption(), "&Reabrir Romaneio");
        } else {
            // The assertion guards the indexing below and, on failure, leaves only the lambda, so
            // the database checks after it still run.
            ASSERT_EQ(mensagens.size(), 1) << mensagens.join("|").toStdString();
            EXPECT_TRUE(mensagens[0].startsWith("Atenção! A placa \"")) << mensagens[0].toStdString();
            EXPECT_TRUE(mensagens[0].contains("\" do campo \"Placa Veículo\" "))
                << mensagens[0].toStdString();
            EXPECT_TRUE(mensagens[0].endsWith(QString::fromUtf8(kFormato))) << mensagens[0].toStdString();
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
            EXPECT_EQ(d.btnEncerrar->Caption(), "&Fechar Romaneio");
            // Answering No discards the typed seal, which the check for a "-" seal after a refusal
            // relies on.
            dialogs.Answer(ui::mrNo);  // "Dados alterados. Deseja gravar o registro?"
        }
    }));
    // The columns are joined so that one comparison covers them: a kept "QRS-1T23" gives "QRS1T23
    // L-77 FATURISTA", while a refused "12-AB#9" gives "12-AB#9 - -".
    if (c.esperada) {
        EXPECT_EQ(Le("SELECT NVL(PLACA_VEICULO, '-') || ' ' || NUMERO_LACRE || ' ' || "
                     "USUARIO_LIBERACAO_FATURAMENTO "
                     "FROM VELDA_VEN.ROMANEIO"),
                  QString::fromUtf8(c.esperada) + " L-77 FATURISTA");
        EXPECT_EQ(Le("SELECT EXPEDIDO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1"), "1");
    } else {
        // The list and its items as they were.
        EXPECT_EQ(Le("SELECT NVL(PLACA_VEICULO, '-') || ' ' || NVL(NUMERO_LACRE, '-') || ' ' || "
                     "NVL(USUARIO_LIBERACAO_FATURAMENTO, '-') FROM VELDA_VEN.ROMANEIO"),
                  (gravada.isEmpty() ? QStringLiteral("-") : gravada) + " - -");
        EXPECT_EQ(Le("SELECT EXPEDIDO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1"), "0");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Placas, FechamentoPlaca,
    ::testing::Values(CasoPlaca{"old form", "", "ABC1234", false, "ABC1234"},
                      CasoPlaca{"Mercosul form", "", "ABC1D23", false, "ABC1D23"},
                      CasoPlaca{"typed hyphen", "", "ABC-1234", false, "ABC1234"},
                      CasoPlaca{"lower case, focus left on the plate", "", "abc1d23", true, "ABC1D23"},
                      CasoPlaca{"kept with a hyphen", "QRS-1T23", "", false, "QRS1T23"},
                      CasoPlaca{"kept with the mask's blank", "ABC 1234", "", false, "ABC1234"},
                      CasoPlaca{"kept as the issue's clerk typed it", "12-AB#9", "", false, nullptr},
                      CasoPlaca{"typed symbols and digits", "", "12-AB#9", true, nullptr},
                      CasoPlaca{"too short", "", "ABC12", false, nullptr},
                      // The closing does not ask for a plate (the invoicing readiness does): none passes.
                      CasoPlaca{"empty", "", "", false, "-"}),
    [](const ::testing::TestParamInfo<CasoPlaca>& i) {
        // Test names may hold only letters, digits and underscores and must be unique, so two rows
        // may not differ in punctuation alone: "typed hyphen" becomes "typed_hyphen".
        QString n = QString::fromUtf8(i.param.nome);
        for (QChar& ch : n)
            if (!ch.isLetterOrNumber()) ch = QLatin1Char('_');
        return n.toStdString();
    });

TEST_F(DetalheRomaneio, AKeptPlateThatIsNotAPlateIsRefusedNamingItAndItsField) {
    Lista();
    Item(1, 7001, 1, 10, 10, 100);
    Sql("UPDATE VELDA_VEN.ROMANEIO SET PLACA_VEICULO = '12-AB#9'");
    AbreMarcada();
    EXPECT_TRUE(Fechamento([&](Detalhe& d) {
        ui::testing::UserType(*d.DBEdit6, "L-77");
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*d.btnEncerrar);
        // Comparing the whole text shows that the message quotes the plate as kept, hyphen and
        // symbol included, not a cleaned form of it.
        EXPECT_EQ(dialogs.LastMessage()->text,
                  QString::fromUtf8("Atenção! A placa \"12-AB#9\" do campo \"Placa Veículo\" ") +
                      QString::fromUtf8(kFormato));
        dialogs.Answer(ui::mrNo);
    }));
}

TEST_F(DetalheRomaneio, TheTrailerPlatesFollowTheVehiclePlate) {
    struct Caso {
        const char* carreta;
        const char* carreta2;
        const char* mensagem;  // nullptr when the closing passes
        const char* gravadas;  // the trailer plates stored by a closing that passes
    };
    // The first row has both trailer plates rewritten, "abc 1234" to "ABC1234". In the second the
    // first trailer is valid, so the message has to name the second trailer's field.
    for (const Caso& c :
         {Caso{"QRS-1T23", "abc 1234", nullptr, "QRS1T23 ABC1234"},
          Caso{"ABC1D23", "X-1", "Atenção! A placa \"X-1\" do campo \"Placa 2a. Carreta\" ", ""}}) {
        SCOPED_TRACE(c.carreta2);
        // Both rows run in one test and insert the same order and item numbers, so the earlier
        // ones are removed first, items before orders and orders before the list.
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO");
        Sql("DELETE FROM VELDA_VEN.PEDIDO");
        Sql("DELETE FROM VELDA_VEN.ROMANEIO");
        Lista();
        Item(1, 7001, 1, 10, 10, 100);
        Sql(QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET PLACA_CARRETA = '%1', PLACA_CARRETA2 = '%2'")
                .arg(c.carreta, c.carreta2));
        AbreMarcada();
        EXPECT_TRUE(Fechamento([&](Detalhe& d) {
            ui::testing::UserType(*d.DBEdit6, "L-77");
            dialogs.ClearCalls();
            dialogs.Answer(ui::mrYes);
            ui::testing::UserClick(*d.btnEncerrar);
            QStringList m = Mensagens();
            m.removeAll("Deseja fechar o Romaneio? ");
            if (c.mensagem) {
                ASSERT_EQ(m.size(), 1);
                EXPECT_EQ(m[0], QString::fromUtf8(c.mensagem) + QString::fromUtf8(kFormato));
                dialogs.Answer(ui::mrNo);  // "Dados alterados. Deseja gravar o registro?"
            } else {
                EXPECT_TRUE(m.isEmpty()) << m.join("|").toStdString();
            }
        }));
        // After a refusal even the valid trailer plate and the seal must be unchanged: "ABC1D23
        // X-1 -".
        if (c.mensagem)
            EXPECT_EQ(Le("SELECT PLACA_CARRETA || ' ' || PLACA_CARRETA2 || ' ' || NVL(NUMERO_LACRE, '-') "
                         "FROM VELDA_VEN.ROMANEIO"),
                      QString::fromUtf8(c.carreta) + " " + QString::fromUtf8(c.carreta2) + " -");
        else
            EXPECT_EQ(Le("SELECT PLACA_CARRETA || ' ' || PLACA_CARRETA2 FROM VELDA_VEN.ROMANEIO"),
                      QString::fromUtf8(c.gravadas));
    }
}

}  // namespace
