#include <gtest/gtest.h>

#include <ctime>

#include "platform/rtl/FusoHorario.h"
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
            const std::time_t antes = std::time(nullptr);
            const QString semFuso = DataHoraNoFuso(QString::fromLatin1(c.fuso));
            const QString comFuso = DataHoraComFuso(QString::fromLatin1(c.fuso));
            const std::time_t depois = std::time(nullptr);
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
        const std::time_t antes = std::time(nullptr);
        const QString hojeEmMS = ParedeDoSegundo(antes, -4 * 3600).left(10);
        const QString hoje =
            rtl::EmissaoComFuso(hojeEmMS + QStringLiteral("T00:00:00-04:00"), QStringLiteral("-04:00"));
        const std::time_t depois = std::time(nullptr);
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

}  // namespace
