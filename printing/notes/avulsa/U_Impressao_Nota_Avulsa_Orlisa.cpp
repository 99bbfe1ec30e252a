/*
 * Supplies the line and column positions of one form and runs the Tessalo routine with them. The
 * table is created on the first call and shared by later ones.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Orlisa.h"

#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Tessalo.h"

namespace {

// No tax lines and no NCM list on this form.
const TFormaTessalo& Orlisa() {
    // Settings not assigned here keep the defaults of TFormaTessalo, so a change of default there
    // can also move something on this form. The table is static because it is handed out by
    // reference.
    static const TFormaTessalo t = [] {
        TFormaTessalo f;
        f.nome = QStringLiteral("ImprimeNotaAvulsaOrlisa");
        f.linhaNumero = 7;
        f.colunaNumero = 106;
        f.estiloNumero = textprint::comp12;
        f.linhaNatureza = 13;
        f.linhaCliente = 17;
        f.linhaSaida = 19;
        f.linhaEndereco = 20;
        f.linhaCidade = 22;
        f.linhaTituloNumero = 27;
        f.linhaTituloVencimento = 29;
        f.linhaTituloValor = 30;
        f.linhaItens = 33;
        f.linhaTotais1 = 60;
        f.linhaTotais2 = 63;
        f.linhaTransportadora1 = 67;
        f.colunaTipoFrete = 99;
        f.colunaPlaca = 104;
        f.linhaTransportadora2 = 70;
        f.linhaVolumes = 72;
        f.colunaEspecie = 45;
        f.linhaAdicional = 79;
        f.transportadoraEmBranco = true;
        f.baseSemIcmsZero = true;
        return f;
    }();
    return t;
}

}  // namespace

void ImprimeNotaAvulsaOrlisa(ui::Component* owner, textprint::TRDprint* rd) {
    ImprimeNotaAvulsaTessaloForma(owner, rd, Orlisa());
}
