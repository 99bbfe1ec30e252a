#include "printing/certificates/avulsa/U_Impressao_Guia_Transito_Avulso_Torbel.h"

#include "platform/textprint/RDprint.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificados;

namespace {

// The year's two digits from column 143.
constexpr int kColunas = 144;

FormaDuasFormas forma() {
    FormaDuasFormas f;
    f.F = 15;
    // Row 27 is the block's first line, whose totals stand on the weight and quantity columns: 12 product
    // rows in both forms.
    f.R = 12;
    f.colunaCodigo = 7;
    f.produto = {20, 80, 101, 122};
    f.bloco = {.notas = {27, 26}, .serie = {27, 53}, .peso = {27, 80}, .quantidade = {27, 101},
               .graus = {27, 116}, .embarque = {29, 40}, .remetente = {29, 104}, .marca = {30, 40},
               .consignatario = {30, 104}, .sif = {31, 40}, .embarcador = {31, 104}, .transporte = {32, 40},
               .destino = {32, 104}, .hora = {33, 40}, .lacre = {33, 104}, .vias = {34, 89},
               .local = {40, 49}, .dia = {40, 99}, .mes = {40, 113}, .ano = {40, 143},
               .estiloData = textprint::normal, .serieTresParaUm = true, .sifDigitado = false,
               .anoDoisDigitos = true};
    return f;
}

FormaDuasFormas comestivel() {
    FormaDuasFormas f = forma();
    f.colunaPreenchimentoUnico = 7;
    BlocoDuasFormas quebra = f.bloco;
    quebra.colunaSerieTres = 60;
    quebra.estiloData = textprint::comp17;
    f.blocoQuebra = quebra;
    return f;
}

FormaDuasFormas naoComestivel() {
    FormaDuasFormas f = forma();
    BlocoDuasFormas continuacao = f.bloco;
    continuacao.vias = {34, 104};
    f.blocoContinuacao = continuacao;
    f.blocoQuebra = f.bloco;
    f.bloco.vias = {34, 104};
    f.bloco.estiloData = textprint::comp17;
    return f;
}

}  // namespace

void ImprimeGuiaTransitoTorbel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& t = **formulario;
    // The page takes the year whole, at the same pitch, and grows for a fill row that runs past it.
    if (t.RDprint1->TamanhoQteColunas < kColunas) t.RDprint1->TamanhoQteColunas = kColunas;
    struct GuardaAjuste {
        textprint::TRDprint& rd;
        bool ajusta;
        ~GuardaAjuste() { rd.AjustaPagina = ajusta; }
    } guarda{*t.RDprint1, t.RDprint1->AjustaPagina};
    t.RDprint1->AjustaPagina = true;
    t.ImprimeDuasFormas({QString(), comestivel(), naoComestivel()});
}
