/*
 * Derives a form from devolucao::MembroLorvane, replacing the item row, the item query and the
 * name. Page, head, foot, numbering and carry lines come from there, so a change to them reaches
 * this form too.
 */
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_LorvaneNovo.h"

#include "platform/data/Query.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Lorvane.h"

using formulario::Campo;

namespace {

// Row 0 is a placeholder; corrente puts the number on the current item line.
Campo Item(int coluna, const char* origem, const char* mascara, int largura) {
    Campo c = devolucao::Numero(0, coluna, origem, mascara, largura);
    c.corrente = true;
    return c;
}

// The IPI value's field begins in the last column of the IPI rate's (129): printed after the rate, it
// takes that column, as the form has it.
std::vector<Campo> ItemNovo() {
    // The columns after the description sit further left than in ItemLorvane, the total moving
    // from 122 to 111, which makes room for the IPI rate and value.
    return {
        Item(24, "CODIGO_PRODUTO", "######", 7),
        formulario::Corrente(33, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 25),
        formulario::Corrente(80, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
        Item(88, "QUANTIDADE", "##0.000#", 10),
        Item(96, "VALOR_UNITARIO", "###,###,##0.00", 10),
        Item(111, "VALOR_TOTAL_PRODUTO", "###,###,##0.00", 11),
        devolucao::Aliquota(123, "ALIQUOTA_ICMS", "##%", 3),
        devolucao::Aliquota(127, "ALIQUOTA_IPI", "##%", 3),
        Item(129, "VALOR_IPI", "###,##0.00", 9),
    };
}

}  // namespace

void ImprimeNotaDevolucaoLorvaneNovo(ui::Component* owner, textprint::TRDprint* rd) {
    static const devolucao::TMembroDevolucao m = [] {
        devolucao::TMembroDevolucao r = devolucao::MembroLorvane(ItemNovo(), [](data::Query& q) {
            // Adds the two IPI columns that ItemNovo reads. The fragment ends in a comma, so it
            // must stand before another column of the select list.
            q.SQL().SetText(
                devolucao::SqlItensModelo(QStringLiteral("ITEM_SAIDA_PRODUTO.ALIQUOTA_IPI, \n"
                                                         "ITEM_SAIDA_PRODUTO.VALOR_IPI, \n")));
        });
        // Replaces the name MembroLorvane has already set, hence after the call.
        r.nome = QStringLiteral("ImprimeNotaDevolucaoLorvaneNovo");
        return r;
    }();
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}
