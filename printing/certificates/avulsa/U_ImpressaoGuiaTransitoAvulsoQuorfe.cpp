#include "printing/certificates/avulsa/U_ImpressaoGuiaTransitoAvulsoQuorfe.h"

#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

void ImprimeTotaisGuiaTransitoQuorfeComestivel(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t,
                                               ContextoImpressao& c) {
    // A row at its start and one after the totals line.
    c.r += 2;
    const DadosBloco d = t.DadosDoBloco();
    const std::vector<ItemFolha> folha = {
        Item(29, 32, comp17, Fixo(d.notas)),
        Item(29, 63, comp17, Fixo(d.serie)),
        Item(29, 70, comp17, Fixo(FormataPeso(t.Total_Peso))),
        Item(29, 90, comp17, Fixo(FormataQuantidade(t.Total_Quantidade))),
        Item(29, 114, comp17, Fixo(d.graus)),
        Item(31, 27, comp17, Fixo(d.embarque)),
        Item(31, 98, comp17, Fixo(d.remetente)),
        Item(33, 26, comp17, Fixo(d.marca)),
        Item(33, 103, comp17, Fixo(d.consignatario)),
        Item(35, 35, comp17, Fixo(d.origem)),
        Item(35, 102, comp17, Fixo(d.embarcador)),
        Item(37, 28, comp17, Fixo(d.transporte)),
        Item(37, 97, comp17, Fixo(d.destino)),
        Item(39, 36, comp17, Fixo(d.hora), Se(!d.hora.isEmpty())),
        Item(39, 100, comp17, Fixo(d.lacre)),
        Item(41, 75, comp17, Fixo(d.vias)),
        Item(49, 50, normal, Fixo(FormataLocal(d.cidade, 24))),
        Item(49, 92, normal, Fixo(d.dia)),
        Item(49, 103, normal, Fixo(d.mes)),
        Item(49, 134, normal, Fixo(d.ano)),
    };
    ImprimeFolha(*t.RDprint1, folha, t.Col);
}

void ImprimeTotaisGuiaTransitoQuorfe(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t, ContextoImpressao& c) {
    // A row at its start, one after the totals line and one after the shipper.
    c.r += 3;
    const DadosBloco d = t.DadosDoBloco();
    const std::vector<ItemFolha> folha = {
        Item(25, 25, comp17, Fixo(d.notas)),
        Item(25, 57, comp17, Fixo(d.serie)),
        Item(25, 70, comp17, Fixo(FormataPeso(t.Total_Peso))),
        Item(25, 90, comp17, Fixo(FormataQuantidade(t.Total_Quantidade))),
        Item(25, 110, comp17, Fixo(d.graus)),
        Item(27, 32, comp17, Fixo(d.embarque)),
        Item(27, 92, comp17, Fixo(d.remetente)),
        Item(28, 30, comp17, Fixo(d.marca)),
        Item(28, 97, comp17, Fixo(d.consignatario)),
        Item(29, 37, comp17, Fixo(d.origem)),
        Item(29, 95, comp17, Fixo(d.embarcador)),
        Item(31, 30, comp17, Fixo(d.transporte)),
        Item(31, 90, comp17, Fixo(d.destino)),
        Item(32, 39, comp17, Fixo(d.hora), Se(!d.hora.isEmpty())),
        Item(32, 92, comp17, Fixo(d.lacre)),
        Item(34, 78, comp17, Fixo(d.vias)),
        Item(36, 50, normal, Fixo(FormataLocal(d.cidade, 24))),
        Item(36, 95, normal, Fixo(d.dia)),
        Item(36, 108, normal, Fixo(d.mes)),
        Item(36, 134, normal, Fixo(d.ano)),
    };
    ImprimeFolha(*t.RDprint1, folha, t.Col);
}

void ImprimeGuiaTransitoQuorfe(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& t = **formulario;
    // The layout is the one of the flag at the start, for the whole call.
    const bool comestivel = t.layout_comestivel != 0;
    TelaImpressao tela = t.TelaDeImpressao([&t, comestivel](ContextoImpressao& c) {
        if (comestivel)
            ImprimeTotaisGuiaTransitoQuorfeComestivel(t, c);
        else
            ImprimeTotaisGuiaTransitoQuorfe(t, c);
    });
    FolhaPreenchimento folha = comestivel
                                   ? FolhaCompacta(*t.Q_Relatorio, 16, 12, {8, 70, 90, 114}, 8, 128, 125)
                                   : FolhaCompacta(*t.Q_Relatorio, 15, 9, {8, 70, 90, 110}, 8, 128, 125);
    folha.quebraAntesObservacao = true;
    ImprimePreenchimento(tela, folha);
}
