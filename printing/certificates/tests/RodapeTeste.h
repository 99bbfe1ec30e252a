/*
 * Puts this group's layouts into the shared table of exports for the length of a test, and puts
 * the former entries back afterwards. The print helper feeds one note to a new screen and clicks
 * its print button, while a counter in place of the preview window shows whether a preview was
 * opened.
 */
#pragma once
// What the tests of the trailing-observation and page-foot layouts (Tolmar, TolmarNorte, Marvesk,
// Fenwal, Dramor, the Tolmar and BrumalFonteval guides) share: the compact layouts' note and screen,
// with these layouts registered under their names.

#include "printing/certificates/tests/CompactosTeste.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Dramor.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Fenwal.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Marvesk.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Tolmar.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_TolmarNorte.h"
#include "printing/certificates/avulsa/U_Impressao_Guia_Transito_Avulso_Tolmar.h"
#include "printing/certificates/avulsa/U_impressaoGuiaTransitoAvulsoBrumalFonteval.h"

namespace rodape {

using namespace compactos;

class Rodape : public Compactos {
  protected:
    void SetUp() override {
        Compactos::SetUp();
        // The former routine is read before the new one replaces it, and pushed in list order, so
        // entry i of `proprias` belongs to entry i of `kProprias`.
        for (const auto& [nome, rotina] : kProprias) {
            proprias.push_back(Anterior(nome));
            TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra(nome, rotina);
        }
        textprint::DefineApresentacaoPreview(
            [this](textprint::TRDprint&, textprint::TextPreview&) { ++previews; });
    }
    void TearDown() override {
        // The order of set-up reversed: screen first, then the table, then the base.
        tela.reset();
        for (size_t i = 0; i < kProprias.size(); ++i)
            TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra(kProprias[i].first, proprias[i]);
        Compactos::TearDown();
    }
    // As Imprime, through the print button.
    void ImprimeNaImpressora(int documento, const Digitado& d = Digitado()) {
        data::MemoryDataset nfe;
        nfe.FieldDefs().Add("SEQUENCIAL_NOTA", data::ftFloat);
        nfe.FieldDefs().Add("NUMERO_DOCUMENTO", data::ftFloat);
        nfe.FieldDefs().Add("CODIGO_EMPRESA", data::ftFloat);
        nfe.CreateDataSet();
        nfe.AppendRecord({501, 7001, 1});
        tela = std::make_unique<Tela>(nullptr, &nfe);
        tela->ShowForm();
        ui::testing::UserType(*tela->edMeioTransporte, d.meio);
        tela->edHoraLacre->SetTime(d.hora);
        // Without a text in `d`, the memo keeps what the screen put there.
        if (!d.memo.isEmpty()) tela->Memo1->SetText(d.memo);
        ui::testing::UserChooseItem(*tela->rgTipoDocumento, documento);
        trabalhos.clear();
        // Zeroed right before the click, so the count is that of this print.
        previews = 0;
        ui::testing::UserClick(*tela->B_Imprime);
    }
    // The rows of the page from `de` to `ate` holding text.
    static int LinhasComTexto(const textprint::Pagina& p, int de, int ate) {
        int n = 0;
        for (int l = de; l <= ate; ++l) n += p.Texto(l).trimmed().isEmpty() ? 0 : 1;
        return n;
    }

    // Adding a layout here is enough for it to be registered and undone, as set-up and tear-down
    // both walk this list.
    const std::vector<Exportacao> kProprias = {
        {"ex_impressao_certificado_sanitario_tolmar", &ImprimeCertificadoSanitarioTolmar},
        {"ex_impressao_certificado_sanitario_tolmarnorte", &ImprimeCertificadoSanitarioTolmarNorte},
        {"ex_impressao_certificado_sanitario_marvesk", &ImprimeCertificadoSanitarioMarvesk},
        {"ex_impressao_certificado_sanitario_fenwal", &ImprimeCertificadoSanitarioFenwal},
        {"ex_impressao_certificado_sanitario_dramor", &ImprimeCertificadoSanitarioDramor},
        {"ex_impressao_guia_transito_tolmar", &ImprimeGuiaTransitoTolmar},
        {"ex_impressao_guia_transito_brumal_fonteval", &ImprimeGuiaTransitoBrumalFonteval},
    };
    std::vector<TImpressaoCertificado> proprias;
    int previews = 0;
};

}  // namespace rodape
