/*
 * Sets the page length and spacing on the form's printer, then prints the Ostrel guide with one
 * layout for both kinds of product. Instead of the form's own ImprimeDuasFormas it calls the free
 * function, because it has to pass in a changed print description whose product check also
 * lengthens the page.
 */
#include "printing/certificates/avulsa/U_Impressao_Guia_Transito_Avulso_Ostrel.h"

#include "platform/textprint/RDprint.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificados;

namespace {

// Both the place-and-date items and the page length set during the print use this row, so changing
// it here keeps them in step.
constexpr int kLinhaData = 49;

FormaDuasFormas forma() {
    FormaDuasFormas f;
    f.F = 17;
    f.R = 14;
    f.produto = {1, 68, 86, 108};
    f.colunaObservacao = 1;
    f.largura = 131;
    f.colunaPreenchimento = 1;
    f.bloco = {.notas = {33, 18}, .serie = {33, 41}, .peso = {33, 68}, .quantidade = {33, 86},
               .graus = {33, 115}, .embarque = {36, 22}, .remetente = {36, 83}, .marca = {38, 22},
               .consignatario = {38, 83}, .sif = {40, 32}, .embarcador = {40, 83}, .transporte = {42, 25},
               .destino = {42, 83}, .hora = {44, 42}, .lacre = {44, 83}, .vias = {46, 81},
               .local = {kLinhaData, 33}, .dia = {kLinhaData, 73}, .mes = {kLinhaData, 83},
               .ano = {kLinhaData, 123}, .marcaFixa = QStringLiteral("DIDAVADURO")};
    return f;
}

}  // namespace

void ImprimeGuiaTransitoOstrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& t = **formulario;
    // The screen has no page for this guide: its own length and spacing, before the product check.
    t.RDprint1->TamanhoQteLinhas = 48;
    t.RDprint1->TamanhoQteLPP = textprint::Oito;
    const DuasFormas membro{QString(), forma(), forma()};
    // The place-and-date line stands a row below those 48: the page takes it, at the same spacing.
    textprint::TRDprint& rd = *t.RDprint1;
    // The callback for the block is left empty: the block's layout travels in membro and its typed
    // values come from DigitadosDoBloco.
    const TelaImpressao base = t.TelaDeImpressao(std::function<void()>());
    TelaImpressao tela = base;
    // The base query is kept by copy and runs first, so it still meets the 48 lines set above. The
    // length then rises to 49, and a page that is already longer is left alone.
    tela.consultaComestivel = [&rd, consulta = base.consultaComestivel](const QString& tag) {
        const int comestivel = consulta(tag);
        if (rd.TamanhoQteLinhas < kLinhaData) rd.TamanhoQteLinhas = kLinhaData;
        return comestivel;
    };
    ImprimeDuasFormas(tela, membro, t.DigitadosDoBloco(), [&t](const QString& l) { return t.RemoveChar(l); });
}
