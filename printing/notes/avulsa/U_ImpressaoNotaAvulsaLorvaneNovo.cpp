/*
 * Prints the selected stand-alone notes by handing the caller's owner and printer, with one table
 * of item columns, to the Lorvane family routine. No note is read or placed here: what this form
 * has of its own is data, so a column is moved or reformatted in that table alone.
 */
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsaLorvaneNovo.h"

#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Lorvane.h"

using formulario::Fixo;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");

// The Lorvane form with the item's IPI: the columns moved left to make room for its rate and value.
const avulsa::TFormaLorvane& LorvaneNovo() {
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid through the whole run.
    static const avulsa::TFormaLorvane f{
        QStringLiteral("ImprimeNotaAvulsaLorvaneNovo"),
        true,
        {
            avulsa::DireitaLorvane(0, 24, "CODIGO_PRODUTO", QString(), 7),
            Fixo(0, 80, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
            Fixo(0, 88, QStringLiteral("CODIGO_UNIDADE_MEDIDA")),
            avulsa::DireitaLorvane(0, 88, "QUANTIDADE", QStringLiteral(",0.00"), 10),
            avulsa::DireitaLorvane(0, 96, "VALOR_UNITARIO", QStringLiteral("#,##0.00####"), 12),
            avulsa::DireitaLorvane(0, 111, "VALOR_TOTAL_PRODUTO", kValor, 11),
            avulsa::TaxaLorvane(123, "ALIQUOTA_ICMS", 3, QStringLiteral("##%")),
            avulsa::TaxaLorvane(127, "ALIQUOTA_IPI", 3, QStringLiteral("##%")),
            avulsa::DireitaLorvane(0, 129, "VALOR_IPI", QStringLiteral("###,##0.00"), 9),
        }};
    return f;
}

}  // namespace

void ImprimeNotaAvulsaLorvaneNovo(ui::Component* owner, textprint::TRDprint* rd) {
    avulsa::ImprimeFamiliaLorvane(owner, rd, LorvaneNovo());
}
