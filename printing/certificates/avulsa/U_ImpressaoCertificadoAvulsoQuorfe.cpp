/*
 * Describes a page with one product area and a closing block on literal rows, then lets
 * ImprimePreenchimento drive the printing. The entry function binds the block to the screen
 * through TelaDeImpressao; the block takes its totals from the print context and the other values
 * from DadosDoBloco. The row counter it receives is shared with the caller, so what it adds
 * remains after it returns.
 */
#include "printing/certificates/avulsa/U_ImpressaoCertificadoAvulsoQuorfe.h"

#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

void ImprimeTotaisCertificadoSanitarioQuorfe(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t,
                                             ContextoImpressao& c) {
    // A row after the totals line: the mark of an observation break goes on row 25.
    ++c.r;
    const DadosBloco d = t.DadosDoBloco();
    const std::vector<ItemFolha> folha = {
        Item(24, 20, comp17, Fixo(d.notas)),
        Item(24, 54, comp17, Fixo(d.serie)),
        Item(24, 78, comp17, Fixo(FormataPeso(c.peso))),
        Item(24, 95, comp17, Fixo(FormataQuantidade(c.quantidade, 9, 3))),
        Item(24, 111, comp17, Fixo(d.graus)),
        Item(26, 25, comp17, Fixo(d.embarque)),
        Item(26, 93, comp17, Fixo(d.remetente)),
        Item(27, 24, comp17, Fixo(d.marca)),
        Item(27, 94, comp17, Fixo(d.consignatario)),
        Item(28, 28, comp17, Fixo(d.origem)),
        Item(28, 93, comp17, Fixo(d.embarcador)),
        Item(29, 25, comp17, Fixo(d.transporte)),
        Item(29, 92, comp17, Fixo(d.destino)),
        Item(30, 29, comp17, Fixo(d.hora), Se(!d.hora.isEmpty())),
        Item(30, 93, comp17, Fixo(d.lacre)),
        Item(31, 61, comp17, Fixo(d.vias)),
        Item(33, 95, normal, Fixo(d.dia)),
        Item(33, 105, normal, Fixo(d.mes)),
        Item(33, 134, normal, Fixo(d.ano)),
    };
    ImprimeFolha(*t.RDprint1, folha, t.Col);
}

void ImprimeCertificadoSanitarioQuorfe(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& t = **formulario;
    TelaImpressao tela =
        t.TelaDeImpressao([&t](ContextoImpressao& c) { ImprimeTotaisCertificadoSanitarioQuorfe(t, c); });
    // Ten rows from 14 end at 23, just above the totals on row 24; a later start or a larger count
    // would run into the block, whose rows are fixed. 78, 95 and 111 repeat the block's weight,
    // quantity and degrees columns.
    FolhaPreenchimento folha = FolhaCompacta(*t.Q_Relatorio, 14, 10, {5, 78, 95, 111}, 5, 132, 125);
    folha.consultaProdutos = QStringLiteral("/*PRG#8938*/");
    folha.colunaContinuaObservacao = 125;
    ImprimePreenchimento(tela, folha);
}
