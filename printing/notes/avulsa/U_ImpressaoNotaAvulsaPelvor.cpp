#include "printing/notes/avulsa/U_ImpressaoNotaAvulsaPelvor.h"

#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Tessalo.h"

namespace {

const TFormaTessalo& Pelvor() {
    static const TFormaTessalo t = [] {
        TFormaTessalo f;
        f.nome = QStringLiteral("ImprimeNotaAvulsaPelvor");
        f.linhaNumero = 1;
        f.colunaNumero = 127;
        f.estiloNumero = textprint::expandido;
        f.linhaNatureza = 11;
        f.linhaCliente = 15;
        f.linhaSaida = 18;
        f.linhaEndereco = 18;
        f.linhaCidade = 20;
        f.linhaTituloNumero = 23;
        f.linhaTituloVencimento = 25;
        f.linhaTituloValor = 26;
        f.linhaItens = 31;
        f.linhaTotais1 = 58;
        f.linhaTotais2 = 61;
        f.linhaTransportadora1 = 65;
        f.colunaTipoFrete = 102;
        f.colunaPlaca = 107;
        f.linhaTransportadora2 = 67;
        f.linhaVolumes = 70;
        f.colunaEspecie = 28;
        f.linhaAdicional = 76;
        f.linhaTributos = 75;
        f.linhaNcm = 82;
        return f;
    }();
    return t;
}

}  // namespace

void ImprimeNotaAvulsaPelvor(ui::Component* owner, textprint::TRDprint* rd) {
    ImprimeNotaAvulsaTessaloForma(owner, rd, Pelvor());
}
