// Export unit of ModNotasFiscais: the start-up set, the fiscal-notes register's entry point and the
// order-based certificate and transit-guide prints, found by the host by their exact names.

#include <cstdint>

#include "core/U_DataModule_Library.h"
#include "core/U_Erro.h"
#include "core/U_Exportacoes.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_PesquisaGlobal5.h"
#include "fiscalnotes/register/U_NotasFiscais.h"
#include "fiscalnotes/register/U_PesquisaGlobalXE.h"
#include "platform/ui/Application.h"
#include "plugins/modnotasfiscais/ModNotasFiscais.h"
#include "printing/certificates/orderbased/U_ImpressaoCertificadoPedido.h"

// Supplies the objects the library creates at load, the entry point of its register screen and the
// table of order-based prints. ModNotasFiscais.cpp passes this set to its static carga object, so
// the function runs while the library is still loading. Each EXPORTA line ties an exported name to
// a routine, and the two avulso exports use a macro of their own. ModFaturamento exports some of
// the same names, such as ex_ImpressaoGuiaTransitoQuissa, for other routines, so a name has
// meaning only together with its library. Case counts too: ex_ImpressaoGuiaTransitoBrumal is here,
// ex_impressaoGuiaTransitoBrumal is there.
ConjuntoDaCarga ConjuntoNotasFiscais() {
    // The order of the list is part of its meaning. The set is created and freed in this same
    // order, not in reverse, so DataModule_Library comes last both times: the dialogs are built
    // before it exists and are gone before it is freed. A new dialog that uses the data module
    // while being destroyed therefore goes above it, and no dialog can count on it in its
    // constructor. Because this runs during static initialization, the function must not rely on
    // namespace-scope objects of other source files that need a constructor, as their order across
    // files is not defined.
    return {ObjetoGlobal(F_PesquisaGlobal),
            ObjetoGlobal(F_PesquisaGlobal2),
            ObjetoGlobal(F_PesquisaGlobal5),
            ObjetoGlobal(F_PesquisaGlobalXE),
            ObjetoGlobal(F_Erro),
            ObjetoGlobal(DataModule_Library)};
}

extern "C" {

// The first argument is reserved by the host and ignored.
void Ex_F_NotasFiscais(int32_t, bool modal) {
    // F_NotasFiscais is not part of the start-up set, so the screen exists only once the host
    // calls this function. Each call builds a new one, owned by the application object, and the
    // global then points to the newest. The assignment comes before the screen is shown, so code
    // running while it is open finds it through the global. If the constructor throws, the global
    // keeps its earlier value.
    F_NotasFiscais = new TF_NotasFiscais(&ui::Application::Instance());
    // The modal flag goes through as the host gave it, and an exception is not caught here. The
    // host's menu finds this function by the text Ex_F_NotasFiscais in its table, so the name has
    // to be changed in both places together.
    ExibeFormulario(F_NotasFiscais, modal);
}

}  // extern "C"

// Order-based certificates and transit guides: one line per export, its print routine and its shape.
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO_AVULSO(ex_impressao_certificado_sanitario_avulso_dramor,
                                            ImprimeCertificadoSanitarioAvulsoDramor)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_certificado_sanitario_tolmar,
                                     ImprimeCertificadoSanitarioPedidoTolmar)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_certificado_sanitario_tolmarnorte,
                                     ImprimeCertificadoSanitarioPedidoTolmarNorte)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_certificado_sanitario_dramor,
                                     ImprimeCertificadoSanitarioPedidoDramor)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_certificado_sanitario_quissa,
                                     ImprimeCertificadoSanitarioPedidoQuissa)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_certificado_sanitario_nevasco,
                                     ImprimeCertificadoSanitarioPedidoNevasco)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_certificado_sanitario_nevasco_ombrela,
                                     ImprimeCertificadoSanitarioPedidoNevascoOmbrela)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_certificado_sanitario_nevasco_borvala,
                                     ImprimeCertificadoSanitarioPedidoNevascoBorvala)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_ImpressaoCertificadoSanitarioNevascoTorbel,
                                     ImprimeCertificadoSanitarioPedidoNevascoTorbel)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_certificado_sanitario_marvesk,
                                     ImprimeCertificadoSanitarioPedidoMarvesk)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_certificado_sanitario_marvesk_dorvaz,
                                     ImprimeCertificadoSanitarioPedidoMarveskDorvaz)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_certificado_sanitario_fenwal,
                                     ImprimeCertificadoSanitarioPedidoFenwal)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_certificado_sanitario_sanvite,
                                     ImprimeCertificadoSanitarioPedidoSanvite)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_certificado_sanitario_trindeo,
                                     ImprimeCertificadoSanitarioPedidoTrindeo)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_certificado_sanitario_orlisa,
                                     ImprimeCertificadoSanitarioPedidoOrlisa)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_certificado_sanitario_demanta,
                                     ImprimeCertificadoSanitarioPedidoDemanta)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_certificado_sanitario_quorfe,
                                     ImprimeCertificadoSanitarioPedidoQuorfe)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_certificado_sanitario_zorvic_alimentos,
                                     ImprimeCertificadoSanitarioPedidoZorvicAlimentos)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO_AVULSO(ex_impressao_guia_transito_avulso_dramor,
                                            ImprimeGuiaTransitoAvulsoDramor)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_guia_transito_tolmar, ImprimeGuiaTransitoPedidoTolmar)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_guia_transito_tolmarnorte,
                                     ImprimeGuiaTransitoPedidoTolmarNorte)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_guia_transito_ostrel, ImprimeGuiaTransitoPedidoOstrel)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_guia_transito_dramorbeef, ImprimeGuiaTransitoPedidoDramor)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_ImpressaoGuiaTransitoQuissa, ImprimeGuiaTransitoPedidoQuissa)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_guia_transito_lorvane, ImprimeGuiaTransitoPedidoLorvane)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_guia_transito_nevasco, ImprimeGuiaTransitoPedidoNevasco)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_guia_transito_nevasco_ombrela,
                                     ImprimeGuiaTransitoPedidoNevascoOmbrela)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_ImpressaoGuiaTransitoNevascoTorbel,
                                     ImprimeGuiaTransitoPedidoNevascoTorbel)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_guia_transito_quintrel, ImprimeGuiaTransitoPedidoQuintrel)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_guia_transito_marvesk, ImprimeGuiaTransitoPedidoMarvesk)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_guia_transito_marvesk_dorvaz,
                                     ImprimeGuiaTransitoPedidoMarveskDorvaz)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_ImpressaoGuiaTransitoBrumal, ImprimeGuiaTransitoPedidoBrumal)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_guia_transito_brumal_fonteval,
                                     ImprimeGuiaTransitoPedidoBrumalFonteval)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_guia_transito_torbel, ImprimeGuiaTransitoPedidoTorbel)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_guia_transito_trindeo, ImprimeGuiaTransitoPedidoTrindeo)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_guia_transito_demanta, ImprimeGuiaTransitoPedidoDemanta)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_guia_transito_quorfe, ImprimeGuiaTransitoPedidoQuorfe)
EXPORTA_IMPRESSAO_CERTIFICADO_PEDIDO(ex_impressao_guia_transito_zorvic_alimentos,
                                     ImprimeGuiaTransitoPedidoZorvicAlimentos)
