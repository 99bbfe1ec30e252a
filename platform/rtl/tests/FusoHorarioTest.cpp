#include <gtest/gtest.h>

#include <ctime>

#include "platform/rtl/FusoHorario.h"
#include "platform/rtl/Relogio.h"
#include "platform/rtl/testing/ZonaDaMaquina.h"

using namespace rtl;
using rtl::testing::kZonasDeTeste;
using rtl::testing::ParedeDoSegundo;
using rtl::testing::ZonaDaMaquina;

namespace {

// Brazil's states keep one offset all year.
struct CasoUF {
    const char* uf;
    const char* codigo;  // IBGE
    const char* fuso;
    int leste;  // seconds east of UTC
};
const CasoUF kEstados[] = {
    {"MS", "50", "-04:00", -4 * 3600}, {"MT", "51", "-04:00", -4 * 3600}, {"AM", "13", "-04:00", -4 * 3600},
    {"RO", "11", "-04:00", -4 * 3600}, {"RR", "14", "-04:00", -4 * 3600}, {"AC", "12", "-05:00", -5 * 3600},
    {"SP", "35", "-03:00", -3 * 3600}, {"RJ", "33", "-03:00", -3 * 3600}, {"PR", "41", "-03:00", -3 * 3600},
    {"MG", "31", "-03:00", -3 * 3600}, {"GO", "52", "-03:00", -3 * 3600}, {"ms", "50", "-04:00", -4 * 3600},
    {"BA", "29", "-03:00", -3 * 3600}, {"DF", "53", "-03:00", -3 * 3600},
};

// The current moment of a state is the machine's instant in the state's offset, whatever the zone
// the machine runs in; the text with offset names that instant.
TEST(FusoHorario, AgoraDeCadaEstadoEmQualquerZonaDaMaquina) {
    for (const char* zona : kZonasDeTeste) {
        ZonaDaMaquina maquina(zona);
        for (const CasoUF& c : kEstados) {
            SCOPED_TRACE(std::string(zona) + " " + c.uf);
            EXPECT_EQ(FusoDaUF(QString::fromLatin1(c.uf)), QLatin1String(c.fuso));
            EXPECT_EQ(FusoDoCodigoUF(QString::fromLatin1(c.codigo)), QLatin1String(c.fuso));
            const std::time_t antes = rtl::testing::SegundoDoRelogio();
            const QString semFuso = DataHoraNoFuso(QString::fromLatin1(c.fuso));
            const QString comFuso = DataHoraComFuso(QString::fromLatin1(c.fuso));
            const std::time_t depois = rtl::testing::SegundoDoRelogio();
            const QString deAntes = ParedeDoSegundo(antes, c.leste);
            const QString deDepois = ParedeDoSegundo(depois, c.leste);
            EXPECT_TRUE(semFuso == deAntes || semFuso == deDepois) << semFuso.toStdString();
            EXPECT_TRUE(comFuso == deAntes + QLatin1String(c.fuso) || comFuso == deDepois + QLatin1String(c.fuso))
                << comFuso.toStdString();
            const QDateTime agora = AgoraNoFuso(QString::fromLatin1(c.fuso));
            EXPECT_EQ(agora.offsetFromUtc(), c.leste);
            EXPECT_LE(std::llabs(agora.toSecsSinceEpoch() - qint64(antes)), 2);
        }
    }
}

TEST(FusoHorario, TextosDeFuso) {
    const std::pair<const char*, std::pair<int, const char*>> casos[] = {
        {"-04:00", {-4 * 3600, "-04:00"}}, {"-0300", {-3 * 3600, "-03:00"}}, {"-05", {-5 * 3600, "-05:00"}},
        {"+09:00", {9 * 3600, "+09:00"}},  {"Z", {0, "+00:00"}},             {"", {-3 * 3600, "-03:00"}},
        {" -04:00 ", {-4 * 3600, "-04:00"}},
    };
    for (const auto& [texto, esperado] : casos) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(SegundosDoFuso(QString::fromLatin1(texto)), esperado.first);
        EXPECT_EQ(FusoNormalizado(QString::fromLatin1(texto)), QLatin1String(esperado.second));
    }
    bool ok = true;
    EXPECT_EQ(SegundosDoFuso(QStringLiteral("horário de MS"), &ok), -3 * 3600);
    EXPECT_FALSE(ok);
}

// A moment the authority writes in its own offset is, for an MS issuer, the same instant an hour
// earlier on MS's clock; a moment without offset is taken as already on the issuer's clock.
TEST(FusoHorario, MomentosDeDocumentoNoFusoDoEmitente) {
    struct Caso {
        const char* texto;
        const char* fuso;
        const char* parede;  // the issuer's clock
        const char* fusoDoTexto;
    };
    const Caso casos[] = {
        {"2026-12-31T10:30:35-03:00", "-04:00", "31/12/2026 09:30:35", "-03:00"},
        {"2026-12-31T10:30:35-03:00", "-03:00", "31/12/2026 10:30:35", "-03:00"},
        {"2027-01-01T00:10:00-03:00", "-04:00", "31/12/2026 23:10:00", "-03:00"},
        {"2026-12-31T13:27:42Z", "-04:00", "31/12/2026 09:27:42", "+00:00"},
        {"2026-12-31T13:27:42.512+00:00", "-05:00", "31/12/2026 08:27:42", "+00:00"},
        {"2026-12-31T09:27:42", "-04:00", "31/12/2026 09:27:42", ""},
        {"2026-12-31 09:27:42", "-03:00", "31/12/2026 09:27:42", ""},
    };
    for (const char* zona : kZonasDeTeste) {
        ZonaDaMaquina maquina(zona);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(zona) + " " + c.texto + " " + c.fuso);
            EXPECT_EQ(FormataNoFuso(QString::fromLatin1(c.texto), QString::fromLatin1(c.fuso)),
                      QLatin1String(c.parede));
            EXPECT_EQ(ParedeNoFuso(QString::fromLatin1(c.texto), QString::fromLatin1(c.fuso))
                          .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                      QLatin1String(c.parede));
            EXPECT_EQ(FusoDoTexto(QString::fromLatin1(c.texto)), QLatin1String(c.fusoDoTexto));
        }
        EXPECT_EQ(FormataNoFuso(QStringLiteral("sem data"), QStringLiteral("-04:00")), QStringLiteral("sem data"));
        EXPECT_FALSE(InstanteDoTexto(QString(), QStringLiteral("-04:00")).isValid());
        // The same instant, whichever offset writes it.
        EXPECT_EQ(InstanteDoTexto(QStringLiteral("2026-12-31T09:30:35-04:00"), QString()),
                  InstanteDoTexto(QStringLiteral("2026-12-31T13:30:35Z"), QString()));
        EXPECT_EQ(DataHoraComFuso(QDateTime(QDate(2026, 12, 31), QTime(13, 30, 35), Qt::UTC), QStringLiteral("-04:00")),
                  QStringLiteral("2026-12-31T09:30:35-04:00"));
        // A kept moment keeps its date and time and takes the state's offset.
        EXPECT_EQ(GuardadoComFuso(QDateTime(QDate(2026, 3, 10), QTime(9, 30)), QStringLiteral("-04:00")),
                  QStringLiteral("2026-03-10T09:30:00-04:00"));
        EXPECT_EQ(GuardadoComFuso(QDateTime(), QStringLiteral("-04:00")), QString());
    }
}

// A document sent today is issued now; one dated another day keeps its moment, in the state's offset.
TEST(FusoHorario, EmissaoDeUmDocumentoEnviadoAgora) {
    for (const char* zona : kZonasDeTeste) {
        ZonaDaMaquina maquina(zona);
        SCOPED_TRACE(zona);
        const std::time_t antes = rtl::testing::SegundoDoRelogio();
        const QString hojeEmMS = ParedeDoSegundo(antes, -4 * 3600).left(10);
        const QString hoje =
            rtl::EmissaoComFuso(hojeEmMS + QStringLiteral("T00:00:00-04:00"), QStringLiteral("-04:00"));
        const std::time_t depois = rtl::testing::SegundoDoRelogio();
        EXPECT_TRUE(hoje == ParedeDoSegundo(antes, -4 * 3600) + QLatin1String("-04:00") ||
                    hoje == ParedeDoSegundo(depois, -4 * 3600) + QLatin1String("-04:00"))
            << hoje.toStdString();
        EXPECT_EQ(rtl::EmissaoComFuso(QStringLiteral("2026-03-10T09:30:00-03:00"), QStringLiteral("-04:00")),
                  QStringLiteral("2026-03-10T08:30:00-04:00"));
        EXPECT_EQ(rtl::EmissaoComFuso(QStringLiteral("2026-03-10T09:30:00"), QStringLiteral("-04:00")),
                  QStringLiteral("2026-03-10T09:30:00-04:00"));
        EXPECT_EQ(rtl::EmissaoComFuso(QString(), QStringLiteral("-04:00")), QString());
    }
}

// The clock at a quarter past midnight (UTC) of 1 January 2027: a machine on UTC or in Tokyo is in the
// new year, Campo Grande (-04:00) still at 20:15 of 31 December, São Paulo at 21:15, Rio Branco at 19:15.
class RelogioNaVirada : public ::testing::Test {
  protected:
    void SetUp() override { DefineInicioDoRelogio(QDateTime(QDate(2027, 1, 1), QTime(0, 15), Qt::UTC)); }
    void TearDown() override { DefineInicioDoRelogio(QDateTime()); }
};

TEST_F(RelogioNaVirada, EachStatesDayIsItsOwnWhateverTheMachinesZone) {
    const struct {
        const char* fuso;
        const char* agora;  // hours and minutes; the clock runs on from 00:15:00
    } estados[] = {{"-04:00", "2026-12-31T20:15"}, {"-03:00", "2026-12-31T21:15"}, {"-05:00", "2026-12-31T19:15"}};
    const struct {
        const char* zona;
        QDate hoje;
    } maquinas[] = {{"UTC", QDate(2027, 1, 1)}, {"Asia/Tokyo", QDate(2027, 1, 1)},
                    {"America/Sao_Paulo", QDate(2026, 12, 31)}};
    for (const auto& m : maquinas) {
        ZonaDaMaquina maquina(m.zona);
        EXPECT_EQ(HojeNaMaquina(), m.hoje) << m.zona;
        for (const auto& e : estados) {
            SCOPED_TRACE(std::string(m.zona) + " " + e.fuso);
            EXPECT_EQ(DataHoraNoFuso(QString::fromLatin1(e.fuso)).left(16), QLatin1String(e.agora));
            EXPECT_EQ(DataHoraComFuso(QString::fromLatin1(e.fuso)).right(6), QLatin1String(e.fuso));
        }
    }
}

// A document kept with the machine's day, or with its state's, is issued on the state's day: at this
// instant 31 December in Campo Grande, whose month its access key carries; another day stays.
TEST_F(RelogioNaVirada, ADocumentOfTodayIsIssuedOnItsStatesDay) {
    const QString ms = QStringLiteral("-04:00");
    for (const char* zona : kZonasDeTeste) {
        ZonaDaMaquina maquina(zona);
        SCOPED_TRACE(zona);
        const struct {
            QDate guardado, emitido;
        } casos[] = {
            {QDate(2027, 1, 1), QDate(2026, 12, 31)},    // the machine's today
            {QDate(2026, 12, 31), QDate(2026, 12, 31)},  // the state's today
            {QDate(2026, 12, 30), QDate(2026, 12, 30)},
            {QDate(2027, 1, 2), QDate(2027, 1, 2)},
            {QDate(), QDate()},
        };
        for (const auto& c : casos)
            EXPECT_EQ(DiaDeEmissao(c.guardado, ms), c.emitido) << c.guardado.toString(Qt::ISODate).toStdString();
        // São Paulo's 31 December too; on a machine in São Paulo the machine's day is the state's.
        EXPECT_EQ(DiaDeEmissao(QDate(2027, 1, 1), QStringLiteral("-03:00")), QDate(2026, 12, 31));
        // A note kept on the machine's day at 09:30 (the demo's) is issued now, on the state's clock.
        EXPECT_EQ(EmissaoComFuso(QStringLiteral("2027-01-01T09:30:00-04:00"), ms).left(16), "2026-12-31T20:15");
        EXPECT_EQ(EmissaoComFuso(QStringLiteral("2027-01-01T09:30:00-04:00"), ms).right(6), ms);
        // One of another day keeps its moment.
        EXPECT_EQ(EmissaoComFuso(QStringLiteral("2026-12-30T09:30:00-04:00"), ms), "2026-12-30T09:30:00-04:00");
    }
    ZonaDaMaquina paulista("America/Sao_Paulo");
    EXPECT_EQ(DiaDeEmissao(QDate(2027, 1, 1), ms), QDate(2027, 1, 1));
}

// At 03:30 UTC of 1 January São Paulo is in the new year and Campo Grande not yet: a document of the
// machine's today (on UTC) is of 1 January under a São Paulo key (35) and of 31 December under an MS
// key (50).
TEST(RelogioNaViradaDeMS, TheKeysStateDecidesTheDay) {
    DefineInicioDoRelogio(QDateTime(QDate(2027, 1, 1), QTime(3, 30), Qt::UTC));
    ZonaDaMaquina maquina("UTC");
    EXPECT_EQ(DiaDeEmissaoDaChave(QDate(2027, 1, 1), QStringLiteral("35270144555666000181550010000110011000110011")),
              QDate(2027, 1, 1));
    EXPECT_EQ(DiaDeEmissaoDaChave(QDate(2027, 1, 1), QStringLiteral("50270111222333000181550010000010011460813574")),
              QDate(2026, 12, 31));
    EXPECT_EQ(DiaDeEmissaoDaChave(QDate(2026, 12, 20), QStringLiteral("50261211222333000181550010000010011460813579")),
              QDate(2026, 12, 20));
    DefineInicioDoRelogio(QDateTime());
}

// The setting's texts: an instant, or the latest month's turn at a quarter past midnight UTC.
TEST(Relogio, TheSettingNamesAnInstantOrTheLatestTurnOfAMonth) {
    const QDateTime meioDoMes(QDate(2027, 3, 17), QTime(14, 0), Qt::UTC);
    EXPECT_EQ(InicioDoTexto(QStringLiteral("virada"), meioDoMes), QDateTime(QDate(2027, 3, 1), QTime(0, 15), Qt::UTC));
    EXPECT_EQ(InicioDoTexto(QStringLiteral("Virada"), QDateTime(QDate(2027, 3, 1), QTime(0, 10), Qt::UTC)),
              QDateTime(QDate(2027, 2, 1), QTime(0, 15), Qt::UTC));
    EXPECT_EQ(InicioDoTexto(QStringLiteral("2027-01-01T00:15:00Z"), meioDoMes),
              QDateTime(QDate(2027, 1, 1), QTime(0, 15), Qt::UTC));
    EXPECT_EQ(InicioDoTexto(QStringLiteral("2026-12-31T21:15:00-03:00"), meioDoMes),
              QDateTime(QDate(2027, 1, 1), QTime(0, 15), Qt::UTC));
    EXPECT_FALSE(InicioDoTexto(QStringLiteral("amanhã"), meioDoMes).isValid());
}

}  // namespace
