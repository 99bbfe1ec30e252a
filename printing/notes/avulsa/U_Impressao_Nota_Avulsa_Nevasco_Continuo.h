#pragma once
// Nevasco's continuous 88-line stand-alone forms (NevascoContinuo, Ombrela, Borvala): one routine, a table
// per form. A note of any length goes on over further sheets, each closed by "A TRANSPORTAR" with the
// carried total, the asterisk fill of the totals area and the header again; the next sheet opens with
// "DE TRANSPORTE".

#include <QString>
#include <utility>
#include <vector>

#include "printing/notes/formulario/U_FormularioNota.h"

namespace textprint {
class TRDprint;
}
namespace ui {
class Component;
}

struct TFormaNevascoContinua {
    struct Celula {
        int linha = 0, coluna = 0;
    };
    QString nome;
    // Capacities of the first and later sheets, their first body rows, the last body row.
    formulario::RegraContinua corpo;
    Celula xx;
    std::vector<Celula> numero;  // the note number, "000000" comp12, every sheet
    Celula natureza;
    textprint::TFonte estiloNatureza;
    int colunaCfop = 0;
    int linhaCliente = 0, linhaEndereco = 0, linhaCidade = 0;
    int linhaExtenso = 0;  // first row of the amount in words (0: not printed)
    int primeiraParcela = 0, ultimaParcela = 0;
    std::vector<int> colunasParcela;  // number, due date, value
    // Code, description, quantity, classification, CST, unit, weight, unit price, total, ICMS, IPI (0: none).
    std::vector<int> colunasItem;
    int colunaPedacos = 14;  // further description pieces and ICMS-group observations
    bool clausulaCif = true;
    int linhaTotais1 = 0, linhaTotais2 = 0;
    std::vector<int> colunasTotais1, colunasTotais2;
    int linhaTransportadora1 = 0, linhaTransportadora2 = 0;
    std::vector<int> colunasTransportadora1, colunasTransportadora2;
    int linhaVolumes = 0;
    std::vector<int> colunasVolumes;
    int linhaProdutor = 0;
    bool produtor9 = false;
    int linhaAdicional = 0;
    int linhaTributos = 0;
    std::vector<int> colunasTributos;
    bool tributosAposAdicionais = false;  // the tax lines start below the additional data
    int linhaNcm = 0;
    std::vector<int> colunasNcm;  // entries a row
    int ultimaLinhaBlocos = 0;    // the lower blocks end here; the rest goes on a further sheet
    Celula stubCliente, stubValor;
    Celula numeroUltima;  // the number once more on the note's last sheet (linha 0: none)
    std::vector<std::pair<Celula, QString>> asteriscos;
};

void ImprimeNotaAvulsaNevascoContinua(ui::Component* owner, textprint::TRDprint* rd, const TFormaNevascoContinua& forma);

void ImprimeNotaAvulsaNevascoContinuo(ui::Component* owner, textprint::TRDprint* rd);
