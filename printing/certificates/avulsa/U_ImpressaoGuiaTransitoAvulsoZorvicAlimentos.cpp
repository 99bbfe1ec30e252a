#include "printing/certificates/avulsa/U_ImpressaoGuiaTransitoAvulsoZorvicAlimentos.h"

#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

void ImprimeTotaisGuiaTransitoZorvicAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t,
                                              ContextoImpressao&) {
    const DadosBloco d = t.DadosDoBloco();
    const std::vector<ItemFolha> folha = {
        Item(24, 33, comp17, Fixo(d.notas)),
        Item(24, 64, comp17, Fixo(d.serie)),
        Item(24, 75, comp17, Fixo(FormataPeso(t.Total_Peso))),
        Item(24, 95, comp17, Fixo(FormataQuantidade(t.Total_Quantidade))),
        Item(24, 119, comp17, Fixo(d.graus)),
        Item(25, 36, comp17, Fixo(d.embarque)),
        Item(25, 100, comp17, Fixo(d.remetente)),
        Item(26, 34, comp17, Fixo(d.marca)),
        Item(26, 104, comp17, Fixo(d.consignatario)),
        Item(27, 44, comp17, Fixo(d.origem)),
        Item(27, 102, comp17, Fixo(d.embarcador)),
        Item(28, 36, comp17, Fixo(d.transporte)),
        Item(28, 97, comp17, Fixo(d.destino)),
        Item(29, 45, comp17, Fixo(d.hora), Se(!d.hora.isEmpty())),
        Item(29, 101, comp17, Fixo(d.lacre)),
        Item(30, 87, comp17, Fixo(d.vias)),
        Item(33, 38, normal, Fixo(FormataLocal(d.cidade, 24))),
        Item(33, 84, normal, Fixo(d.dia)),
        Item(33, 95, normal, Fixo(d.mes)),
        Item(33, 132, normal, Fixo(d.ano)),
    };
    ImprimeFolha(*t.RDprint1, folha, t.Col);
}

void ImprimeGuiaTransitoZorvicAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& t = **formulario;
    TelaImpressao tela =
        t.TelaDeImpressao([&t](ContextoImpressao& c) { ImprimeTotaisGuiaTransitoZorvicAlimentos(t, c); });
    FolhaPreenchimento folha = FolhaCompacta(*t.Q_Relatorio, 12, 12, {13, 75, 95, 119}, 13, 125, 125);
    folha.quebraAntesObservacao = true;
    folha.corteConsignatario = 34;
    ImprimePreenchimento(tela, folha);
}
