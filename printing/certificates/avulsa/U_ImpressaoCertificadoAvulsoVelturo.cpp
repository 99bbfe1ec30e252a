/*
 * Lays out a certificate with 16 product rows and a closing block on fixed rows 31 to 44. Weight
 * and quantity reach the block through the print context, the other values through the screen's
 * DadosDoBloco. The page description must be complete before ImprimePreenchimento runs, since that
 * call does the printing.
 */
#include "printing/certificates/avulsa/U_ImpressaoCertificadoAvulsoVelturo.h"

#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

void ImprimeTotaisCertificadoSanitarioVelturo(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t,
                                              ContextoImpressao& c) {
    // A row at its start, one after the totals line and one after the shipper: the mark of an
    // observation break goes on row 33.
    c.r += 3;
    const DadosBloco d = t.DadosDoBloco();
    const std::vector<ItemFolha> folha = {
        Item(31, 22, comp17, Fixo(d.notas)),
        Item(31, 53, comp17, Fixo(d.serie)),
        Item(31, 76, comp17, Fixo(FormataPeso(c.peso))),
        Item(31, 97, comp17, Fixo(FormataQuantidade(c.quantidade, 9, 3))),
        Item(31, 110, comp17, Fixo(d.graus)),
        Item(34, 34, comp17, Fixo(d.embarque)),
        Item(34, 90, comp17, Fixo(d.remetente)),
        Item(35, 34, comp17, Fixo(FormataMarcaSif(d.marca, "SifVelturo"))),
        Item(35, 90, comp17, Fixo(d.consignatario)),
        Item(36, 34, comp17, Fixo(d.origem)),
        Item(36, 90, comp17, Fixo(d.embarcador)),
        Item(38, 34, comp17, Fixo(d.transporte)),
        Item(38, 90, comp17, Fixo(d.destino)),
        Item(39, 34, comp17, Fixo(d.hora), Se(!d.hora.isEmpty())),
        Item(39, 90, comp17, Fixo(d.lacre)),
        Item(40, 61, comp17, Fixo(d.vias)),
        Item(44, 76, normal, Fixo(d.dia)),
        Item(44, 100, normal, Fixo(d.mes)),
        Item(44, 120, normal, Fixo(d.ano)),
    };
    ImprimeFolha(*t.RDprint1, folha, t.Col);
}

void ImprimeCertificadoSanitarioVelturo(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    // The lambda below takes the print context, which selects the TelaDeImpressao overload that
    // passes the working values. It holds t by reference, so the screen must outlive the printing.
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& t = **formulario;
    TelaImpressao tela =
        t.TelaDeImpressao([&t](ContextoImpressao& c) { ImprimeTotaisCertificadoSanitarioVelturo(t, c); });
    // Sixteen rows from 14 end at 29, so the counter stands at 30 and the block's three steps
    // bring it to 33. Columns 76, 97 and 110 match the totals on row 31.
    FolhaPreenchimento folha = FolhaCompacta(*t.Q_Relatorio, 14, 16, {5, 76, 97, 110}, 5, 132, 125);
    folha.consultaProdutos = QStringLiteral("/*PRG#8938*/");
    folha.colunaContinuaObservacao = 125;
    ImprimePreenchimento(tela, folha);
}
