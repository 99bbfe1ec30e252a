#include "printing/certificates/avulsa/U_ImpressaoCertificadoAvulsoZorvicAlimentos.h"

#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

void ImprimeTotaisCertificadoSanitarioZorvicAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t,
                                                      ContextoImpressao& c) {
    // A row at its start and one after the totals line: the mark of an observation break goes on row 25.
    c.r += 2;
    const DadosBloco d = t.DadosDoBloco();
    const std::vector<ItemFolha> folha = {
        Item(24, 25, comp17, Fixo(d.notas)),
        Item(24, 55, comp17, Fixo(d.serie)),
        Item(24, 75, comp17, Fixo(FormataPeso(c.peso))),
        Item(24, 95, comp17, Fixo(FormataQuantidade(c.quantidade, 9, 3))),
        Item(24, 120, comp17, Fixo(d.graus)),
        Item(26, 25, comp17, Fixo(d.embarque)),
        Item(26, 87, comp17, Fixo(d.remetente)),
        Item(27, 23, comp17, Fixo(d.marca)),
        Item(27, 89, comp17, Fixo(d.consignatario)),
        Item(28, 32, comp17, Fixo(d.origem)),
        Item(28, 88, comp17, Fixo(d.embarcador)),
        Item(29, 25, comp17, Fixo(d.transporte)),
        Item(29, 84, comp17, Fixo(d.destino)),
        Item(30, 32, comp17, Fixo(d.hora), Se(!d.hora.isEmpty())),
        Item(30, 87, comp17, Fixo(d.lacre)),
        Item(31, 64, comp17, Fixo(d.vias)),
        Item(34, 87, normal, Fixo(d.dia)),
        Item(34, 95, normal, Fixo(d.mes)),
        Item(34, 132, normal, Fixo(d.ano)),
    };
    ImprimeFolha(*t.RDprint1, folha, t.Col);
}

void ImprimeCertificadoSanitarioZorvicAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& t = **formulario;
    TelaImpressao tela = t.TelaDeImpressao(
        [&t](ContextoImpressao& c) { ImprimeTotaisCertificadoSanitarioZorvicAlimentos(t, c); });
    FolhaPreenchimento folha = FolhaCompacta(*t.Q_Relatorio, 12, 11, {7, 75, 95, 120}, 7, 130, 125);
    folha.consultaProdutos = QStringLiteral("/*PRG#8990*/");
    folha.colunaContinuaObservacao = 125;
    folha.corteConsignatario = 34;
    ImprimePreenchimento(tela, folha);
}
