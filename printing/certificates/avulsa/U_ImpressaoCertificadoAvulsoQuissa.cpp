/*
 * Prints the sanitary certificate by describing a page as data and handing it to
 * ImprimePreenchimento. The entry function builds the non-edible page first and adds a variant
 * callback that overwrites its product area when the edible flag is 1. The closing block is bound
 * through the screen's TelaDeImpressao and reads the same flag from the print context, so the
 * product columns and the totals columns must change together.
 */
#include "printing/certificates/avulsa/U_ImpressaoCertificadoAvulsoQuissa.h"

#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

// The block stands from row 25 (the current row after a row more when the flag is 0); a flag other than
// 0 and 1 takes the non-edible page but leaves the block one row higher.
void ImprimeTotaisCertificadoSanitarioQuissa(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t,
                                             ContextoImpressao& c) {
    // Both pages bring the block to row 25: edible products fill rows 15 to 24 and leave r at 25,
    // while the others fill 12 to 23, leave 24 and need this step.
    if (c.comestivel == 0) ++c.r;
    const int P = c.r;
    // Rows are written as they fall when P is 25; with P at 24, l(33) gives 32.
    auto l = [P](int linha) { return P + linha - 25; };
    const bool E = c.comestivel == 1;
    auto col = [E](int comestivel, int outro) { return E ? comestivel : outro; };
    // Weight and quantity below come from the screen's totals, not from c, so they depend on
    // TelaDeImpressao storing them after each product.
    const DadosBloco d = t.DadosDoBloco();
    const std::vector<ItemFolha> folha = {
        Item(l(25), 22, comp17, Fixo(d.notas)),
        Item(l(25), 55, comp17, Fixo(d.serie)),
        Item(l(25), col(72, 76), comp17, Fixo(FormataPeso(t.Total_Peso))),
        Item(l(25), col(92, 96), comp17, Fixo(FormataQuantidade(t.Total_Quantidade, 9, 3))),
        Item(l(25), col(109, 113), comp17, Fixo(d.graus)),
        Item(l(27), 33, comp17, Fixo(d.embarque), Se(E)),
        Item(l(28), 33, comp17, Fixo(FormataMarcaSif(d.marca, "SifQuissa")), Se(E)),
        Item(l(29), 33, comp17, Fixo(d.origem), Se(E)),
        Item(l(30), 33, comp17, Fixo(d.transporte), Se(E)),
        Item(l(31), 33, comp17, Fixo(d.hora), Se(!d.hora.isEmpty())),
        Item(l(31), 89, comp17, Fixo(d.lacre)),
        Item(l(27), 89, comp17, Fixo(d.remetente)),
        Item(l(28), 89, comp17, Fixo(d.consignatario)),
        Item(l(29), 89, comp17, Fixo(d.embarcador)),
        Item(l(30), 89, comp17, Fixo(d.destino)),
        Item(l(33), 71, comp17, Fixo(d.vias), Se(E)),
        Item(l(35), 62, comp17, Fixo(FormataLocal(d.cidade, 30, true)), Se(E)),
        Item(l(35), col(94, 75), normal, Fixo(d.dia)),
        Item(l(35), col(107, 103), normal, Fixo(d.mes)),
        Item(l(35), col(130, 121), normal, Fixo(d.ano)),
    };
    ImprimeFolha(*t.RDprint1, folha, t.Col);
}

void ImprimeCertificadoSanitarioQuissa(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& t = **formulario;
    TelaImpressao tela =
        t.TelaDeImpressao([&t](ContextoImpressao& c) { ImprimeTotaisCertificadoSanitarioQuissa(t, c); });
    data::Query& r = *t.Q_Relatorio;
    FolhaPreenchimento folha = FolhaCompacta(r, 12, 12, {4, 76, 96, 113}, 4, 132, 124);
    folha.consultaProdutos = QString();
    // Only the first row, the row count and the product items are taken from the edible page;
    // everything else already set on f stays.
    folha.variante = [&r](FolhaPreenchimento& f, int comestivel) {
        if (comestivel != 1) return;
        FolhaPreenchimento e = FolhaCompacta(r, 15, 10, {4, 72, 92, 109}, 4, 132, 124);
        f.R0 = e.R0;
        f.N = e.N;
        f.produto = e.produto;
    };
    folha.colunaContinuaObservacao = 124;
    ImprimePreenchimento(tela, folha);
}
