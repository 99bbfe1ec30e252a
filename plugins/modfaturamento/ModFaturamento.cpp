// Export unit of ModFaturamento: its load and unload, the screen entry points the host calls and the
// table of print layouts. DBSync and LibExit are exported by the core's entry unit.

#include <cstdint>

#include "core/U_Biblioteca.h"
#include "core/U_Exportacoes.h"
#include "platform/ui/Application.h"
#include "printing/certificates/avulsa/U_ImpressaoCertificadoAvulsoQuissa.h"
#include "printing/certificates/avulsa/U_ImpressaoCertificadoAvulsoQuorfe.h"
#include "printing/certificates/avulsa/U_ImpressaoCertificadoAvulsoVelturo.h"
#include "printing/certificates/avulsa/U_ImpressaoCertificadoAvulsoZorvicAlimentos.h"
#include "printing/certificates/avulsa/U_ImpressaoGuiaTransitoAvulsoQuissa.h"
#include "printing/certificates/avulsa/U_ImpressaoGuiaTransitoAvulsoQuorfe.h"
#include "printing/certificates/avulsa/U_ImpressaoGuiaTransitoAvulsoVelturo.h"
#include "printing/certificates/avulsa/U_ImpressaoGuiaTransitoAvulsoZorvicAlimentos.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Demanta.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Trindeo.h"
#include "printing/certificates/avulsa/U_Impressao_Guia_Transito_Avulso_Brumal.h"
#include "printing/certificates/avulsa/U_Impressao_Guia_Transito_Avulso_Quintrel.h"
#include "printing/certificates/avulsa/U_Impressao_Guia_Transito_Avulso_Trindeo.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Lorvane.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Demanta.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Fenwal.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_LorvaneNovo.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Marvesk.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Amblor.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Galvene.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Silvatro.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Nevasco.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_NevascoOmbrela.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Pedralva.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Tessalo.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_TolmarNorte.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsaPedralva.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco_Resqua.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco_Ulvena.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Vexagraf.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaAmblor.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaAvulsaServicoVindema.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaLorvane.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaDemanta.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaDrusko.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaNevasco.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaOrlisa.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaPelvor.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaTessalo.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaValdrino.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaGalven.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaFenwal.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaMarvesk.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaMarveskCP.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaNevascoBorvala.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaSilvatro.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaNevascoContinuo.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaNevascoPlanta.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaPedralva.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaTolmar.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"

namespace {
// Loads the library's start-up objects and publishes what the host looks up by name. The static
// object carga is constructed when the library is loaded and destroyed when it is unloaded, so
// that work needs no call from the host. The entry points build a screen, store it in its global
// and hand it to ExibeFormulario. Below them, each EXPORTA line ties an exported name to a print
// routine, and the macro chosen sets the kind of document. Exported names follow no single pattern
// and are matched as written, so ex_impressao_nota_saida_ombrela leads to
// ImprimeNotaSaidaNevascoOmbrela and a changed letter breaks the lookup.
CargaBiblioteca carga;
}  // namespace

extern "C" {

// The host's menu reaches this function from two entries, faturamento and notas-faturadas, so a
// change here affects both. The first argument has no name because it is not used, but it has to
// stay: the caller passes two arguments, and the C linkage leaves nothing in the symbol that would
// reveal a different signature. For the same reason neither the types nor their order can change
// on one side alone.
void executa_faturamento(int32_t, bool modal) {
    // The global is set before the screen is shown, so code that runs while it is open can reach
    // it through F_Faturamento. The constructor runs before the assignment, so during construction
    // the global still has its earlier value. If the constructor throws, the global is left as it
    // was and nothing is shown. Each call builds a new screen, with the application object passed
    // as its owner.
    F_Faturamento = new TF_Faturamento(&ui::Application::Instance());
    // The host's choice between modal and non-modal is passed on unchanged. Nothing is returned
    // and no exception is caught here, so a failure while showing the screen goes on to the
    // caller.
    ExibeFormulario(F_Faturamento, modal);
}

// Shares F_Nota_Avulsa with ex_nota_avulsa_impressao below. Once this has run, the print entry
// finds the global set and returns this visible screen instead of building a hidden one. Renaming
// the global or giving this function one of its own would separate the two.
void ex_nota_avulsa(int32_t, bool modal) {
    // Unlike the print entry below, this one builds a new screen even when the global is already
    // set, and the global then means the newest one. The new screen is not passed to
    // RegistraObjetoDaBiblioteca here; the application object is its owner.
    F_Nota_Avulsa = new TF_Nota_Avulsa(&ui::Application::Instance());
    // This call is the difference between an opened screen and the hidden one of the print entry,
    // which never gets here.
    ExibeFormulario(F_Nota_Avulsa, modal);
}

// The hidden stand-alone-note screen the host hands to the service-note layout.
TF_Nota_Avulsa* ex_nota_avulsa_impressao() {
    // The screen is built on first need and then reused: with the global null, the first call
    // creates it, and a second call skips the block and returns the same pointer. The test looks
    // only at the pointer, so whoever frees the form must also set F_Nota_Avulsa to null, or the
    // next call would return a form that no longer exists.
    if (!F_Nota_Avulsa) {
        // The form is constructed but not passed to ExibeFormulario, so it stays hidden.
        // Registration sits inside this branch, so it happens once for each screen built here, and
        // a screen that ex_nota_avulsa opened is not registered by a later print call. If the
        // constructor throws, the global stays null, nothing is registered and the next call tries
        // again.
        F_Nota_Avulsa = new TF_Nota_Avulsa(&ui::Application::Instance());
        // Freed with the library, as the screens it shows.
        RegistraObjetoDaBiblioteca(F_Nota_Avulsa);
    }
    // The result is never null, and the caller does not own it: it is the shared screen, so
    // whatever a caller sets on it is still there for the next one. The C linkage fixes only the
    // symbol's name. The pointer is still to a C++ class, so host and library must be built with
    // the same definition of TF_Nota_Avulsa.
    return F_Nota_Avulsa;
}

}  // extern "C"

// Print layouts, found by the name the installation configures: one line per layout, as each is built.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_ImpressaoNotaSaidaPedralva, ImprimeNotaSaidaPedralva)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_tolmar, ImprimeNotaSaidaTolmar)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_tolmarnorte, ImprimeNotaSaidaTolmarNorte)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_lorvane, ImprimeNotaSaidaLorvane)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_ImpressaoNotaSaidaLorvaneNovo, ImprimeNotaSaidaLorvaneNovo)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_amblor, ImprimeNotaSaidaAmblor)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_nevasco, ImprimeNotaSaidaNevasco)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_nevasco_ulvena, ImprimeNotaSaidaNevascoUlvena)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_nevasco_resqua, ImprimeNotaSaidaNevascoResqua)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_nevasco_continuo, ImprimeNotaSaidaNevascoContinuo)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_nevasco_borvala, ImprimeNotaSaidaNevascoBorvala)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_galven, ImprimeNotaSaidaGalven)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_silvatro, ImprimeNotaSaidaSilvatro)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_marvesk, ImprimeNotaSaidaMarvesk)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_marveskcp, ImprimeNotaSaidaMarveskCP)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_fenwal, ImprimeNotaSaidaFenwal)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_ombrela, ImprimeNotaSaidaNevascoOmbrela)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_demanta, ImprimeNotaSaidaDemanta)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_valdrino, ImprimeNotaSaidaValdrino)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_tessalo, ImprimeNotaSaidaTessalo)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_ImpressaoNotaSaidaPelvor, ImprimeNotaSaidaPelvor)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_orlisa, ImprimeNotaSaidaOrlisa)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_drusko, ImprimeNotaSaidaDrusko)
EXPORTA_IMPRESSAO_NOTA_SERVICO(ex_impressao_nota_saida_avulsa_servico_Vindema, ImprimeNotaSaidaAvulsaServicoVindema)

// Sanitary certificates and transit guides of stand-alone notes.
EXPORTA_IMPRESSAO_CERTIFICADO(ex_impressao_certificado_sanitario_trindeo, ImprimeCertificadoSanitarioTrindeo)
EXPORTA_IMPRESSAO_CERTIFICADO(ex_impressao_certificado_sanitario_demanta, ImprimeCertificadoSanitarioDemanta)
EXPORTA_IMPRESSAO_CERTIFICADO(ex_impressao_guia_transito_trindeo, ImprimeGuiaTransitoTrindeo)
EXPORTA_IMPRESSAO_CERTIFICADO(ex_impressao_guia_transito_quintrel, ImprimeGuiaTransitoQuintrel)
EXPORTA_IMPRESSAO_CERTIFICADO(ex_impressaoGuiaTransitoBrumal, ImprimeGuiaTransitoBrumal)
EXPORTA_IMPRESSAO_CERTIFICADO(ex_impressao_certificado_sanitario_quissa, ImprimeCertificadoSanitarioQuissa)
EXPORTA_IMPRESSAO_CERTIFICADO(ex_impressao_certificado_sanitario_velturo, ImprimeCertificadoSanitarioVelturo)
EXPORTA_IMPRESSAO_CERTIFICADO(ex_impressao_certificado_sanitario_avulso_quorfe, ImprimeCertificadoSanitarioQuorfe)
EXPORTA_IMPRESSAO_CERTIFICADO(ex_impressao_certificado_sanitario_zorvic_alimentos, ImprimeCertificadoSanitarioZorvicAlimentos)
EXPORTA_IMPRESSAO_CERTIFICADO(ex_ImpressaoGuiaTransitoQuissa, ImprimeGuiaTransitoQuissa)
EXPORTA_IMPRESSAO_CERTIFICADO(ex_impressao_guia_transito_velturo, ImprimeGuiaTransitoVelturo)
EXPORTA_IMPRESSAO_CERTIFICADO(ex_impressao_guia_transito_avulso_quorfe, ImprimeGuiaTransitoQuorfe)
EXPORTA_IMPRESSAO_CERTIFICADO(ex_impressao_guia_transito_zorvic_alimentos, ImprimeGuiaTransitoZorvicAlimentos)

// Stand-alone notes, called by the host with the notes under VELDA.CLAUSULA_IN key 0.
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_nevasco_ulvena, ImprimeNotaAvulsaNevascoUlvena)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_nevasco_resqua, ImprimeNotaAvulsaNevascoResqua)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_ImpressaoNotaAvulsaPedralva, ImprimeNotaAvulsaPedralva)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_vexagraf, ImprimeNotaAvulsaVexagraf)

// Customer-return notes, called by the host's customer-return screen.
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_devolucao_lorvane, ImprimeNotaDevolucaoLorvane)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_ImpressaoNotaDevolucaoLorvaneNovo, ImprimeNotaDevolucaoLorvaneNovo)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_ImpressaoNotaDevolucaoPedralva, ImprimeNotaDevolucaoPedralva)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_devolucao_tolmarnorte, ImprimeNotaDevolucaoTolmarNorte)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_devolucao_nevasco, ImprimeNotaDevolucaoNevasco)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_devolucao_nevasco_continuo, ImprimeNotaDevolucaoNevascoContinuo)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_devolucao_nevasco_ulvena, ImprimeNotaDevolucaoNevascoUlvena)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_devolucao_nevasco_resqau, ImprimeNotaDevolucaoNevascoResqua)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_devolucao_nevasco_ombrela, ImprimeNotaDevolucaoNevascoOmbrela)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_devolucao_nevasco_borvala, ImprimeNotaDevolucaoNevascoBorvala)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_devolucao_tessalo, ImprimeNotaDevolucaoTessalo)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_ImpressaoNotaDevolucaoPelvor, ImprimeNotaDevolucaoPelvor)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_devolucao_marvesk, ImprimeNotaDevolucaoMarvesk)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_devolucao_marveskcp, ImprimeNotaDevolucaoMarveskCP)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_devolucao_demanta, ImprimeNotaDevolucaoDemanta)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_devolucao_fenwal, ImprimeNotaDevolucaoFenwal)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_devolucao_drusko, ImprimeNotaDevolucaoDrusko)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_devolucao_amblor, ImprimeNotaDevolucaoAmblor)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_devolucao_galvene, ImprimeNotaDevolucaoGalvene)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_devolucao_silvatro, ImprimeNotaDevolucaoSilvatro)
