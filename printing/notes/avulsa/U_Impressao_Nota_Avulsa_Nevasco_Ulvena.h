#pragma once
// The stand-alone notes on the 96-line forms of the Nevasco plants (Ulvena, Resqua): one routine, a table
// per plant. The other stand-alone forms hand their runs of companies 4 and 5 to these routines.

#include <QString>
#include <vector>

#include "printing/notes/formulario/U_FormularioNota.h"

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

// Where a plant's form takes each field.
struct TPlantaNevascoAvulsa {
    QString nome;
    QString colunaSubstituicao = QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO");  // the name it selects the value as
    std::vector<formulario::Campo> cabecalho;  // fixed header fields of the note row
    struct Celula {
        int linha, coluna;
        textprint::TFonte estilo;
    };
    std::vector<Celula> numero;  // the note number, "000000"
    // The instalment slots in due-date order: line and the columns of number, due date and amount.
    struct Parcela {
        int linha, numero, vencimento, valor;
    };
    std::vector<Parcela> parcelas;
    int linhaItens = 0;            // the running line before the first item
    std::vector<formulario::Campo> item;  // an item row at the running line
    int colunaDescricao = 16;      // the description's further pieces
    std::vector<formulario::Campo> rodape;  // totals, carrier, volumes, stub
    int linhaDadosAdicionais = 0, linhaTributos = 0, linhaNcm = 0;
    // The second copy of the items (Ulvena): its header and item table; linha 0: none.
    int linhaSegundaVia = 0;
    std::vector<formulario::Campo> segundaVia;
    std::vector<Celula> numeroSegundaVia;
    std::vector<formulario::Campo> itemSegundaVia;
};

// Every selected note printed on the plant's form, to Fechar, with its after-print block.
void ImprimeNotaAvulsaNevasco(ui::Component* owner, textprint::TRDprint* rd, const TPlantaNevascoAvulsa& planta);

void ImprimeNotaAvulsaNevascoUlvena(ui::Component* owner, textprint::TRDprint* rd);
