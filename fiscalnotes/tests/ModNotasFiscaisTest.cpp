// The library frame as the host reaches it: the start-up set and its release, the register's entry point
// through the clock check, and the print exports by their exact names.

#include <gtest/gtest.h>

#include <QPointer>
#include <functional>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Erro.h"
#include "core/U_Exportacoes.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_PesquisaGlobal5.h"
#include "fiscalnotes/register/U_NotasFiscais.h"
#include "fiscalnotes/register/U_NotasFiscaisDetalhe.h"
#include "fiscalnotes/register/U_PesquisaGlobalXE.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Testing.h"
#include "plugins/modnotasfiscais/ModNotasFiscais.h"
#include "printing/certificates/orderbased/U_ImpressaoCertificadoPedido.h"

extern "C" void Ex_F_NotasFiscais(int32_t, bool modal);

namespace {

class ModNotasFiscais : public ui::testing::UiTest {
  protected:
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        conexao = hostdb::Connection::openMemory(false);
        InicializaBiblioteca(ConjuntoNotasFiscais());
    }
    void TearDown() override {
        RelogioServidor = nullptr;
        RelogioLocal = nullptr;
        if (DataModule_Library) LibExit();
        FinalizaBiblioteca();
        F_NotasFiscais = nullptr;
        ui::Application::Instance().OnException = nullptr;
        conexao.reset();
        ui::testing::UiTest::TearDown();
    }
    void Relogios(qint64 diferenca) {
        const QDateTime servidor(QDate(2026, 3, 10), QTime(9, 0, 0));
        RelogioServidor = [servidor] { return servidor; };
        RelogioLocal = [servidor, diferenca] { return servidor.addSecs(diferenca); };
    }

    rtl::FormatSettingsRestorer formatos;
    std::shared_ptr<hostdb::Connection> conexao;
};

TEST_F(ModNotasFiscais, LoadCreatesItsSixObjectsInOrderAndLibExitEmptiesThemInOrder) {
    const auto& objetos = ui::Application::Instance().Components();
    ASSERT_GE(objetos.size(), 6u);
    const std::vector<ui::Component*> criados(objetos.end() - 6, objetos.end());
    EXPECT_EQ(criados, (std::vector<ui::Component*>{F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                                                    F_PesquisaGlobalXE, F_Erro, DataModule_Library}));
    EXPECT_FALSE(Data_Base().Connected());
    EXPECT_EQ(F_PesquisaGlobalXE->Caption(), QStringLiteral("Pesquisa "));

    // Each global is empty by the time its object goes, and the earlier ones are gone already.
    std::vector<QString> ordem;
    std::vector<QPointer<ui::Component>> vivos{
        F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobalXE,
        F_Erro,           DataModule_Library};
    const std::vector<std::function<bool()>> vazio{[] { return F_PesquisaGlobal == nullptr; },
                                                   [] { return F_PesquisaGlobal2 == nullptr; },
                                                   [] { return F_PesquisaGlobal5 == nullptr; },
                                                   [] { return F_PesquisaGlobalXE == nullptr; },
                                                   [] { return F_Erro == nullptr; },
                                                   [] { return DataModule_Library == nullptr; }};
    for (size_t i = 0; i < vivos.size(); ++i)
        QObject::connect(vivos[i].data(), &QObject::destroyed, [&, i] {
            ordem.push_back(QString::number(i));
            EXPECT_TRUE(vazio[i]()) << i;
            for (size_t j = 0; j < i; ++j) EXPECT_TRUE(vivos[j].isNull()) << i << " after " << j;
        });
    LibExit();
    EXPECT_EQ(ordem, (std::vector<QString>{"0", "1", "2", "3", "4", "5"}));
    for (const auto& objeto : vivos) EXPECT_TRUE(objeto.isNull());
    // A second call finds every global empty and does nothing.
    LibExit();
    EXPECT_EQ(ordem.size(), 6u);
}

TEST_F(ModNotasFiscais, AnObjectAlreadyFreedIsSkipped) {
    TF_PesquisaGlobalXE* xe = F_PesquisaGlobalXE;
    F_PesquisaGlobalXE = nullptr;
    xe->Free();
    QPointer<ui::Component> erro = F_Erro;
    LibExit();
    EXPECT_TRUE(erro.isNull());
    EXPECT_EQ(DataModule_Library, nullptr);
}

struct CasoRelogio {
    const char* nome;
    qint64 diferenca;  // local minus server, seconds
    bool mostra;
};

TEST_F(ModNotasFiscais, TheRegisterOpensOnlyWithinAnEighthOfADayAndIsFreedEitherWay) {
    DBSync(conexao);
    conexao->commit();  // as the host does once the session is handed over
    for (const CasoRelogio& c : {CasoRelogio{"0.2 day ahead", qint64(0.2 * 86400), false},
                                 CasoRelogio{"0.2 day behind", -qint64(0.2 * 86400), false},
                                 CasoRelogio{"exactly 0.125 day", 3 * 3600, true}}) {
        dialogs.ClearCalls();
        Relogios(c.diferenca);
        int mostrada = 0;
        QPointer<TF_NotasFiscais> tela;
        if (c.mostra)
            dialogs.OnModal("TF_NotasFiscais", [&](ui::Form& f) {
                ++mostrada;
                tela = static_cast<TF_NotasFiscais*>(&f);
                EXPECT_NE(F_NotasFiscaisDetalhe, nullptr);
                return int(ui::mrOk);
            });
        // The reserved argument means nothing.
        Ex_F_NotasFiscais(c.mostra ? 12345 : 0, true);
        EXPECT_EQ(mostrada, c.mostra ? 1 : 0) << c.nome;
        if (!c.mostra) {
            ASSERT_NE(dialogs.LastMessage(), nullptr) << c.nome;
            EXPECT_EQ(dialogs.LastMessage()->text,
                      QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            EXPECT_EQ(dialogs.LastMessage()->buttons, ui::MsgDlgButtons{ui::mbOK});
            dialogs.DiscardAnswers();
        }
        EXPECT_TRUE(tela.isNull()) << c.nome;
        EXPECT_EQ(F_NotasFiscais, nullptr) << c.nome;
        EXPECT_EQ(F_NotasFiscaisDetalhe, nullptr) << c.nome;
    }
}

// The export table: name, routine, the stand-alone certificate screen.
struct Exportacao {
    const char* nome;
    const char* rotina;
    bool avulso;
};
const Exportacao kExportacoes[] = {
    {"ex_impressao_certificado_sanitario_avulso_dramor", "ImprimeCertificadoSanitarioAvulsoDramor", true},
    {"ex_impressao_certificado_sanitario_tolmar", "ImprimeCertificadoSanitarioPedidoTolmar", false},
    {"ex_impressao_certificado_sanitario_tolmarnorte", "ImprimeCertificadoSanitarioPedidoTolmarNorte", false},
    {"ex_impressao_certificado_sanitario_dramor", "ImprimeCertificadoSanitarioPedidoDramor", false},
    {"ex_impressao_certificado_sanitario_quissa", "ImprimeCertificadoSanitarioPedidoQuissa", false},
    {"ex_impressao_certificado_sanitario_nevasco", "ImprimeCertificadoSanitarioPedidoNevasco", false},
    {"ex_impressao_certificado_sanitario_nevasco_ombrela", "ImprimeCertificadoSanitarioPedidoNevascoOmbrela",
     false},
    {"ex_impressao_certificado_sanitario_nevasco_borvala", "ImprimeCertificadoSanitarioPedidoNevascoBorvala",
     false},
    {"ex_ImpressaoCertificadoSanitarioNevascoTorbel", "ImprimeCertificadoSanitarioPedidoNevascoTorbel",
     false},
    {"ex_impressao_certificado_sanitario_marvesk", "ImprimeCertificadoSanitarioPedidoMarvesk", false},
    {"ex_impressao_certificado_sanitario_marvesk_dorvaz", "ImprimeCertificadoSanitarioPedidoMarveskDorvaz",
     false},
    {"ex_impressao_certificado_sanitario_fenwal", "ImprimeCertificadoSanitarioPedidoFenwal", false},
    {"ex_impressao_certificado_sanitario_sanvite", "ImprimeCertificadoSanitarioPedidoSanvite", false},
    {"ex_impressao_certificado_sanitario_trindeo", "ImprimeCertificadoSanitarioPedidoTrindeo", false},
    {"ex_impressao_certificado_sanitario_orlisa", "ImprimeCertificadoSanitarioPedidoOrlisa", false},
    {"ex_impressao_certificado_sanitario_demanta", "ImprimeCertificadoSanitarioPedidoDemanta", false},
    {"ex_impressao_certificado_sanitario_quorfe", "ImprimeCertificadoSanitarioPedidoQuorfe", false},
    {"ex_impressao_certificado_sanitario_zorvic_alimentos",
     "ImprimeCertificadoSanitarioPedidoZorvicAlimentos", false},
    {"ex_impressao_guia_transito_avulso_dramor", "ImprimeGuiaTransitoAvulsoDramor", true},
    {"ex_impressao_guia_transito_tolmar", "ImprimeGuiaTransitoPedidoTolmar", false},
    {"ex_impressao_guia_transito_tolmarnorte", "ImprimeGuiaTransitoPedidoTolmarNorte", false},
    {"ex_impressao_guia_transito_ostrel", "ImprimeGuiaTransitoPedidoOstrel", false},
    {"ex_impressao_guia_transito_dramorbeef", "ImprimeGuiaTransitoPedidoDramor", false},
    {"ex_ImpressaoGuiaTransitoQuissa", "ImprimeGuiaTransitoPedidoQuissa", false},
    {"ex_impressao_guia_transito_lorvane", "ImprimeGuiaTransitoPedidoLorvane", false},
    {"ex_impressao_guia_transito_nevasco", "ImprimeGuiaTransitoPedidoNevasco", false},
    {"ex_impressao_guia_transito_nevasco_ombrela", "ImprimeGuiaTransitoPedidoNevascoOmbrela", false},
    {"ex_ImpressaoGuiaTransitoNevascoTorbel", "ImprimeGuiaTransitoPedidoNevascoTorbel", false},
    {"ex_impressao_guia_transito_quintrel", "ImprimeGuiaTransitoPedidoQuintrel", false},
    {"ex_impressao_guia_transito_marvesk", "ImprimeGuiaTransitoPedidoMarvesk", false},
    {"ex_impressao_guia_transito_marvesk_dorvaz", "ImprimeGuiaTransitoPedidoMarveskDorvaz", false},
    {"ex_ImpressaoGuiaTransitoBrumal", "ImprimeGuiaTransitoPedidoBrumal", false},
    {"ex_impressao_guia_transito_brumal_fonteval", "ImprimeGuiaTransitoPedidoBrumalFonteval", false},
    {"ex_impressao_guia_transito_torbel", "ImprimeGuiaTransitoPedidoTorbel", false},
    {"ex_impressao_guia_transito_trindeo", "ImprimeGuiaTransitoPedidoTrindeo", false},
    {"ex_impressao_guia_transito_demanta", "ImprimeGuiaTransitoPedidoDemanta", false},
    {"ex_impressao_guia_transito_quorfe", "ImprimeGuiaTransitoPedidoQuorfe", false},
    {"ex_impressao_guia_transito_zorvic_alimentos", "ImprimeGuiaTransitoPedidoZorvicAlimentos", false},
};

// Every layout is printed by this library; each reads the host's screen and is driven with one in its own
// tests. Here: each name is found in its own table only.
TEST(ModNotasFiscaisExportacoes, EachNameIsFoundInItsOwnTableOnly) {
    ASSERT_EQ(std::size(kExportacoes), 38u);
    for (const Exportacao& e : kExportacoes) {
        const QString nome = QString::fromLatin1(e.nome);
        if (e.avulso) {
            EXPECT_NE(BuscaImpressao<TImpressaoCertificadoPedidoAvulso>(nome), nullptr) << e.nome;
            EXPECT_THROW(BuscaImpressao<TImpressaoCertificadoPedido>(nome), ErroCarregandoDll) << e.nome;
        } else {
            EXPECT_NE(BuscaImpressao<TImpressaoCertificadoPedido>(nome), nullptr) << e.nome;
            EXPECT_THROW(BuscaImpressao<TImpressaoCertificadoPedidoAvulso>(nome), ErroCarregandoDll) << e.nome;
        }
    }
    EXPECT_EQ(TabelaExportacoes<TImpressaoCertificadoPedido>::Instancia().Nomes().size(), 36);
    EXPECT_EQ(TabelaExportacoes<TImpressaoCertificadoPedidoAvulso>::Instancia().Nomes().size(), 2);
}

TEST(ModNotasFiscaisExportacoes, NamesAreMatchedExactly) {
    for (const char* nome : {"ex_impressao_certificado_sanitario_Nevasco",
                             "EX_IMPRESSAO_GUIA_TRANSITO_TOLMAR", "ex_impressaoGuiaTransitoQuissa", ""})
        EXPECT_THROW(BuscaImpressao<TImpressaoCertificadoPedido>(QString::fromLatin1(nome)),
                     ErroCarregandoDll)
            << nome;
}

}  // namespace
