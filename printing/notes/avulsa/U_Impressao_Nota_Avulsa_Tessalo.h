#pragma once
// The 100-line stand-alone forms of Tessalo, Pelvor and Orlisa: one routine, a table per form. One page a
// note, at most 20 lines in the item area; a selection whose highest company is 3 goes to Quenol's form.

#include <QString>

#include "platform/textprint/Estilos.h"

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

struct TFormaTessalo {
    QString nome;
    int linhaXX = 0;  // 0: no "XX"
    int linhaNumero = 0, colunaNumero = 0;
    textprint::TFonte estiloNumero;
    int linhaNatureza = 0, linhaCliente = 0, linhaSaida = 0, linhaEndereco = 0, linhaCidade = 0;
    int linhaTituloNumero = 0, linhaTituloVencimento = 0, linhaTituloValor = 0;
    int linhaItens = 0;  // the row before the first item
    int linhaTotais1 = 0, linhaTotais2 = 0;
    int linhaTransportadora1 = 0, colunaTipoFrete = 0, colunaPlaca = 0;
    int linhaTransportadora2 = 0;
    int linhaVolumes = 0, colunaEspecie = 0;
    int linhaAdicional = 0;
    int linhaTributos = 0;  // the heading's row, the lines below it (0: no tax lines, no NCM list)
    int linhaNcm = 0;
    bool transportadoraEmBranco = false;  // a note without carrier prints a blank name
    bool baseSemIcmsZero = false;         // the ICMS base 0 when the ICMS value is 0
};

void ImprimeNotaAvulsaTessaloForma(ui::Component* owner, textprint::TRDprint* rd, const TFormaTessalo& forma);

void ImprimeNotaAvulsaTessalo(ui::Component* owner, textprint::TRDprint* rd);
